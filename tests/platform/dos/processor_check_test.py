#!/usr/bin/env python3
"""VELMARIN.COM's first instructions on three processors, emulated with Unicorn from the program's
own bytes: an 8086 and a 286 print one line and end with return code 2 before any 386 instruction,
a 386 goes on into the start-up with its flags as DOS left them.

Unicorn models a 386 or later; the older processors are the same but for the flags register's top
four bits after a POPF, which an 8086 always sets and a 286 in real mode always clears.

Usage: processor_check_test.py VELMARIN.COM    (exit 77, a skip, without Python's unicorn module)
"""
import sys

try:
    from unicorn import Uc, UcError, UC_ARCH_X86, UC_MODE_16, UC_HOOK_CODE, UC_HOOK_INTR
    from unicorn import x86_const as x86
except ImportError:
    print("Python's unicorn module is missing (Debian package python3-unicorn): skipped")
    sys.exit(77)

SEGMENT = 0x1000          # where the program's segment is put; DOS would choose one
ENTRY_FLAGS = 0x0202      # interrupts enabled, as DOS starts a program
SYSTEM_FLAGS = 0x7700     # trap, interrupt, direction, I/O privilege and nested task: what the
                          # check must leave as it found them (the arithmetic flags are its own)
POPF, CLI, PREFIX_32 = 0x9D, 0xFA, 0x66
TOP_BITS = 0xF000


def run(program, processor):
    """Runs from 100h until the program ends, reaches the start-up's CLI, or meets a 32-bit
    operand prefix. Returns (what was printed, return code or None, how it stopped, flags)."""
    uc = Uc(UC_ARCH_X86, UC_MODE_16)
    base = SEGMENT * 16
    uc.mem_map(0, 0x100000)
    uc.mem_write(base + 0x100, program)
    for register in (x86.UC_X86_REG_CS, x86.UC_X86_REG_DS, x86.UC_X86_REG_ES, x86.UC_X86_REG_SS):
        uc.reg_write(register, SEGMENT)
    uc.reg_write(x86.UC_X86_REG_SP, 0xFFFE)
    uc.reg_write(x86.UC_X86_REG_EFLAGS, ENTRY_FLAGS)
    state = {"printed": b"", "code": None, "stop": None, "after_popf": False}

    def on_code(uc, address, size, _):
        if state["after_popf"]:
            state["after_popf"] = False
            flags = uc.reg_read(x86.UC_X86_REG_EFLAGS)
            if processor == "8086":
                uc.reg_write(x86.UC_X86_REG_EFLAGS, flags | TOP_BITS)
            elif processor == "286":
                uc.reg_write(x86.UC_X86_REG_EFLAGS, flags & ~TOP_BITS)
        opcode = uc.mem_read(address, 1)[0]
        if opcode in (CLI, PREFIX_32):
            state["stop"] = "cli" if opcode == CLI else "a 32-bit instruction"
            uc.emu_stop()
        state["after_popf"] = opcode == POPF

    def on_interrupt(uc, number, _):
        ah = uc.reg_read(x86.UC_X86_REG_AH)
        if number != 0x21 or ah not in (0x09, 0x4C):
            state["stop"] = f"interrupt {number:02X}h, AH {ah:02X}h"
            uc.emu_stop()
        elif ah == 0x09:
            text = uc.mem_read(base + uc.reg_read(x86.UC_X86_REG_DX), 256)
            state["printed"] += bytes(text[: text.index(b"$")])
        else:
            state["code"] = uc.reg_read(x86.UC_X86_REG_AL)
            state["stop"] = "exit"
            uc.emu_stop()

    uc.hook_add(UC_HOOK_CODE, on_code)
    uc.hook_add(UC_HOOK_INTR, on_interrupt)
    try:
        uc.emu_start(base + 0x100, base + 0x10000, count=1000)
    except UcError as error:
        state["stop"] = f"emulation error {error}"
    return state["printed"], state["code"], state["stop"], uc.reg_read(x86.UC_X86_REG_EFLAGS)


def main():
    program = open(sys.argv[1], "rb").read()
    failures = []
    for processor in ("8086", "286"):
        printed, code, stop, _ = run(program, processor)
        if stop != "exit" or code != 2:
            failures.append(f"{processor}: stopped at {stop}, return code {code}; expected exit 2")
        if printed != b"Velmarin needs a 386 or later processor.\r\n":
            failures.append(f"{processor}: printed {printed!r}, expected the one line")
    printed, code, stop, flags = run(program, "386")
    if stop != "cli" or printed or code is not None:
        failures.append(f"386: stopped at {stop}, printed {printed!r}; expected the start-up's CLI")
    if flags & SYSTEM_FLAGS != ENTRY_FLAGS & SYSTEM_FLAGS:
        failures.append(f"386: flags {flags & 0xFFFF:04X}h at the CLI, expected DOS's "
                        f"{ENTRY_FLAGS:04X}h in the system bits")
    for failure in failures:
        print(failure)
    if not failures:
        print("8086 and 286 refused with one line and return code 2; the 386 goes on")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
