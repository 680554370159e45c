/*
 * Converts between UTF-8 and UTF-16 one code point at a time, replacing what cannot be decoded
 * instead of failing. fromUtf8() relies on decodeUtf8() to advance its index by at least one byte,
 * which guarantees that the loop ends.
 */
#include "platform/host/utf16.h"

#include "platform/text/utf8.h"

namespace quiver::Utf16 {

namespace {

int continuationBytes(unsigned char lead) {
    if (lead < 0x80) return 0;
    if ((lead >> 5) == 0x6) return 1;
    if ((lead >> 4) == 0xE) return 2;
    if ((lead >> 3) == 0x1E) return 3;
    return -1;
}

// Decodes one code point at `i` and advances past it; a malformed sequence
// yields U+FFFD and consumes one byte.
char32_t decodeUtf8(std::string_view s, size_t& i) {
    unsigned char lead = static_cast<unsigned char>(s[i]);
    int extra = continuationBytes(lead);
    // This covers three cases: plain ASCII, a byte that cannot start a sequence, and a sequence
    // running past the end of the input.
    if (extra <= 0 || i + size_t(extra) >= s.size()) {
        ++i;
        return extra == 0 ? lead : kReplacementCharacter;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes.
    char32_t cp = lead & (0x7F >> (extra + 1));
    for (int k = 1; k <= extra; ++k) {
        unsigned char c = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((c >> 6) != 0x2) {
            ++i;
            return kReplacementCharacter;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values past the Unicode range, and
    // encoded surrogates.
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacementCharacter;
    }
    i += size_t(extra) + 1;
    return cp;
}

}  // namespace

std::u16string fromUtf8(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = decodeUtf8(utf8, i);
        if (cp < 0x10000) {
            out += char16_t(cp);
        } else {
            // U+1F600 leaves 0xF600, whose high part 0x3D gives D83D and low part 0x200 gives
            // DE00.
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view utf16) {
    std::string out;
    // One unit needs at most 3 bytes, and a pair needs 4 for its two units.
    out.reserve(utf16.size() * 3);
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            out += encodeUtf8(0x10000 + ((unit - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
            ++i;
        } else {
            out += encodeUtf8(unit);  // a lone surrogate becomes U+FFFD
        }
    }
    return out;
}

}  // namespace quiver::Utf16
