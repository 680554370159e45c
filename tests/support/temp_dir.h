#pragma once
// A temporary folder of this test's own: CTest runs tests in parallel processes,
// so a fixed name would let two tests clear each other's files.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace quiver::test {

inline std::filesystem::path uniqueTempPath(const std::string& stem) {
    return std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()));
}

}  // namespace quiver::test
