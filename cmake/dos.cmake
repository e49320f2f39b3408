# VELMARIN.COM, the real DOS build: the core and platform/dos as 16-bit real-mode code, linked into
# one 64 KiB segment at offset 100h and written out as a flat .COM image.
option(VELMARIN_DOS "Build VELMARIN.COM" ON)
# The frame-capture variant, VELCAPT.COM: the same program, which also writes the screen and the
# DAC at the listed retraces (ascending), puts Escape in the key queue at VELMARIN_DOS_CAPTURE_ESCAPE
# (0: never) and reports its frame timing in TIMING.TXT.
option(VELMARIN_DOS_CAPTURE "Build the frame-capture variant VELCAPT.COM" OFF)
# The frames below take in every scene. The ball scroller starts at 26220 and its first letter
# enters about 280 frames later, so Escape comes at 26900, and the run quits at 27000.
set(VELMARIN_DOS_CAPTURE_FRAMES "1;60;101;700;1520;1700;2000;3000;5000;5163;6000;13445;16980;17070;17500;17600;17729;17830;19000;22000;25561;25600;25662;25850;25895;26000;26100;26219;26221;26300;26500;26600;26750;26899;26901;26950;26999"
  CACHE STRING "Retraces at which VELCAPT.COM writes a frame")
set(VELMARIN_DOS_CAPTURE_ESCAPE 26900 CACHE STRING "Retrace at which VELCAPT.COM queues Escape")

if(VELMARIN_DOS)
  enable_language(ASM)

  set(dos_dir ${CMAKE_SOURCE_DIR}/platform/dos)

  # Real-mode objects: compiled once, linked into every DOS program that lists them.
  function(velmarin_dos_objects target)
    cmake_parse_arguments(PARSE_ARGV 1 objects "" "" "SOURCES;DEFINITIONS")
    add_library(${target} OBJECT ${objects_SOURCES})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_definitions(${target} PRIVATE ${objects_DEFINITIONS})
    target_compile_options(${target} PRIVATE
      $<$<COMPILE_LANGUAGE:CXX>:${VELMARIN_DOS_FLAGS} -Wall -Wextra -Werror>
      $<$<COMPILE_LANGUAGE:ASM>:-m16 -march=i386>)
  endfunction()

  # The DOS implementation of pc/platform.h, start-up and the key filter entry.
  velmarin_dos_objects(velmarin_dos_platform SOURCES
    ${dos_dir}/startup.S
    ${dos_dir}/key_filter_entry.S
    ${dos_dir}/dos_services.cpp
    ${dos_dir}/bios_services.cpp
    ${dos_dir}/hardware.cpp
    ${dos_dir}/screen_access.cpp
    ${dos_dir}/memory_functions.cpp)

  # Links the core (as the freestanding check compiled it), the platform and the object
  # libraries PIECES into bin/COM_NAME. The linker script refuses a program that does not fit
  # its segment; the size report after it gives the numbers.
  function(velmarin_dos_program target com_name)
    cmake_parse_arguments(PARSE_ARGV 2 program "" "" "PIECES")
    set(libraries velmarin_core_dos velmarin_core_dos_speed velmarin_dos_platform
      ${program_PIECES})
    set(objects "")
    foreach(library IN LISTS libraries)
      list(APPEND objects $<TARGET_OBJECTS:${library}>)
    endforeach()
    set(script ${dos_dir}/velmarin.ld)
    set(elf ${CMAKE_BINARY_DIR}/${target}.elf)
    set(com ${VELMARIN_RUNTIME_DIR}/${com_name})
    add_custom_command(
      OUTPUT ${com}
      COMMAND ld -m elf_i386 -nostdlib --no-warn-rwx-segments -T ${script}
        -Map ${CMAKE_BINARY_DIR}/${target}.map -o ${elf} ${objects}
      COMMAND objcopy -O binary ${elf} ${com}
      COMMAND ${CMAKE_COMMAND} -DELF=${elf} -DCOM=${com} -P ${dos_dir}/com_size.cmake
      DEPENDS ${libraries} ${objects} ${script} ${dos_dir}/com_size.cmake
      COMMAND_EXPAND_LISTS
      VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${com})
  endfunction()

  # VELMARIN.COM: nothing watches the demo.
  velmarin_dos_objects(velmarin_dos_unwatched SOURCES ${dos_dir}/unwatched.cpp)
  velmarin_dos_program(velmarin_dos VELMARIN.COM PIECES velmarin_dos_unwatched)

  if(VELMARIN_DOS_CAPTURE)
    list(JOIN VELMARIN_DOS_CAPTURE_FRAMES "," capture_frames)
    velmarin_dos_objects(velmarin_dos_capture_watch
      SOURCES
        ${dos_dir}/capture/frame_capture.cpp
        ${dos_dir}/capture/capture_report.cpp
        ${dos_dir}/capture/dos_file_writer.cpp
        ${dos_dir}/capture/interval_timer.cpp
        ${dos_dir}/capture/frame_sums.cpp
        ${dos_dir}/capture/retrace_log.cpp
      DEFINITIONS "VELMARIN_CAPTURE_FRAMES=${capture_frames}"
        "VELMARIN_CAPTURE_ESCAPE=${VELMARIN_DOS_CAPTURE_ESCAPE}")
    velmarin_dos_program(velmarin_dos_capture VELCAPT.COM PIECES velmarin_dos_capture_watch)
  endif()
endif()
