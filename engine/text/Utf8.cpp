/*
 * Turns UTF-8 bytes into code points in one forward pass. The lead byte gives the sequence's
 * length and its top bits, each continuation byte adds six more, and the finished point is checked
 * before it is kept.
 */
#include "engine/text/Utf8.h"

#include <cstdint>

namespace tw::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<uint8_t>(utf8[at]);
        int length = 0;
        char32_t point = 0;
        char32_t smallest = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++at;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, point = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, point = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, point = lead & 0x07, smallest = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++at;
            continue;
        }
        // Tested before the loop, so that a sequence cut short by the end of the text is not read
        // past it.
        bool wellFormed = at + static_cast<size_t>(length) <= utf8.size();
        for (int i = 1; wellFormed && i < length; ++i) {
            const auto next = static_cast<uint8_t>(utf8[at + static_cast<size_t>(i)]);
            wellFormed = IsContinuation(next);
            point = (point << 6) | (next & 0x3F);
        }
        // `smallest` turns away overlong forms: C0 80 decodes to 0, below 0x80, so each of its two
        // bytes becomes a U+FFFD.
        wellFormed = wellFormed && point >= smallest && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
        if (wellFormed) {
            out.push_back(point);
            at += static_cast<size_t>(length);
        } else {
            out.push_back(kReplacement);
            ++at;
        }
    }
    return out;
}

}  // namespace tw::text
