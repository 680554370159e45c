// The run's scene-file table: level data that cannot work is rejected.

#include <gtest/gtest.h>

#include "game_components.h"
#include "platform/scene_io/scene_file.h"

namespace quiver {
namespace {

// The loader's exception carries a list of problems, each with the file name, the JSON path of the
// field and a message.
TEST(RunComponentsTest, ADivisionGateWithDivisorZeroIsInvalidLevelData) {
    registerGameComponents();
    try {
        SceneFiles::get().buildSceneText(
            "s.json", R"({"objects": [{"components": [{"type": "Thismany", "division": true, "thismanyarrow": 0}]}]})");
        FAIL() << "loaded";
    } catch (const SceneLoadError& e) {
        // The whole list is compared, so an additional problem would fail the test too.
        EXPECT_EQ(e.problems,
                  (std::vector<std::string>{
                      "s.json: /objects/0/components/0/thismanyarrow: a division gate cannot divide by 0"}));
    }
    // The same scene with divisor 2 loads, which pins the rejection on the zero alone.
    EXPECT_NO_THROW(SceneFiles::get().buildSceneText(
        "s.json", R"({"objects": [{"components": [{"type": "Thismany", "division": true, "thismanyarrow": 2}]}]})"));
}

}  // namespace
}  // namespace quiver
