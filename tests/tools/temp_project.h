/*
 * Gives a test its own project folder on disk, with whole-file access to it and to the stored
 * fixtures. Bytes can go from fixture() through put() into the project and come back through
 * read() for comparison. Reading and writing are binary, so line endings survive exactly. The
 * folder lasts only as long as its TempProject.
 */
#pragma once
// A throw-away project folder for the manifest rewriter's tests, and the
// before/after fixture files in tests/fixtures/manifest.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quiver::testing_tools {

namespace fs = std::filesystem;

enum class ProjectFile { Manifest, Settings };

// Absolute, fixed on first use, so that a test may change the current directory.
inline const fs::path& fixtureDir() {
    // A relative __FILE__ is resolved against the current directory of the first call, so that
    // call must come before a test changes directory.
    static const fs::path dir = fs::absolute(fs::path(__FILE__).parent_path().parent_path() / "fixtures" / "manifest");
    return dir;
}

inline std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // An unreadable file fails the test but does not stop it: the caller goes on with an empty
    // string.
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string fixture(const std::string& name) { return readBytes(fixtureDir() / name); }

class TempProject {
public:
    TempProject() {
        static std::atomic<int> counter{0};
        // The process id keeps parallel test processes apart, the counter keeps projects within
        // one process apart.
        dir_ = fs::temp_directory_path() /
               ("quiver-manifest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process that died early may have left a folder under a reused id.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~TempProject() {
        // The error_code overload does not throw on a failed removal; an exception leaving a
        // destructor would end the process.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    TempProject(const TempProject&) = delete;
    TempProject& operator=(const TempProject&) = delete;

    const fs::path& dir() const { return dir_; }
    fs::path path(ProjectFile file) const {
        return file == ProjectFile::Manifest ? dir_ / "Assets" / "Plugins" / "Android" / "AndroidManifest.xml"
                                             : dir_ / "ProjectSettings" / "ProjectSettings.asset";
    }
    void put(ProjectFile file, const std::string& bytes) const { writeBytes(path(file), bytes); }
    std::string read(ProjectFile file) const { return readBytes(path(file)); }
    // Names of everything beside the file: a leftover temporary file shows here.
    std::vector<std::string> folderOf(ProjectFile file) const {
        std::vector<std::string> names;
        // Lists the file itself too, in no fixed order, and throws if the folder does not exist
        // yet.
        for (auto& entry : fs::directory_iterator(path(file).parent_path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    fs::path dir_;
};

}  // namespace quiver::testing_tools
