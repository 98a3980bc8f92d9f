#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tools/source/source.h"

namespace ct::tool {

// A key of a source has one part (minutes, slot, [[question]]); the TOML parser descends once per
// part of a dotted key or table header, on the stack, so a key of many thousands of parts would
// overflow it. Sources with a key of more parts are refused before they are parsed.
inline constexpr int kMaxKeyParts = 16;

struct Refusal {
    SourcePos at;
    std::string message;
};

// Why a source is not parsed at all: over kMaxSourceBytes, or with a key of more than
// kMaxKeyParts parts (dotted keys, [table] and [[array]] headers, keys of inline tables).
std::optional<Refusal> refusal_before_parsing(std::string_view text);

}  // namespace ct::tool
