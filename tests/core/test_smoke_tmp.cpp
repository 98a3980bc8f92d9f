#include <gtest/gtest.h>
#include "question_line.h"
TEST(Smoke, Caption) { EXPECT_EQ(ct::caption_text(0), "А1 "); }
