// Every shipped level played headless from its replays: the winning replay
// ends on the level-complete panel, the losing one on the level-fail panel,
// and a winning run's final fight lasts long enough to be seen.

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
#include "support/shipped_content.h"

namespace quiver {
namespace {

std::vector<std::string> winningReplayNames() {
    std::vector<std::string> names;
    for (auto& name : test::shippedReplayNames())
        if (name.find("-win") != std::string::npos) names.push_back(name);
    return names;
}

// The shipped content with the components, an English desktop host and the build list; the replay named.
Replay loadShipped(const std::string& name) {
    test::loadShippedContent();
    return test::shippedReplay(name);
}

std::string testName(const testing::TestParamInfo<std::string>& caseInfo) {
    std::string name = caseInfo.param;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

class ShippedReplay : public testing::TestWithParam<std::string> {};

TEST_P(ShippedReplay, EndsAsItsNameSays) {
    Replay replay = loadShipped(GetParam());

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

INSTANTIATE_TEST_SUITE_P(Content, ShippedReplay, testing::ValuesIn(test::shippedReplayNames()), testName);

// A winning run's final fight can be watched: the contacts come one after another, the first and the last at
// least 30 frames and half a second apart, and the level-complete panel comes with the last, not before.
class ShippedWin : public testing::TestWithParam<std::string> {};

TEST_P(ShippedWin, TheFinalFightLastsHalfASecondBeforeThePanel) {
    Replay replay = loadShipped(GetParam());
    RunReport report = playReplay(replay);
    std::vector<long> contacts;
    long panel = -1;
    for (auto& entry : report.timeline) {
        if (entry.event.kind == RunEvent::Kind::FinalContact) contacts.push_back(entry.frame);
        if (entry.event.kind == RunEvent::Kind::Panel && panel < 0) panel = entry.frame;
    }
    ASSERT_GE(contacts.size(), 2u) << report.json();
    long first = contacts.front(), last = contacts.back();
    EXPECT_GE(last - first, 30) << report.json();
    EXPECT_GE(double(last - first) * replay.step, 0.5 - 1e-6) << report.json();
    EXPECT_GE(panel, last) << "no panel before the last contact: " << report.json();
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedWin, testing::ValuesIn(winningReplayNames()), testName);

}  // namespace
}  // namespace quiver
