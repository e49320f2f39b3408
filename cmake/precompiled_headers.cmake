# The standard headers the host libraries and programs include, compiled once and reused by each
# of them (their flags are the same). Only where VELMARIN_PCH is on, the test build's: the others
# compile every file on its own, so that a file that leaves out an include it needs still fails
# somewhere. The tests have their own, with gtest (tests/CMakeLists.txt).
option(VELMARIN_PCH "Precompile the standard headers of the host libraries" OFF)
if(NOT VELMARIN_PCH)
  return()
endif()

set(velmarin_pch_owner velmarin_png)
target_precompile_headers(${velmarin_pch_owner} PRIVATE
  <algorithm> <array> <cstdint> <cstdio> <cstring> <filesystem> <functional> <map> <optional>
  <string> <string_view> <system_error> <vector>)

# Every library and program of the host's folders that takes the host flags (the demo itself is an
# object library of the top folder, whose files include none of these).
function(velmarin_reuse_std_headers directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" AND libraries MATCHES "velmarin_host_flags"
       AND NOT target STREQUAL "${velmarin_pch_owner}")
      target_precompile_headers(${target} REUSE_FROM ${velmarin_pch_owner})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    velmarin_reuse_std_headers(${subdirectory})
  endforeach()
endfunction()
get_property(folders DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
foreach(folder IN LISTS folders)
  if(NOT folder MATCHES "^${CMAKE_SOURCE_DIR}/tests")
    velmarin_reuse_std_headers(${folder})
  endif()
endforeach()
