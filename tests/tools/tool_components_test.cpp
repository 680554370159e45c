// The tools' scene-file table: a scene holding the harvest tool's component
// loads once the tools' types are registered on top of the game's.

#include "tools/tool_components.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/scene_io/scene_file.h"
#include "tools/file_manager.h"

namespace quiver {
namespace {

TEST(ToolComponentsTest, ASceneHoldingTheHarvestToolsComponentLoadsWithTheToolsTypes) {
    registerToolComponents();
    EXPECT_NE(ComponentRegistry::get().find("Thismany"), nullptr) << "the game's types come first";
    SceneFiles::get().buildSceneText("s.json",
                                     R"({"objects": [{"name": "h", "components": [{"type": "FileManager"}]}]})");
    auto holder = World::get().find("h");
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->getComponent<FileManager>());
}

}  // namespace
}  // namespace quiver
