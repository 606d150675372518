# clang's precompiled headers in forms the compiler cache can share between checkouts: CMake
# hands them to the compiler behind -Xclang with absolute paths, which the cache hashes as they
# are, so a clone in another folder missed every compile that reads a header. The driver's
# -include and -include-pch name them instead (the cache makes those relative to the checkout).
# Their own extension keeps the driver from taking a header written earlier under the name it
# looks for beside an -include (<header>.pch) while it writes the new one.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(CMAKE_PCH_EXTENSION .clang.pch)
  set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include-pch <PCH_FILE>)
  set(CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -Xclang -emit-pch -include <PCH_HEADER> -x c++-header)
endif()

# brevano_pch_writer(<target>): <target> writes a precompiled header. With clang it carries no
# times and the text of the files it read, so a copy the compiler cache made in another checkout
# loads here as well (clang still stops, naming the file, where that checkout changed one of them).
function(brevano_pch_writer target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE
      "SHELL:-Xclang -fno-pch-timestamp" "SHELL:-Xclang -fmodules-embed-all-files")
  endif()
endfunction()
