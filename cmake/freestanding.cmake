# The core as the DOS build compiles it: 16-bit real-mode code with no runtime support, so that
# no exception, RTTI, heap, static constructor or library call can creep into the demo unnoticed.
set(VELMARIN_DOS_FLAGS
  -m16 -march=i386 -Os -ffreestanding -fno-exceptions -fno-rtti -nostdlib -fno-pie -fno-pic
  -fno-threadsafe-statics -fno-delete-null-pointer-checks)

add_library(velmarin_core_dos OBJECT ${VELMARIN_CORE_SOURCES})
target_include_directories(velmarin_core_dos PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(velmarin_core_dos PRIVATE ${VELMARIN_DOS_FLAGS} -Wall -Wextra -Werror)
add_dependencies(velmarin_core_dos velmarin_content)

# Every symbol the objects leave open must be a platform function (or a compiler-emitted
# memcpy/memset/memmove), and no object may carry constructors to run before the demo starts.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/freestanding.checked
  COMMAND ${CMAKE_COMMAND}
    "-DOBJECTS=$<JOIN:$<TARGET_OBJECTS:velmarin_core_dos>,|>"
    -DPLATFORM_HEADER=${CMAKE_SOURCE_DIR}/frame/platform.h
    -DSTAMP=${CMAKE_BINARY_DIR}/freestanding.checked
    -P ${CMAKE_SOURCE_DIR}/cmake/check_freestanding.cmake
  DEPENDS velmarin_core_dos $<TARGET_OBJECTS:velmarin_core_dos>
    ${CMAKE_SOURCE_DIR}/cmake/check_freestanding.cmake ${CMAKE_SOURCE_DIR}/frame/platform.h
  VERBATIM)
add_custom_target(velmarin_freestanding_check ALL DEPENDS ${CMAKE_BINARY_DIR}/freestanding.checked)
