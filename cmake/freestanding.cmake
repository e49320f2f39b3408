# The core as the DOS build compiles it: 16-bit real-mode code with no runtime support, so that
# no exception, RTTI, heap, static constructor or library call can creep into the demo unnoticed.
set(VELMARIN_DOS_FLAGS
  -m16 -march=i386 -Os -mregparm=3 -fomit-frame-pointer -ffreestanding -fno-exceptions -fno-rtti
  -nostdlib -fno-pie -fno-pic
  -fno-threadsafe-statics -fno-delete-null-pointer-checks)

# The blitters, the block operations and the palette writes make up the heaviest frames: they are
# compiled for speed, the rest of the core for size, so that the program fits its 64 KiB segment.
set(VELMARIN_DOS_SPEED_SOURCES ${CMAKE_SOURCE_DIR}/video/blitters.cpp
  ${CMAKE_SOURCE_DIR}/video/screen.cpp ${CMAKE_SOURCE_DIR}/video/palette.cpp
  ${CMAKE_SOURCE_DIR}/video/fades.cpp)
set(VELMARIN_DOS_SIZE_SOURCES ${VELMARIN_CORE_SOURCES})
list(REMOVE_ITEM VELMARIN_DOS_SIZE_SOURCES ${VELMARIN_DOS_SPEED_SOURCES})

add_library(velmarin_core_dos OBJECT ${VELMARIN_DOS_SIZE_SOURCES})
add_library(velmarin_core_dos_speed OBJECT ${VELMARIN_DOS_SPEED_SOURCES})
foreach(library velmarin_core_dos velmarin_core_dos_speed)
  target_include_directories(${library} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${library} PRIVATE ${VELMARIN_DOS_FLAGS} -Wall -Wextra -Werror)
  add_dependencies(${library} velmarin_content)
endforeach()
target_compile_options(velmarin_core_dos_speed PRIVATE -O2)  # after -Os, so it wins
set(VELMARIN_CORE_DOS_OBJECTS
  $<TARGET_OBJECTS:velmarin_core_dos> $<TARGET_OBJECTS:velmarin_core_dos_speed>)

# Every symbol the objects leave open must be a platform function (or a compiler-emitted
# memcpy/memset/memmove), and no object may carry constructors to run before the demo starts.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/freestanding.checked
  COMMAND ${CMAKE_COMMAND}
    "-DOBJECTS=$<JOIN:${VELMARIN_CORE_DOS_OBJECTS},|>"
    -DPLATFORM_HEADER=${CMAKE_SOURCE_DIR}/pc/platform.h
    -DSTAMP=${CMAKE_BINARY_DIR}/freestanding.checked
    -P ${CMAKE_SOURCE_DIR}/cmake/check_freestanding.cmake
  DEPENDS velmarin_core_dos velmarin_core_dos_speed ${VELMARIN_CORE_DOS_OBJECTS}
    ${CMAKE_SOURCE_DIR}/cmake/check_freestanding.cmake ${CMAKE_SOURCE_DIR}/pc/platform.h
  VERBATIM)
add_custom_target(velmarin_freestanding_check ALL DEPENDS ${CMAKE_BINARY_DIR}/freestanding.checked)
