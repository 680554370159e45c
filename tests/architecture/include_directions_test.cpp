// The include directions of docs/architecture.md hold in the code: every
// quoted #include under src/ and app/ goes from a folder to itself or to a
// folder its row of the table names. The table is read from the document,
// which stays the one place the rule is written.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace quiver {
namespace {

namespace fs = std::filesystem;

// Folder (relative to src/, or "app") -> the folders it may include.
using DirectionTable = std::map<std::string, std::set<std::string>>;
// A row whose cell says "every folder" (the mains) may include any row.
const std::string kEveryFolder = "*";

// Rows of the table under the heading "Include directions": `| `from` | `to`, `to` ... |`.
DirectionTable readTable(std::istream& doc) {
    DirectionTable table;
    std::string line;
    bool inSection = false;
    const std::regex folder("`([^`]+)`");
    while (std::getline(doc, line)) {
        if (line.rfind("#", 0) == 0) inSection = line.find("Include directions") != std::string::npos;
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        auto split = line.find('|', 1);
        std::string from = line.substr(1, split - 1);
        std::string to = line.substr(split + 1);
        std::smatch m;
        if (!std::regex_search(from, m, folder)) continue;
        auto& allowed = table[m[1]];
        if (to.find("every folder") != std::string::npos) allowed.insert(kEveryFolder);
        for (std::sregex_iterator it(to.begin(), to.end(), folder), end; it != end; ++it) allowed.insert((*it)[1]);
    }
    return table;
}

// The table's row that holds `path` (relative to src/): the longest row naming a
// folder the path lies in, or the file itself without its extension
// (`game_components` holds game_components.h and game_components.cpp).
std::optional<std::string> folderOf(const DirectionTable& table, const std::string& path) {
    std::optional<std::string> best;
    auto stem = fs::path(path).replace_extension().generic_string();
    for (auto& [folder, allowed] : table) {
        bool holds = path.rfind(folder + "/", 0) == 0 || stem == folder;
        if (holds && (!best || folder.size() > best->size())) best = folder;
    }
    return best;
}

// Every wrong include as "file:line: #include "x" (from -> to)", and every file or target outside the table.
std::vector<std::string> check(const DirectionTable& table, const fs::path& root) {
    std::vector<std::string> wrong;
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<fs::path> files;
    for (auto top : {"src", "app"})
        for (auto& e : fs::recursive_directory_iterator(root / top))
            if (e.is_regular_file() && (e.path().extension() == ".h" || e.path().extension() == ".cpp"))
                files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
        auto rel = fs::relative(file, root).generic_string();
        bool inApp = rel.rfind("app/", 0) == 0;
        auto from = inApp ? std::optional<std::string>("app") : folderOf(table, rel.substr(4));
        if (!from) {
            wrong.push_back(rel + ": its folder has no row in the include-direction table");
            continue;
        }
        std::ifstream in(file);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            std::string target = m[1];
            if (fs::exists(file.parent_path() / target) && !fs::exists(root / "src" / target)) continue;  // beside it
            auto to = folderOf(table, target);
            std::string where = rel + ":" + std::to_string(n) + ": #include \"" + target + "\"";
            if (!to) wrong.push_back(where + ": the included folder has no row in the table");
            else if (*to != *from && !table.at(*from).count(*to) && !table.at(*from).count(kEveryFolder))
                wrong.push_back(where + " goes " + *from + " -> " + *to + ", which the table does not allow");
        }
    }
    return wrong;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (auto& l : lines) all += l + "\n";
    return all;
}

TEST(IncludeDirectionsTest, EveryIncludeUnderSrcAndAppGoesADirectionTheArchitectureTableAllows) {
    fs::path root = QUIVER_SOURCE_DIR;
    std::ifstream doc(root / "docs/architecture.md");
    auto table = readTable(doc);
    ASSERT_GT(table.size(), 10u) << "the table was not found under the heading \"Include directions\"";
    auto wrong = check(table, root);
    EXPECT_TRUE(wrong.empty()) << joined(wrong);
}

// A small tree with one include of each kind shows what the check reports.
TEST(IncludeDirectionsTest, AWrongDirectionAFolderOutsideTheTableAndALocalIncludeAreTold) {
    fs::path root = fs::temp_directory_path() /
                    ("include-directions-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(root);
    auto write = [&](const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    };
    write("src/platform/core/a.h", "#include \"platform/core/b.h\"\n#include \"platform/engine/engine.h\"\n");
    write("src/platform/core/b.h", "");
    write("src/platform/engine/engine.h", "#include \"platform/core/a.h\"\n");
    write("src/stray/s.h", "");
    write("app/main.cpp", "#include \"options.h\"\n#include \"platform/engine/engine.h\"\n");
    write("app/options.h", "");
    std::istringstream doc(
        "# Include directions\n| folder | may include |\n|---|---|\n"
        "| `platform/core` | |\n| `platform/engine` | `platform/core` |\n| `app` | every folder |\n");
    auto wrong = check(readTable(doc), root);
    fs::remove_all(root);
    EXPECT_EQ(wrong,
              (std::vector<
                  std::string>{"src/platform/core/a.h:2: #include \"platform/engine/engine.h\" goes platform/core -> "
                               "platform/engine, which the table does not allow",
                               "src/stray/s.h: its folder has no row in the include-direction table"}))
        << joined(wrong);
}

}  // namespace
}  // namespace quiver
