#pragma once
// Command-line options of the quiver executable.

#include <optional>
#include <string>
#include <vector>

namespace quiver::app {

struct Options {
    bool headless = false;
    long frames = 0;  // 0: until the game ends (the headless run and a screenshot pick a default)
    std::optional<int> scene;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<unsigned long long> seed;
    std::optional<std::string> screenshot;  // PNG file for the last frame of a windowed run
    // The host services on the desktop: the region over every bridge's
    // Locale_area ("cn" or "en"), the desktop host's host type code and locale.
    std::optional<std::string> region;
    std::optional<int> hostType;
    std::optional<std::string> lang;
    bool help = false;
    bool validate = false;
    std::vector<std::string> validatePaths;
};

// Throws std::invalid_argument with a one-line reason on a bad option.
Options parseOptions(const std::vector<std::string>& args);
const char* usage();

}  // namespace quiver::app
