/*
 * Converts between UTF-8 bytes and UTF-32 code points. decodeUtf8 and utf8Length both step through
 * the text with decodeOne, so their counts agree for malformed input too. encodeUtf8 applies the
 * same limits in the other direction, and no state is kept between calls.
 */
#include "engine/render/font_utf8.h"

namespace engine {

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;

/// Decodes one sequence at text[i]; returns its length in bytes (1 for an invalid byte).
size_t decodeOne(std::string_view text, size_t i, char32_t& out) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    size_t length = 0;
    // minimum is the smallest value that needs this many bytes. The pair C0 80 decodes to 0, below
    // 0x80, so it is rejected as overlong.
    char32_t cp = 0, minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        out = REPLACEMENT;
        return 1;
    }
    // Must come before the loop, because byte() does not check its index.
    if (i + length > text.size()) {
        out = REPLACEMENT;
        return 1;
    }
    for (size_t k = 1; k < length; ++k) {
        unsigned char c = byte(i + k);
        // Only the lead byte is consumed on failure: E2 41 42 gives U+FFFD, then 'A' and 'B'
        // survive.
        if ((c & 0xC0) != 0x80) {
            out = REPLACEMENT;
            return 1;
        }
        // For E2 82 AC, cp goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        out = REPLACEMENT;
        return 1;
    }
    out = cp;
    return length;
}
} // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string result;
    // Each step consumes at least one byte, so this is an upper bound and push_back never
    // reallocates.
    result.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        i += decodeOne(text, i, cp);
        result.push_back(cp);
    }
    return result;
}

size_t utf8Length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) {
        char32_t cp = 0;
        i += decodeOne(text, i, cp);
    }
    return n;
}

std::string encodeUtf8(std::u32string_view codePoints) {
    std::string out;
    // A lower bound only: code points from 0x80 up take two to four bytes.
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = REPLACEMENT;
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace engine
