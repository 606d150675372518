# cmake -D TEST_EXECUTABLE=<program> -D TEST_TARGET=<name> -D TEST_WORKING_DIR=<folder>
#       -D TEST_LABELS=<a,b> -D TEST_COST=<seconds> -D TEST_COSTS=<suite,seconds,...>
#       -D CTEST_FILE=<out> -P GTestSuites.cmake
# Lists a GoogleTest program's suites and writes one ctest entry per suite into CTEST_FILE, with
# <name>_TESTS holding their names. A process per case cost more than the cases themselves: the
# program's start (the loader, Qt) ran a thousand times, three times the CPU of the tests.
# A suite whose cases were all skipped ends with the code 77 (tests/support/GTestOutcome.h), which
# ctest shows as skipped; a suite with some cases skipped and none failed passes.

string(REPLACE "," ";" TEST_LABELS "${TEST_LABELS}")
string(REPLACE "," ";" TEST_COSTS "${TEST_COSTS}")

execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIR}"
  TIMEOUT 60
  RESULT_VARIABLE result
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${result}):\n${listing}\n${errors}")
endif()

# Suites are the lines that do not start with a space ("Suite." or "Prefix/Suite.  # comment");
# the indented lines are their cases.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    list(APPEND suites "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES suites)

set(out "set(${TEST_TARGET}_TESTS \"\")\n")
foreach(suite IN LISTS suites)
  set(cost "${TEST_COST}")
  list(FIND TEST_COSTS "${suite}" at)
  if(NOT at EQUAL -1)
    math(EXPR at "${at} + 1")
    list(GET TEST_COSTS ${at} cost)
  endif()
  set(cost_property "")
  if(cost)
    set(cost_property " COST ${cost}")
  endif()
  string(APPEND out
    "add_test([=[${suite}]=] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([=[${suite}]=] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]"
    " LABELS [==[${TEST_LABELS}]==] ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 120"
    " SKIP_RETURN_CODE 77${cost_property})\n"
    "list(APPEND ${TEST_TARGET}_TESTS [=[${suite}]=])\n")
endforeach()
# Written only when it changed, so that ctest's view of an unchanged program keeps its file time.
file(CONFIGURE OUTPUT "${CTEST_FILE}" CONTENT "${out}" @ONLY)
