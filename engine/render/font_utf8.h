#pragma once
/// UTF-8 to and from code points for text layout and editing. Decoding never fails: a byte that does not
/// start a well-formed sequence (stray continuation bytes, truncated or overlong sequences, surrogates,
/// values past U+10FFFF) becomes one U+FFFD and decoding resumes at the next byte.
#include <string>
#include <string_view>

namespace engine {

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view codePoints);
/// The number of code points decodeUtf8 would give.
size_t utf8Length(std::string_view text);

} // namespace engine
