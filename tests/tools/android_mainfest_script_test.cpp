/*
 * Checks how values in a project's manifest and settings files are rewritten, pass by pass,
 * against stored fixture files. A typical case puts a before file into a TempProject, builds an
 * AndroidMainfestScript on that folder, makes one rewrite call and compares the result with an
 * after file. The config statics are shared by the whole process, so a test sets them ahead of the
 * script that uses them. A LogCapture is created before the call, because the logged values tell
 * which passes ran and where the call stopped. Further tests call replace, ReplaceValue and
 * ReplaceValue1 directly to pin down how markers and separators are matched.
 */
#include "tools/android_mainfest_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "temp_project.h"
#include "tools/android_mainfest_config.h"

namespace quiver {
namespace {

using testing_tools::fixture;
using testing_tools::ProjectFile;
using testing_tools::TempProject;
namespace fs = std::filesystem;

// These four values also stand in the after fixtures, so changing one here means changing those
// files too.
const std::string kPackage = "com.quiver.run";
const std::string kKey = "5f2a9c";
const std::string kCompany = "Acme";
const std::string kProduct = "Quiver Run";

// The file's rewrite call with the fixtures' fixed values.
bool rewrite(AndroidMainfestScript& script, ProjectFile file) {
    // The settings call takes product, company, package, while its passes run company, product,
    // package, as the expected logs below show. All are plain strings, so the compiler cannot
    // catch a swapped pair.
    return file == ProjectFile::Manifest ? script.init_pkg_value(kPackage, kKey)
                                         : script.init_pkg_value1(kProduct, kCompany, kPackage);
}

// Leaves the values the passes logged, in order, by dropping error and skipped-file lines. A test
// can then read from it which passes were reached.
std::vector<std::string> valueLines(const LogCapture& log) {
    std::vector<std::string> values;
    // rfind with position 0 can match only at the start of the line, so this is a prefix test: a
    // value with "ERROR: " in its middle would be kept.
    for (auto& line : log.lines())
        if (line.rfind("ERROR: ", 0) != 0 && line.rfind("no file at ", 0) != 0) values.push_back(line);
    return values;
}

// Expects text with bare LF breaks. A text that already had CRLF would come out with "\r\r\n", as
// the "\r" is copied and the "\n" expanded.
std::string withLineBreak(const std::string& lfText, const std::string& lineBreak) {
    std::string out;
    for (char c : lfText) out += c == '\n' ? lineBreak : std::string(1, c);
    return out;
}

TEST(AndroidMainfestScript, EachFixtureRewritesToItsAfterFile) {
    struct Case {
        const char* name;
        ProjectFile file;
        bool landscape;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"portrait", ProjectFile::Manifest, false, "portrait.before.xml", "portrait.after.xml"},
        {"landscape", ProjectFile::Manifest, true, "landscape.before.xml", "landscape.after.xml"},
        {"two Package_Name lines", ProjectFile::Manifest, false, "two_package_names.before.xml",
         "two_package_names.after.xml"},
        {"every settings key", ProjectFile::Settings, false, "player_settings.before.asset",
         "player_settings.after.asset"},
        {"Android only under applicationIdentifier", ProjectFile::Settings, false, "android_identifier.before.asset",
         "android_identifier.after.asset"},
        {"version lines", ProjectFile::Settings, false, "versions.before.asset", "versions.after.asset"},
        {"company value inside its key", ProjectFile::Settings, false, "company_inside_key.before.asset",
         "company_inside_key.after.asset"},
        {"second separator on a line", ProjectFile::Settings, false, "second_separator.before.asset",
         "second_separator.after.asset"},
        {"marker line without separator", ProjectFile::Settings, false, "no_separator.before.asset",
         "no_separator.after.asset"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempProject project;
        project.put(c.file, fixture(c.before));
        // Set in each case, not just the landscape one: the process state is reset between tests,
        // not between the cases of one test, so the true of the second case would otherwise reach
        // the third.
        AndroidMainfestConfig::islandscape = c.landscape;
        AndroidMainfestScript script(project.dir());

        EXPECT_TRUE(rewrite(script, c.file));
        EXPECT_EQ(project.read(c.file), fixture(c.after));
        // The rewritten file must be alone in its folder, which shows that no temporary file stays
        // behind after a successful call.
        EXPECT_EQ(project.folderOf(c.file), std::vector<std::string>{project.path(c.file).filename().string()});
    }
}

// A failure undoes only the pass it happens in. Passes that finished earlier in the same call have
// already changed the file, and later ones do not run.
TEST(AndroidMainfestScript, AFailingPassLeavesItsFileAsItWasAndStopsTheCall) {
    struct Case {
        const char* name;
        ProjectFile file;
        const char* before;
        const char* after;  // nullptr: byte-identical to before
        const char* error;
        std::vector<std::string> valuesLogged;  // the passes that ran
    };
    const Case cases[] = {
        {"no after-marker",
         ProjectFile::Manifest,
         "fail_no_after_marker.xml",
         nullptr,
         "AndroidManifest.xml:3: key marker 'Package_Name': no after-marker",
         {kPackage}},
        {"no before-marker",
         ProjectFile::Manifest,
         "fail_no_before_marker.xml",
         nullptr,
         "AndroidManifest.xml:4: key marker 'Package_Name': no before-marker",
         {kPackage}},
        {"later manifest pass",
         ProjectFile::Manifest,
         "fail_later_pass.before.xml",
         "fail_later_pass.after.xml",
         "AndroidManifest.xml:4: key marker 'UMENG_APPKEY'",
         {kPackage, kKey}},
        {"empty settings value",
         ProjectFile::Settings,
         "fail_empty_value.asset",
         nullptr,
         "ProjectSettings.asset:2: key marker 'companyName': no old value",
         {kCompany}},
        {"later settings pass",
         ProjectFile::Settings,
         "fail_later_pass.before.asset",
         "fail_later_pass.after.asset",
         "ProjectSettings.asset:5: key marker '    Android:'",
         {kCompany, kProduct, kPackage}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempProject project;
        project.put(c.file, fixture(c.before));
        AndroidMainfestScript script(project.dir());
        LogCapture log;

        EXPECT_FALSE(rewrite(script, c.file));
        EXPECT_EQ(project.read(c.file), fixture(c.after ? c.after : c.before));
        EXPECT_TRUE(log.contains(c.error));
        // The failing pass's own value is in the list too, so a value is logged even when its pass
        // then fails.
        EXPECT_EQ(valueLines(log), c.valuesLogged);
        // A failed pass must not leave a temporary file beside the project file either.
        EXPECT_EQ(project.folderOf(c.file).size(), 1u);
    }
}

TEST(AndroidMainfestScript, KeepsTheLineBreakStyleAndByteOrderMark) {
    struct Case {
        const char* name;
        std::string prefix;
        std::string lineBreak;
        bool finalBreak;
    };
    // The fixtures are stored once and converted for each case, so the style of the input is the
    // one thing that differs. The three bytes in the third case are the UTF-8 byte-order mark,
    // which must stay in front of the first line.
    const Case cases[] = {
        {"LF", "", "\n", true},
        {"CRLF", "", "\r\n", true},
        {"CRLF with byte-order mark", "\xEF\xBB\xBF", "\r\n", true},
        {"no break after the last line", "", "\n", false},
    };
    const std::string before = fixture("player_settings.before.asset");
    const std::string after = fixture("player_settings.after.asset");
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempProject project;
        std::string input = c.prefix + withLineBreak(before, c.lineBreak);
        // Cuts the line break that ends the fixture, so this relies on the before file ending in
        // one.
        if (!c.finalBreak) input.resize(input.size() - c.lineBreak.size());
        project.put(ProjectFile::Settings, input);
        AndroidMainfestScript script(project.dir());

        EXPECT_TRUE(rewrite(script, ProjectFile::Settings));
        // The expected text is not shortened for the case without a final break: the whole after
        // file is wanted there as well.
        EXPECT_EQ(project.read(ProjectFile::Settings), c.prefix + withLineBreak(after, c.lineBreak));
    }
}

// A missing file counts as success: each pass still logs its value, then reports the skip, and
// both calls return true.
TEST(AndroidMainfestScript, AMissingFileIsLoggedAndSkipped) {
    TempProject project;
    AndroidMainfestConfig::islandscape = true;
    AndroidMainfestScript script(project.dir());
    LogCapture log;

    EXPECT_TRUE(script.init_pkg_value(kPackage, kKey));
    EXPECT_TRUE(script.init_pkg_value1(kProduct, kCompany, kPackage));

    // The first three values come from the manifest passes and the other five from the settings
    // passes, which is where the counts 3 and 5 below come from. The package appears twice because
    // both files hold it.
    const std::vector<std::string> values = {kPackage, kKey, "landscape", kCompany, kProduct, kPackage, "1.0", "1"};
    EXPECT_EQ(valueLines(log), values);
    EXPECT_EQ(log.count("no file at " + project.path(ProjectFile::Manifest).string() + "; skipped"), 3);
    EXPECT_EQ(log.count("no file at " + project.path(ProjectFile::Settings).string() + "; skipped"), 5);
    // Skipping must not create the missing file or its folders.
    EXPECT_TRUE(fs::is_empty(project.dir()));
}

TEST(AndroidMainfestScript, FailingToWriteLeavesTheFileAsItWas) {
    TempProject project;
    const std::string before = fixture("portrait.before.xml");
    project.put(ProjectFile::Manifest, before);
    fs::path temp = project.path(ProjectFile::Manifest);
    // += appends to the file name itself, where / would add a path component. The result is the
    // manifest's name followed by ".tmp", which has to match the name the script writes to, or the
    // obstacle below would block nothing.
    temp += ".tmp";
    fs::create_directory(temp);  // the temporary file cannot be opened
    AndroidMainfestScript script(project.dir());
    LogCapture log;

    EXPECT_FALSE(rewrite(script, ProjectFile::Manifest));
    EXPECT_EQ(project.read(ProjectFile::Manifest), before);
    EXPECT_TRUE(log.contains("cannot write the temporary file"));
    // Only the package was logged, so the call stopped at its first pass and did not go on to the
    // key.
    EXPECT_EQ(valueLines(log), std::vector<std::string>{kPackage});
}

TEST(AndroidMainfestScript, ReplacingKeepsTheFileMode) {
    TempProject project;
    project.put(ProjectFile::Settings, fixture("player_settings.before.asset"));
    // This is mode 0640. Under the common umask 022 a new file gets 0644, so the check can tell a
    // mode carried over to the replacement file from a default one.
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(project.path(ProjectFile::Settings), mode);
    AndroidMainfestScript script(project.dir());

    EXPECT_TRUE(rewrite(script, ProjectFile::Settings));
    EXPECT_EQ(fs::status(project.path(ProjectFile::Settings)).permissions(), mode);
}

// The tool's nature: the project folder is the current directory.
class InProjectFolder {
public:
    // previous_ is filled in the initialiser list, before the body changes the directory. The
    // current directory belongs to the whole process, so other tests would notice if it were not
    // put back.
    explicit InProjectFolder(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
    ~InProjectFolder() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

// getInstance copies the config when it builds the instance, so the config has to be filled before
// the first call.
TEST(AndroidMainfestScript, TheSingleInstanceCopiesTheConfigAndWorksInTheCurrentDirectory) {
    TempProject project;
    project.put(ProjectFile::Manifest, fixture("landscape.before.xml"));
    const std::string expected = fixture("landscape.after.xml");
    // Declared after project, so it is destroyed first and the process has left the folder before
    // project is torn down.
    InProjectFolder inProject(project.dir());
    AndroidMainfestConfig::islandscape = true;
    AndroidMainfestConfig::packageName = kPackage;
    AndroidMainfestConfig::chinese_umentKey = kKey;

    AndroidMainfestScript& script = AndroidMainfestScript::getInstance();
    // A change made after the copy must not reach the instance, which still holds kPackage below.
    AndroidMainfestConfig::packageName = std::string("changed later");
    EXPECT_EQ(&AndroidMainfestScript::getInstance(), &script);
    EXPECT_EQ(script.packageName, kPackage);

    EXPECT_TRUE(script.init_pkg_value(script.packageName, script.chinese_umentKey));
    EXPECT_EQ(project.read(ProjectFile::Manifest), expected);

    // Reset drops both the instance and the config. If the config survived, the new instance would
    // copy "changed later" instead of the empty name expected below. The reference script is not
    // used past this point.
    ProcessState::reset();
    EXPECT_FALSE(AndroidMainfestScript::getInstance().islandscape);
    EXPECT_EQ(AndroidMainfestScript::getInstance().packageName, "");
}

// replace works on one line without any file: it finds the key marker, then the before-marker
// after it, then the after-marker, and puts the new value between the last two. A marker that is
// not found throws std::out_of_range.
TEST(AndroidMainfestScript, ReplaceSplicesTheValueAfterTheKeyMarker) {
    struct Case {
        const char* name;
        const char* line;
        const char* expected;  // nullptr: std::out_of_range
    };
    // In the second case the value "a" stands ahead of Package_Name and stays, because the search
    // for the before-marker starts behind the key. In the last case the sole before-marker is
    // ahead of the key, so nothing is found and the call throws.
    const Case cases[] = {
        {"head and tail kept", R"(  <x Package_Name y android:value="old" z="1"/>)",
         R"(  <x Package_Name y android:value="new" z="1"/>)"},
        {"a before-marker ahead of the key is not used", R"(android:value="a" Package_Name android:value="old")",
         R"(android:value="a" Package_Name android:value="new")"},
        {"empty old value", R"(Package_Name android:value=""/>)", R"(Package_Name android:value="new"/>)"},
        {"no after-marker", R"(Package_Name android:value="old/>)", nullptr},
        {"no before-marker after the key", R"(android:value="old" Package_Name)", nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Wrapped in a lambda so that the call runs inside EXPECT_THROW when an exception is
        // expected, not before it.
        auto splice = [&] {
            return AndroidMainfestScript::replace(c.line, "Package_Name", "android:value=\"", "\"", "new");
        };
        if (c.expected) EXPECT_EQ(splice(), c.expected);
        else EXPECT_THROW(splice(), std::out_of_range);
    }
}

// std::string::find reports an empty string as found at once, so an empty marker would match on
// any line. It is rejected before a line is looked at.
TEST(AndroidMainfestScript, AnEmptyMarkerFailsThePassUntried) {
    struct Case {
        const char* name;
        std::string key, before, after;  // after unused by the separator rewrite
        bool separatorRewrite;
        const char* error;
    };
    const Case cases[] = {
        {"empty key marker", "", "android:value=\"", "\"", false, "the key marker is empty"},
        {"empty before-marker", "Package_Name", "", "\"", false, "the before-marker is empty"},
        {"empty after-marker", "Package_Name", "android:value=\"", "", false, "the after-marker is empty"},
        {"empty settings key marker", "", ": ", "", true, "the key marker is empty"},
        {"empty separator", "productName", "", "", true, "the separator is empty"},
    };
    const std::string manifest = fixture("portrait.before.xml");
    const std::string settings = fixture("player_settings.before.asset");
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempProject project;
        project.put(ProjectFile::Manifest, manifest);
        project.put(ProjectFile::Settings, settings);
        AndroidMainfestScript script(project.dir());
        LogCapture log;

        // ReplaceValue1 has one separator where ReplaceValue has a before- and an after-marker, so
        // the before field carries the separator here.
        RewriteResult result = c.separatorRewrite
                                   ? script.ReplaceValue1(script.projectSettingsPath(), c.key, c.before, "new")
                                   : script.ReplaceValue(script.manifestPath(), c.key, c.before, c.after, "new");
        EXPECT_EQ(result, RewriteResult::Failed);
        EXPECT_TRUE(log.contains(c.error));
        // No value is logged, unlike in a pass that fails on a line: the markers are checked ahead
        // of the logging.
        EXPECT_EQ(valueLines(log), std::vector<std::string>{});
        EXPECT_EQ(project.read(ProjectFile::Manifest), manifest);
        EXPECT_EQ(project.read(ProjectFile::Settings), settings);
        if (!c.separatorRewrite) {
            // Called directly, replace reports an empty marker with std::invalid_argument, which
            // keeps it apart from the std::out_of_range for a marker missing from the line.
            EXPECT_THROW(AndroidMainfestScript::replace("Package_Name android:value=\"old\"", c.key, c.before, c.after,
                                                        "new"),
                         std::invalid_argument);
        }
    }
}

TEST(AndroidMainfestScript, AValueTheNextRunWouldNotFindAgainIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* name;
        ProjectFile file;
        std::string first, second, third;  // manifest: package, key; settings: product, company, package
        const char* error;
    };
    // A written value becomes the old value of the next run, so it must not contain what that run
    // searches for. The key "k android:value=" looks harmless, but the quote that closes it
    // completes the marker android:value=". The company "productName Ltd" would make the company
    // line look like the product line.
    const Case cases[] = {
        {"quote in the package", ProjectFile::Manifest, "com.\"q\"", kKey, "", "holds '\"'"},
        {"marker formed with the closing quote", ProjectFile::Manifest, kPackage, "k android:value=", "",
         "forms, with the text beside it, 'android:value=\"'"},
        {"separator in the product", ProjectFile::Settings, "Act: Two", kCompany, kPackage, "holds ': '"},
        {"key marker in the company", ProjectFile::Settings, kProduct, "productName Ltd", kPackage,
         "holds 'productName'"},
        {"empty package", ProjectFile::Settings, kProduct, kCompany, "", "is empty"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempProject project;
        const std::string before =
            fixture(c.file == ProjectFile::Manifest ? "portrait.before.xml" : "player_settings.before.asset");
        project.put(c.file, before);
        AndroidMainfestScript script(project.dir());
        LogCapture log;

        bool done = c.file == ProjectFile::Manifest ? script.init_pkg_value(c.first, c.second)
                                                    : script.init_pkg_value1(c.first, c.second, c.third);
        EXPECT_FALSE(done);
        EXPECT_TRUE(log.contains(c.error));
        EXPECT_TRUE(log.contains("nothing written"));
        // The empty list shows that the values are checked before the first pass, so a bad later
        // argument cannot leave the file half rewritten.
        EXPECT_EQ(valueLines(log), std::vector<std::string>{});
        EXPECT_EQ(project.read(c.file), before);
    }
}

TEST(AndroidMainfestScript, TheSeparatorIsACaseInsensitiveRegularExpression) {
    struct Case {
        const char* separator;
        const char* before;
        const char* after;
    };
    // The old value lies between the first separator after the key and the next one. In "key  =
    // old=rest" the first match is "  = " and the second "=", so "old" is replaced. Both
    // separators stay as they were in the file, spaces and letter case included.
    const Case cases[] = {
        {" is ", "key IS old iS rest\n", "key IS new iS rest\n"},
        {R"(\s*=\s*)", "key  = old=rest\n", "key  = new=rest\n"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.separator);
        TempProject project;
        project.put(ProjectFile::Settings, c.before);
        AndroidMainfestScript script(project.dir());
        LogCapture log;

        EXPECT_EQ(script.ReplaceValue1(script.projectSettingsPath(), "key", c.separator, "new"),
                  RewriteResult::Written);
        EXPECT_EQ(project.read(ProjectFile::Settings), c.after);
    }
}

}  // namespace
}  // namespace quiver
