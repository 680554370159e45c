#pragma once
// UTF-8 text to code points. Bytes that do not form a valid, shortest-form
// sequence (stray continuation bytes, truncated sequences, surrogates, values
// past U+10FFFF) each become U+FFFD, so a bad string still draws, visibly.

#include <string>
#include <string_view>

namespace quiver {

constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(char32_t codePoint);

}  // namespace quiver
