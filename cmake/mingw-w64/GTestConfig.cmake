# GoogleTest compiled for Windows from the sources of Debian's googletest package.
if(NOT TARGET GTest::gtest_main)
    if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
        message(FATAL_ERROR "/usr/src/googletest is missing: run scripts/setup test")
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    # Which also names its libraries GTest::gtest, GTest::gtest_main, GTest::gmock...
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
