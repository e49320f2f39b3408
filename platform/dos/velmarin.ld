/* VELMARIN.COM: one segment shared by code, data and stack. DOS loads the file at offset 100h,
   after the 256-byte PSP, so the program, its zeroed data and its stack must end by 10000h. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

STACK_BYTES = 4096;
/* The stack top must stay below 10000h, where SP would wrap; the compiled code addresses the
   stack through the whole ESP. The size report reads this limit from the program's symbols. */
__segment_limit = 0xfff0;

SECTIONS
{
  . = 0x100;
  .text : {
    *(.start)
    *(.text .text.*)
  }
  .rodata : {
    *(.rodata .rodata.*)
    *(.data.rel.ro .data.rel.ro.*)
  }
  .data : {
    *(.data .data.*)
  }
  /* Not in the file: the start-up stub zeroes it. */
  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    __bss_end = .;
  }
  .stack (NOLOAD) : {
    . = ALIGN(16);
    . += STACK_BYTES;
    __stack_top = .;
  }
  __program_end = .;
  /DISCARD/ : {
    *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.init_array .ctors .dtors)
  }
}

ASSERT(_start == 0x100, "the entry must be the first byte of the .COM file")
ASSERT(__program_end <= __segment_limit, "the program with its data and stack does not fit one segment")
