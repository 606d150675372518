# The tree's lint gate for QML, as tests.

# brevano_qmllint_test(<name> FILES <file>... [IMPORTS <folder>...] [RESOLVE_ONLY]): qmllint over
# the files, with the given folders and then the build folder's QML modules to resolve their
# imports. Every message, also an Info (an unused import), fails the test. RESOLVE_ONLY, for the
# tests' QML, which reaches fakes' members and found children that qmllint cannot type: only an
# import, a type or a file that does not resolve or parse fails it.
function(brevano_qmllint_test name)
  cmake_parse_arguments(ARG "RESOLVE_ONLY" "" "FILES;IMPORTS" ${ARGN})
  if(NOT ARG_FILES)
    message(FATAL_ERROR "brevano_qmllint_test(${name}): no files")
  endif()
  set(imports "")
  foreach(dir IN LISTS ARG_IMPORTS ITEMS ${PROJECT_BINARY_DIR}/qml)
    list(APPEND imports -I ${dir})
  endforeach()
  if(ARG_RESOLVE_ONLY)
    # qmllint's status counts every message, so the messages alone decide.
    add_test(NAME ${name} COMMAND sh -c "\"$0\" \"$@\" 2>&1; true" $<TARGET_FILE:Qt6::qmllint> ${imports} ${ARG_FILES}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(${name} PROPERTIES LABELS "qml;lint" FAIL_REGULAR_EXPRESSION
      "while importing module|Failed to import|was not found\\. Did you add all import paths|is used but it is not resolved|Expected token|Syntax error|Unexpected token|Failed to open file")
  else()
    add_test(NAME ${name} COMMAND Qt6::qmllint ${imports} ${ARG_FILES} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(${name} PROPERTIES LABELS "qml;lint" FAIL_REGULAR_EXPRESSION "Warning|Info|Error")
  endif()
endfunction()
