// quiver --validate as an author runs it: clean on the shipped content,
// failing with the file and place on a broken copy.

#include <gtest/gtest.h>

#include "support/run_command.h"

#include "support/temp_dir.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace test = quiver::test;

namespace fs = std::filesystem;

test::CommandRun run(const std::string& args) { return test::runProgram("quiver", args); }

TEST(QuiverValidateTest, ShippedContentIsClean) {
    auto r = run("--validate");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 problems"), std::string::npos) << r.output;
}

TEST(QuiverValidateTest, ABrokenCopyFailsNamingTheFileAndPlace) {
    fs::path copy = quiver::test::uniqueTempPath("quiver-validate-broken");
    fs::remove_all(copy);
    fs::copy(fs::path(QUIVER_TEST_BIN_DIR) / "content", copy, fs::copy_options::recursive);
    std::ofstream(copy / "scenes/startup.json") << R"({"objects": [{"name": "x", "components": [{"type": "Nope"}]}]})";
    auto r = run("--content " + copy.string() + " --validate");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("scenes/startup.json: /objects/0/components/0/type: unknown component type 'Nope'"),
              std::string::npos)
        << r.output;
    auto one = run("--content " + copy.string() + " --validate " + (copy / "scenes/startup.json").string());
    EXPECT_EQ(one.status, 1) << one.output;
    fs::remove_all(copy);
}

}  // namespace
