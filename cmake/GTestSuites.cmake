# A GoogleTest executable's suites as a few CTest tests rather than one per case or per suite:
# every test process starts Qt (and under the sanitizers, their shadow memory and, at exit, the leak
# check), which costs 0.2 to 0.4 s, more than most suites take, so the suites share a few processes
# and CTest runs those side by side. Each case still gets its own XDG folders
# (tests/support/main/TestMain.cpp). The suites are listed when CTest starts, from the executable's
# --gtest_list_tests, and listed again whenever the executable changes.
set(VISTREL_GTEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GTestSuitesList.cmake)

# vistrel_add_gtest_suites(TARGET [GROUPS N] [ALONE REGEX] [ENVIRONMENT VAR=VALUE...]): the suites
# of TARGET in N tests (default 1), named TARGET-1 to TARGET-N (TARGET alone when N is 1), run in
# the current binary folder. The cases of the suites whose name matches ALONE are a test each
# instead ("Suite.Case"): cases that take seconds, where the start costs little and the cases of
# one long suite can run side by side.
function(vistrel_add_gtest_suites target)
  cmake_parse_arguments(arg "" "GROUPS;ALONE" "ENVIRONMENT" ${ARGN})
  if(NOT arg_GROUPS)
    set(arg_GROUPS 1)
  endif()
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT "set(executable [==[$<TARGET_FILE:${target}>]==])
set(tests_file [==[${tests_file}]==])
if(EXISTS \"\${executable}\")
  if(NOT EXISTS \"\${tests_file}\" OR NOT \"\${tests_file}\" IS_NEWER_THAN \"\${executable}\")
    include([==[${VISTREL_GTEST_SUITES_SCRIPT}]==])
    vistrel_list_gtest_suites(\"\${executable}\" \"\${tests_file}\" [==[${CMAKE_CURRENT_BINARY_DIR}]==] [==[${arg_ENVIRONMENT}]==] [==[${arg_ALONE}]==] ${arg_GROUPS})
  endif()
  include(\"\${tests_file}\")
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
