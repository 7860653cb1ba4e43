#pragma once
#include <string>
#include <string_view>

namespace tw::text {

/// The code points of UTF-8 text. A byte that does not start or continue a
/// well-formed sequence (overlong, surrogate, past U+10FFFF, cut short) reads as
/// U+FFFD and decoding goes on at the next byte, so any input lays out.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace tw::text
