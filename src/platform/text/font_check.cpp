#include "platform/text/font_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace quiver {
namespace {

struct Damage {
    std::string what;
};

[[noreturn]] void damaged(std::string what) { throw Damage{std::move(what)}; }

std::string num(uint64_t n) { return std::to_string(n); }

// A stretch of the file with a name for messages; every read is checked against it.
class Span {
public:
    Span(std::string_view file, uint64_t begin, uint64_t length, std::string name)
        : file_(file), begin_(begin), length_(length), name_(std::move(name)) {}

    uint64_t length() const { return length_; }
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(file_.data()) + begin_; }

    // The whole file's span has no name.
    void need(uint64_t at, uint64_t bytes, std::string_view what) const {
        if (at <= length_ && bytes <= length_ - at) return;
        std::string where = " (bytes " + num(at) + " to " + num(at + bytes) + ")";
        if (name_.empty())
            damaged(std::string(what) + where + " runs past the end of the file (" + num(length_) + " bytes)");
        damaged(name_ + ": " + std::string(what) + where + " runs past its end (" + num(length_) + " bytes)");
    }
    uint8_t u8(uint64_t at) const {
        need(at, 1, "a field");
        return byte(at);
    }
    uint16_t u16(uint64_t at) const {
        need(at, 2, "a field");
        return uint16_t(byte(at) << 8 | byte(at + 1));
    }
    uint32_t u32(uint64_t at) const {
        need(at, 4, "a field");
        return uint32_t(byte(at)) << 24 | uint32_t(byte(at + 1)) << 16 | uint32_t(byte(at + 2)) << 8 | byte(at + 3);
    }
    std::string_view text(uint64_t at, uint64_t bytes) const {
        need(at, bytes, "a field");
        return file_.substr(size_t(begin_ + at), size_t(bytes));
    }
    Span part(uint64_t at, uint64_t bytes, std::string name) const {
        need(at, bytes, name);
        return Span(file_, begin_ + at, bytes, std::move(name));
    }
    // From `at` to the end: a structure found by an offset, with no length of its own.
    Span from(uint64_t at, std::string name) const {
        return part(at, at <= length_ ? length_ - at : 0, std::move(name));
    }

private:
    uint8_t byte(uint64_t at) const { return uint8_t(file_[size_t(begin_ + at)]); }

    std::string_view file_;
    uint64_t begin_, length_;
    std::string name_;
};

// ---- signature and table directory ----

bool isFontSignature(std::string_view tag) {
    using namespace std::literals;
    return tag == "\0\1\0\0"sv || tag == "OTTO" || tag == "true" || tag == "typ1" || tag == "1\0\0\0"sv;
}

std::string printable(std::string_view tag) {
    std::string out;
    for (char c : tag) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    return out;
}

// Where the face the loader reads (the only one, or a collection's first) begins.
uint64_t firstFace(const Span& file) {
    if (file.length() < 12) damaged("it is too short to be a font (" + num(file.length()) + " bytes)");
    std::string_view tag = file.text(0, 4);
    if (isFontSignature(tag)) return 0;
    if (tag != "ttcf") damaged("it is not a TrueType or OpenType font (no font signature)");
    uint32_t version = file.u32(4);
    if (version != 0x00010000 && version != 0x00020000) damaged("its collection version is not 1 or 2");
    if (int32_t(file.u32(8)) < 1) damaged("its collection holds no font");
    return file.u32(12);
}

using Tables = std::map<std::string, Span, std::less<>>;

Tables readDirectory(const Span& file, uint64_t face) {
    file.need(face, 12, "the table directory");
    if (!isFontSignature(file.text(face, 4))) damaged("the first font of its collection has no font signature");
    uint16_t count = file.u16(face + 4);
    file.need(face + 12, 16 * uint64_t(count), "the table directory of " + num(count) + " tables");
    Tables tables;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t record = face + 12 + 16 * i;
        std::string tag(file.text(record, 4));
        uint64_t offset = file.u32(record + 8), length = file.u32(record + 12);
        std::string name = "table '" + printable(tag) + "'";
        if (offset + length > file.length())
            damaged(name + " (bytes " + num(offset) + " to " + num(offset + length) + ") lies outside the file (" +
                    num(file.length()) + " bytes)");
        tables.emplace(tag, file.part(offset, length, name));  // the rasteriser takes a tag's first record
    }
    return tables;
}

const Span* findTable(const Tables& tables, std::string_view tag) {
    auto it = tables.find(tag);
    return it == tables.end() ? nullptr : &it->second;
}

const Span& requiredTable(const Tables& tables, std::string_view tag) {
    if (auto* table = findTable(tables, tag)) return *table;
    damaged("it has no '" + std::string(tag) + "' table");
}

// ---- metrics ----

struct Metrics {
    int glyphCount = 0;
    int locationFormat = 0;
};

Metrics checkMetrics(const Tables& tables) {
    const Span& head = requiredTable(tables, "head");
    uint16_t unitsPerEm = head.u16(18);
    if (unitsPerEm < 16 || unitsPerEm > 16384) damaged("head: unitsPerEm " + num(unitsPerEm) + " is outside 16..16384");
    Metrics out;
    out.locationFormat = head.u16(50);
    out.glyphCount = requiredTable(tables, "maxp").u16(4);
    if (out.glyphCount == 0) damaged("maxp: the font has no glyphs");
    uint64_t longMetrics = requiredTable(tables, "hhea").u16(34);
    if (longMetrics == 0) damaged("hhea: numberOfHMetrics is 0");
    uint64_t glyphs = uint64_t(out.glyphCount);
    uint64_t bytes = glyphs > longMetrics ? 4 * longMetrics + 2 * (glyphs - longMetrics) : 4 * glyphs;
    requiredTable(tables, "hmtx").need(0, bytes, "the metrics of " + num(glyphs) + " glyphs");
    return out;
}

// ---- cmap: the subtable the rasteriser picks, the last Unicode one ----

// The binary search over format 4 segments starts at rangeShift and adds halves of
// searchRange, entrySelector times: every segment it can land on must be in the table.
void checkSegments(const Span& sub) {
    uint16_t segments = sub.u16(6) >> 1;
    uint16_t searchRange = sub.u16(8) >> 1;
    uint16_t entrySelector = sub.u16(10);
    uint16_t rangeShift = sub.u16(12) >> 1;
    if (segments == 0) damaged("cmap: its format 4 subtable has no segments");
    sub.need(14, 8 * uint64_t(segments) + 2, "the arrays of " + num(segments) + " segments");
    uint64_t reach = rangeShift;
    for (int k = 1; k <= std::min<int>(entrySelector, 16); ++k) reach += searchRange >> k;
    if (reach >= segments) damaged("cmap: its search fields reach segment " + num(reach) + " of " + num(segments));
    for (uint64_t s = 0; s < segments; ++s) {
        uint16_t end = sub.u16(14 + 2 * s), start = sub.u16(16 + 2 * segments + 2 * s);
        uint64_t rangeOffsetAt = 16 + 6 * uint64_t(segments) + 2 * s;
        uint16_t rangeOffset = sub.u16(rangeOffsetAt);
        if (rangeOffset != 0 && end >= start)
            sub.need(rangeOffsetAt + rangeOffset, 2 * uint64_t(end - start) + 2, "the glyphs of segment " + num(s));
    }
}

void checkCmapSubtable(const Span& sub) {
    switch (uint16_t format = sub.u16(0)) {
        case 0:
            if (uint16_t bytes = sub.u16(2); bytes > 6) sub.need(6, bytes - 6u, "the glyph indices");
            return;
        case 6: sub.need(10, 2 * uint64_t(sub.u16(8)), "the glyph indices"); return;
        case 4: checkSegments(sub); return;
        case 12:
        case 13: sub.need(16, 12 * uint64_t(sub.u32(12)), "the groups"); return;
        default: damaged("cmap: its subtable format " + num(format) + " is not supported");
    }
}

void checkCmap(const Tables& tables) {
    const Span& cmap = requiredTable(tables, "cmap");
    uint16_t count = cmap.u16(2);
    cmap.need(4, 8 * uint64_t(count), "the encoding records");
    std::optional<uint32_t> chosen;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t record = 4 + 8 * i;
        uint16_t platform = cmap.u16(record), encoding = cmap.u16(record + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = cmap.u32(record + 4);
    }
    if (!chosen) damaged("cmap: it has no Unicode subtable");
    checkCmapSubtable(cmap.from(*chosen, "cmap subtable at " + num(*chosen)));
}

// ---- glyf outlines ----

// How far a glyph's points lie from the origin, along x and along y.
struct Reach {
    double x = 0, y = 0;
};

// A composite glyph's part, placed as the rasteriser places it:
// x' = m (a x + c y + dx), y' = n (b x + d y + dy), m = |(a, b)|, n = |(c, d)|.
struct Part {
    uint16_t glyph = 0;
    double a = 1, b = 0, c = 0, d = 1, dx = 0, dy = 0;

    Reach place(const Reach& r) const {
        double m = std::sqrt(a * a + b * b), n = std::sqrt(c * c + d * d);
        return {m * (std::abs(a) * r.x + std::abs(c) * r.y + std::abs(dx)),
                n * (std::abs(b) * r.x + std::abs(d) * r.y + std::abs(dy))};
    }
};

struct Outline {
    int points = 0;           // a simple glyph's points
    Reach reach;              // a simple glyph's
    std::vector<Part> parts;  // a composite glyph's
};

// The rasteriser keeps coordinates in 16 bits; a placed part must still fit.
constexpr double kMaxCoordinate = 32767;

// Contours start where the previous one ended. A contour whose first point is off
// the curve has the rasteriser read the point after it, which the last point lacks;
// and each contour start reads the next contour end, of which there are `ends`.
void checkContourStarts(const std::string& glyph, const std::vector<uint8_t>& flags,
                        const std::vector<uint16_t>& ends) {
    int points = int(flags.size());
    int nextStart = 0;
    size_t contour = 0;
    for (int i = 0; i < points; ++i) {
        if (i != nextStart) continue;
        if (!(flags[size_t(i)] & 1)) {
            if (i + 1 >= points) damaged(glyph + ": its last point starts a contour off the curve");
            if (flags[size_t(i) + 1] & 1) ++i;
        }
        if (contour >= ends.size()) damaged(glyph + ": its contour ends are out of order");
        nextStart = 1 + ends[contour++];
    }
}

// The largest distance from 0 of one coordinate of the points, read from `at` on as the
// rasteriser reads them (a byte with a sign flag, a repeat of the last, or 16 bits) and
// kept, as it keeps them, in 16 bits.
double coordinateReach(const Span& glyph, uint64_t& at, const std::vector<uint8_t>& flags, int isByte, int same) {
    int32_t value = 0;
    double reach = 0;
    for (uint8_t f : flags) {
        if (f & isByte) {
            int delta = glyph.u8(at++);
            value += (f & same) ? delta : -delta;
        } else if (!(f & same)) {
            value += int16_t(glyph.u16(at));
            at += 2;
        }
        reach = std::max(reach, std::abs(double(int16_t(value))));
    }
    return reach;
}

Outline checkSimpleGlyph(const Span& glyph, const std::string& name, int contours) {
    glyph.need(10, 2 * uint64_t(contours) + 2, "the contour ends");
    std::vector<uint16_t> ends(static_cast<size_t>(contours));
    for (size_t c = 0; c < ends.size(); ++c) ends[c] = glyph.u16(10 + 2 * c);
    uint64_t at = 12 + 2 * uint64_t(contours) + glyph.u16(10 + 2 * uint64_t(contours));  // past the instructions
    std::vector<uint8_t> flags(size_t(ends.back()) + 1);
    uint8_t flag = 0;
    int repeat = 0;
    for (auto& f : flags) {
        if (repeat > 0) {
            --repeat;
        } else {
            flag = glyph.u8(at++);
            if (flag & 8) repeat = glyph.u8(at++);
        }
        f = flag;
    }
    uint64_t coordinates = 0;
    for (uint8_t f : flags) coordinates += (f & 2) ? 1 : (f & 16) ? 0 : 2;  // x
    for (uint8_t f : flags) coordinates += (f & 4) ? 1 : (f & 32) ? 0 : 2;  // y
    glyph.need(at, coordinates, "the coordinates of " + num(flags.size()) + " points");
    checkContourStarts(name, flags, ends);
    Outline out;
    out.points = int(flags.size());
    out.reach.x = coordinateReach(glyph, at, flags, 2, 16);
    out.reach.y = coordinateReach(glyph, at, flags, 4, 32);
    return out;
}

// One part from `at` on, and where the next one starts.
Part readPart(const Span& glyph, uint64_t& at, uint16_t flags) {
    uint64_t offsetBytes = (flags & 2) ? ((flags & 1) ? 4 : 2) : 0;  // the rasteriser reads none without flag 2
    uint64_t scaleBytes = (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
    Part part;
    part.glyph = glyph.u16(at + 2);
    at += 4;
    if (offsetBytes == 4) {
        part.dx = int16_t(glyph.u16(at));
        part.dy = int16_t(glyph.u16(at + 2));
    } else if (offsetBytes == 2) {
        part.dx = int8_t(glyph.u8(at));
        part.dy = int8_t(glyph.u8(at + 1));
    }
    at += offsetBytes;
    auto f2dot14 = [&](uint64_t i) { return int16_t(glyph.u16(at + 2 * i)) / 16384.0; };
    if (flags & 8) {
        part.a = part.d = f2dot14(0);
    } else if (flags & 64) {
        part.a = f2dot14(0);
        part.d = f2dot14(1);
    } else if (flags & 128) {
        part.a = f2dot14(0);
        part.b = f2dot14(1);
        part.c = f2dot14(2);
        part.d = f2dot14(3);
    }
    at += scaleBytes;
    return part;
}

Outline checkCompositeGlyph(const Span& glyph) {
    Outline out;
    uint64_t at = 10;
    for (bool more = true; more;) {
        uint16_t flags = glyph.u16(at);
        uint64_t offsetBytes = (flags & 2) ? ((flags & 1) ? 4 : 2) : 0;
        uint64_t scaleBytes = (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
        glyph.need(at, 4 + offsetBytes + scaleBytes, "part " + num(out.parts.size() + 1));
        out.parts.push_back(readPart(glyph, at, flags));
        more = flags & 32;
    }
    return out;
}

Outline checkGlyph(const Span& glyph, const std::string& name) {
    glyph.need(0, 10, "the glyph header");
    auto contours = int16_t(glyph.u16(0));
    if (contours > 0) return checkSimpleGlyph(glyph, name, contours);
    if (contours < 0) return checkCompositeGlyph(glyph);
    return {};
}

std::vector<Outline> checkGlyphs(const Tables& tables, const Metrics& metrics) {
    if (metrics.locationFormat > 1)
        damaged("head: its glyph location format " + num(uint64_t(metrics.locationFormat)) + " is not 0 or 1");
    const Span& loca = requiredTable(tables, "loca");
    const Span& glyf = requiredTable(tables, "glyf");
    bool shortForm = metrics.locationFormat == 0;
    uint64_t glyphs = uint64_t(metrics.glyphCount);
    loca.need(0, (shortForm ? 2 : 4) * (glyphs + 1), "the locations of " + num(glyphs) + " glyphs");
    auto location = [&](uint64_t g) { return shortForm ? 2 * uint64_t(loca.u16(2 * g)) : uint64_t(loca.u32(4 * g)); };
    std::vector<Outline> outlines(glyphs);
    for (uint64_t g = 0; g < glyphs; ++g) {
        uint64_t begin = location(g), end = location(g + 1);
        if (begin == end) continue;  // an empty glyph
        std::string name = "glyph " + num(g);
        if (end < begin)
            damaged("loca: " + name + " ends (at " + num(end) + ") before it begins (at " + num(begin) + ")");
        outlines[g] = checkGlyph(glyf.part(begin, end - begin, name), name);
    }
    return outlines;
}

// The rasteriser builds a composite glyph by recursing into its parts.
class CompositeCheck {
public:
    explicit CompositeCheck(const std::vector<Outline>& outlines)
        : outlines_(outlines), state_(outlines.size(), State::Unseen), measured_(outlines.size()) {}

    void run() {
        for (size_t g = 0; g < outlines_.size(); ++g) measure(g, 0);
    }

private:
    enum class State { Unseen, Open, Done };
    struct Size {
        int depth = 0;       // how many levels of parts lie below
        int64_t points = 0;  // all the points of all the parts
        Reach reach;         // of all the parts, placed
    };

    Size measure(size_t g, int level) {
        const Outline& outline = outlines_[g];
        if (outline.parts.empty()) return Size{0, outline.points, outline.reach};
        if (state_[g] == State::Done) return measured_[g];
        std::string name = "glyph " + num(g);
        if (state_[g] == State::Open) damaged(name + " is made of itself");
        if (level > kMaxCompositeDepth) damaged(name + " nests parts more than " + num(kMaxCompositeDepth) + " deep");
        state_[g] = State::Open;
        Size size;
        for (size_t p = 0; p < outline.parts.size(); ++p) {
            const Part& part = outline.parts[p];
            if (part.glyph >= outlines_.size()) continue;  // the rasteriser draws nothing for it
            Size inner = measure(part.glyph, level + 1);
            size.depth = std::max(size.depth, inner.depth + 1);
            size.points += inner.points;
            Reach placed = part.place(inner.reach);
            if (placed.x > kMaxCoordinate || placed.y > kMaxCoordinate)
                damaged(name + ": part " + num(p + 1) + " is placed outside the 16-bit coordinates");
            size.reach = {std::max(size.reach.x, placed.x), std::max(size.reach.y, placed.y)};
            if (size.depth > kMaxCompositeDepth)
                damaged(name + " nests parts more than " + num(kMaxCompositeDepth) + " deep");
            if (size.points > kMaxOutlinePoints)
                damaged(name + " has more than " + num(kMaxOutlinePoints) + " points in its parts");
        }
        state_[g] = State::Done;
        measured_[g] = size;
        return size;
    }

    const std::vector<Outline>& outlines_;
    std::vector<State> state_;
    std::vector<Size> measured_;
};

// ---- CFF outlines ----

// A cursor over CFF bytes, moved as the rasteriser moves its own. The rasteriser
// reads the table through a window it takes to be far longer than the table, so
// here a step past the end of a structure is damage; only a peek, the way its loops
// find the end of a dictionary, may look past it.
class Cff {
public:
    Cff(const uint8_t* data, int64_t size) : data_(data), size_(size) {}

    int64_t size() const { return size_; }
    int64_t cursor() const { return cursor_; }
    bool atEnd() const { return cursor_ >= size_; }

    uint8_t get8() {
        if (cursor_ >= size_) damaged("CFF: a structure runs past its end");
        return data_[cursor_++];
    }
    uint8_t peek8() const { return cursor_ < size_ ? data_[cursor_] : 0; }
    uint32_t get(int64_t bytes) {
        if (bytes < 1 || bytes > 4) damaged("CFF: an offset size of " + num(uint64_t(bytes)) + " bytes");
        uint32_t v = 0;
        while (bytes-- > 0) v = v << 8 | get8();
        return v;
    }
    void seek(int64_t to) {
        if (to < 0 || to > size_) damaged("CFF: an offset lies outside its structure");
        cursor_ = to;
    }
    void skip(int64_t by) { seek(cursor_ + by); }
    Cff range(int64_t at, int64_t length) const {
        if (at < 0 || length < 0 || at > size_ || length > size_ - at)
            damaged("CFF: a structure lies outside the one holding it");
        return Cff(data_ + at, length);
    }

private:
    const uint8_t* data_;
    int64_t size_;
    int64_t cursor_ = 0;
};

uint32_t cffNumber(Cff& b) {
    int b0 = b.get8();
    if (b0 >= 32 && b0 <= 246) return uint32_t(b0 - 139);
    if (b0 >= 247 && b0 <= 250) return uint32_t((b0 - 247) * 256 + b.get8() + 108);
    if (b0 >= 251 && b0 <= 254) return uint32_t(-(b0 - 251) * 256 - b.get8() - 108);
    if (b0 == 28) return b.get(2);
    if (b0 == 29) return b.get(4);
    damaged("CFF: a DICT holds a byte (" + num(uint64_t(b0)) + ") that starts no number");
}

void skipOperand(Cff& b) {
    if (b.peek8() != 30) {
        cffNumber(b);
        return;
    }
    b.skip(1);
    while (!b.atEnd()) {
        int v = b.get8();
        if ((v & 0xF) == 0xF || (v >> 4) == 0xF) break;
    }
}

// The operands of a DICT's first entry for `key` (two-byte operators are 0x100 | second byte).
Cff dictEntry(Cff dict, int key) {
    dict.seek(0);
    while (!dict.atEnd()) {
        int64_t start = dict.cursor();
        while (dict.peek8() >= 28) skipOperand(dict);
        int64_t end = dict.cursor();
        int op = dict.get8();
        if (op == 12) op = dict.get8() | 0x100;
        if (op == key) return dict.range(start, end - start);
    }
    return dict.range(0, 0);
}

void dictNumbers(const Cff& dict, int key, int count, uint32_t* out) {
    Cff operands = dictEntry(dict, key);
    for (int i = 0; i < count && !operands.atEnd(); ++i) out[i] = cffNumber(operands);
}

int indexCount(Cff index) {
    index.seek(0);
    return int(index.get(2));
}

// An INDEX read from the cursor on. Every offset in it lies within its data, so the
// rasteriser's element arithmetic stays small.
Cff readIndex(Cff& b) {
    int64_t start = b.cursor();
    int64_t count = b.get(2);
    if (count == 0) return b.range(start, b.cursor() - start);
    int64_t offsetSize = b.get8();
    int64_t offsetsAt = b.cursor();
    b.skip(offsetSize * count);
    int64_t last = b.get(offsetSize);
    if (last < 1) damaged("CFF: an INDEX ends before its data");
    b.skip(last - 1);
    Cff index = b.range(start, b.cursor() - start);
    Cff offsets = index.range(offsetsAt - start, offsetSize * (count + 1));
    for (int64_t i = 0; i <= count; ++i)
        if (int64_t offset = offsets.get(offsetSize); offset < 1 || offset > last)
            damaged("CFF: an INDEX offset lies outside its data");
    return index;
}

Cff indexElement(Cff index, int64_t i) {
    index.seek(0);
    int64_t count = index.get(2);
    int64_t offsetSize = index.get8();
    if (i < 0 || i >= count) damaged("CFF: an INDEX lacks element " + num(uint64_t(i)));
    index.skip(i * offsetSize);
    int64_t start = index.get(offsetSize), end = index.get(offsetSize);
    return index.range(2 + (count + 1) * offsetSize + start, end - start);
}

// A font DICT's local subroutines: its Private DICT, and the INDEX that one points to.
void checkSubroutines(Cff cff, const Cff& fontDict) {
    uint32_t privateAt[2] = {0, 0};
    dictNumbers(fontDict, 18, 2, privateAt);
    if (!privateAt[1] || !privateAt[0]) return;
    Cff privateDict = cff.range(privateAt[1], privateAt[0]);
    uint32_t subroutines = 0;
    dictNumbers(privateDict, 19, 1, &subroutines);
    if (!subroutines) return;
    cff.seek(int64_t(privateAt[1]) + subroutines);
    readIndex(cff);
}

// Which font DICT each glyph's subroutines come from: every glyph must have one.
void checkFdSelect(Cff select, int fontDicts, int glyphs) {
    int format = select.get8();
    if (format == 0) {
        for (int g = 0; g < glyphs; ++g)
            if (select.get8() >= fontDicts) damaged("CFF: FDSelect names a font DICT it lacks");
        return;
    }
    if (format != 3) damaged("CFF: FDSelect format " + num(uint64_t(format)) + " is not supported");
    int64_t ranges = select.get(2);
    int64_t start = select.get(2);
    if (start != 0) damaged("CFF: FDSelect does not start at glyph 0");
    for (int64_t r = 0; r < ranges; ++r) {
        int fd = select.get8();
        int64_t end = select.get(2);
        if (fd >= fontDicts) damaged("CFF: FDSelect names a font DICT it lacks");
        if (end < start) damaged("CFF: FDSelect ranges are out of order");
        start = end;
    }
    if (start < glyphs)
        damaged("CFF: FDSelect covers " + num(uint64_t(start)) + " of " + num(uint64_t(glyphs)) + " glyphs");
}

// The reads of the rasteriser's set-up, in its order.
void checkCff(const Span& table, int glyphs) {
    Cff cff(table.data(), int64_t(table.length()));
    Cff b = cff;
    b.skip(2);
    b.seek(b.get8());  // the header's size
    readIndex(b);      // names
    Cff topDicts = readIndex(b);
    Cff top = indexElement(topDicts, 0);
    readIndex(b);  // strings
    readIndex(b);  // global subroutines
    uint32_t charStrings = 0, charStringType = 2, fdArray = 0, fdSelect = 0;
    dictNumbers(top, 17, 1, &charStrings);
    dictNumbers(top, 0x100 | 6, 1, &charStringType);
    dictNumbers(top, 0x100 | 36, 1, &fdArray);
    dictNumbers(top, 0x100 | 37, 1, &fdSelect);
    checkSubroutines(b, top);
    if (charStringType != 2) damaged("CFF: charstring type " + num(charStringType) + " is not supported");
    if (charStrings == 0) damaged("CFF: it has no charstrings");
    if (fdArray) {
        if (!fdSelect) damaged("CFF: it has font DICTs but no FDSelect");
        b.seek(fdArray);
        Cff fontDicts = readIndex(b);
        int count = indexCount(fontDicts);
        for (int i = 0; i < count; ++i) checkSubroutines(cff, indexElement(fontDicts, i));
        checkFdSelect(b.range(fdSelect, b.size() - int64_t(fdSelect)), count, glyphs);
    }
    b.seek(charStrings);
    int outlines = indexCount(readIndex(b));
    if (outlines < glyphs)
        damaged("CFF: " + num(uint64_t(outlines)) + " charstrings for " + num(uint64_t(glyphs)) + " glyphs");
}

// ---- kerning ----

void checkKern(const Span& kern) {
    if (kern.u16(2) < 1 || kern.u16(8) != 1) return;  // the rasteriser reads no further
    kern.need(18, 6 * uint64_t(kern.u16(10)), "the kerning pairs");
}

// The largest index a coverage table gives a glyph, or -1 when it gives none.
int64_t checkCoverage(const Span& coverage) {
    int64_t largest = -1;
    switch (coverage.u16(0)) {
        case 1:
            coverage.need(4, 2 * uint64_t(coverage.u16(2)), "the covered glyphs");
            return int64_t(coverage.u16(2)) - 1;
        case 2: {
            uint64_t ranges = coverage.u16(2);
            coverage.need(4, 6 * ranges, "the coverage ranges");
            for (uint64_t r = 0; r < ranges; ++r) {
                uint16_t start = coverage.u16(4 + 6 * r), end = coverage.u16(6 + 6 * r);
                if (end >= start) largest = std::max<int64_t>(largest, coverage.u16(8 + 6 * r) + int64_t(end - start));
            }
            return largest;
        }
        default: return -1;
    }
}

void checkClassDefinition(const Span& classes) {
    switch (classes.u16(0)) {
        case 1: classes.need(6, 2 * uint64_t(classes.u16(4)), "the glyph classes"); return;
        case 2: classes.need(4, 6 * uint64_t(classes.u16(2)), "the class ranges"); return;
        default: return;
    }
}

// A pair adjustment subtable, read for x advances only (value formats 4 and 0).
void checkPairAdjustment(const Span& table) {
    int64_t largest = checkCoverage(table.from(table.u16(2), "GPOS coverage"));
    if (largest < 0) return;
    uint16_t format = table.u16(0);
    if ((format != 1 && format != 2) || table.u16(4) != 4 || table.u16(6) != 0) return;
    if (format == 1) {
        // The rasteriser reads a pair set's offset, and its count, before it compares the index with pairSetCount.
        uint16_t pairSets = table.u16(8);
        for (int64_t i = 0; i <= largest; ++i) {
            Span set = table.from(table.u16(10 + 2 * uint64_t(i)), "GPOS pair set " + num(uint64_t(i)));
            uint16_t pairs = set.u16(0);
            if (i < pairSets) set.need(2, 4 * uint64_t(pairs), "the pairs");
        }
        return;
    }
    checkClassDefinition(table.from(table.u16(8), "GPOS class definition 1"));
    checkClassDefinition(table.from(table.u16(10), "GPOS class definition 2"));
    table.need(16, 2 * uint64_t(table.u16(12)) * table.u16(14), "the class pair values");
}

void checkGpos(const Span& gpos) {
    if (gpos.u16(0) != 1 || gpos.u16(2) != 0) return;  // the rasteriser reads only version 1.0
    Span lookups = gpos.from(gpos.u16(8), "GPOS lookup list");
    uint16_t count = lookups.u16(0);
    for (uint64_t i = 0; i < count; ++i) {
        Span lookup = lookups.from(lookups.u16(2 + 2 * i), "GPOS lookup " + num(i));
        uint16_t type = lookup.u16(0), subtables = lookup.u16(4);
        if (type != 2) continue;
        for (uint64_t s = 0; s < subtables; ++s)
            checkPairAdjustment(lookup.from(lookup.u16(6 + 2 * s), "GPOS lookup " + num(i) + " subtable " + num(s)));
    }
}

}  // namespace

FontCheck checkFont(std::string_view bytes) {
    FontCheck out;
    try {
        if (bytes.size() > kMaxFontBytes)
            damaged("it is larger than a font may be (" + num(bytes.size()) + " bytes, at most " + num(kMaxFontBytes) +
                    ")");
        Span file(bytes, 0, bytes.size(), "");
        Tables tables = readDirectory(file, firstFace(file));
        Metrics metrics = checkMetrics(tables);
        checkCmap(tables);
        if (findTable(tables, "glyf")) {
            CompositeCheck(checkGlyphs(tables, metrics)).run();
        } else {
            const Span* found = findTable(tables, "CFF ");
            if (!found) damaged("it has no outlines (neither a 'glyf' nor a 'CFF ' table)");
            const Span& cff = *found;
            checkCff(cff, metrics.glyphCount);
            out.cffLength = uint32_t(cff.length());
        }
        if (auto* kern = findTable(tables, "kern")) checkKern(*kern);
        if (auto* gpos = findTable(tables, "GPOS")) checkGpos(*gpos);
        out.glyphCount = metrics.glyphCount;
    } catch (const Damage& damage) {
        out = FontCheck{damage.what, 0, 0};
    }
    return out;
}

}  // namespace quiver
