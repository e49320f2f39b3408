// The keyboard interrupt (vector 9) entry: runs key_filter() on a stack of the program's own, then
// either returns from the interrupt or jumps on to the routine chain_interrupt() named.
        .code16
        .section .text
        .globl velmarin_key_filter_stub
velmarin_key_filter_stub:
        // The interrupt may come while any segment registers are loaded; keep all of them.
        pushal
        pushw   %ds
        pushw   %es
        pushw   %fs
        pushw   %gs
        movw    %cs, %ax
        movw    %ax, %ds
        movw    %ax, %es
        movw    %ss, interrupted_ss
        movl    %esp, interrupted_esp
        // IF is clear inside the interrupt, so the stack switch cannot be interrupted halfway.
        movw    %ax, %ss
        movl    $interrupt_stack_top, %esp
        cld
        calll   _Z10key_filterv
        movw    interrupted_ss, %ss
        movl    interrupted_esp, %esp
        cmpb    $0, velmarin_chain_pending
        jne     1f
        popw    %gs
        popw    %fs
        popw    %es
        popw    %ds
        popal
        iretw
1:
        movb    $0, velmarin_chain_pending
        popw    %gs
        popw    %fs
        popw    %es
        popw    %ds
        popal
        // The interrupt frame is still on the stack: the chained routine's IRET returns for us.
        ljmpw   *%cs:velmarin_chain_target

        .section .bss
        .balign 4
        .globl velmarin_chain_target
velmarin_chain_target:
        .skip   4                       // offset, then segment, as in the vector table
        .globl velmarin_chain_pending
velmarin_chain_pending:
        .skip   1
        .balign 4
interrupted_esp:
        .skip   4
interrupted_ss:
        .skip   2
        .balign 4
interrupt_stack:
        .skip   512
interrupt_stack_top:

        .section .note.GNU-stack, "", @progbits
