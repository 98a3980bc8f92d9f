#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/tools/tool_fixture.h"

namespace ct::tool::testing {

struct Expected {
    std::string file;
    int line;
    int column;
    Level level;
    std::string fragment;  // a telling part of the message
};

// A valid test broken by one mistake a teacher could make, with every diagnostic that check must
// give for it, and no other.
struct Row {
    const char* name;
    std::function<void(GoodTest&)> mistake;
    std::vector<Expected> expected;
};

const std::vector<Row>& broken_tests();

}  // namespace ct::tool::testing
