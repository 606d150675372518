# The order the project's libraries may link in. Each library of the list may link only the
# libraries before it; a link to one after it (PRIVATE or PUBLIC, by name or through an alias)
# stops the configuration with an error that names both. So the areas keep depending downward
# only, and the link graph keeps without cycles.
#
#   brevano_check_layers(ORDER <layer>... [PREFIX <prefix>] [EXCEPT <lower>:<upper>...])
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

function(brevano_check_layers)
  cmake_parse_arguments(ARG "" "PREFIX" "ORDER;EXCEPT" ${ARGN})
  if(NOT DEFINED ARG_PREFIX)
    set(ARG_PREFIX brevano_)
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
endfunction()
