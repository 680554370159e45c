// Saves survive the process being killed at any moment: a child process
// writes the settings store (and rewrites a project's manifest and project
// settings) in a loop and is killed with SIGKILL at random moments, again and
// again. After every kill each file reads whole and holds the value from
// before the interrupted write or the one it was writing: never a mix,
// never nothing. The level and its number, which the next button raises
// together, always move together.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/scene_list.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "presentation/canvas_manager.h"
#include "tools/android_mainfest_script.h"
#include "tools/temp_project.h"

namespace quiver {
namespace {

namespace fs = std::filesystem;
using testing_tools::ProjectFile;
using testing_tools::TempProject;

constexpr int kKills = 200;
constexpr int kPaddingKeys = 200;  // makes each settings write a few kilobytes, so kills land inside writes
constexpr int kFillerLines = 300;

// What the writing child is about to write and what it has written, per file,
// in memory shared with the test.
struct Progress {
    std::atomic<bool> started;
    std::atomic<long> attempt[2];
    std::atomic<long> done[2];
};

class SharedProgress {
public:
    SharedProgress() {
        void* p = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::runtime_error("mmap failed");
        progress_ = new (p) Progress();
    }
    ~SharedProgress() { munmap(progress_, sizeof(Progress)); }
    Progress& operator*() { return *progress_; }
    Progress* operator->() { return progress_; }

private:
    Progress* progress_;
};

// Runs `prepare()` and then `write(generation)` for generations after `from`
// in a child process, and kills it with SIGKILL after a random pause of up
// to `maxPause` from the moment it started writing. Returns how long it wrote.
std::chrono::microseconds killWhileWriting(Progress& progress, long from, std::mt19937& random,
                                           std::chrono::microseconds maxPause, const std::function<void()>& prepare,
                                           const std::function<void(long)>& writeGeneration) {
    using Clock = std::chrono::steady_clock;
    progress.started = false;
    pid_t child = fork();
    if (child == -1) throw std::runtime_error("fork failed");
    if (child == 0) {
        Log::addSink([](std::string_view) {});
        prepare();
        progress.started = true;
        for (long g = from + 1; g < from + 1000000; ++g) writeGeneration(g);
        _exit(0);
    }
    auto giveUp = Clock::now() + std::chrono::seconds(10);
    while (!progress.started && Clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::microseconds(20));
    auto writing = Clock::now();
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<long>(0, maxPause.count())(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - writing);
}

// Pauses before a kill cover about three writes, however fast the machine
// and the build (the sanitizers slow writes down many times).
class KillPauses {
public:
    std::chrono::microseconds next() const { return std::max(std::chrono::microseconds(200), 3 * perWrite_); }
    // `writes` finished in `wrote`; none at all: a write takes longer than was thought.
    void learn(std::chrono::microseconds wrote, long writes) {
        perWrite_ = writes > 0 ? wrote / writes : std::min(std::chrono::microseconds(1000000), 2 * perWrite_);
    }

private:
    std::chrono::microseconds perWrite_{1000};
};

// Whether the kill left a temporary file beside `file`, that is, landed inside
// a write; the leftover is removed so that the next kill is counted afresh.
bool killedInsideAWrite(const fs::path& file) {
    fs::path temp = file;
    temp += ".tmp";
    return fs::remove(temp);
}

void printSurvived(const std::string& what, int kills, int inWrite) {
    std::printf("crash-safe saves: %s survived %d kills (%d inside a write); every file whole, old or new value\n",
                what.c_str(), kills, inWrite);
}

// ---- settings store ---------------------------------------------------------

fs::path settingsDir() { return fs::temp_directory_path() / ("quiver-crash-settings-" + std::to_string(getpid())); }

TEST(CrashSafeSavesTest, SettingsHoldTheOldOrTheNewValueAfterEveryKill) {
    const fs::path dir = settingsDir();
    fs::remove_all(dir);
    auto& settings = Settings::get();
    settings.open(dir);
    for (int i = 0; i < kPaddingKeys; ++i) settings.setInt("padding." + std::to_string(i), i);
    settings.setInt("level", 0);
    settings.closeToMemory();

    SharedProgress progress;
    std::mt19937 random(15);
    KillPauses pauses;
    long last = 0;
    int inWrite = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        progress->attempt[0] = last;
        progress->done[0] = last;
        auto wrote = killWhileWriting(
            *progress, last, random, pauses.next(), [&] { Settings::get().open(dir); },
            [&](long g) {
                progress->attempt[0] = g;
                Settings::get().setInt("level", int(g));
                progress->done[0] = g;
            });
        pauses.learn(wrote, progress->done[0] - last);
        inWrite += killedInsideAWrite(dir / Settings::kFileName);

        LogCapture log;
        settings.open(dir);
        ASSERT_TRUE(log.lines().empty()) << "after kill " << kill << ": " << log.lines().front();
        ASSERT_EQ(settings.all().size(), size_t(kPaddingKeys + 1)) << "after kill " << kill;
        for (int i = 0; i < kPaddingKeys; ++i)
            ASSERT_EQ(settings.getInt("padding." + std::to_string(i), -1), i) << "after kill " << kill;
        long level = settings.getInt("level", -1);
        ASSERT_GE(level, progress->done[0].load()) << "after kill " << kill << ": a saved value was lost";
        ASSERT_LE(level, progress->attempt[0].load()) << "after kill " << kill;
        settings.closeToMemory();
        last = level;
    }
    EXPECT_GT(last, 0) << "the child never got to write";
    printSurvived("settings.json", kKills, inWrite);
    fs::remove_all(dir);
}

// A level's canvas in a build of five scenes that never load (no frame runs), for
// a child that presses the next button again and again as a player racing through
// levels would.
Ref<CanvasManager> levelCanvas() {
    SceneList::get().setBuildList(std::vector<SceneEntry>(5, SceneEntry{"scene", [] {}}));
    World::Batch batch;
    auto object = World::get().create("Canvas");
    auto canvas = object->addComponent<CanvasManager>();
    canvas->levelNumberText = World::get().create("Level", object)->addComponent<RichTextLabel>();
    return canvas;
}

TEST(CrashSafeSavesTest, TheLevelAndItsNumberMoveTogetherAfterEveryKill) {
    const fs::path dir = settingsDir();
    fs::remove_all(dir);
    auto& settings = Settings::get();
    settings.open(dir);
    for (int i = 0; i < kPaddingKeys; ++i) settings.setInt("padding." + std::to_string(i), i);
    settings.setInts({{"level", 2}, {"levelnumber", 1}});  // the number one behind, as after a mended level
    settings.closeToMemory();

    SharedProgress progress;
    std::mt19937 random(16);
    KillPauses pauses;
    long last = 0;  // presses the file holds
    int inWrite = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        progress->attempt[0] = last;
        progress->done[0] = last;
        Ref<CanvasManager> canvas;
        auto wrote = killWhileWriting(
            *progress, last, random, pauses.next(),
            [&] {
                Settings::get().open(dir);
                canvas = levelCanvas();
            },
            [&](long g) {
                progress->attempt[0] = g;
                canvas->NextButtonPress();
                progress->done[0] = g;
            });
        pauses.learn(wrote, progress->done[0] - last);
        inWrite += killedInsideAWrite(dir / Settings::kFileName);

        LogCapture log;
        settings.open(dir);
        ASSERT_TRUE(log.lines().empty()) << "after kill " << kill << ": " << log.lines().front();
        long level = settings.getInt("level", -1);
        ASSERT_EQ(settings.getInt("levelnumber", -1), level - 1) << "after kill " << kill << ": the pair split";
        ASSERT_GE(level - 2, progress->done[0].load()) << "after kill " << kill << ": a saved press was lost";
        ASSERT_LE(level - 2, progress->attempt[0].load()) << "after kill " << kill;
        settings.closeToMemory();
        last = level - 2;
    }
    EXPECT_GT(last, 0) << "the child never got to press";
    printSurvived("the level and its number", kKills, inWrite);
    fs::remove_all(dir);
}

// ---- manifest rewrites ------------------------------------------------------

std::string manifestWith(long g) {
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<manifest>\n  <application>\n";
    text += "    <meta-data android:name=\"Package_Name\" android:value=\"com.quiver.g" + std::to_string(g) + "\" />\n";
    for (int i = 0; i < kFillerLines; ++i)
        text += "    <meta-data android:name=\"filler" + std::to_string(i) + "\" android:value=\"unchanged\" />\n";
    return text + "  </application>\n</manifest>\n";
}

std::string projectSettingsWith(long g) {
    std::string text = "PlayerSettings:\n  companyName: Quiver\n";
    text += "  productName: Game " + std::to_string(g) + "\n";
    for (int i = 0; i < kFillerLines; ++i) text += "  filler" + std::to_string(i) + ": unchanged\n";
    return text;
}

// The generation a file holds, when it is exactly one generation's text; -1 otherwise.
long generationOf(const std::string& text, const std::regex& value, const std::function<std::string(long)>& whole) {
    std::smatch m;
    if (!std::regex_search(text, m, value)) return -1;
    long g = std::stol(m[1].str());
    return text == whole(g) ? g : -1;
}

TEST(CrashSafeSavesTest, ManifestRewritesLeaveTheOldOrTheNewFileAfterEveryKill) {
    TempProject project;
    project.put(ProjectFile::Manifest, manifestWith(0));
    project.put(ProjectFile::Settings, projectSettingsWith(0));
    const std::regex packageValue("Package_Name\" android:value=\"com\\.quiver\\.g([0-9]+)\"");
    const std::regex productValue("productName: Game ([0-9]+)\n");

    SharedProgress progress;
    std::mt19937 random(15);
    KillPauses pauses;
    long last[2] = {0, 0};
    int inWrite = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        for (int f = 0; f < 2; ++f) progress->attempt[f] = progress->done[f] = last[f];
        auto wrote = killWhileWriting(
            *progress, last[0], random, pauses.next(), [] {},
            [&](long g) {
                AndroidMainfestScript script(project.dir());
                progress->attempt[0] = g;
                script.ReplaceValue(script.manifestPath(), "Package_Name", "android:value=\"", "\"",
                                    "com.quiver.g" + std::to_string(g));
                progress->done[0] = g;
                progress->attempt[1] = g;
                script.ReplaceValue1(script.projectSettingsPath(), "productName", ": ", "Game " + std::to_string(g));
                progress->done[1] = g;
            });
        pauses.learn(wrote, progress->done[0] - last[0]);
        inWrite += killedInsideAWrite(project.path(ProjectFile::Manifest)) +
                   killedInsideAWrite(project.path(ProjectFile::Settings));

        long manifest = generationOf(project.read(ProjectFile::Manifest), packageValue, manifestWith);
        long settings = generationOf(project.read(ProjectFile::Settings), productValue, projectSettingsWith);
        ASSERT_NE(manifest, -1) << "after kill " << kill << ": the manifest is not one whole rewrite";
        ASSERT_NE(settings, -1) << "after kill " << kill << ": the project settings are not one whole rewrite";
        ASSERT_GE(manifest, progress->done[0].load()) << "after kill " << kill;
        ASSERT_LE(manifest, progress->attempt[0].load()) << "after kill " << kill;
        ASSERT_GE(settings, progress->done[1].load()) << "after kill " << kill;
        ASSERT_LE(settings, progress->attempt[1].load()) << "after kill " << kill;
        // The next child goes on from the generation the manifest reached.
        last[0] = manifest;
        last[1] = settings;
    }
    EXPECT_GT(last[0], 0) << "the child never got to write";
    printSurvived("AndroidManifest.xml and ProjectSettings.asset", kKills, inWrite);
}

}  // namespace
}  // namespace quiver
