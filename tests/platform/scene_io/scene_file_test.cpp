// The scene files service: validating content, and the build list.

#include "platform/scene_io/scene_file.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/engine/engine.h"
#include "platform/scene_io/scene_files_fixture.h"

namespace quiver {
namespace {

using SceneFileTest = test::SceneFilesFixture;

// The bad scene gives a whole number field a boolean and a float field a string. Both must come
// back from one call, so validation goes on after the first problem.
TEST_F(SceneFileTest, ValidateReportsEveryProblemAndLeavesNothingBehind) {
    write("scenes/ok.json", R"({"objects": [{"name": "a", "components": [{"type": "Probe"}]}]})");
    write("scenes/bad.json", R"({"objects": [{"components": [{"type": "Probe", "count": true, "speed": "x"}]}]})");
    EXPECT_TRUE(SceneFiles::get().validate("scenes/ok.json").empty());
    auto problems = SceneFiles::get().validate("scenes/bad.json");
    EXPECT_EQ(problems.size(), 2u);
    // Neither the good nor the bad scene may leave a root object in the world.
    EXPECT_TRUE(World::get().roots().empty());
}

// The built scene is handed to a caller's check, which asks it where a component was written. The
// answer is a path into the scene file, even for a component that came from a prefab.
TEST_F(SceneFileTest, ACheckOfTheBuiltSceneNamesWhereTheFileWritesEachComponent) {
    write("prefabs/gate.json", R"({"root": {"name": "Gate", "children": [{"name": "Label",
        "components": [{"type": "Probe"}]}]}})");
    write("scenes/s.json", R"({"objects": [
      {"name": "a", "children": [{"name": "b", "components": [{"type": "Probe"}, {"type": "Probe"}]}]},
      {"prefab": "prefabs/gate.json", "overrides": {"Label": {"components": {"Probe": {"count": 1}}}}},
      {"name": "c", "children": [{"prefab": "prefabs/gate.json"}]}
    ]})");
    // Returns pairs of place and message; validate joins each to the file name as "file: place:
    // message".
    auto eachProbe = [](const BuiltScene& scene) {
        std::vector<std::pair<std::string, std::string>> found;
        for (auto& top : scene.roots)
            for (auto& probe : top->getComponentsInChildren<test::Probe>(true))
                found.emplace_back(scene.placeOf(*probe), "a probe");
        return found;
    };
    // Places follow the order of the scene's roots. The second object's override names Probe, so
    // its place is that override; the third's child changes nothing in the prefab, so the place
    // stops at the instance, /objects/2/children/0.
    EXPECT_EQ(SceneFiles::get().validate("scenes/s.json", eachProbe),
              (std::vector<std::string>{"scenes/s.json: /objects/0/children/0/components/0: a probe",
                                        "scenes/s.json: /objects/0/children/0/components/1: a probe",
                                        "scenes/s.json: /objects/1/overrides/Label/components/Probe: a probe",
                                        "scenes/s.json: /objects/2/children/0: a probe"}))
        << "a component a prefab brings unchanged is placed at its instance";
    EXPECT_TRUE(World::get().roots().empty());
    write("scenes/bad.json", R"({"objects": [{"components": [{"type": "Probe", "count": true}]}]})");
    // The boolean count is the one problem expected. Had the check run as well, its Probe would
    // have added a second, so a size of 1 shows it was skipped.
    EXPECT_EQ(SceneFiles::get().validate("scenes/bad.json", eachProbe).size(), 1u)
        << "the check runs on a scene with no problem of its own";
}

// First a list with a missing file is refused, then the corrected list is read, installed and used
// to load a scene by its number.
TEST_F(SceneFileTest, TheBuildListNamesSceneFilesByIndex) {
    write("scenes/a.json", R"({"objects": [{"name": "A"}]})");
    write("build.json", R"({"scenes": ["scenes/a.json", "scenes/missing.json"]})");
    try {
        // Must throw; the line after it is reached only when the missing scene went unnoticed.
        SceneFiles::get().readBuildList();
        ADD_FAILURE();
    } catch (const SceneLoadError& e) {
        EXPECT_EQ(e.problems.front(), "build.json: /scenes/1: no file \"scenes/missing.json\"");
    }
    write("build.json", R"({"scenes": ["scenes/a.json"]})");
    auto entries = SceneFiles::get().readBuildList();
    ASSERT_EQ(entries.size(), 1u);
    // Loading by number looks the scene up in this list, so it has to be set before
    // loadSceneNow(0).
    SceneList::get().setBuildList(entries);
    Engine::get().loadSceneNow(0);
    EXPECT_TRUE(World::get().find("A"));
}

// An empty result means the path was refused. In "scenes/./x/../a.json" the dot drops out and x
// cancels against the two dots, while "a/../../b" climbs one level above the root. The lone dot
// leaves no path at all and is refused too.
TEST(ContentPathTest, NormalisesAndRejectsEscapes) {
    const std::pair<const char*, const char*> cases[] = {{"scenes/a.json", "scenes/a.json"},
                                                         {"scenes/./x/../a.json", "scenes/a.json"},
                                                         {"chinese/UI 2.0/2.0", "chinese/UI 2.0/2.0"},
                                                         {"../a", ""},
                                                         {"a/../../b", ""},
                                                         {"/abs", ""},
                                                         {"", ""},
                                                         {"a\\b", ""},
                                                         {".", ""}};
    for (auto& [in, out] : cases) EXPECT_EQ(normalContentPath(in), out) << in;
}

}  // namespace
}  // namespace quiver
