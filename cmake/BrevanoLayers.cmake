# The order the project's libraries may link in. Each library of the list may link only the
# libraries before it; a link to one after it (PRIVATE or PUBLIC, by name or through an alias)
# stops the configuration with an error that names both. So the areas keep depending downward
# only, and the link graph keeps without cycles.
#
# The same order holds for the #include "..." lines of every library's listed sources, which the
# link check cannot see (a header-only use links nothing): a source that includes a file listed in
# a later library stops the configuration with the file, the header and both libraries. An include
# is looked up beside the file that has it, then under INCLUDE_ROOT; files no library lists
# (generated, outside headers) are not checked.
#
#   brevano_check_layers(ORDER <layer>... [PREFIX <prefix>] [INCLUDE_ROOT <dir>]
#                        [EXCEPT <lower>:<upper>...])
#
# INCLUDE_ROOT is ${PROJECT_SOURCE_DIR}/src by default.
#
# A layer's library is <prefix><layer> (PREFIX "brevano_" by default); layers without a library
# (an area with no code yet) are skipped. EXCEPT names links that still go against the order and
# are known, each as "<layer>:<later layer>"; an exception that no link needs any more is reported,
# so that it is removed. Call it once every library is declared:
#
#   cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL brevano_check_layers ORDER ...)

# _brevano_linked_targets(<target> <out>): the targets <target> links directly, aliases resolved.
function(_brevano_linked_targets target out)
  set(result "")
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(items ${target} ${property})
    if(NOT items)
      continue()
    endif()
    foreach(item IN LISTS items)
      # A static library's private links show in its interface as $<LINK_ONLY:name>.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(NOT TARGET "${item}")
        continue()
      endif()
      get_target_property(aliased ${item} ALIASED_TARGET)
      if(aliased)
        set(item ${aliased})
      endif()
      list(APPEND result ${item})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# _brevano_listed_sources(<target> <out>): the absolute paths of the files <target> lists.
function(_brevano_listed_sources target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  set(result "")
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}" NORMALIZE OUTPUT_VARIABLE path)
    list(APPEND result "${path}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# _brevano_check_includes(<root> <layers> <targets> <out>): one line in <out> for each include of
# a listed file of a later library.
function(_brevano_check_includes root layers targets out)
  set(errors "")
  set(position 0)
  foreach(target IN LISTS targets)
    _brevano_listed_sources(${target} files)
    set(files_${position} "${files}")
    foreach(file IN LISTS files)
      set("_owner_${file}" ${position})
    endforeach()
    math(EXPR position "${position} + 1")
  endforeach()
  set(position 0)
  foreach(target IN LISTS targets)
    list(GET layers ${position} layer)
    foreach(file IN LISTS files_${position})
      if(NOT EXISTS "${file}" OR NOT file MATCHES "\\.(h|hpp|inc|c|cc|cpp)$")
        continue()
      endif()
      file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      cmake_path(GET file PARENT_PATH beside)
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
        set(owner "")
        foreach(base IN ITEMS "${beside}" "${root}")
          cmake_path(ABSOLUTE_PATH included BASE_DIRECTORY "${base}" NORMALIZE OUTPUT_VARIABLE path)
          if(DEFINED "_owner_${path}")
            set(owner "${_owner_${path}}")
            break()
          endif()
        endforeach()
        if(owner STREQUAL "" OR owner LESS_EQUAL position)
          continue()
        endif()
        list(GET layers ${owner} other_layer)
        list(GET targets ${owner} other)
        file(RELATIVE_PATH shown "${PROJECT_SOURCE_DIR}" "${file}")
        string(APPEND errors "  ${shown} (${target}, layer ${layer}) includes \"${included}\" of ${other} "
          "(layer ${other_layer}), which comes after it.\n")
      endforeach()
    endforeach()
    math(EXPR position "${position} + 1")
  endforeach()
  set(${out} "${errors}" PARENT_SCOPE)
endfunction()

function(brevano_check_layers)
  cmake_parse_arguments(ARG "" "PREFIX;INCLUDE_ROOT" "ORDER;EXCEPT" ${ARGN})
  if(NOT DEFINED ARG_PREFIX)
    set(ARG_PREFIX brevano_)
  endif()
  if(NOT DEFINED ARG_INCLUDE_ROOT)
    set(ARG_INCLUDE_ROOT ${PROJECT_SOURCE_DIR}/src)
  endif()
  set(layers "")
  set(targets "")
  foreach(layer IN LISTS ARG_ORDER)
    if(TARGET ${ARG_PREFIX}${layer})
      list(APPEND layers ${layer})
      list(APPEND targets ${ARG_PREFIX}${layer})
    endif()
  endforeach()

  set(used_exceptions "")
  set(errors "")
  list(LENGTH targets count)
  foreach(target IN LISTS targets)
    list(FIND targets ${target} position)
    list(GET layers ${position} layer)
    _brevano_linked_targets(${target} linked)
    foreach(other IN LISTS linked)
      list(FIND targets ${other} other_position)
      if(other_position LESS_EQUAL position)
        continue()
      endif()
      list(GET layers ${other_position} other_layer)
      if("${layer}:${other_layer}" IN_LIST ARG_EXCEPT)
        list(APPEND used_exceptions "${layer}:${other_layer}")
        continue()
      endif()
      string(APPEND errors
        "  ${target} (layer ${layer}) links ${other} (layer ${other_layer}), which comes after it.\n")
    endforeach()
  endforeach()

  foreach(exception IN LISTS ARG_EXCEPT)
    if(NOT exception IN_LIST used_exceptions)
      message(AUTHOR_WARNING
        "Layer exception ${exception} is no longer needed: no such link goes against the order; remove it.")
    endif()
  endforeach()
  if(errors)
    string(REPLACE ";" " " order "${layers}")
    message(FATAL_ERROR
      "A library links a later layer:\n${errors}"
      "A library may link only the layers before it, in this order: ${order}. Move what both need "
      "into a lower library, or hand it in from above (a context or a constructor argument).")
  endif()

  _brevano_check_includes("${ARG_INCLUDE_ROOT}" "${layers}" "${targets}" include_errors)
  if(include_errors)
    string(REPLACE ";" " " order "${layers}")
    message(FATAL_ERROR
      "A library includes a header of a later layer:\n${include_errors}"
      "A library may include only the headers of its own layer and those before it, in this order: ${order}. "
      "Move the header into the lower library that owns what it declares.")
  endif()
endfunction()
