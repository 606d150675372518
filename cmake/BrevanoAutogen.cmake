# Qt's automatic code generation only where it has something to do.
#
# Every target that builds against Qt gets an automoc step from CMAKE_AUTOMOC: a cmake process that
# scans the target's sources and headers, runs the compiler once for its predefined macros (a
# quarter of a CPU-second with clang) and writes a meta-object file, then a compile of that file.
# Most test programs, the support libraries and the object libraries Qt makes for a QML module's
# resources, compiled QML and plugin import declare no class for moc: their step only ever wrote an
# empty file. At the end of configuring, such targets have AUTOMOC and AUTOUIC turned off (their
# resources, AUTORCC, stay). A target keeps them when any of its sources, or a header beside one
# (automoc's own rule: <name>.h, <name>_p.h and the other header extensions), names a macro moc
# reads, includes a file moc or uic writes, or cannot be read yet; and a target whose meta-object
# descriptions are collected (qt_extract_metatypes, QML modules) always keeps them.
#   BREVANO_AUTOGEN_ALL=ON  keeps automoc on every target, as CMake sets it

option(BREVANO_AUTOGEN_ALL "Run automoc on every Qt target, also where it finds nothing" OFF)

set(_brevano_automoc_header_extensions h hh h++ hm hpp hxx in txx)

# _brevano_autogen_directories(<dir> <out>): <dir> and every folder added below it.
function(_brevano_autogen_directories dir out)
  set(all ${dir})
  get_property(children DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    _brevano_autogen_directories("${child}" below)
    list(APPEND all ${below})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# _brevano_generated_without_moc(<target> <path> <out>): whether <path>, a source made at build
# time, is one Qt's own generators write without any class for moc: the resource compiler's and
# the QML compiler's output (in the target's .rcc folder) and the plugin import file of a static
# QML plugin's "<plugin>_init" object library.
function(_brevano_generated_without_moc target path out)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(${out} FALSE PARENT_SCOPE)
  string(FIND "${path}" "${binary_dir}/.rcc/" at)
  if(at EQUAL 0)
    set(${out} TRUE PARENT_SCOPE)
  elseif(target MATCHES "_init$" AND path STREQUAL "${binary_dir}/${target}.cpp")
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# _brevano_needs_autogen(<target> <out>): whether automoc or autouic of <target> would write
# anything (see above).
function(_brevano_needs_autogen target out)
  set(${out} TRUE PARENT_SCOPE)
  get_target_property(moc_options ${target} AUTOMOC_MOC_OPTIONS)
  if(moc_options MATCHES "--output-json|-Muri")
    return()
  endif()
  get_target_property(macros ${target} AUTOMOC_MACRO_NAMES)
  if(NOT macros)
    set(macros Q_OBJECT Q_GADGET Q_NAMESPACE)
  endif()
  list(APPEND macros Q_PLUGIN_METADATA)
  list(JOIN macros "|" macro_pattern)
  # A line that names one of the macros, or includes what moc or uic writes (moc_x.cpp, x.moc,
  # ui_x.h): the same lines that make automoc run.
  set(pattern "(${macro_pattern})|#[ \t]*include[ \t]*[\"<]([^\">]*/)?(moc_[^\">]*|[^\">]*\\.moc|ui_[^\">]*)[\">]")
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(files "")
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<TARGET_OBJECTS:")
      continue()
    elseif(source MATCHES "^\\$<")
      return()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE OUTPUT_VARIABLE path)
    get_source_file_property(skip "${path}" TARGET_DIRECTORY ${target} SKIP_AUTOGEN)
    if(skip)
      continue()
    endif()
    if(path MATCHES "\\.ui$")
      return()
    endif()
    if(NOT path MATCHES "\\.(c|cc|cpp|cxx|c\\+\\+|mm|h|hh|h\\+\\+|hm|hpp|hxx|in|txx)$")
      continue()
    endif()
    _brevano_generated_without_moc(${target} "${path}" known)
    if(known)
      continue()
    elseif(NOT EXISTS "${path}")
      return()
    endif()
    list(APPEND files "${path}")
    if(NOT path MATCHES "\\.(h|hh|h\\+\\+|hm|hpp|hxx|in|txx)$")
      cmake_path(REMOVE_EXTENSION path LAST_ONLY OUTPUT_VARIABLE base)
      foreach(suffix "" _p)
        foreach(extension IN LISTS _brevano_automoc_header_extensions)
          if(EXISTS "${base}${suffix}.${extension}")
            list(APPEND files "${base}${suffix}.${extension}")
          endif()
        endforeach()
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES files)
  foreach(file IN LISTS files)
    file(STRINGS "${file}" found REGEX "${pattern}" LIMIT_COUNT 1)
    if(found)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
  set(${out}_FILES "${files}" PARENT_SCOPE)
  set(${out}_PATTERN "${pattern}" PARENT_SCOPE)
endfunction()

# Called once at the end of the top-level CMakeLists (deferred), when every target and Qt's own
# targets of the QML modules exist.
function(brevano_skip_needless_autogen)
  _brevano_autogen_directories("${PROJECT_SOURCE_DIR}" directories)
  set(skipped "")
  set(watched "")
  set(patterns "")
  foreach(dir IN LISTS directories)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        continue()
      endif()
      get_target_property(automoc ${target} AUTOMOC)
      get_target_property(autouic ${target} AUTOUIC)
      if(NOT automoc AND NOT autouic)
        continue()
      endif()
      _brevano_needs_autogen(${target} needed)
      if(NOT needed)
        set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
        list(APPEND skipped ${target})
        list(APPEND watched ${needed_FILES})
        list(APPEND patterns "${needed_PATTERN}")
      endif()
    endforeach()
  endforeach()
  if(NOT skipped)
    return()
  endif()
  # Automoc no longer looks at these files while building, so a class for moc added to one of
  # them later would go unnoticed until the next configure (and fail the link). One step of the
  # build reads them again whenever one changes: when one now needs moc, it stops the build with
  # the file's name and marks the folder for configuring at the next build.
  list(REMOVE_DUPLICATES watched)
  # Files of the build folder (the batches, which only include the sources) are written when
  # configuring, not by the build.
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" binary_dir "${PROJECT_BINARY_DIR}")
  list(FILTER watched EXCLUDE REGEX "^${binary_dir}/")
  list(REMOVE_DUPLICATES patterns)
  list(JOIN patterns "|" pattern)
  set(list_file ${PROJECT_BINARY_DIR}/CMakeFiles/brevano_autogen_skipped.txt)
  set(rescan ${PROJECT_BINARY_DIR}/CMakeFiles/brevano_autogen_rescan)
  set(stamp ${PROJECT_BINARY_DIR}/CMakeFiles/brevano_autogen_check.stamp)
  list(JOIN watched "\n" lines)
  set(text "${pattern}\n${lines}\n")
  if(EXISTS ${list_file})
    file(READ ${list_file} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${list_file} "${text}")
  endif()
  if(NOT EXISTS ${rescan})
    file(TOUCH ${rescan})
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${rescan})
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLIST=${list_file} -DRESCAN=${rescan}
      -P ${PROJECT_SOURCE_DIR}/cmake/BrevanoAutogenCheck.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${watched} ${list_file} ${PROJECT_SOURCE_DIR}/cmake/BrevanoAutogenCheck.cmake
    COMMENT "Checking the targets without automoc"
    VERBATIM)
  add_custom_target(brevano_autogen_check DEPENDS ${stamp})
  foreach(target IN LISTS skipped)
    add_dependencies(${target} brevano_autogen_check)
  endforeach()
endfunction()

if(NOT BREVANO_AUTOGEN_ALL)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL brevano_skip_needless_autogen)
endif()
