# The web build compiles the generated font data as C (see font_data_as_c.py): it replaces the
# C++ file in VELMARIN_CONTENT_SOURCES with the C file made from it.
enable_language(C)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(font_data_cpp ${CMAKE_BINARY_DIR}/generated/content/font_data.cpp)
set(font_data_c ${CMAKE_BINARY_DIR}/generated/web/font_data.c)
set(script ${CMAKE_SOURCE_DIR}/programs/web/font_data_as_c.py)
add_custom_command(
  OUTPUT ${font_data_c}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/web
  COMMAND Python3::Interpreter ${script} ${font_data_cpp} ${CMAKE_SOURCE_DIR}/video/glyph.h
    ${CMAKE_SOURCE_DIR}/content/fonts.h ${font_data_c}
  DEPENDS velmarin_content ${font_data_cpp} ${script} ${CMAKE_SOURCE_DIR}/files/whole_file.py
    ${CMAKE_SOURCE_DIR}/video/glyph.h
    ${CMAKE_SOURCE_DIR}/content/fonts.h
  COMMENT "Font data as C for emscripten's clang"
  VERBATIM)
set_source_files_properties(${font_data_c} PROPERTIES
  GENERATED TRUE COMPILE_OPTIONS -Wno-gnu-flexible-array-initializer)
list(REMOVE_ITEM VELMARIN_CONTENT_SOURCES ${font_data_cpp})
list(APPEND VELMARIN_CONTENT_SOURCES ${font_data_c})
