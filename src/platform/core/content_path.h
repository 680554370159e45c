#pragma once
// Where the game's content/ folder is: given by option, or found beside the
// executable (the build links it there), or above it in a source tree.
// Nothing depends on the current directory.

#include <filesystem>
#include <optional>

namespace quiver {

std::optional<std::filesystem::path> findContentDir(const char* argv0);
std::filesystem::path executableDir(const char* argv0);
// The player's data folder when none is given: $XDG_DATA_HOME/quiver or ~/.local/share/quiver.
std::filesystem::path defaultDataDir();

}  // namespace quiver
