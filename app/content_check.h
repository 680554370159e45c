#pragma once
// quiver --validate: checks scene and prefab files and the build list.

#include <filesystem>
#include <string>
#include <vector>

namespace quiver::app {

// Prints each problem to stderr and a summary to stdout; returns the exit status.
int validateContent(const std::filesystem::path& contentRoot, const std::vector<std::string>& paths);

}  // namespace quiver::app
