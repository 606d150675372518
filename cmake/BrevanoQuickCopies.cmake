# Qt's QML macros copy each QML file of a module into the build folder while configuring, one
# `cmake -E copy_if_different <file> <copy>` process per file: over two hundred processes, about
# half of a fresh configure. execute_process of exactly that form is done here, in this process,
# with file(COPY_FILE ... ONLY_IF_DIFFERENT) (the same copy: a copy already equal is left alone,
# and a failure is ignored as the process's was); every other call goes to CMake's own, unchanged.
include_guard(GLOBAL)

function(execute_process)
  if(ARGC EQUAL 6 AND ARGV0 STREQUAL "COMMAND" AND ARGV1 STREQUAL CMAKE_COMMAND
     AND ARGV2 STREQUAL "-E" AND ARGV3 STREQUAL "copy_if_different")
    file(COPY_FILE "${ARGV4}" "${ARGV5}" RESULT ignored ONLY_IF_DIFFERENT)
    return()
  endif()
  # Each argument as it came (bracket arguments keep semicolons and empty strings), and the
  # variables the call sets handed to the caller.
  set(level "==")
  foreach(i RANGE 1 ${ARGC})
    math(EXPR at "${i} - 1")
    while("${ARGV${at}}" MATCHES "]${level}]")
      string(APPEND level "=")
    endwhile()
  endforeach()
  set(call "")
  set(variables "")
  set(next_is_variable FALSE)
  foreach(i RANGE 1 ${ARGC})
    math(EXPR at "${i} - 1")
    set(argument "${ARGV${at}}")
    string(APPEND call " [${level}[${argument}]${level}]")
    if(next_is_variable)
      list(APPEND variables "${argument}")
    endif()
    set(next_is_variable FALSE)
    if(argument MATCHES "^(RESULT_VARIABLE|RESULTS_VARIABLE|OUTPUT_VARIABLE|ERROR_VARIABLE)$")
      set(next_is_variable TRUE)
    endif()
  endforeach()
  cmake_language(EVAL CODE "_execute_process(${call})")
  foreach(variable IN LISTS variables)
    set(${variable} "${${variable}}" PARENT_SCOPE)
  endforeach()
endfunction()
