// Sound fields in scene files: a sound file that is missing or cannot be
// decoded is one line in the log and a silent stand-in, so the scene still
// loads and the game goes on; content validation reports it as a problem of
// the scene file. A path that leaves content/ stays an error of the file.

#include "platform/audio/audio_fields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/scene_io/platform_components.h"
#include "platform/scene_io/scene_file.h"
#include "support/temp_dir.h"

namespace quiver {
namespace {

namespace fs = std::filesystem;

class AudioFieldsTest : public testing::Test {
protected:
    fs::path root = test::uniqueTempPath("quiver-audio-fields");
    void SetUp() override {
        registerPlatformComponents();
        fs::remove_all(root);
        fs::create_directories(root / "sounds");
        fs::create_directories(root / "scenes");
        std::ofstream(root / "sounds/broken.wav", std::ios::binary) << "RIFF";
        SceneFiles::get().setContentRoot(root);
    }
    void TearDown() override { fs::remove_all(root); }

    static std::string sceneWith(const std::string& sound) {
        return R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource", "clip": ")" + sound +
               R"("}]}]})";
    }
};

TEST_F(AudioFieldsTest, AMissingOrBrokenSoundIsOneLineAndASilentStandIn) {
    const std::pair<const char*, const char*> cases[] = {
        {"sounds/none.wav", "ERROR: s.json: no file \"sounds/none.wav\" in content/; going on without it"},
        {"sounds/broken.wav", "broken.wav"},
    };
    for (auto& [sound, line] : cases) {
        SCOPED_TRACE(sound);
        LogCapture log;
        auto roots = SceneFiles::get().buildSceneText("s.json", sceneWith(sound));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(line), std::string::npos) << log.lines()[0];
        auto source = roots[0]->getComponent<AudioSource>();
        ASSERT_TRUE(source->clip);
        EXPECT_EQ(source->clip->frameCount(), 0u);
        source->play();
        SceneFiles::get().buildSceneText("s2.json", sceneWith(sound));
        EXPECT_EQ(log.lines().size(), 1u) << "playing the stand-in and loading it again write nothing";
    }
}

TEST_F(AudioFieldsTest, ValidationReportsAMissingOrBrokenSoundAsAProblem) {
    std::ofstream(root / "scenes/a.json") << sceneWith("sounds/none.wav");
    std::ofstream(root / "scenes/b.json") << sceneWith("sounds/broken.wav");
    EXPECT_EQ(SceneFiles::get().validate("scenes/a.json"),
              std::vector<std::string>{
                  "scenes/a.json: /objects/0/components/0/clip: no file \"sounds/none.wav\" in content/"});
    auto problems = SceneFiles::get().validate("scenes/b.json");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("scenes/b.json: /objects/0/components/0/clip: ", 0), 0u) << problems[0];
}

TEST_F(AudioFieldsTest, APathLeavingContentIsStillAnErrorOfTheFile) {
    EXPECT_THROW(SceneFiles::get().buildSceneText("s.json", sceneWith("../secret.wav")), SceneLoadError);
}

}  // namespace
}  // namespace quiver
