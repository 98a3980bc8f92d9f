#pragma once

#include <filesystem>
#include <string>

#include "workplace.h"

// A throw-away working folder with tests/ and testback/, removed when the benchmark ends.
class BenchFolder {
  public:
    BenchFolder();
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const ct::Workplace& place() const { return m_place; }

    // A full test as a teacher writes it: 70 question lines filled to their picture field, lines
    // 71 to 79 empty, the time line "120"; every fifth question has a picture beside it.
    std::string write_full_test(const std::string& name);
    // `count` small test files, named so that they sort in a different order than they are made.
    void write_many_tests(int count);

  private:
    ct::Workplace m_place;
};

// Line `slot` + 1 of the full test, in Windows-1251.
std::string full_test_line(int slot);
