# Qt's QML macros start a CMake process for each small file operation: while configuring, one
# `cmake -E copy_if_different <file> <copy>` per QML file of a module (over two hundred, about half
# of a fresh configure); while building, a `cmake -E copy` rule per QML file and a
# `cmake -E make_directory` before each run of the QML compiler, plus a `cmake -E touch` for stamps,
# about five hundred CMake starts in a fresh build folder, where ninja runs every rule once.
# - execute_process of exactly the copy form is done here, in this process, with
#   file(COPY_FILE ... ONLY_IF_DIFFERENT) (the same copy: a copy already equal is left alone, and a
#   failure is ignored as the process's was);
# - in add_custom_command, a `cmake -E copy|make_directory|touch` command runs the system's cp,
#   mkdir -p or touch instead (the same operation, a process that starts in a tenth of the time).
# Every other call goes to CMake's own, unchanged.
include_guard(GLOBAL)

# _brevano_bracket_level(<level>): "=" signs enough that no argument of the calling function
# ends a bracket argument [<level>[...]<level>], which keeps semicolons and empty strings when the
# call is made again through cmake_language(EVAL). A macro, so that ARGV<n> are the caller's; the
# caller sets `argument_count` to its ARGC.
macro(_brevano_bracket_level level)
  set(${level} "==")
  foreach(i RANGE 1 ${argument_count})
    math(EXPR at "${i} - 1")
    while("${ARGV${at}}" MATCHES "]${${level}}]")
      string(APPEND ${level} "=")
    endwhile()
  endforeach()
endmacro()

function(add_custom_command)
  set(argument_count ${ARGC})
  _brevano_bracket_level(level)
  set(call "")
  set(at 0)
  while(at LESS ARGC)
    math(EXPR operation_at "${at} + 3")
    set(tool "")
    if(ARGV${at} STREQUAL "COMMAND" AND operation_at LESS ARGC)
      math(EXPR program_at "${at} + 1")
      math(EXPR option_at "${at} + 2")
      if("${ARGV${program_at}}" STREQUAL CMAKE_COMMAND AND "${ARGV${option_at}}" STREQUAL "-E")
        set(operation "${ARGV${operation_at}}")
        if(operation STREQUAL "copy")
          set(tool cp)
        elseif(operation STREQUAL "make_directory")
          set(tool mkdir -p)
        elseif(operation STREQUAL "touch")
          set(tool touch)
        endif()
      endif()
    endif()
    if(tool)
      string(APPEND call " COMMAND")
      foreach(word IN LISTS tool)
        string(APPEND call " ${word}")
      endforeach()
      math(EXPR at "${at} + 4")
    else()
      string(APPEND call " [${level}[${ARGV${at}}]${level}]")
      math(EXPR at "${at} + 1")
    endif()
  endwhile()
  cmake_language(EVAL CODE "_add_custom_command(${call})")
endfunction()

function(execute_process)
  if(ARGC EQUAL 6 AND ARGV0 STREQUAL "COMMAND" AND ARGV1 STREQUAL CMAKE_COMMAND
     AND ARGV2 STREQUAL "-E" AND ARGV3 STREQUAL "copy_if_different")
    file(COPY_FILE "${ARGV4}" "${ARGV5}" RESULT ignored ONLY_IF_DIFFERENT)
    return()
  endif()
  # Each argument as it came, and the variables the call sets handed to the caller.
  set(argument_count ${ARGC})
  _brevano_bracket_level(level)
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
