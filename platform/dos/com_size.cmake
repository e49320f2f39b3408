cmake_minimum_required(VERSION 3.25)
# Reports the room a .COM program takes in its segment: the file, then the zeroed data and the
# stack after it, from offset 100h up to the limit the linker script set (and already enforced).
# Called with ELF and COM.
execute_process(COMMAND nm ${ELF} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${ELF}")
endif()
foreach(name __bss_start __bss_end __program_end __segment_limit)
  if(NOT symbols MATCHES "([0-9a-f]+) [A-Za-z] ${name}\n")
    message(FATAL_ERROR "${ELF} has no symbol ${name}")
  endif()
  math(EXPR ${name} "0x${CMAKE_MATCH_1}")
endforeach()

file(SIZE ${COM} file_bytes)
math(EXPR loaded_end "0x100 + ${file_bytes}")
# The zeroed data may start a few bytes past the file's end, where its alignment puts it; a file
# reaching into it would mean objcopy wrote sections the start-up code then clears.
if(loaded_end GREATER __bss_start)
  file(REMOVE ${COM})
  message(FATAL_ERROR "${COM} is ${file_bytes} bytes but its zeroed data starts at ${__bss_start}")
endif()
math(EXPR bss_bytes "${__bss_end} - ${loaded_end}")
math(EXPR stack_bytes "${__program_end} - ${__bss_end}")
math(EXPR total "${__program_end} - 0x100")
math(EXPR room "${__segment_limit} - 0x100")
math(EXPR spare "${room} - ${total}")
get_filename_component(com_name ${COM} NAME)
message(STATUS "${com_name}: file ${file_bytes} + zeroed data ${bss_bytes} + stack ${stack_bytes}"
  " = ${total} of ${room} bytes (${spare} spare)")
