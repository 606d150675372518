# Compiles each target's sources in batches of sixteen (one translation unit includes them), as
# CMake's unity build does, but with batch files that include their sources by relative path.
# Most of a batch's compile is the headers its sources share: two batches of eight took 38 CPU-s,
# one of sixteen 32, and a whole target 27 % less in sixteens than in eights; a change to one
# source then compiles sixteen.
# CMake's own batch files name every source by its absolute path, which ends up in the
# preprocessed text, so a checkout in another folder (CI's fresh clone) missed the compiler
# cache on every batch. The build folder sits at the same place relative to the sources in every
# checkout, so these batch files are the same text everywhere. A target's meta-object file goes
# into its last batch, and a QML module's generated type registrations share a unit with its
# meta-object file.

set(BREVANO_BATCH_SIZE 16)

# What a compile writes of its files' paths (__FILE__ in test failures and assertions, the debug
# information of stack traces and debuggers) is relative to the tree: the compiler cache hands a
# checkout objects another checkout compiled, whose absolute paths named that checkout's files.
# The build folder is the compile's own folder ("."), so that a symbolizer, which joins a file's
# path to it, prints the same relative path; a debugger finds the sources when it runs at the
# tree's root (or is given it: gdb's `directory`). A batch's sources are named from the tree too
# (_brevano_write_batches); what the build makes (meta-object files) from the build folder. The
# sanitizers' own records of a check's place (UndefinedBehaviorSanitizer's reports, AddressSanitizer's
# globals) keep the path as opened: clang 14 remaps no more.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=" "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")

# brevano_batch_target(<target>): batch <target>'s sources at the end of the configure step,
# when every source has been added.
function(brevano_batch_target target)
  set_property(GLOBAL APPEND PROPERTY BREVANO_BATCH_TARGETS ${target})
endfunction()

# Whether <source> (absolute) of <target> can be compiled inside a batch: a C++ file of the
# source tree with no compile settings of its own.
function(_brevano_batchable target source out)
  set(${out} FALSE PARENT_SCOPE)
  if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
    return()
  endif()
  cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${source}" NORMALIZE in_build)
  cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${source}" NORMALIZE in_tree)
  if(in_build OR NOT in_tree)
    return()
  endif()
  foreach(property COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES
                   SKIP_UNITY_BUILD_INCLUSION GENERATED HEADER_FILE_ONLY)
    get_source_file_property(value "${source}" TARGET_DIRECTORY ${target} ${property})
    if(value)
      return()
    endif()
  endforeach()
  set(${out} TRUE PARENT_SCOPE)
endfunction()

# _brevano_directory_targets(<dir> <out>): the targets made in <dir> and the folders below it.
function(_brevano_directory_targets dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _brevano_directory_targets(${subdir} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Writes <file> only when its text changes, so that a reconfigure rebuilds nothing.
function(_brevano_write_if_changed file content)
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${content}")
endfunction()

# The sources of <target> that go into its batches (absolute paths), in <out>.
function(_brevano_batch_list target shared out)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(batched "")
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE OUTPUT_VARIABLE path)
    if(path IN_LIST shared)
      continue()
    endif()
    _brevano_batchable(${target} "${path}" ok)
    if(ok)
      list(APPEND batched "${path}")
    endif()
  endforeach()
  set(${out} "${batched}" PARENT_SCOPE)
endfunction()

function(_brevano_write_batches target batched)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(batch_dir "${binary_dir}/batches/${target}")
  set(index 0)
  set(text "")
  set(in_batch 0)
  set(batch_files "")
  # A batch is written once it is whole: a full one only when another source follows it, so that
  # the last, full or not, is written once, with the meta-object file (written first without it,
  # then again with it, it was newer than its object after every configure).
  foreach(path IN LISTS batched)
    if(in_batch EQUAL BREVANO_BATCH_SIZE)
      _brevano_write_if_changed("${batch_dir}/batch_${index}.cxx" "${text}")
      list(APPEND batch_files "${batch_dir}/batch_${index}.cxx")
      math(EXPR index "${index} + 1")
      set(text "")
      set(in_batch 0)
    endif()
    file(RELATIVE_PATH relative "${batch_dir}" "${path}")
    string(APPEND text "#include \"${relative}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
  endforeach()
  # The target's meta-object file goes into its last batch, whose sources have already read the
  # headers it includes (on its own it read them again: 70 files of about 3 CPU-seconds each).
  get_target_property(automoc ${target} AUTOMOC)
  if(automoc)
    # Only a target that builds against Qt has an automoc step and so the file.
    set(meta_objects "${binary_dir}/${target}_autogen/mocs_compilation.cpp")
    file(RELATIVE_PATH relative "${batch_dir}" "${meta_objects}")
    string(APPEND text "#if __has_include(\"${relative}\")\n#include \"${relative}\"\n#endif\n")
    math(EXPR in_batch "${in_batch} + 1")
    set_source_files_properties("${meta_objects}" TARGET_DIRECTORY ${target} PROPERTIES
      HEADER_FILE_ONLY ON)
  endif()
  if(in_batch GREATER 0)
    _brevano_write_if_changed("${batch_dir}/batch_${index}.cxx" "${text}")
    list(APPEND batch_files "${batch_dir}/batch_${index}.cxx")
  endif()
  # A batch reaches its sources through its own folder; named from the tree, as every other file is.
  file(RELATIVE_PATH up "${batch_dir}" "${PROJECT_SOURCE_DIR}")
  if(NOT up MATCHES "/$")
    string(APPEND up "/")
  endif()
  target_compile_options(${target} PRIVATE "-ffile-prefix-map=${batch_dir}/${up}=")
  # The sources stay in the target, so that automoc still reads them and their headers; only
  # the batches are compiled.
  set_source_files_properties(${batched} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batch_files})
endfunction()

# Called once at the end of the top-level CMakeLists (deferred).
function(brevano_batch_sources)
  get_property(targets GLOBAL PROPERTY BREVANO_BATCH_TARGETS)
  # A source that a target outside the batches also compiles stays a source of its own: the
  # property that takes it out of the build is the folder's, not the target's.
  set(shared "")
  set(folders "")
  foreach(target IN LISTS targets)
    get_target_property(source_dir ${target} SOURCE_DIR)
    list(APPEND folders "${source_dir}")
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(folder IN LISTS folders)
    get_property(folder_targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(other IN LISTS folder_targets)
      if(other IN_LIST targets)
        continue()
      endif()
      get_target_property(type ${other} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
        continue()
      endif()
      get_target_property(other_sources ${other} SOURCES)
      foreach(source IN LISTS other_sources)
        if(NOT source MATCHES "^\\$<")
          cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}" NORMALIZE OUTPUT_VARIABLE path)
          list(APPEND shared "${path}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  # All lists first: taking a source out of the build (below) would hide it from the next
  # target of its folder that compiles it too.
  foreach(target IN LISTS targets)
    _brevano_batch_list(${target} "${shared}" batched_${target})
  endforeach()
  foreach(target IN LISTS targets)
    if(batched_${target})
      _brevano_write_batches(${target} "${batched_${target}}")
    endif()
  endforeach()
  _brevano_directory_targets(${PROJECT_SOURCE_DIR} all_targets)
  foreach(target IN LISTS all_targets)
    get_target_property(uri ${target} QT_QML_MODULE_URI)
    if(uri)
      _brevano_batch_qml_registrations(${target})
      _brevano_batch_qml_plugin(${target})
    endif()
  endforeach()
endfunction()

# A QML module's plugin class (Qt's generated <plugin>_<Name>Plugin.cpp, whose meta-object code it
# includes itself) and the plugin's meta-object file, empty but loading the product's header: one
# unit (17 plugins, about 0.8 and 0.5 CPU-seconds each on their own).
function(_brevano_batch_qml_plugin target)
  get_target_property(plugin ${target} QT_QML_MODULE_PLUGIN_TARGET)
  if(NOT plugin OR NOT TARGET ${plugin})
    return()
  endif()
  get_target_property(automoc ${plugin} AUTOMOC)
  get_target_property(binary_dir ${plugin} BINARY_DIR)
  get_target_property(sources ${plugin} SOURCES)
  set(classes "")
  foreach(source IN LISTS sources)
    if(source MATCHES "/${plugin}_[^/]*Plugin\\.cpp$")
      list(APPEND classes "${source}")
    endif()
  endforeach()
  list(LENGTH classes count)
  if(NOT automoc OR NOT count EQUAL 1)
    return()
  endif()
  set(meta_objects "${binary_dir}/${plugin}_autogen/mocs_compilation.cpp")
  set(batch_dir "${binary_dir}/batches/${plugin}")
  set(text "")
  foreach(path IN ITEMS ${classes} "${meta_objects}")
    file(RELATIVE_PATH relative "${batch_dir}" "${path}")
    string(APPEND text "#include \"${relative}\"\n")
  endforeach()
  _brevano_write_if_changed("${batch_dir}/plugin.cxx" "${text}")
  set_source_files_properties(${classes} "${meta_objects}" TARGET_DIRECTORY ${plugin}
    PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${plugin} PRIVATE "${batch_dir}/plugin.cxx")
  set_source_files_properties("${batch_dir}/plugin.cxx" TARGET_DIRECTORY ${plugin}
    PROPERTIES OBJECT_DEPENDS "${classes}" SKIP_AUTOGEN ON)
endfunction()

# A QML module's generated type registrations and its meta-object file read the same headers:
# one unit includes both (each took 1 to 4 CPU-seconds on its own).
function(_brevano_batch_qml_registrations target)
  get_target_property(automoc ${target} AUTOMOC)
  get_target_property(binary_dir ${target} BINARY_DIR)
  get_target_property(sources ${target} SOURCES)
  string(TOLOWER "${target}_qmltyperegistrations.cpp" registrations)
  set(registrations "${binary_dir}/${registrations}")
  if(NOT automoc OR NOT registrations IN_LIST sources)
    return()
  endif()
  set(meta_objects "${binary_dir}/${target}_autogen/mocs_compilation.cpp")
  set(batch_dir "${binary_dir}/batches/${target}")
  set(text "")
  foreach(path IN ITEMS "${registrations}" "${meta_objects}")
    file(RELATIVE_PATH relative "${batch_dir}" "${path}")
    string(APPEND text "#include \"${relative}\"\n")
  endforeach()
  _brevano_write_if_changed("${batch_dir}/registrations.cxx" "${text}")
  set_source_files_properties("${registrations}" "${meta_objects}" TARGET_DIRECTORY ${target}
    PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE "${batch_dir}/registrations.cxx")
  set_source_files_properties("${batch_dir}/registrations.cxx" TARGET_DIRECTORY ${target}
    PROPERTIES OBJECT_DEPENDS "${registrations}" SKIP_AUTOGEN ON)
endfunction()
