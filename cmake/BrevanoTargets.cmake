# Shared settings for the project's own targets: warnings as errors, sanitizers on request.

function(brevano_target_defaults target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers)
  # GCC 12 mistakes Asio's coroutine-frame allocator for a mismatched new/delete pair.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-mismatched-new-delete)
  endif()
  # Keep assertions on in optimised builds.
  target_compile_options(${target} PRIVATE -UNDEBUG)
  target_compile_definitions(${target} PRIVATE
    BOOST_ASIO_NO_DEPRECATED QT_NO_KEYWORDS)
endfunction()

if(BREVANO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(BREVANO_TSAN)
  # Asio's fences are only a warning under ThreadSanitizer; it must not stop the build.
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer $<$<CXX_COMPILER_ID:GNU>:-Wno-tsan>)
  add_link_options(-fsanitize=thread)
endif()

# brevano_add_library(<area> SOURCES ... [LIBS ...] [PUBLIC_LIBS ...])
# One static library per area, named brevano_<area>, sources relative to the area folder.
function(brevano_add_library area)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
  set(target brevano_${area})
  add_library(${target} STATIC ${ARG_SOURCES})
  add_library(brevano::${area} ALIAS ${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_LIBS})
  brevano_target_defaults(${target})
endfunction()

# brevano_add_gtest(<name> SOURCES ... LIBS ... [LABELS unit|e2e] [QT_GUI | OWN_MAIN])
# A GoogleTest binary whose cases are registered with CTest one by one. The shared main
# creates the Qt application object the tests need (QCoreApplication, or QApplication with
# QT_GUI); OWN_MAIN means one of the sources brings its own.
function(brevano_add_gtest name)
  cmake_parse_arguments(ARG "QT_GUI;OWN_MAIN" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_OWN_MAIN)
  elseif(ARG_QT_GUI)
    target_link_libraries(${name} PRIVATE brevano_gtest_main_gui)
  else()
    target_link_libraries(${name} PRIVATE brevano_gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  brevano_target_defaults(${name})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${ARG_LABELS}"
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 120)
endfunction()
