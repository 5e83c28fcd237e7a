# Runs COMMAND (a ;-list) with the dynamic loader reporting every library it opens (through every
# program it starts), and fails when one of them matches FORBIDDEN (a regex). The command must
# succeed and must be seen loading a library that matches EXPECTED, so that a loader that reports
# nothing cannot pass.
#   cmake -DCOMMAND=... -DEXPECTED=regex -DFORBIDDEN=regex -P LoadedLibraries.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=libs ${COMMAND}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${COMMAND} failed (${status}):\n${err}")
endif()
string(REGEX MATCHALL "calling init: [^\n]+" loaded "${err}")
if(NOT loaded MATCHES "${EXPECTED}")
  message(FATAL_ERROR "the loader reported no library matching ${EXPECTED}\n${err}")
endif()
foreach(library IN LISTS loaded)
  if(library MATCHES "${FORBIDDEN}")
    message(SEND_ERROR "${COMMAND} loaded ${library}")
  endif()
endforeach()
