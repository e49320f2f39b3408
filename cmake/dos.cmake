# VELMARIN.COM, the real DOS build: the core and platform/dos as 16-bit real-mode code, linked into
# one 64 KiB segment at offset 100h and written out as a flat .COM image. Off by default.
option(VELMARIN_DOS "Build VELMARIN.COM" OFF)

if(VELMARIN_DOS)
  enable_language(ASM)

  set(VELMARIN_DOS_PROGRAM_FLAGS
    -m16 -march=i386 -Os -ffreestanding -fno-exceptions -fno-rtti -nostdlib -fno-pie -fno-pic
    -fno-threadsafe-statics -fno-delete-null-pointer-checks)
  set(dos_dir ${CMAKE_SOURCE_DIR}/platform/dos)

  add_library(velmarin_dos_objects OBJECT
    ${VELMARIN_CORE_SOURCES}
    ${dos_dir}/startup.S
    ${dos_dir}/key_filter_entry.S
    ${dos_dir}/dos_services.cpp
    ${dos_dir}/bios_services.cpp
    ${dos_dir}/hardware.cpp
    ${dos_dir}/screen_access.cpp
    ${dos_dir}/quiet_reports.cpp
    ${dos_dir}/memory_functions.cpp)
  target_include_directories(velmarin_dos_objects PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(velmarin_dos_objects PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:${VELMARIN_DOS_PROGRAM_FLAGS} -Wall -Wextra -Werror>
    $<$<COMPILE_LANGUAGE:ASM>:-m16 -march=i386>)
  add_dependencies(velmarin_dos_objects velmarin_content)

  set(script ${dos_dir}/velmarin.ld)
  set(elf ${CMAKE_BINARY_DIR}/velmarin-dos.elf)
  set(com ${VELMARIN_RUNTIME_DIR}/VELMARIN.COM)
  # The linker script refuses a program that does not fit its segment; the size report after it
  # gives the numbers either way.
  add_custom_command(
    OUTPUT ${com}
    COMMAND ld -m elf_i386 -nostdlib --no-warn-rwx-segments -T ${script} -Map ${CMAKE_BINARY_DIR}/velmarin-dos.map
      -o ${elf} "$<JOIN:$<TARGET_OBJECTS:velmarin_dos_objects>,;>"
    COMMAND objcopy -O binary ${elf} ${com}
    COMMAND ${CMAKE_COMMAND} -DELF=${elf} -DCOM=${com} -P ${dos_dir}/com_size.cmake
    DEPENDS velmarin_dos_objects $<TARGET_OBJECTS:velmarin_dos_objects> ${script}
      ${dos_dir}/com_size.cmake
    COMMAND_EXPAND_LISTS
    VERBATIM)
  add_custom_target(velmarin_dos ALL DEPENDS ${com})
endif()
