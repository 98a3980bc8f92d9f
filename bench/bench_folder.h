#pragma once

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

// The tests' temporary working folder, with the tests a benchmark reads.
class BenchFolder : public ct::test::TempWorkplace {
  public:
    // A full test as a teacher writes it: 70 question lines filled to their picture field, lines
    // 71 to 79 empty, the time line "120"; every fifth question has a picture beside it.
    std::string write_full_test(const std::string& name);
    // `count` small test files, named so that they sort in a different order than they are made.
    void write_many_tests(int count);
};

// Line `slot` + 1 of the full test, in Windows-1251.
std::string full_test_line(int slot);
