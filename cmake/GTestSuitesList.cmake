# Run by CTest (cmake/GTestSuites.cmake): writes TESTS_FILE with one add_test per GoogleTest suite
# of EXECUTABLE, or per case when CASE_BY_CASE is true. A listing that fails stops CTest with the
# executable's output, so a test binary that cannot start is never taken for one without tests.
function(vistrel_list_gtest_suites executable tests_file working_directory environment case_by_case)
  # The executable chooses Qt's offscreen platform itself, before its application starts.
  execute_process(COMMAND ${executable} --gtest_list_tests
    WORKING_DIRECTORY ${working_directory} TIMEOUT 120
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${executable} failed (${result}):\n${listing}\n${errors}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(names "")
  foreach(line IN LISTS lines)
    # A suite's line is its name with a dot, at the start of the line; its cases follow indented.
    # Typed and parameterised suites and cases carry a comment after the name.
    # A disabled suite or case (DISABLED_ in front) is a helper that a test runs by name.
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite ${CMAKE_MATCH_1})
      if(NOT case_by_case AND NOT suite MATCHES "^DISABLED_")
        list(APPEND names ${suite})
      endif()
    elseif(case_by_case AND line MATCHES "^  ([^ #]+)( .*)?$")
      set(case ${CMAKE_MATCH_1})
      if(NOT suite MATCHES "^DISABLED_" AND NOT case MATCHES "^DISABLED_")
        list(APPEND names ${suite}.${case})
      endif()
    endif()
  endforeach()
  if(NOT names)
    message(FATAL_ERROR "${executable} lists no tests:\n${listing}")
  endif()
  set(content "")
  foreach(name IN LISTS names)
    if(case_by_case)
      set(filter ${name})
    else()
      set(filter ${name}.*)
    endif()
    string(APPEND content "add_test([==[${name}]==] [==[${executable}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${working_directory}]==]"
      " ENVIRONMENT [==[${environment}]==]"
      # Only a run whose every case was skipped (tests/support/main/TestMain.cpp) shows as skipped.
      " SKIP_REGULAR_EXPRESSION [==[Every test case of this run was skipped]==])\n")
  endforeach()
  file(WRITE ${tests_file} "${content}")
endfunction()
