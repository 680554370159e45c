// The quiver-manifest command, run as an author would on a copy of a project.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "temp_project.h"

namespace quiver {
namespace {

using testing_tools::fixture;
using testing_tools::ProjectFile;
using testing_tools::readBytes;
using testing_tools::TempProject;
namespace fs = std::filesystem;

const fs::path kCommand = fs::path(QUIVER_TEST_BIN_DIR) / "quiver-manifest";
// These are shell words, so the product needs quotes for its space. The values are the ones found
// in the after fixtures.
const std::string kIdentity = "--package com.quiver.run --key 5f2a9c --company Acme --product 'Quiver Run'";

struct Outcome {
    // Remains the result when the command was ended by a signal instead of exiting.
    int status = -1;
    std::string out;
    std::string err;
};

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Runs the command with args (shell words) in workDir; its output is kept in
// the project's root folder, beside the project's own folders.
Outcome runCommand(const TempProject& project, const std::string& args, const fs::path& workDir) {
    // Both files are overwritten by the next run, so runCommand reads them back before it returns.
    fs::path out = project.dir() / "stdout.txt";
    fs::path err = project.dir() / "stderr.txt";
    // The redirections are opened after the cd, so the two output paths must not be relative to
    // the caller's directory.
    std::string line = "cd " + quoted(workDir) + " && " + quoted(kCommand) + " " + args + " >" + quoted(out) + " 2>" +
                       quoted(err);
    int raw = std::system(line.c_str());
    Outcome outcome;
    // The raw value from std::system packs the exit code together with other information, so it is
    // unpacked here.
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = readBytes(out);
    outcome.err = readBytes(err);
    return outcome;
}

void putFixtureProject(const TempProject& project, const char* manifest, const char* settings) {
    project.put(ProjectFile::Manifest, fixture(manifest));
    project.put(ProjectFile::Settings, fixture(settings));
}

// Applies the swaps one after another to the whole text, so a later swap also sees what an earlier
// one put in.
std::string replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& swaps) {
    // The search goes on behind the inserted text, so a replacement may contain what it replaces.
    // shellWord depends on this: it turns ' into '\'', which closes the quoting, adds a literal
    // quote and opens the quoting again. from must not be empty, or it would be found at every
    // step.
    for (auto& [from, to] : swaps)
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    return text;
}

// One shell word holding text exactly.
std::string shellWord(const std::string& text) { return "'" + replaced(text, {{"'", "'\\''"}}) + "'"; }

// The identity's command line with option's value swapped for value; a
// --chinese-* option makes it a Chinese-market run.
std::string identityWith(const std::string& option, const std::string& value) {
    // Starts from the same identity as kIdentity, held as pairs so that one value can be
    // exchanged. option has to be one of the names listed here, otherwise value would not be used
    // at all.
    std::vector<std::pair<std::string, std::string>> values = {{"--package", "com.quiver.run"},
                                                               {"--key", "5f2a9c"},
                                                               {"--company", "Acme"},
                                                               {"--product", "Quiver Run"}};
    std::string args;
    // A prefix test. The Chinese options are added only for such a run, since the command refuses
    // them without --chinese.
    if (option.rfind("--chinese-", 0) == 0) {
        args = "--chinese";
        values.insert(values.end(), {{"--chinese-package", "com.quiver.cn"},
                                     {"--chinese-key", "cn-key"},
                                     {"--chinese-product", "箭阵"}});
    }
    // Each value is quoted by shellWord, so test values with quotes, spaces or a leading space
    // reach the command unchanged.
    for (auto& [name, standard] : values) args += " " + name + " " + shellWord(name == option ? value : standard);
    return args;
}

class QuiverManifestCommand : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fs::exists(kCommand)) << kCommand << " is missing: build quiver-manifest"; }
    TempProject project;
};

TEST_F(QuiverManifestCommand, RewritesTheProjectInDirOrInTheCurrentDirectory) {
    struct Case {
        const char* name;
        bool projectOption;
    };
    for (auto c : {Case{"--project DIR", true}, Case{"current directory", false}}) {
        SCOPED_TRACE(c.name);
        // The project is shared by both cases, so the before files are put back; otherwise the
        // second case would start from files already rewritten.
        putFixtureProject(project, "portrait.before.xml", "player_settings.before.asset");
        // With --project the command runs in the system's temporary folder, so a success cannot
        // come from finding the files in the current directory.
        Outcome run = c.projectOption ? runCommand(project, "--project " + quoted(project.dir()) + " " + kIdentity,
                                                   fs::temp_directory_path())
                                      : runCommand(project, kIdentity, project.dir());

        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(project.read(ProjectFile::Manifest), fixture("portrait.after.xml"));
        EXPECT_EQ(project.read(ProjectFile::Settings), fixture("player_settings.after.asset"));
        EXPECT_EQ(run.out, "com.quiver.run\n5f2a9c\nportrait\nAcme\nQuiver Run\ncom.quiver.run\n1.0\n1\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(QuiverManifestCommand, ChineseWritesTheChineseMarketSettings) {
    putFixtureProject(project, "portrait.before.xml", "player_settings.before.asset");
    Outcome run = runCommand(project,
                             kIdentity +
                                 " --chinese --chinese-package com.quiver.cn --chinese-key cn-key"
                                 " --chinese-product '箭阵' --landscape --project " +
                                 quoted(project.dir()),
                             project.dir());

    EXPECT_EQ(run.status, 0) << run.err;
    // The expected files are derived from the standard after files, so the test needs no Chinese
    // fixtures. The company is not in the list because it stays Acme in a Chinese run.
    const std::vector<std::pair<std::string, std::string>> swaps = {{"com.quiver.run", "com.quiver.cn"},
                                                                    {"5f2a9c", "cn-key"},
                                                                    {"portrait", "landscape"},
                                                                    {"Quiver Run", "箭阵"}};
    EXPECT_EQ(project.read(ProjectFile::Manifest), replaced(fixture("portrait.after.xml"), swaps));
    EXPECT_EQ(project.read(ProjectFile::Settings), replaced(fixture("player_settings.after.asset"), swaps));
}

TEST_F(QuiverManifestCommand, AFailedRewriteExitsOneAndNamesTheFileLineAndMarker) {
    putFixtureProject(project, "fail_no_after_marker.xml", "player_settings.before.asset");
    Outcome run = runCommand(project, kIdentity, project.dir());

    EXPECT_EQ(run.status, 1);
    // The place is given as path, line and key marker. The same text is expected on stderr and,
    // behind "ERROR: ", among the logged lines on stdout.
    const std::string where = project.path(ProjectFile::Manifest).string() + ":3: key marker 'Package_Name'";
    EXPECT_NE(run.err.find(where), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("ERROR: " + where), std::string::npos) << run.out;
    EXPECT_EQ(project.read(ProjectFile::Manifest), fixture("fail_no_after_marker.xml"));
    // The other file is still rewritten, so one run reports every failure.
    EXPECT_EQ(project.read(ProjectFile::Settings), fixture("player_settings.after.asset"));
}

TEST_F(QuiverManifestCommand, ExitStatusOfEachKindOfRun) {
    struct Case {
        const char* name;
        std::string args;
        int status;
        const char* says;  // on stdout for status 0, on stderr otherwise
    };
    // Begins with a space so that it can be appended directly to the options of a case.
    const std::string dir = " --project " + quoted(project.dir());
    // Wrong use of the command ends with status 2. A folder without project files is no error:
    // both files are skipped and the status is 0. In the missing-option case --key is the one left
    // out.
    const Case cases[] = {
        {"help", "--help", 0, "usage: quiver-manifest"},
        {"no project files: both skipped", kIdentity + dir, 0, "; skipped"},
        {"missing option", "--package a --company b --product c" + dir, 2, "--key is missing"},
        {"unknown option", kIdentity + " --portrait" + dir, 2, "unknown option --portrait"},
        {"option without value", kIdentity + " --project", 2, "--project needs a value"},
        {"repeated option", kIdentity + " --company Other" + dir, 2, "--company is given twice"},
        {"empty value", "--package a --key b --product c --company ''" + dir, 2, "needs a non-empty value"},
        {"project is not a folder", kIdentity + " --project " + quoted(project.dir() / "none"), 2, "is not a folder"},
        {"chinese option without --chinese", kIdentity + " --chinese-key k" + dir, 2, "only used with --chinese"},
        {"--chinese without its settings", kIdentity + " --chinese" + dir, 2, "--chinese-package is missing"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome run = runCommand(project, c.args, project.dir());
        EXPECT_EQ(run.status, c.status);
        // Usage text and skip notices are normal output, so they are looked for on stdout, while
        // complaints about the options belong on stderr.
        const std::string& text = c.status == 0 ? run.out : run.err;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
}

// A value is fine if, once written, the next run finds it again as the old value. The command must
// either refuse a value up front or give the same files when run twice.
TEST_F(QuiverManifestCommand, AValueIsRefusedOrASecondRunChangesNothing) {
    struct Case {
        const char* option;
        const char* value;
        bool refused;
    };
    // The rules depend on the file a value goes into: a ": " is accepted in the key, which is
    // written into the manifest, but not in the product, where it would end the value early. The
    // package goes into both files. Markers count inside longer words as well, so
    // com.Package_Names is refused for the Package_Name it contains. "   Android:x" has three
    // leading spaces, and the space of ": " before it makes the four of the marker "    Android:".
    const Case cases[] = {
        {"--product", "Quiver", false},
        {"--product", "Quiver Run  Deluxe ", false},
        {"--product", "箭阵 Ünïcode", false},
        {"--product", "Act:", false},  // a colon without a space after it ends nothing
        {"--product", ":Act", false},
        {"--company", "The \"Q\" Studio", false},  // the settings have no quoted values
        {"--key", "k: v", false},                  // written only into the manifest
        {"--company", "O'Brien Games", false},
        {"--product", "Act: Two", true},  // the settings' value separator
        {"--company", "Acme: Inc", true},
        {"--chinese-product", "箭: 阵", true},
        {"--package", "com.\"q\"", true},  // the end of a manifest value
        {"--key", "k\"", true},
        {"--chinese-key", "\"", true},
        {"--key", "UMENG_APPKEY", true},  // a key marker of the value's own file
        {"--package", "com.Package_Names", true},
        {"--key", "x Package_Name", true},
        {"--package", "android:screenOrientation", true},
        {"--key", "x android:value=", true},  // with the closing quote: the marker a value follows
        {"--company", "productName Ltd", true},
        {"--product", "companyName", true},
        {"--product", "bundleVersion 2", true},
        {"--chinese-package", "AndroidBundleVersionCode", true},
        {"--product", "The applicationIdentifier", true},
        {"--product", "   Android:x", true},  // with the separator's space: "    Android:"
        {"--company", "x    Android", true},  // with the next separator's colon
    };
    const std::string manifest = fixture("portrait.before.xml");
    const std::string settings = fixture("player_settings.before.asset");
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        // Both files are put back for each case, so the values of an accepted case do not carry
        // over into the next.
        project.put(ProjectFile::Manifest, manifest);
        project.put(ProjectFile::Settings, settings);
        const std::string args = identityWith(c.option, c.value) + " --project " + quoted(project.dir());

        Outcome first = runCommand(project, args, project.dir());
        if (c.refused) {
            EXPECT_EQ(first.status, 2);
            // rfind with position 0 ties the match to the start of stderr, so the message has to
            // open with the option at fault.
            EXPECT_EQ(first.err.rfind(std::string("quiver-manifest: ") + c.option + " ", 0), 0u) << first.err;
            // A value may belong to one file only, but a refusal must leave both untouched, so the
            // check has to come before the first write.
            EXPECT_EQ(project.read(ProjectFile::Manifest), manifest);
            EXPECT_EQ(project.read(ProjectFile::Settings), settings);
            continue;
        }
        ASSERT_EQ(first.status, 0) << first.err;
        const std::string onceManifest = project.read(ProjectFile::Manifest);
        const std::string onceSettings = project.read(ProjectFile::Settings);
        // Guards against a run that succeeds without writing the value. The texts are joined
        // because a key ends up in the manifest and a company or product in the settings.
        EXPECT_NE((onceManifest + onceSettings).find(c.value), std::string::npos);
        Outcome second = runCommand(project, args, project.dir());
        EXPECT_EQ(second.status, 0) << second.err;
        // Had the first run written a value that the second finds cut short or on the wrong line,
        // the two results would differ here.
        EXPECT_EQ(project.read(ProjectFile::Manifest), onceManifest);
        EXPECT_EQ(project.read(ProjectFile::Settings), onceSettings);
    }
}

}  // namespace
}  // namespace quiver
