# Run by CTest (cmake/GTestSuites.cmake): writes TESTS_FILE with the add_test calls for the
# GoogleTest suites of EXECUTABLE: a test per case for the suites whose name matches ALONE (a regex,
# empty for none), and GROUPS tests that each run every GROUPS-th of the other suites (one test
# named after the executable when GROUPS is 1). A listing that fails stops CTest with the
# executable's output, so a test binary that cannot start is never taken for one without tests.
function(vistrel_list_gtest_suites executable tests_file working_directory environment alone groups)
  # The executable chooses Qt's offscreen platform itself, before its application starts.
  execute_process(COMMAND ${executable} --gtest_list_tests
    WORKING_DIRECTORY ${working_directory} TIMEOUT 120
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${executable} failed (${result}):\n${listing}\n${errors}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(names "") # the grouped suites
  set(cases "") # the cases of the suites that run alone
  foreach(line IN LISTS lines)
    # A suite's line is its name with a dot, at the start of the line; its cases follow indented.
    # Typed and parameterised suites and cases carry a comment after the name.
    # A disabled suite or case (DISABLED_ in front) is a helper that a test runs by name.
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite ${CMAKE_MATCH_1})
      set(suite_alone FALSE)
      if(NOT alone STREQUAL "" AND suite MATCHES "${alone}")
        set(suite_alone TRUE)
      elseif(NOT suite MATCHES "^DISABLED_")
        list(APPEND names ${suite})
      endif()
    elseif(suite_alone AND line MATCHES "^  ([^ #]+)( .*)?$")
      set(case ${CMAKE_MATCH_1})
      if(NOT suite MATCHES "^DISABLED_" AND NOT case MATCHES "^DISABLED_")
        list(APPEND cases ${suite}.${case})
      endif()
    endif()
  endforeach()
  if(NOT names AND NOT cases)
    message(FATAL_ERROR "${executable} lists no tests:\n${listing}")
  endif()
  set(filters ${cases})
  set(tests ${cases})
  list(LENGTH names count)
  if(count GREATER 0)
    # Suite i goes to group i modulo GROUPS: neighbouring suites, which often test the same slow
    # thing, land in different groups. Each group keeps the executable's own order.
    get_filename_component(base ${executable} NAME)
    if(groups GREATER count)
      set(groups ${count})
    endif()
    set(index 0)
    foreach(name IN LISTS names)
      math(EXPR slot "${index} % ${groups}")
      string(APPEND group_${slot} "${name}.*:")
      math(EXPR index "${index} + 1")
    endforeach()
    math(EXPR last "${groups} - 1")
    foreach(group RANGE ${last})
      string(REGEX REPLACE ":$" "" filter "${group_${group}}")
      list(APPEND filters "${filter}")
      if(groups EQUAL 1)
        list(APPEND tests ${base})
      else()
        math(EXPR number "${group} + 1")
        list(APPEND tests "${base}-${number}")
      endif()
    endforeach()
  endif()
  set(content "")
  foreach(name filter IN ZIP_LISTS tests filters)
    string(APPEND content "add_test([==[${name}]==] [==[${executable}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${working_directory}]==]"
      " ENVIRONMENT [==[${environment}]==]"
      # Only a run whose every case was skipped (tests/support/main/TestMain.cpp) shows as skipped.
      " SKIP_REGULAR_EXPRESSION [==[Every test case of this run was skipped]==])\n")
  endforeach()
  file(WRITE ${tests_file} "${content}")
endfunction()
