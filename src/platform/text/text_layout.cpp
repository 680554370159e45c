/*
 * Turns styled runs into positioned quads in three passes. collectItems() flattens the runs to one
 * item per character with its glyph, advance and kerning; breakLines() cuts the items into index
 * ranges with a measured width; place() stacks those lines by alignment and emits the quads. The
 * order is fixed, since each pass reads what the one before it stored. The atlas is asked for
 * glyphs only in the last pass, and their texel positions are copied into the result.
 */
#include "platform/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/text/font.h"
#include "platform/text/glyph_atlas.h"
#include "platform/text/utf8.h"

namespace quiver {

namespace {

struct Item {
    char32_t codePoint = 0;
    int glyph = 0;  // 0: missing, drawn as a box
    size_t run = 0;
    float advance = 0;
    float kernBefore = 0;  // with the item before it, when both are the same size
};

struct Line {
    size_t begin = 0, end = 0;
    float width = 0;
    float pixelSize = 0;  // the largest in the line
};

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool isClosingPunctuation(char32_t c) {
    static const std::u32string closing = U"，。、；：！？）」』】》〉…,.;:!?)]}%";
    return closing.find(c) != std::u32string::npos;
}

// The set is allocated once and never freed. The reset callback empties it, after which missing
// characters are logged again.
std::set<std::pair<std::string, char32_t>>& reportedMissing() {
    static auto* reported = [] {
        auto* r = new std::set<std::pair<std::string, char32_t>>();
        ProcessState::onReset([r] { r->clear(); });
        return r;
    }();
    return *reported;
}

void reportMissing(const Font& font, char32_t c) {
    if (!reportedMissing().insert({font.name(), c}).second) return;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
    Log::write("text: font '" + font.name() + "' has no glyph for " + code + " (" + encodeUtf8(c) +
               "); it is drawn as a box");
}

class Layout {
public:
    Layout(const std::vector<TextRun>& runs, const Font& font, GlyphAtlas& atlas, const TextBox& box)
        : runs_(runs), font_(font), atlas_(atlas), box_(box) {}

    LaidOutText run() {
        collectItems();
        breakLines();
        place();
        return std::move(out_);
    }

private:
    float sizeOf(const Item& item) const { return runs_[item.run].pixelSize; }

    void collectItems() {
        for (size_t r = 0; r < runs_.size(); ++r) {
            float size = runs_[r].pixelSize;
            for (char32_t c : decodeUtf8(runs_[r].text)) {
                // Dropping '\r' makes a '\r\n' pair a single line break. The '\n' itself stays as
                // an item without glyph or advance, so that breakLines() can find it.
                if (c == U'\r') continue;
                Item item{c == U'\t' ? U' ' : c, 0, r, 0, 0};
                if (c != U'\n') {
                    item.glyph = font_.glyphIndex(item.codePoint);
                    if (item.glyph == 0) reportMissing(font_, c);
                    // The advance of a missing glyph leaves room around its box: at size 20 it is
                    // 13, while the box is 11 wide and starts 1 pixel in.
                    item.advance = item.glyph ? font_.advance(item.glyph, size) : size * 0.65f;
                    // Kerning may cross a run boundary, for instance where only the colour
                    // changes, but not a change of size or a line break.
                    if (!items_.empty() && items_.back().codePoint != U'\n' && sizeOf(items_.back()) == size)
                        item.kernBefore = font_.kerning(items_.back().glyph, item.glyph, size);
                }
                items_.push_back(item);
            }
        }
    }

    bool mayBreakAfter(size_t j, size_t end) const {
        if (j + 1 >= end) return true;
        char32_t here = items_[j].codePoint, next = items_[j + 1].codePoint;
        // Tested before the spaces and CJK characters, so closing punctuation stays with what it
        // follows even where a break would otherwise be allowed.
        if (isClosingPunctuation(next)) return false;
        return isSpace(here) || isCjk(here) || isCjk(next);
    }

    // Trailing spaces do not count, so they cannot shift centred or right-aligned lines. The first
    // item's kerning is left out because its neighbour is not on this line.
    float widthOf(size_t begin, size_t end) const {
        while (end > begin && isSpace(items_[end - 1].codePoint)) --end;
        float w = 0;
        for (size_t j = begin; j < end; ++j) w += items_[j].advance + (j > begin ? items_[j].kernBefore : 0);
        return w;
    }

    void addLine(size_t begin, size_t end) {
        Line line{begin, end, widthOf(begin, end), 0};
        for (size_t j = begin; j < end; ++j) line.pixelSize = std::max(line.pixelSize, sizeOf(items_[j]));
        // An empty line has no items to take a size from, so it uses that of the line before it,
        // or of the first run at the very start.
        if (line.pixelSize == 0) line.pixelSize = lastSize_;
        lastSize_ = line.pixelSize;
        lines_.push_back(line);
    }

    // Fills each line greedily, then goes back to the last allowed break. With a width of 50 and
    // characters 10 wide, 'abc defg' overflows at 'e', returns to the break after the space,
    // records 'abc ' with a width of 30 and starts again at 'd'. The body runs at least once, so
    // an empty paragraph still gives a line.
    void breakParagraph(size_t begin, size_t end) {
        bool wrap = box_.wrap && box_.rect.width > 0;
        size_t start = begin;
        do {
            float x = 0;
            size_t j = start, breakAt = 0;
            for (; j < end; ++j) {
                float w = items_[j].advance + (j > start ? items_[j].kernBefore : 0);
                // The first item is accepted whatever its width, which guarantees progress in a
                // box narrower than one character. Spaces never force a break; they hang past the
                // edge.
                if (wrap && j > start && !isSpace(items_[j].codePoint) && x + w > box_.rect.width) break;
                x += w;
                if (mayBreakAfter(j, end)) breakAt = j + 1;
            }
            // Without an allowed break in the line, a long word is cut before the item that
            // overflows.
            size_t lineEnd = j < end && breakAt > start ? breakAt : j;
            addLine(start, lineEnd);
            start = lineEnd;
            while (start < end && isSpace(items_[start].codePoint)) ++start;
        } while (start < end);
    }

    void breakLines() {
        lastSize_ = runs_.empty() ? 0 : runs_.front().pixelSize;
        if (items_.empty()) return;
        size_t begin = 0;
        // Goes one step past the end to close the last paragraph, so text ending in '\n' gets a
        // final empty line.
        for (size_t j = 0; j <= items_.size(); ++j) {
            if (j < items_.size() && items_[j].codePoint != U'\n') continue;
            breakParagraph(begin, j);
            begin = j + 1;
        }
    }

    static bool isUpper(TextAlignment a) {
        return a == TextAlignment::UpperLeft || a == TextAlignment::UpperCenter || a == TextAlignment::UpperRight;
    }
    static bool isLower(TextAlignment a) {
        return a == TextAlignment::LowerLeft || a == TextAlignment::LowerCenter || a == TextAlignment::LowerRight;
    }
    static bool isLeft(TextAlignment a) {
        return a == TextAlignment::UpperLeft || a == TextAlignment::MiddleLeft || a == TextAlignment::LowerLeft;
    }
    static bool isRight(TextAlignment a) {
        return a == TextAlignment::UpperRight || a == TextAlignment::MiddleRight || a == TextAlignment::LowerRight;
    }

    float lineStartX(const Line& line) const {
        const Rect& r = box_.rect;
        if (isLeft(box_.alignment)) return r.x;
        if (isRight(box_.alignment)) return r.xMax() - line.width;
        return r.x + (r.width - line.width) * 0.5f;
    }

    void place() {
        out_.lineCount = int(lines_.size());
        if (lines_.empty()) return;
        float total = 0;
        for (auto& line : lines_) total += font_.lineHeight(line.pixelSize);
        const Rect& r = box_.rect;
        // This is the block's upper edge: in a box from 0 to 100, middle-aligned lines totalling
        // 40 start at 70 and end at 30.
        float top = isUpper(box_.alignment)   ? r.yMax()
                    : isLower(box_.alignment) ? r.y + total
                                              : r.y + (r.height + total) * 0.5f;
        top = std::round(top);
        float maxWidth = 0, minX = 0;
        bool first = true;
        for (auto& line : lines_) {
            float height = font_.lineHeight(line.pixelSize);
            float ascent = font_.ascent(line.pixelSize), descent = font_.descent(line.pixelSize);
            // Line height beyond ascent minus descent is split evenly above and below. With top
            // 70, height 24, ascent 16 and descent -4, the spare 4 puts the baseline at 70 - 16 -
            // 2 = 52.
            float baseline = std::round(top - ascent - (height - (ascent - descent)) * 0.5f);
            float x = std::round(lineStartX(line));
            placeLine(line, x, baseline);
            minX = first ? x : std::min(minX, x);
            maxWidth = std::max(maxWidth, x + line.width);
            first = false;
            top -= height;
        }
        out_.bounds = Rect{minX, top, maxWidth - minX, std::round(total)};
    }

    void placeLine(const Line& line, float x, float baseline) {
        for (size_t j = line.begin; j < line.end; ++j) {
            const Item& item = items_[j];
            const TextRun& run = runs_[item.run];
            if (j > line.begin) x += item.kernBefore;
            if (!isSpace(item.codePoint)) {
                const AtlasGlyph& g = item.glyph ? atlas_.glyph(font_, item.glyph, run.pixelSize)
                                                 : atlas_.missingBox(font_, run.pixelSize);
                if (g.width > 0) {
                    // Only the drawn position is rounded. The pen x keeps its fraction, so
                    // rounding errors do not add up along the line.
                    Rect quad{std::round(x) + float(g.left), baseline + float(g.top - g.height), float(g.width),
                              float(g.height)};
                    Rect texels{float(g.x), float(g.y + g.height), float(g.width), -float(g.height)};
                    out_.glyphs.push_back({quad, texels, run.color});
                    if (run.bold) {
                        // Bold is the same glyph drawn a second time further right: by 1 pixel at
                        // size 14, by 2 at size 48. The advance does not change.
                        quad.x += std::max(1.0f, std::round(run.pixelSize / 24));
                        out_.glyphs.push_back({quad, texels, run.color});
                    }
                }
            }
            x += item.advance;
        }
    }

    const std::vector<TextRun>& runs_;
    const Font& font_;
    GlyphAtlas& atlas_;
    const TextBox& box_;
    std::vector<Item> items_;
    std::vector<Line> lines_;
    float lastSize_ = 0;
    LaidOutText out_;
};

}  // namespace

LaidOutText layoutText(const std::vector<TextRun>& runs, const Font& font, GlyphAtlas& atlas, const TextBox& box) {
    return Layout(runs, font, atlas, box).run();
}

}  // namespace quiver
