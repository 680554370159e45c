// Every shipped level played headless from its replays: the winning replay
// ends on the level-complete panel, the losing one on the level-fail panel.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game_components.h"
#include "platform/core/content_path.h"
#include "platform/core/log.h"
#include "platform/host/desktop_host.h"
#include "platform/resources/resources.h"
#include "platform/scene_io/scene_file.h"
#include "replay/run_report.h"

namespace quiver {
namespace {

namespace fs = std::filesystem;

fs::path contentDir() { return fs::path(QUIVER_SOURCE_CONTENT_DIR); }

std::vector<std::string> replayNames() {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(contentDir() / "replays"))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ShippedReplay : public testing::TestWithParam<std::string> {};

TEST_P(ShippedReplay, EndsAsItsNameSays) {
    registerGameComponents();
    DesktopHost::Options host;
    host.locale = "en";
    HostBridge::install(std::make_shared<DesktopHost>(host));
    SceneFiles::get().setContentRoot(contentDir());
    Resources::get().setContentRoot(contentDir());
    SceneList::get().setBuildList(SceneFiles::get().readBuildList());
    std::ifstream in(contentDir() / "replays" / (GetParam() + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    Replay replay = parseReplay(text.str());

    LogCapture log;
    RunReport report = playReplay(replay);
    bool win = GetParam().find("-win") != std::string::npos;
    EXPECT_EQ(report.scene, replay.level) << report.json();
    if (win) {
        EXPECT_TRUE(report.levelComplete) << report.json();
        EXPECT_FALSE(report.levelFail) << report.json();
        EXPECT_EQ(report.finalEnemyCount, 0) << report.json();
    } else {
        EXPECT_TRUE(report.levelFail) << report.json();
        EXPECT_FALSE(report.levelComplete) << report.json();
    }
    for (auto& line : log.lines()) EXPECT_EQ(line.rfind("ERROR", 0), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedReplay, testing::ValuesIn(replayNames()),
                         [](const testing::TestParamInfo<std::string>& caseInfo) {
                             std::string name = caseInfo.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace quiver
