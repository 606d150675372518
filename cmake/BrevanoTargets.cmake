# Shared settings for the project's own targets: warnings as errors, sanitizers on request,
# the shared precompiled headers, a fast linker.

option(BREVANO_PCH "Reuse one precompiled header of the heavy Qt, Boost and standard headers" ON)

# The folder the scripts share (the tests, the client they start, the tour) is built without
# optimisation, with the same line tables: a cold build takes about a third less CPU time, the
# tests run as fast (they wait on timers and peers, not on the program's code), and one folder
# serves all of them. Releases and benchmarks configure with the default, RelWithDebInfo's -O2.
option(BREVANO_OPTIMIZE "Optimise the code (off: RelWithDebInfo compiles at -O0)" ON)
if(NOT BREVANO_OPTIMIZE)
  foreach(lang C CXX)
    string(REGEX REPLACE "(^| )-O[0-9sgz]( |$)" "\\1-O0\\2" CMAKE_${lang}_FLAGS_RELWITHDEBINFO
      "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
  endforeach()
endif()

# In an optimised folder the tests' code is optimised too. Compiled without optimisation, their
# batches build about a quarter faster, but they hand the linker unoptimised copies of the inline
# code they share with the program (Asio's scheduler, the standard containers), and the linker
# may keep those for the program's own calls: a benchmark linked with the test support libraries
# then measures unoptimised code on the program's path. Turn it off only where no benchmark is
# read. It goes with the tests' precompiled header, which must be built with the same
# optimisation as what reuses it.
option(BREVANO_OPTIMIZE_TESTS "Optimise the tests' own code like the program's" ON)
set(_brevano_test_code_options "")
if(NOT BREVANO_OPTIMIZE_TESTS AND BREVANO_PCH)
  set(_brevano_test_code_options $<$<NOT:$<CONFIG:Debug>>:-O0>)
endif()

# The precompiled headers' forms and writers (cmake/BrevanoPch.cmake).
include(BrevanoPch)

# Line tables by default: stack traces and crash reports keep their functions, files and lines,
# while the compile and the link carry a fraction of the debug information. Turn the option on
# to inspect variables in a debugger.
option(BREVANO_FULL_DEBUG_INFO "Full debug information in RelWithDebInfo and Debug builds" OFF)
if(NOT BREVANO_FULL_DEBUG_INFO)
  add_compile_options($<$<CONFIG:RelWithDebInfo,Debug>:-g1>)
endif()

# mold, else lld, where installed (scripts/setup installs mold); BREVANO_LINKER=bfd keeps ld.
# The AddressSanitizer's folder prefers lld: mold (1.10) keeps every global whose checks are
# listed, and with it the code their tables point to, so its programs came out larger (see the
# BREVANO_SANITIZE block), and lld links them in less time.
set(BREVANO_LINKER "" CACHE STRING "Linker passed to -fuse-ld (default: mold, else lld, when installed; lld first when sanitized)")
if(NOT BREVANO_LINKER)
  find_program(BREVANO_MOLD_PROGRAM ld.mold)
  find_program(BREVANO_LLD_PROGRAM ld.lld)
  if(BREVANO_SANITIZE AND BREVANO_LLD_PROGRAM)
    set(BREVANO_LINKER lld)
  elseif(BREVANO_MOLD_PROGRAM)
    set(BREVANO_LINKER mold)
  elseif(BREVANO_LLD_PROGRAM)
    set(BREVANO_LINKER lld)
  endif()
endif()
if(BREVANO_LINKER AND NOT BREVANO_LINKER STREQUAL "bfd")
  add_link_options(-fuse-ld=${BREVANO_LINKER})
  # Functions marked [[gnu::hot]] (a running flow's datagram path, crossing several libraries)
  # are laid out side by side, as ld does by default: the thread that wakes for each datagram
  # then finds its code on a few pages instead of dozens spread over megabytes.
  if(BREVANO_LINKER MATCHES "^(mold|lld)$")
    add_link_options(LINKER:-z,keep-text-section-prefix)
  endif()
endif()

# brevano_lean_links(): the programs made in the calling folder and below it (tests, benchmarks),
# linked dozens at a time, each with the whole product, link without a build ID and on one thread
# each. Hashing the output for its ID took a fifth of every link, and the linkers' threads only
# contend when several links share the cores. Line tables and symbols stay, so stack traces keep
# their functions, files and lines; the programs that ship keep their IDs.
function(brevano_lean_links)
  if(BREVANO_LINKER MATCHES "^(mold|lld)$")
    add_link_options(LINKER:--build-id=none LINKER:--threads=1)
  endif()
endfunction()

# Static libraries as thin archives: a symbol index and the paths of the objects beside it,
# instead of a copy of every object with its debug information (half a second of copying per
# library, each time one of its sources changed). They are only linked inside their own build
# folder; nothing installs or ships one. The index is written by ar itself, so no ranlib pass
# rewrites the file. BREVANO_THIN_ARCHIVES=OFF makes ordinary ones.
option(BREVANO_THIN_ARCHIVES "Link static libraries from thin archives that name their objects" ON)
if(BREVANO_THIN_ARCHIVES)
  foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcsT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qsT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_FINISH "")
  endforeach()
endif()

# The product's libraries as one shared object, by default in the unoptimised folder the scripts
# share (the tests, the client they start, the tour): each of the hundred test programs and
# benchmarks then links its own objects against lib/libbrevano-product.so instead of reading the
# whole product's objects (about 160 MB) each time. Optimised builds (releases, benchmarks, the
# sanitizers' folders) link static, as the program ships, and so does the fuzz folder (a handful of
# links). The libraries themselves stay static and compile as in those folders; the shared object
# is made of their objects. One shared object per library made a test program start in twice the
# CPU time: the loader looked every symbol that Qt's libraries bind up through all forty, and each
# of them looked up the same templates' data again. A target that links a library links, in its
# place, an interface (<library>_linked) that passes on the same usage and links the shared
# object, so what it compiles stays the same; the libraries' own links, which the layering check
# reads, stay as written. The shared object states everything it needs (-z defs), so a missing
# link fails where it is, not in whatever program loads it. Tests replace parts of the product
# through its interfaces, never by defining one of its functions again, so no call depends on
# which object binds it. The QML modules stay static: only programs link them.
set(_brevano_shared_default OFF)
if(NOT BREVANO_OPTIMIZE AND NOT BREVANO_SANITIZE AND NOT BREVANO_TSAN AND NOT BREVANO_FUZZ)
  set(_brevano_shared_default ON)
endif()
option(BREVANO_SHARED_LIBS "Build the product's libraries as shared objects" ${_brevano_shared_default})
# A sanitizer's runtime is linked into programs only, so a library's calls into it are undefined
# when the library is linked.
if(BREVANO_SHARED_LIBS AND (BREVANO_SANITIZE OR BREVANO_TSAN))
  message(FATAL_ERROR "BREVANO_SHARED_LIBS goes with unsanitized builds only")
endif()
if(BREVANO_SHARED_LIBS)
  set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-z,defs")
endif()

# A folder that holds tests sets BREVANO_TARGET_KIND to "test" before adding its targets; they
# then reuse the test header (benchmarks set "bench").
set(BREVANO_TARGET_KIND product)
option(BREVANO_UNITY "Compile each target's sources in batches" ON)
include(BrevanoBatches)
if(BREVANO_UNITY)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL brevano_batch_sources)
endif()

function(brevano_target_defaults target)
  get_target_property(type ${target} TYPE)
  if(type MATCHES "^(STATIC|SHARED)_LIBRARY$" AND BREVANO_TARGET_KIND STREQUAL "product")
    set_property(GLOBAL APPEND PROPERTY BREVANO_LIBRARY_TARGETS ${target})
  endif()
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers)
  # GCC 12 mistakes Asio's coroutine-frame allocator for a mismatched new/delete pair.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-mismatched-new-delete)
  endif()
  # GCC takes GoogleTest's assertions under an if without braces for an ambiguous else (their
  # macros end in an if-else of their own); clang does not, so the tests are written that way.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND BREVANO_TARGET_KIND STREQUAL "test")
    target_compile_options(${target} PRIVATE -Wno-dangling-else)
  endif()
  # Once the standard headers come from a precompiled header, GCC 12 no longer keeps its
  # inlined std::string copies out of these warnings (false positives, gone in 13). A build with
  # BREVANO_PCH=OFF still reports them.
  if(BREVANO_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
  # Keep assertions on in optimised builds.
  target_compile_options(${target} PRIVATE -UNDEBUG)
  target_compile_definitions(${target} PRIVATE
    BOOST_ASIO_NO_DEPRECATED QT_NO_KEYWORDS)
  # The sources of one target instantiate the same Asio, Qt and GoogleTest templates over and
  # over: compiled in batches, the tests take about a third of the time and the program's own
  # libraries a little over half.
  if(BREVANO_UNITY)
    brevano_batch_target(${target})
    # A batch includes the sources, so GCC takes a type in an anonymous namespace (a test's
    # fixture) for one declared in a header.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  if(target STREQUAL "brevano_pch_test")
    target_compile_options(${target} PRIVATE ${_brevano_test_code_options})
  endif()
  if(BREVANO_PCH AND NOT target MATCHES "^brevano_pch_")
    # Decided once every target is declared: only targets that build against Qt may reuse it.
    set_property(TARGET ${target} PROPERTY BREVANO_PCH_KIND ${BREVANO_TARGET_KIND})
    set_property(GLOBAL APPEND PROPERTY BREVANO_PCH_TARGETS ${target})
  endif()
endfunction()

# _brevano_links(<target> <regex> <out>): whether <target> builds against a library whose name
# matches <regex>: one it links, or one that such a library passes on to what links it. What a
# library links privately (a static library's own links reach its users as $<LINK_ONLY:...>)
# gives them nothing to compile with: a precompiled header chosen by such a link was written with
# definitions (QT_TESTLIB_LIB, QT_NETWORK_LIB) that their compiles lack, which GCC refuses.
function(_brevano_links target regex out)
  set(pending "")
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(libs ${target} LINK_LIBRARIES)
    if(libs)
      list(APPEND pending ${libs})
    endif()
  endif()
  set(seen "")
  while(pending)
    list(POP_FRONT pending item)
    if(item MATCHES "^\\$<LINK_ONLY:" OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(item MATCHES "${regex}")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${item})
      get_target_property(aliased ${item} ALIASED_TARGET)
      if(aliased)
        list(APPEND pending ${aliased})
        continue()
      endif()
      get_target_property(ilibs ${item} INTERFACE_LINK_LIBRARIES)
      if(ilibs)
        list(APPEND pending ${ilibs})
      endif()
    endif()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Called once at the end of the top-level CMakeLists (deferred): a product library compiles
# alike in every folder, whether its objects end in the shared object or in programs, so the
# folders of both kinds (and the fuzz folder, which links some of them) share them through the
# compiler cache. Those that build against Qt are position-independent through Qt's own -fPIC; the
# others are made so in every kind.
function(_brevano_library_code)
  get_property(targets GLOBAL PROPERTY BREVANO_LIBRARY_TARGETS)
  foreach(target IN LISTS targets)
    _brevano_links(${target} "^Qt6::" links_qt)
    if(NOT links_qt)
      set_property(TARGET ${target} PROPERTY POSITION_INDEPENDENT_CODE ON)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _brevano_library_code)

# _brevano_linked_item(<item> <out>): <item> of a link list, with a product library (by name,
# through an alias or as $<LINK_ONLY:...>) replaced by its interface that links the shared object.
function(_brevano_linked_item item out)
  set(inner "${item}")
  set(link_only FALSE)
  if(item MATCHES "^\\$<LINK_ONLY:(.*)>$")
    set(inner "${CMAKE_MATCH_1}")
    set(link_only TRUE)
  endif()
  if(TARGET "${inner}")
    get_target_property(aliased ${inner} ALIASED_TARGET)
    if(aliased)
      set(inner ${aliased})
    endif()
    get_target_property(linked ${inner} BREVANO_LINKED)
    if(linked)
      if(link_only)
        set(linked "$<LINK_ONLY:${linked}>")
      endif()
      set(${out} "${linked}" PARENT_SCOPE)
      return()
    endif()
  endif()
  set(${out} "${item}" PARENT_SCOPE)
endfunction()

# Called once at the end of the top-level CMakeLists (deferred), with BREVANO_SHARED_LIBS: the
# product's static libraries' objects make lib/libbrevano-product.so, and every other target
# links an interface in place of each library, which passes on the library's own usage (its
# folders, definitions, public links and QML type descriptions) and links the shared object.
function(_brevano_one_shared_object)
  get_property(targets GLOBAL PROPERTY BREVANO_LIBRARY_TARGETS)
  set(folded "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    # The precompiled headers' own libraries only write the headers.
    if(type STREQUAL "STATIC_LIBRARY" AND NOT target MATCHES "^brevano_pch_")
      list(APPEND folded ${target})
    endif()
  endforeach()
  if(NOT folded)
    return()
  endif()
  add_library(brevano_product SHARED)
  set_target_properties(brevano_product PROPERTIES OUTPUT_NAME brevano-product LINKER_LANGUAGE CXX)
  # Its calls to its own functions bind inside it: no test defines a product function again, and
  # data, whose one copy matters, still binds by name. Without it a test program's start spent
  # most of its time looking those calls up.
  target_link_options(brevano_product PRIVATE LINKER:-Bsymbolic-functions)
  foreach(target IN LISTS folded)
    target_sources(brevano_product PRIVATE $<TARGET_OBJECTS:${target}>)
    set_property(TARGET ${target} PROPERTY BREVANO_LINKED ${target}_linked)
    add_library(${target}_linked INTERFACE)
  endforeach()
  # What the libraries need from outside them; their archives follow the objects on the link line
  # and add nothing.
  target_link_libraries(brevano_product PRIVATE ${folded})
  foreach(target IN LISTS folded)
    foreach(property INCLUDE_DIRECTORIES SYSTEM_INCLUDE_DIRECTORIES COMPILE_DEFINITIONS
        COMPILE_OPTIONS COMPILE_FEATURES LINK_OPTIONS LINK_DIRECTORIES SOURCES
        QT_MODULE_HAS_META_TYPES QT_META_TYPES_BUILD_FILE)
      get_target_property(value ${target} INTERFACE_${property})
      # Objects the library passes on to be linked (Qt's resources) are in the shared object.
      list(FILTER value EXCLUDE REGEX "TARGET_OBJECTS")
      if(value)
        set_property(TARGET ${target}_linked PROPERTY INTERFACE_${property} "${value}")
      endif()
    endforeach()
    # The library's private links ($<LINK_ONLY:...>) are the shared object's.
    get_target_property(items ${target} INTERFACE_LINK_LIBRARIES)
    set(public "")
    foreach(item IN LISTS items)
      if(item AND NOT item MATCHES "^\\$<LINK_ONLY:|TARGET_OBJECTS")
        _brevano_linked_item("${item}" item)
        list(APPEND public "${item}")
      endif()
    endforeach()
    # Link only: what a target's sources include and whether they build against Qt (which picks
    # their precompiled header) stay what the library passes on.
    set_property(TARGET ${target}_linked PROPERTY INTERFACE_LINK_LIBRARIES ${public}
      $<LINK_ONLY:brevano_product>)
    add_dependencies(${target}_linked ${target})
  endforeach()
  _brevano_directory_targets(${PROJECT_SOURCE_DIR} all_targets)
  foreach(target IN LISTS all_targets)
    if(target IN_LIST folded OR target STREQUAL "brevano_product" OR target MATCHES "_linked$")
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    set(properties INTERFACE_LINK_LIBRARIES)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      list(APPEND properties LINK_LIBRARIES)
    endif()
    foreach(property IN LISTS properties)
      get_target_property(items ${target} ${property})
      if(NOT items)
        continue()
      endif()
      set(replaced "")
      foreach(item IN LISTS items)
        _brevano_linked_item("${item}" item)
        list(APPEND replaced "${item}")
      endforeach()
      set_property(TARGET ${target} PROPERTY ${property} "${replaced}")
    endforeach()
  endforeach()
endfunction()
if(BREVANO_SHARED_LIBS)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _brevano_one_shared_object)
endif()

# _brevano_declares_meta_objects(<target> <out>): whether a header of <target> (listed, or beside
# one of its sources) declares a class for moc, that is whether its meta-object file has code.
function(_brevano_declares_meta_objects target out)
  set(${out} FALSE PARENT_SCOPE)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(h|hpp|cpp|cc|cxx)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(REPLACE_EXTENSION path LAST_ONLY ".h" OUTPUT_VARIABLE header)
    if(EXISTS "${header}")
      file(STRINGS "${header}" found REGEX "Q_(OBJECT|GADGET|NAMESPACE)" LIMIT_COUNT 1)
      if(found)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
endfunction()

# Called once at the end of the top-level CMakeLists (deferred).
function(brevano_apply_precompiled_headers)
  get_property(targets GLOBAL PROPERTY BREVANO_PCH_TARGETS)
  foreach(target IN LISTS targets)
    _brevano_links(${target} "^Qt6::" links_qt)
    if(NOT links_qt)
      continue()
    endif()
    get_target_property(kind ${target} BREVANO_PCH_KIND)
    # GCC takes seconds to load the header (a quarter of a gigabyte), so a target's meta-object
    # file, small and empty in most tests, compiles faster without it. clang loads only what a
    # file uses: a meta-object file of a few classes then compiles in half the time or less with
    # it (4.3 against 1.5 CPU-seconds for one class), and only an empty one pays (0.2 against
    # 0.7), so there the header stays out of targets without a header that declares a class.
    _brevano_declares_meta_objects(${target} has_meta_objects)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR NOT has_meta_objects)
      get_target_property(binary_dir ${target} BINARY_DIR)
      set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
    # The test header is for the targets that build against GoogleTest; other test targets take
    # the product's. It is only valid with the definitions it was written with, so those targets
    # also build against the Qt libraries it was written for (their programs load them anyway,
    # through the product).
    set(links_gtest FALSE)
    if(kind STREQUAL "test" AND TARGET brevano_pch_test)
      _brevano_links(${target} "^GTest::" links_gtest)
    endif()
    if(links_gtest)
      target_link_libraries(${target} PRIVATE Qt6::Test Qt6::Widgets Qt6::Network)
      target_precompile_headers(${target} REUSE_FROM brevano_pch_test)
      target_compile_options(${target} PRIVATE ${_brevano_test_code_options})
    else()
      target_precompile_headers(${target} REUSE_FROM brevano_pch_product)
    endif()
  endforeach()
  # Qt's one-line files that pull each static QML plugin into a program (Q_IMPORT_PLUGIN, some
  # twenty of them) read all of QtCore's object headers: 4 CPU-seconds each on their own, half a
  # second with the product's header, which holds those. With clang only (see above).
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    _brevano_directory_targets(${PROJECT_SOURCE_DIR} all_targets)
    # The same for the QML modules' generated type registrations, their plugin classes and the
    # plugins' meta-object files (4 to 5 CPU-seconds each per module, about 1 with the header),
    # where a module has no header of its own (its QML compiler's) and none from its target kind.
    get_property(kind_targets GLOBAL PROPERTY BREVANO_PCH_TARGETS)
    set(generated "")
    foreach(target IN LISTS all_targets)
      get_target_property(uri ${target} QT_QML_MODULE_URI)
      if(uri)
        list(APPEND generated ${target})
        get_target_property(plugin ${target} QT_QML_MODULE_PLUGIN_TARGET)
        if(plugin AND TARGET ${plugin})
          list(APPEND generated ${plugin})
        endif()
      endif()
    endforeach()
    foreach(target IN LISTS all_targets)
      if(target MATCHES "plugin_init$")
        list(APPEND generated ${target})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES generated)
    foreach(target IN LISTS generated)
      get_target_property(own ${target} PRECOMPILE_HEADERS)
      get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
      if(own OR reused OR target IN_LIST kind_targets)
        continue()
      endif()
      # The header keeps assertions on, as the product's code does, and was written with the
      # product's definitions.
      target_compile_options(${target} PRIVATE -UNDEBUG)
      target_compile_definitions(${target} PRIVATE BOOST_ASIO_NO_DEPRECATED QT_NO_KEYWORDS)
      target_precompile_headers(${target} REUSE_FROM brevano_pch_product)
    endforeach()
  endif()
endfunction()

if(BREVANO_PCH)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL brevano_apply_precompiled_headers)
endif()

# Qt's test library defines the folders of the target that links it (absolute paths) for
# QFINDTESTDATA and QTEST_MAIN, which this tree does not use. Every compile of every target that
# links it, most test programs and their helpers, then differed from one checkout to the next,
# and a fresh clone found none of them in the compiler cache. Without them QFINDTESTDATA still
# looks beside the program and the working folder.
function(_brevano_drop_qt_test_folders)
  if(NOT TARGET Qt6::Test)
    return()
  endif()
  get_target_property(definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER definitions EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
  set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS "${definitions}")
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _brevano_drop_qt_test_folders)

if(BREVANO_SANITIZE)
  # clang 14 cannot write the function-type check's prologue for a coroutine's split parts ("Cannot
  # represent a difference across sections", in every unit that awaits on asio); the check is off.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
    $<$<CXX_COMPILER_ID:Clang>:-fno-sanitize=function>)
  add_link_options(-fsanitize=address,undefined)
  # A hundred test programs, each linking the whole product, filled the CI machine's disk (13 GB
  # of programs). Sections per function and datum let the linker drop what a program never
  # reaches, and each global's checks are listed beside it so that they go with it (clang keeps
  # them in one array otherwise, which keeps every global); a program not position-independent
  # carries no table of relocations to apply at start; the line tables, read only for reports,
  # are compressed.
  add_compile_options(-ffunction-sections -fdata-sections
    $<$<CXX_COMPILER_ID:Clang>:-fsanitize-address-globals-dead-stripping>)
  add_link_options(LINKER:--gc-sections LINKER:--compress-debug-sections=zlib
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()
if(BREVANO_TSAN)
  # Asio's fences are only a warning under ThreadSanitizer; it must not stop the build.
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer $<$<CXX_COMPILER_ID:GNU>:-Wno-tsan>)
  add_link_options(-fsanitize=thread)
endif()

# brevano_add_library(<area> SOURCES ... [LIBS ...] [PUBLIC_LIBS ...])
# One static library per area (linked through the product's shared object with
# BREVANO_SHARED_LIBS), named brevano_<area>, sources relative to the area folder. A library of headers only (plain records) is an interface library: it has nothing to compile,
# and what links it links its PUBLIC_LIBS.
function(brevano_add_library area)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
  set(target brevano_${area})
  set(compiled ${ARG_SOURCES})
  list(FILTER compiled EXCLUDE REGEX "\\.(h|inc)$")
  if(NOT compiled AND NOT ARG_LIBS)
    add_library(${target} INTERFACE ${ARG_SOURCES})
    add_library(brevano::${area} ALIAS ${target})
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_PUBLIC_LIBS})
    return()
  endif()
  add_library(${target} STATIC ${ARG_SOURCES})
  add_library(brevano::${area} ALIAS ${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_LIBS})
  brevano_target_defaults(${target})
  # The area's meta-object descriptions, from which the QML modules (qml/) declare its types.
  qt_extract_metatypes(${target})
  # Automoc does not notice the option that asks for these: in a build folder whose moc ran
  # without it, drop its stamp so that it runs again.
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  if(EXISTS ${stamp} AND NOT EXISTS ${CMAKE_CURRENT_BINARY_DIR}/meta_types/${target}_json_file_list.txt)
    file(REMOVE ${stamp})
  endif()
endfunction()

# brevano_add_gtest(<name> SOURCES ... LIBS ... [LABELS unit|e2e [tsan]] [MAIN plain|gui|app|network|none]
#                   [COST <seconds>] [COSTS <suite> <seconds> ...] [SPLIT <suite> ...] [NOT_TSAN <suite> ...]
#                   [TIMEOUTS <entry> <seconds> ...])
# A GoogleTest binary whose suites are registered with CTest, one entry each (cmake/GTestSuites.cmake
# lists them after every link), with one of the shared mains of tests/support, which creates the Qt
# application object the tests need: plain a QCoreApplication (the default), gui a QApplication,
# app none (the tests run the application object, which is itself the QApplication), network the
# plain one in a user and network namespace of the program's own (tests/support/OwnNetworkMain.cpp), none when a
# source brings its own (it ends through testsupport::runAllTests, tests/support/GTestOutcome.h).
# COST (every suite) and COSTS (named suites) give the seconds a known-long suite takes, so that
# ctest -j starts it among the first even in a fresh build folder, which has no times of earlier
# runs: started last, one long suite alone made the end of the test run. The suites of SPLIT,
# whose cases take seconds each, are registered case by case (COSTS may name one of their cases, "Suite.Case"; a suite's own counts per case).
# The suites of NOT_TSAN go without the tsan label: ThreadSanitizer cannot run them (the test says why).
# TIMEOUTS gives an entry ctest's bound other than the 120 s of every entry: a walk whose every step
# waits for its own event, and whose whole length a loaded machine stretches, is ended by ctest only
# when it hangs.
function(brevano_add_gtest name)
  cmake_parse_arguments(ARG "" "MAIN;COST" "SOURCES;LIBS;LABELS;COSTS;SPLIT;NOT_TSAN;TIMEOUTS" ${ARGN})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  if(NOT ARG_MAIN)
    set(ARG_MAIN plain)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(NOT ARG_MAIN STREQUAL "none")
    target_link_libraries(${name} PRIVATE brevano_test_main_${ARG_MAIN})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  brevano_target_defaults(${name})
  # brevano_label_<label> builds the programs of one label's tests only (the sanitizers' builds
  # build no more than they run).
  foreach(label IN LISTS ARG_LABELS)
    if(NOT TARGET brevano_label_${label})
      add_custom_target(brevano_label_${label})
    endif()
    add_dependencies(brevano_label_${label} ${name})
  endforeach()
  # Lists travel to the script joined by commas: a custom command's arguments split at ";".
  string(REPLACE ";" "," labels "${ARG_LABELS}")
  string(REPLACE ";" "," costs "${ARG_COSTS}")
  string(REPLACE ";" "," split "${ARG_SPLIT}")
  string(REPLACE ";" "," not_tsan "${ARG_NOT_TSAN}")
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
      -D "TEST_EXECUTABLE=$<TARGET_FILE:${name}>"
      -D "TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}" -D "TEST_LABELS=${labels}"
      -D "TEST_COST=${ARG_COST}" -D "TEST_COSTS=${costs}" -D "TEST_SPLIT=${split}" -D "TEST_NOT_TSAN=${not_tsan}"
      -D "CTEST_FILE=${ctest_file}"
      -P ${PROJECT_SOURCE_DIR}/cmake/GTestSuites.cmake
    BYPRODUCTS ${ctest_file}
    VERBATIM)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
  set(timeouts "")
  while(ARG_TIMEOUTS)
    list(POP_FRONT ARG_TIMEOUTS entry seconds)
    string(APPEND timeouts "  set_tests_properties([=[${entry}]=] PROPERTIES TIMEOUT ${seconds})\n")
  endwhile()
  file(WRITE "${include_file}"
    "if(EXISTS \"${ctest_file}\")\n  include(\"${ctest_file}\")\n${timeouts}else()\n"
    "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# Automoc and autouic only on the targets where they find something (cmake/BrevanoAutogen.cmake).
include(BrevanoAutogen)
