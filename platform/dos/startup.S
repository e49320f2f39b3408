// The first bytes of VELMARIN.COM, at offset 100h: DOS enters here with CS = DS = ES = SS on the
// program's segment and SP near the top of it.
        .code16
        .section .start, "ax"
        .globl _start
_start:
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

        .section .note.GNU-stack, "", @progbits
