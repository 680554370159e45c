/*
 * Turns JSON text into a nlohmann value in one forward pass, or into nothing when the text holds
 * something the pass does not take. A Reader moves one cursor over the text: value() picks a
 * method by the next character, and object() and array() call value() again for what they hold. A
 * false goes straight up to document() with no attempt at recovery, and the half-filled value is
 * dropped in readJsonQuickly(). parseJson() then starts again from the first byte with nlohmann's
 * parser.
 */
#include "platform/scene_io/quick_json.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace quiver {
namespace {

using Json = nlohmann::json;

// Deeper text is left to nlohmann's parser, which keeps no stack of calls.
constexpr int kMaxDepth = 256;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isContinuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// The length of the well-formed UTF-8 sequence at p (its first byte 0x80 or above), as nlohmann's parser takes
// them; 0 when it is not one.
int utf8Length(const char* p, const char* end) {
    // Past the end this gives 0, which lies in none of the ranges below, so a sequence cut off by
    // the end of the text fails like a malformed one.
    auto at = [&](int i) -> unsigned char { return p + i < end ? static_cast<unsigned char>(p[i]) : 0; };
    unsigned char c = at(0);
    auto tail = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            if (!isContinuation(at(i))) return false;
        return true;
    };
    if (c >= 0xC2 && c <= 0xDF) return tail(1, 2) ? 2 : 0;
    // The narrower second-byte ranges keep out longer forms of smaller codes (after 0xE0 and
    // 0xF0), surrogates (after 0xED: ED A0 80 would be U+D800) and codes above U+10FFFF (after
    // 0xF4).
    if (c == 0xE0) return at(1) >= 0xA0 && at(1) <= 0xBF && tail(2, 3) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return tail(1, 3) ? 3 : 0;
    if (c == 0xED) return at(1) >= 0x80 && at(1) <= 0x9F && tail(2, 3) ? 3 : 0;
    if (c == 0xF0) return at(1) >= 0x90 && at(1) <= 0xBF && tail(2, 4) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return tail(1, 4) ? 4 : 0;
    if (c == 0xF4) return at(1) >= 0x80 && at(1) <= 0x8F && tail(2, 4) ? 4 : 0;
    return 0;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Reader {
public:
    // The reader keeps pointers into the text, not a copy, so the text must outlive it.
    explicit Reader(std::string_view text)
        : p_(text.data()), end_(text.data() + text.size()), decimalPoint_(*std::localeconv()->decimal_point) {}

    bool document(Json& out) {
        skipSpace();
        if (!value(out, 0)) return false;
        skipSpace();
        return p_ == end_;
    }

private:
    void skipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool next(char c) {
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    // Matches a prefix only: in truex the word is taken, and the x then fails where the caller
    // expects a comma, a bracket or the end.
    bool word(std::string_view w) {
        if (size_t(end_ - p_) < w.size() || std::memcmp(p_, w.data(), w.size()) != 0) return false;
        p_ += w.size();
        return true;
    }

    bool value(Json& out, int depth) {
        // The outermost value has depth 0, so 257 nested arrays are taken if the innermost is
        // empty; an element in that one would have depth 257 and is refused.
        if (p_ == end_ || depth > kMaxDepth) return false;
        switch (*p_) {
            case '{': return object(out, depth);
            case '[': return array(out, depth);
            case '"': {
                std::string s;
                if (!string(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't': return word("true") && (out = true, true);
            case 'f': return word("false") && (out = false, true);
            case 'n': return word("null") && (out = nullptr, true);
            default: return number(out);
        }
    }

    bool object(Json& out, int depth) {
        ++p_;
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        skipSpace();
        if (next('}')) return true;
        std::string key;
        while (true) {
            // A comma leads back here, where only a quote will do, so {"a":1,} fails.
            if (p_ == end_ || *p_ != '"' || !string(key)) return false;
            skipSpace();
            if (!next(':')) return false;
            skipSpace();
            // The map copies the key, so the one buffer serves every member, and the value is then
            // read straight into its slot.
            auto [slot, added] = members.try_emplace(key);
            if (!added) slot->second = Json();  // a repeated key: the last value stands alone
            if (!value(slot->second, depth + 1)) return false;
            skipSpace();
            if (next('}')) return true;
            if (!next(',')) return false;
            skipSpace();
        }
    }

    bool array(Json& out, int depth) {
        ++p_;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        skipSpace();
        if (next(']')) return true;
        while (true) {
            // The element is read in place; only deeper arrays grow meanwhile, so the reference
            // stays good. In [1,] the bracket after the comma reaches number(), which refuses it.
            items.emplace_back();
            if (!value(items.back(), depth + 1)) return false;
            skipSpace();
            if (next(']')) return true;
            if (!next(',')) return false;
            skipSpace();
        }
    }

    // From the opening quote, past the closing one.
    bool string(std::string& s) {
        ++p_;
        s.clear();
        // Start of the bytes not yet copied. Plain text is appended a stretch at a time: a\nb
        // gives a, then the newline from escape(), then b.
        const char* run = p_;
        while (p_ < end_) {
            auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                s.append(run, p_);
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                s.append(run, p_);
                if (!escape(s)) return false;
                run = p_;
                continue;
            }
            if (c < 0x80) {
                ++p_;
                continue;
            }
            int length = utf8Length(p_, end_);
            if (length == 0) return false;
            p_ += length;
        }
        return false;
    }

    bool escape(std::string& s) {
        ++p_;
        if (p_ == end_) return false;
        char c = *p_++;
        switch (c) {
            case '"':
            case '\\':
            case '/': s += c; return true;
            case 'b': s += '\b'; return true;
            case 'f': s += '\f'; return true;
            case 'n': s += '\n'; return true;
            case 'r': s += '\r'; return true;
            case 't': s += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        if (end_ - p_ < 4) return false;
        int code = 0;
        for (int i = 0; i < 4; ++i) {
            int digit = hexValue(p_[i]);
            if (digit < 0) return false;
            code = code * 16 + digit;
        }
        p_ += 4;
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) return false;
        if (code < 0x80) {
            s += char(code);
        } else if (code < 0x800) {
            // U+00E9 gives 0xC3 0xA9: the top bits 3, then the low six 0x29.
            s += char(0xC0 | (code >> 6));
            s += char(0x80 | (code & 0x3F));
        } else {
            // Four hex digits end at 0xFFFF, so three bytes are enough: U+20AC gives 0xE2 0x82
            // 0xAC.
            s += char(0xE0 | (code >> 12));
            s += char(0x80 | ((code >> 6) & 0x3F));
            s += char(0x80 | (code & 0x3F));
        }
        return true;
    }

    void digits() {
        while (p_ < end_ && isDigit(*p_)) ++p_;
    }

    bool number(Json& out) {
        const char* start = p_;
        bool negative = next('-');
        if (p_ == end_ || !isDigit(*p_)) return false;
        // Nothing may follow a leading zero but a point or an exponent: in 012 the number ends
        // after the 0, and the 1 fails in the caller.
        if (*p_ == '0') ++p_;
        else digits();
        bool whole = true;
        if (next('.')) {
            whole = false;
            if (p_ == end_ || !isDigit(*p_)) return false;
            digits();
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !isDigit(*p_)) return false;
            digits();
        }
        if (whole && negative) {
            Json::number_integer_t v = 0;
            if (std::from_chars(start, p_, v).ec == std::errc()) return out = v, true;
        } else if (whole) {
            Json::number_unsigned_t v = 0;
            // from_chars reports a value out of range, and control falls through to the double
            // below: with 64 bits, 18446744073709551615 stays whole and 18446744073709551616 does
            // not.
            if (std::from_chars(start, p_, v).ec == std::errc()) return out = v, true;
        }
        // Too large for a whole number, or not whole: a double, correctly rounded as strtod rounds it; where the
        // library has no such from_chars, or the locale's decimal point is not a dot, as nlohmann's parser reads it,
        // through strtod in the locale's point.
#if defined(__cpp_lib_to_chars)
        if (decimalPoint_ == '.') {
            double v = 0;
            if (std::from_chars(start, p_, v).ec != std::errc() || !std::isfinite(v)) return false;
            out = v;
            return true;
        }
#endif
        // strtod needs a terminating zero, which the text need not have, so the digits are copied
        // first.
        number_.assign(start, p_);
        for (char& c : number_)
            if (c == '.') c = decimalPoint_;
        double v = std::strtod(number_.c_str(), nullptr);
        if (!std::isfinite(v)) return false;
        out = v;
        return true;
    }

    const char* p_;
    const char* end_;
    char decimalPoint_;
    std::string number_;  // scratch
};

}  // namespace

std::optional<nlohmann::json> readJsonQuickly(std::string_view text) {
    Json doc;
    if (!Reader(text).document(doc)) return std::nullopt;
    return doc;
}

nlohmann::json parseJson(std::string_view text) {
    if (auto quick = readJsonQuickly(text)) return std::move(*quick);
    return Json::parse(text);
}

}  // namespace quiver
