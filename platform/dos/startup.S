// The first bytes of VELMARIN.COM, at offset 100h: DOS enters here with CS = DS = ES = SS on the
// program's segment and SP near the top of it.
#undef i386                             // the C preprocessor's own, not the architecture below
        .code16
        .section .start, "ax"
        .globl _start
_start:
        // The compiled code is 386 code. Until the processor is known to be one, only 8086
        // instructions: the flags register's top four bits cannot be cleared on an 8086 or 80186,
        // and cannot be set in real mode on a 286.
        .arch i8086
        pushf
        popw    %ax
        movw    %ax, %cx                // the flags as DOS left them
        andw    $0x0fff, %ax
        pushw   %ax
        popf
        pushf
        popw    %ax
        andw    $0xf000, %ax
        cmpw    $0xf000, %ax
        je      .Lneeds_386
        movw    %cx, %ax
        orw     $0xf000, %ax
        pushw   %ax
        popf
        pushf
        popw    %ax
        pushw   %cx                     // back as they were
        popf
        testw   $0xf000, %ax
        jz      .Lneeds_386
        .arch i386

        cli
        movw    %cs, %ax
        movw    %ax, %ds
        movw    %ax, %es
        movw    %ax, %ss
        // The compiled code addresses the stack through the whole ESP; its upper half must be 0.
        movl    $__stack_top, %esp
        sti
        cld                             // the compiled code expects string operations upwards
        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb
        // A 32-bit call: the compiled functions return with a 32-bit RET.
        calll   _Z9demo_mainv
        // demo_main never returns; should it, end the program rather than run into data.
        movw    $0x4cff, %ax
        int     $0x21

        // One line through DOS, then return code 2 (1 is a picture that failed to load).
        .arch i8086
.Lneeds_386:
        movw    $.Lneeds_386_text, %dx
        movb    $0x09, %ah
        int     $0x21
        movw    $0x4c02, %ax
        int     $0x21
.Lneeds_386_text:
        .ascii  "Velmarin needs a 386 or later processor.\r\n$"
        .arch i386

        .section .note.GNU-stack, "", @progbits
