// The test's hash against FIPS 180-2's examples: one block, none, and a message whose padding
// takes a second block.

#include <gtest/gtest.h>

#include <string>

#include "tools/report/sha256.h"

namespace {

TEST(Sha256, MatchesTheStandardsExamples) {
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& [bytes, hex] : cases)
        EXPECT_EQ(ct::tool::sha256_hex(bytes), hex) << bytes.size();
}

}  // namespace
