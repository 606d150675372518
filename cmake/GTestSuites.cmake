# cmake -D TEST_EXECUTABLE=<program> -D TEST_WORKING_DIR=<folder>
#       -D TEST_LABELS=<a,b> -D TEST_COST=<seconds> -D TEST_COSTS=<suite or entry,seconds,...>
#       -D TEST_SPLIT=<suite,...> [-D TEST_NOT_TSAN=<suite,...>] -D CTEST_FILE=<out>
#       -P GTestSuites.cmake
# Lists a GoogleTest program's suites and writes one ctest entry per suite into CTEST_FILE. A process per case cost more than the cases themselves: the
# program's start (the loader, Qt) ran a thousand times, three times the CPU of the tests.
# The suites of TEST_SPLIT, whose cases take seconds each, get an entry per case ("Suite.Case"),
# so that one of them does not make the end of a parallel run alone.
# An entry whose cases were all skipped ends with the code 77 (tests/support/GTestOutcome.h),
# which ctest shows as skipped; one with some cases skipped and none failed passes.

cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" TEST_LABELS "${TEST_LABELS}")
string(REPLACE "," ";" TEST_COSTS "${TEST_COSTS}")
string(REPLACE "," ";" TEST_SPLIT "${TEST_SPLIT}")
string(REPLACE "," ";" TEST_NOT_TSAN "${TEST_NOT_TSAN}")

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

set(out "")
# add_entry(<name> <filter> <suite>): one ctest entry running the cases <filter> matches.
macro(add_entry name filter suite)
  set(cost "${TEST_COST}")
  list(FIND TEST_COSTS "${name}" at)
  if(at EQUAL -1)
    list(FIND TEST_COSTS "${suite}" at)
  endif()
  if(NOT at EQUAL -1)
    math(EXPR at "${at} + 1")
    list(GET TEST_COSTS ${at} cost)
  endif()
  set(labels "${TEST_LABELS}")
  if("${suite}" IN_LIST TEST_NOT_TSAN)
    list(REMOVE_ITEM labels tsan)
  endif()
  set(cost_property "")
  if(cost)
    set(cost_property " COST ${cost}")
  endif()
  string(APPEND out
    "add_test([=[${name}]=] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]"
    " LABELS [==[${labels}]==] ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 120"
    " SKIP_RETURN_CODE 77${cost_property})\n")
endmacro()

# Suites are the lines that do not start with a space ("Suite." or "Prefix/Suite.  # comment"),
# their cases the indented lines below them ("  Case" or "  Case/0  # GetParam() = ...").
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    if(NOT suite IN_LIST TEST_SPLIT)
      add_entry("${suite}" "${suite}.*" "${suite}")
    endif()
  elseif(suite IN_LIST TEST_SPLIT AND line MATCHES "^  ([^ ]+)")
    add_entry("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}" "${suite}")
  endif()
endforeach()

# Written only when it changed, so that ctest's view of an unchanged program keeps its file time.
file(WRITE "${CTEST_FILE}.new" "${out}")
file(COPY_FILE "${CTEST_FILE}.new" "${CTEST_FILE}" ONLY_IF_DIFFERENT)
file(REMOVE "${CTEST_FILE}.new")
