#pragma once
// UTF-8 <-> UTF-16, for hosts whose strings are UTF-16 (Java). JNI's own
// "UTF" functions use modified UTF-8, which encodes characters outside the
// basic plane (emoji) differently, so strings cross as UTF-16 instead.
// Malformed input (bad bytes, lone surrogates) becomes U+FFFD.

#include <string>
#include <string_view>

namespace quiver::Utf16 {

std::u16string fromUtf8(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

}  // namespace quiver::Utf16
