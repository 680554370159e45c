#pragma once
// The engine log: plain lines, written exactly as given. Lines go to every
// attached sink; with none attached they go to stderr. Tests capture them with
// LogCapture.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quiver {

namespace Log {

using Sink = std::function<void(std::string_view line)>;

void write(std::string_view line);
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
