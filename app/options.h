#pragma once
// Command-line options of the quiver executable.

#include <optional>
#include <string>
#include <vector>

namespace quiver::app {

// Portrait 9:16, the shape the levels are laid out for.
inline constexpr int kDefaultWidth = 540;
inline constexpr int kDefaultHeight = 960;
// Each side of --size; past this a GL implementation may refuse the window.
inline constexpr int kMostPixels = 8192;

struct Options {
    bool headless = false;
    long frames = 0;  // 0: until the game ends (the headless run and a screenshot pick a default)
    std::optional<int> scene;
    std::optional<std::string> scenePath;  // a scene file outside the build list (a test scene)
    std::optional<std::string> record;     // replay file written at exit with this play's touches
    std::optional<std::string> replay;     // replay file played back headless at its fixed step
    std::optional<std::string> report;     // where the run's outcome goes at exit ("-": stdout)
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<unsigned long long> seed;
    std::optional<std::string> screenshot;  // PNG file for the last frame of a windowed run
    // The window's size and a screenshot's, in pixels (a high-density display may draw more).
    int width = kDefaultWidth;
    int height = kDefaultHeight;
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
