# Run by CTest (cmake/GTestSuites.cmake): writes TESTS_FILE with one add_test per GoogleTest suite
# of EXECUTABLE. A listing that fails stops CTest with the executable's output, so a test binary
# that cannot start is never taken for one without tests.
function(vistrel_list_gtest_suites executable tests_file working_directory environment)
  # The executable chooses Qt's offscreen platform itself, before its application starts.
  execute_process(COMMAND ${executable} --gtest_list_tests
    WORKING_DIRECTORY ${working_directory} TIMEOUT 120
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${executable} failed (${result}):\n${listing}\n${errors}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(content "")
  set(suites 0)
  foreach(line IN LISTS lines)
    # A suite's line is its name with a dot, at the start of the line; its cases follow indented.
    # A typed or parameterised suite carries a comment after the dot.
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite ${CMAKE_MATCH_1})
      math(EXPR suites "${suites} + 1")
      string(APPEND content "add_test([==[${suite}]==] [==[${executable}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${working_directory}]==]"
        " ENVIRONMENT [==[${environment}]==]"
        # Only a run whose every case was skipped (tests/support/main/TestMain.cpp) shows as skipped.
        " SKIP_REGULAR_EXPRESSION [==[Every test case of this run was skipped]==])\n")
    endif()
  endforeach()
  if(suites EQUAL 0)
    message(FATAL_ERROR "${executable} lists no test suites:\n${listing}")
  endif()
  file(WRITE ${tests_file} "${content}")
endfunction()
