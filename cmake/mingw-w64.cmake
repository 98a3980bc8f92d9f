# Cross build for 64-bit Windows with Debian's MinGW-w64. The programs are linked statically, so
# that each .exe runs alone on a plain Windows, and the tests run under Wine.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-compilers.cmake)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Debian's header-only libraries and the GoogleTest sources stand in for Windows packages.
foreach(package tomlplusplus nlohmann_json CLI11 GTest pugixml)
    set(${package}_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-w64 CACHE PATH "" FORCE)
endforeach()

find_program(CTPREP_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(CTPREP_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CTPREP_WINE})
endif()
# Tests are listed when ctest runs, under Wine, so that building needs no Wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
