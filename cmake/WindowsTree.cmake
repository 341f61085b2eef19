# The Windows configuration of this tree, cross-compiled with mingw-w64
# (cmake/mingw-w64.cmake): the platform seam with its Win32 implementation,
# the model over zlib, the player's core and the Windows player, GoogleTest
# and the tests and fuzz replayers that run under Wine. No Qt, GIO or SDL.
# zlib's archive, not its import library: the programs need no zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)

# One folder holds every program, as Wine runs them from there.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")

# GoogleTest from the sources Debian ships (libgtest-dev), built with the
# cross compiler; the Linux build's libraries are of no use here.
set(LORIKEET_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest sources for the Windows tests")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory("${LORIKEET_GTEST_SOURCE}" googletest EXCLUDE_FROM_ALL)

add_subdirectory(platform)
add_subdirectory(model)
add_subdirectory(player)
add_subdirectory(tests)
add_subdirectory(bench/win32)
add_subdirectory(fuzz)
# Read by the main build's layering check.
lorikeet_record_links(OUTPUT "${CMAKE_BINARY_DIR}/lorikeet-links.txt")
