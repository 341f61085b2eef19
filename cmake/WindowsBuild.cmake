# The Windows player: this tree configured a second time, cross-compiled with
# mingw-w64 into build/windows (cmake/WindowsTree.cmake), built with every
# build of this one. Its tests run here under Wine (tests/windows/run-wine.sh).
if(NOT LORIKEET_WINDOWS_PLAYER)
  message(STATUS "Windows player: not built (LORIKEET_WINDOWS_PLAYER is off)")
  return()
endif()

# tools/install-deps.sh installs the cross compiler and Wine: a machine
# without them is not set up, which is said here rather than skipped.
find_program(LORIKEET_MINGW_CXX x86_64-w64-mingw32-g++-posix)
find_program(LORIKEET_WINE wine)
if(NOT LORIKEET_MINGW_CXX OR NOT LORIKEET_WINE)
  message(FATAL_ERROR "The Windows player needs mingw-w64 and Wine: run tools/install-deps.sh "
                      "(or configure with -DLORIKEET_WINDOWS_PLAYER=OFF)")
endif()

include(ExternalProject)
set(LORIKEET_WINDOWS_BUILD "${CMAKE_BINARY_DIR}/windows")
set(windows_args -G Ninja -DCMAKE_TOOLCHAIN_FILE=${LORIKEET_CMAKE_DIR}/mingw-w64.cmake -DLORIKEET_WINDOWS=ON
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE} -DLORIKEET_WARNINGS_AS_ERRORS=${LORIKEET_WARNINGS_AS_ERRORS})
foreach(lang C CXX)
  if(CMAKE_${lang}_COMPILER_LAUNCHER)
    list(APPEND windows_args -DCMAKE_${lang}_COMPILER_LAUNCHER=${CMAKE_${lang}_COMPILER_LAUNCHER})
  endif()
endforeach()
ExternalProject_Add(lorikeet_windows
  SOURCE_DIR "${CMAKE_SOURCE_DIR}"
  BINARY_DIR "${LORIKEET_WINDOWS_BUILD}"
  CMAKE_ARGS ${windows_args}
  # Beside the main build's own jobs, as the fuzz build does.
  BUILD_COMMAND ${CMAKE_COMMAND} --build "${LORIKEET_WINDOWS_BUILD}" -j 2
  # The bare Windows player beside the Linux one, once it is built; named as
  # a product so that what carries it is renewed when it changes.
  COMMAND ${CMAKE_COMMAND} -DFROM=${LORIKEET_WINDOWS_BUILD}/bin/Autorun.exe
          -DTO=${CMAKE_BINARY_DIR}/bin/Autorun-Windows.exe -P ${LORIKEET_CMAKE_DIR}/CopyIfThere.cmake
  BUILD_BYPRODUCTS "${CMAKE_BINARY_DIR}/bin/Autorun-Windows.exe"
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD OFF)
set(LORIKEET_WINDOWS_BIN "${LORIKEET_WINDOWS_BUILD}/bin")

# Under Wine: one prefix per run of the tests, made by the first test and
# ended by the last; every other test requires it.
set(run_wine "${CMAKE_SOURCE_DIR}/tests/windows/run-wine.sh")
set(LORIKEET_WINE_RUN "${CMAKE_BINARY_DIR}/wine")
add_test(NAME windows_wine_start COMMAND bash "${run_wine}" "${LORIKEET_WINE_RUN}" --start)
add_test(NAME windows_wine_stop COMMAND bash "${run_wine}" "${LORIKEET_WINE_RUN}" --stop)
set_tests_properties(windows_wine_start PROPERTIES FIXTURES_SETUP wine TIMEOUT 300 LABELS "slow;wine")
set_tests_properties(windows_wine_stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 300 LABELS "slow;wine")

#   lorikeet_wine_test(name program [args...])
function(lorikeet_wine_test name program)
  add_test(NAME ${name} COMMAND bash "${run_wine}" "${LORIKEET_WINE_RUN}" "${LORIKEET_WINDOWS_BIN}/${program}" ${ARGN})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600 LABELS "slow;wine")
endfunction()

# Tests whose expectations hold on Linux only, left out under Wine:
#   autorun.sh     the script beside a disc for Linux desktops: its execute
#                  bit, and running it with sh
#   letter case    a file found without regard to letter case is expected in
#                  its spelling on the disc; Windows opens it as named, so the
#                  spelling asked is kept (and the recording double, keyed by
#                  path, then sees another name)
set(windows_model_linux_only
  Package.AutorunInfAndScriptNameTheApplication              # autorun.sh
  Package.AutorunScriptStartsTheApplicationFromItsOwnFolder  # autorun.sh
  Sounds.WhichEntriesCountAsExisting                         # letter case
  SidelineFiles.FoundWithoutRegardToLetterCase               # letter case
  PackageHolder.ThePlayerReadsItsOwnPackageElseTheWindowsPlayersBesideIt)  # letter case
set(windows_player_core_linux_only
  DiscPath.WorkingAndRealPaths                               # letter case
  ShellRequest.WhatTheLauncherHandsTheShell                  # letter case
  LauncherTest.FilePathsOpenedFromThePlayersDrive            # letter case
  ViewerTest.ReaderSevenPassesAcrobatFiveOrAbove             # letter case
  ViewerTest.ReaderFourFailsAndShowsTheViewerMenuOrTheMessage)  # letter case
list(JOIN windows_model_linux_only ":" model_filter)
list(JOIN windows_player_core_linux_only ":" player_core_filter)
lorikeet_wine_test(windows_test_model test_model.exe --gtest_filter=-${model_filter})
lorikeet_wine_test(windows_test_player_core test_player_core.exe --gtest_filter=-${player_core_filter})
lorikeet_wine_test(windows_test_platform_win32 test_platform_win32.exe)
lorikeet_wine_test(windows_test_player_win32 test_player_win32.exe)
# The fuzz corpora's replays: fuzz/CMakeLists.txt.

# The Windows player itself under Wine, packed with the Tourbook menus: its
# window read with the X tools, its buttons, a sub-menu, a document opened by
# Wine's shell and a damaged package (tests/windows/player-window.sh).
add_test(NAME windows_player_window
  COMMAND bash "${CMAKE_SOURCE_DIR}/tests/windows/player-window.sh" "${LORIKEET_WINE_RUN}" "${LORIKEET_WINDOWS_BIN}"
          "$<TARGET_FILE:lorikeet-menu>" "${CMAKE_BINARY_DIR}/samples/menus" "${CMAKE_SOURCE_DIR}/samples/tourbook/docs"
          "$<TARGET_FILE:lorikeet_player>")
# The tests that click in players' windows share the Wine run's display.
set_tests_properties(windows_player_window PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK wine_desktop
  TIMEOUT 600 LABELS "slow;wine")
