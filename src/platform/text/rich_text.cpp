/*
 * Turns a marked-up string into runs of evenly styled text. Parser walks the markup, gathers
 * literal characters in text_ and hands each closed '<...>' to applyTag(), which either accepts
 * the tag or refuses it, leaving the '<' as text. The top of the style stack is the style in
 * force. flush() has to run before the stack changes, so that the text gathered so far goes out in
 * the style it was read under.
 */
#include "platform/text/rich_text.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace quiver {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::optional<Color> parseHexColor(std::string_view hex) {
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    std::vector<int> digits;
    for (char c : hex) {
        auto d = hexDigit(c);
        if (!d) return std::nullopt;
        digits.push_back(*d);
    }
    // A short-form digit is doubled by multiplying by 17: 'f' gives 255 and '8' gives 136, the
    // same as '88'.
    auto channel = [&](size_t i) {
        return hex.size() == 3 ? float(digits[i] * 17) / 255 : float(digits[2 * i] * 16 + digits[2 * i + 1]) / 255;
    };
    return Color{channel(0), channel(1), channel(2), hex.size() == 8 ? channel(3) : 1.0f};
}

std::optional<Color> parseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') return parseHexColor(value.substr(1));
    static const std::map<std::string, Color> named =
        {{"black", {0, 0, 0, 1}},      {"blue", {0, 0, 1, 1}},           {"green", {0, 0.5f, 0, 1}},
         {"orange", {1, 0.65f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},   {"red", {1, 0, 0, 1}},
         {"white", {1, 1, 1, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}}};
    auto it = named.find(lower(value));
    if (it == named.end()) return std::nullopt;
    return it->second;
}

// A percentage applies to the size in force where the tag opens: '150%' inside a 40 pixel run
// gives 60, which is then kept as an absolute size.
std::optional<float> parseSize(std::string_view value, float current) {
    bool percent = !value.empty() && value.back() == '%';
    std::string number(percent ? value.substr(0, value.size() - 1) : value);
    if (number.empty()) return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(number.c_str(), &end);
    // The whole text must be consumed, so '12px' fails; the negated comparison also refuses NaN.
    if (end != number.c_str() + number.size() || !(v > 0)) return std::nullopt;
    return percent ? current * v / 100 : v;
}

class Parser {
public:
    // The base style sits at index 0 and closeTag() stops its search at index 1, so current()
    // always has an entry to return.
    explicit Parser(const TextRun& base) { styles_.push_back({"", base}); }

    std::vector<TextRun> parse(std::string_view markup) {
        size_t i = 0;
        while (i < markup.size()) {
            size_t close = markup[i] == '<' ? markup.find('>', i) : std::string_view::npos;
            // On refusal only the '<' becomes text and the scan resumes right after it: in '<<b>'
            // the first bracket is literal and '<b>' still opens bold.
            if (close != std::string_view::npos && applyTag(markup.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
            text_ += markup[i++];
        }
        flush();
        return std::move(runs_);
    }

private:
    struct Style {
        std::string tag;
        TextRun run;
    };

    const TextRun& current() const { return styles_.back().run; }

    void flush() {
        if (text_.empty()) return;
        TextRun run = current();
        run.text = std::move(text_);
        // A moved-from string has an unspecified value, so it is emptied explicitly before more
        // text is added.
        text_.clear();
        runs_.push_back(std::move(run));
    }

    bool applyTag(std::string_view tag) {
        if (!tag.empty() && tag.front() == '/') return closeTag(lower(tag.substr(1)));
        size_t eq = tag.find('=');
        std::string name = lower(tag.substr(0, eq));
        std::string_view value = eq == std::string_view::npos ? std::string_view() : tag.substr(eq + 1);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // Works on a copy: a value that does not parse returns before flush(), so a refused tag
        // neither splits the run nor touches the stack.
        TextRun next = current();
        if (name == "b" && eq == std::string_view::npos) next.bold = true;
        else if (name == "i" && eq == std::string_view::npos) {
        } else if (name == "color") {
            auto color = parseColor(value);
            if (!color) return false;
            next.color = *color;
        } else if (name == "size") {
            auto size = parseSize(value, current().pixelSize);
            if (!size) return false;
            next.pixelSize = *size;
        } else {
            return false;
        }
        flush();
        // An 'i' tag changes nothing but is pushed as well, so that its closing tag finds an entry
        // of its own.
        styles_.push_back({name, next});
        return true;
    }

    bool closeTag(const std::string& name) {
        if (name != "b" && name != "i" && name != "color" && name != "size") return false;
        for (size_t k = styles_.size(); k-- > 1;) {
            if (styles_[k].tag != name) continue;
            flush();
            styles_.erase(styles_.begin() + ptrdiff_t(k));
            rebuildFrom(k);
            return true;
        }
        return true;  // a closing tag with nothing open is dropped
    }

    // Styles opened after the one that closed keep their own change on top of what is now below them.
    void rebuildFrom(size_t k) {
        // In '<b><color=red>x</b>y' the bold entry is erased and the colour entry drops to index
        // 1. It is rebuilt from the base plus its own red, so 'y' is red with the base's weight.
        // The loop must go upwards, as each entry copies the rebuilt one below it.
        for (size_t j = k; j < styles_.size(); ++j) {
            TextRun run = styles_[j - 1].run;
            const TextRun& own = styles_[j].run;
            const std::string& tag = styles_[j].tag;
            if (tag == "b") run.bold = true;
            else if (tag == "color") run.color = own.color;
            else if (tag == "size") run.pixelSize = own.pixelSize;
            styles_[j].run = run;
        }
    }

    std::vector<Style> styles_;
    std::vector<TextRun> runs_;
    std::string text_;
};

}  // namespace

std::vector<TextRun> parseRichText(std::string_view markup, const TextRun& base) { return Parser(base).parse(markup); }

}  // namespace quiver
