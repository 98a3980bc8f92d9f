#pragma once

#include <string>
#include <string_view>

namespace ct::tool {

// The SHA-256 of `bytes` as 64 lower-case hex digits, as the trainer writes a test's hash into
// each attempt; the tool has no Qt to ask.
std::string sha256_hex(std::string_view bytes);

}  // namespace ct::tool
