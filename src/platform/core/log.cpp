/*
 * Turns each write into one escaped line and hands it to the attached sinks, or to stderr while
 * there are none. The sinks sit in one process-wide list that write() walks in the order they were
 * added; the stdout, file and capture sinks all join it through addSink(), so attaching any of
 * them silences the default stderr. value() prepares outside text before a caller builds it into a
 * line.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "platform/core/process_state.h"

namespace quiver {
namespace {

struct Sinks {
    std::vector<std::pair<int, Log::Sink>> list;
    int nextId = 1;
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 sequence that starts at `at` (its character in
// `decoded`), or 0 when the bytes there are not one: overlong forms, surrogates
// and values past U+10FFFF are not.
size_t utf8Sequence(std::string_view text, size_t at, char32_t& decoded) {
    auto lead = static_cast<unsigned char>(text[at]);
    // A continuation byte (0x80 to 0xBF) cannot start a sequence, so it gets length 0 here.
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size()) return 0;
    // Keeps the lead byte's payload bits: for 0xE2, of length 3, the mask is 0x7F >> 3 = 0x0F and
    // leaves 2.
    char32_t c = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        auto byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte)) return 0;
        c = c << 6 | (byte & 0x3F);
    }
    // Indexed by length, the smallest character that needs that many bytes. C0 80 decodes to 0,
    // below the 0x80 of length 2, so it is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    decoded = c;
    return length;
}

std::string hex(char32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(size_t(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) out[size_t(i)] = kDigits[value & 0xF];
    return out;
}

bool breaksALine(char32_t c) { return (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// The escaping described in log.h; `backslashes` doubles them as well.
std::string escaped(std::string_view text, bool backslashes) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80) {
            char32_t c = 0;
            size_t length = utf8Sequence(text, at, c);
            if (length == 0) out += "\\x" + hex(byte, 2);
            else if (breaksALine(c)) out += "\\u" + hex(c, 4);
            else out += text.substr(at, length);
            // After a bad byte only that byte is passed over, so a valid character right behind it
            // is still read whole.
            at += length == 0 ? 1 : length;
            continue;
        }
        ++at;
        if (byte == '\\' && backslashes) out += "\\\\";
        else if (byte == '\n') out += "\\n";
        else if (byte == '\r') out += "\\r";
        else if (byte == '\t') out += "\\t";
        else if (byte < 0x20 || byte == 0x7F) out += "\\x" + hex(byte, 2);
        else out += char(byte);
    }
    return out;
}

// Also true for plain UTF-8 text, which escaped() then checks and may return unchanged. A
// backslash alone does not count, because write() leaves it as it is.
bool needsEscaping(std::string_view line) {
    for (char c : line) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) return true;
    }
    return false;
}

}  // namespace

std::string Log::value(std::string_view text, size_t wholeBytes) {
    size_t whole = std::max(text.size(), wholeBytes);
    // A wholeBytes smaller than the text, such as the default 0, has no effect. A larger one adds
    // the length note even when the text itself is short.
    if (whole == text.size() && whole <= kMaxValueBytes) return escaped(text, true);
    // The limit counts bytes before escaping, so the result can be longer. If a three-byte
    // character starts at byte 255 of a longer text, the cut moves back from 256 to 255 and leaves
    // it out.
    size_t cut = std::min(text.size(), kMaxValueBytes);
    while (cut > 0 && cut < text.size() && isContinuation(static_cast<unsigned char>(text[cut]))) --cut;
    return escaped(text.substr(0, cut), true) + "\u2026(" + std::to_string(whole) + " bytes)";
}

void Log::write(std::string_view given) {
    std::string escapedLine;
    std::string_view line = given;
    if (needsEscaping(given)) {
        // Backslashes stay single here, so text already escaped by value() is not escaped twice.
        escapedLine = escaped(given, false);
        line = escapedLine;
    }
    auto& all = sinks().list;
    if (all.empty()) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
        return;
    }
    auto copy = all;  // a sink may detach itself while writing
    for (auto& [id, sink] : copy) sink(line);
}

void Log::error(std::string_view what) { write("ERROR: " + std::string(what)); }

int Log::addSink(Sink sink) {
    int id = sinks().nextId++;
    sinks().list.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    auto& all = sinks().list;
    std::erase_if(all, [id](auto& entry) { return entry.first == id; });
}

void Log::toStdout() {
    addSink([](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
}

void Log::toFile(const std::string& path) {
    // Shared because a std::function must be copyable and a stream is not; write() copies the
    // sinks for each line, and the file stays open while any copy remains.
    auto file = std::make_shared<std::ofstream>(path, std::ios::app);
    if (!*file) {
        error("cannot open log file " + path);
        return;
    }
    addSink([file](std::string_view line) { *file << line << '\n' << std::flush; });
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor has to detach it.
    id_ = Log::addSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { Log::removeSink(id_); }

bool LogCapture::contains(std::string_view text) const {
    for (auto& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::count(std::string_view line) const {
    int n = 0;
    for (auto& l : lines_) n += (l == line);
    return n;
}

}  // namespace quiver
