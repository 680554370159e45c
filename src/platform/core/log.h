#pragma once
// The engine log: plain lines. Lines go to every attached sink; with none
// attached they go to stderr. Tests capture them with LogCapture.
//
// Each write is one line whatever it holds: a control character in it is
// written escaped, so no text can break a line or forge the next one. \n, \r
// and \t are written as those two characters, other C0 controls and DEL as
// \xNN, the C1 controls and the Unicode line and paragraph separators as
// \uNNNN, and a byte that is not part of UTF-8 as \xNN; UTF-8 text, and all
// other characters, are written as given.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quiver {

namespace Log {

using Sink = std::function<void(std::string_view line)>;

// A value longer than this (in bytes) is cut when it goes into a line with value().
inline constexpr size_t kMaxValueBytes = 256;

void write(std::string_view line);
// A value from outside (a name the host sent, a file's text) as it goes into a
// line: escaped as write() does, with backslashes doubled too so that what came
// reads back exactly, and cut at a character boundary within kMaxValueBytes,
// followed by its whole length: "ADMan…(16777216 bytes)". When `text` is itself
// the start of a longer value, `wholeBytes` is the whole one's length.
std::string value(std::string_view text, size_t wholeBytes = 0);
// Errors are plain lines too; the prefix makes them easy to find in a long log.
void error(std::string_view what);

int addSink(Sink sink);
void removeSink(int id);
// Sends lines to stdout, stderr or a file instead of the default stderr.
void toStdout();
void toFile(const std::string& path);

}  // namespace Log

// Collects every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    int count(std::string_view line) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    int id_;
};

}  // namespace quiver
