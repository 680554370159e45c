/*
 * Locates the content and data folders by trying places in order and taking the first that fits,
 * starting for content from the executable's own folder.
 */
#include "platform/core/content_path.h"

#include <cstdlib>
#include <system_error>

namespace quiver {

namespace fs = std::filesystem;

fs::path executableDir(const char* argv0) {
    std::error_code ec;
    auto self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return fs::absolute(argv0 ? argv0 : ".", ec).parent_path();
}

std::optional<fs::path> findContentDir(const char* argv0) {
    fs::path dir = executableDir(argv0);
    // Looks in the executable's folder and at most three above it: for /a/b/c/d/game that is
    // /a/b/c/d, /a/b/c, /a/b and /a.
    for (int up = 0; up < 4 && !dir.empty(); ++up) {
        std::error_code ec;
        if (fs::is_directory(dir / "content", ec)) return fs::canonical(dir / "content", ec);
        // The root is its own parent.
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
#ifdef QUIVER_SOURCE_CONTENT_DIR
    std::error_code ec;
    if (fs::is_directory(QUIVER_SOURCE_CONTENT_DIR, ec)) return fs::path(QUIVER_SOURCE_CONTENT_DIR);
#endif
    return std::nullopt;
}

fs::path defaultDataDir() {
    // An empty variable counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "quiver";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/quiver";
    return fs::temp_directory_path() / "quiver";
}

}  // namespace quiver
