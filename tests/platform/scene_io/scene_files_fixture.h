#pragma once
// Scene file tests: a content folder of the test's own, made empty with
// prefabs/ and scenes/ before each test and set as the content root, and a
// "Probe" component with a field of each kind a scene file writes and a
// bindable method.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/scene_io/component_registry.h"
#include "platform/scene_io/scene_file.h"

namespace quiver::test {

class Probe : public Behaviour<Probe> {
public:
    int count = 3;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vec3 offset;
    Color tint;
    Ref<SceneObject> target;
    Ref<SceneObject> prefabRef;
    Ref<Probe> partner;
    std::vector<Ref<SceneObject>> list;
    std::vector<Callback> onPoke;
    int pokes = 0;
    void Poke() { ++pokes; }
};

inline void registerProbe() {
    ComponentRegistry::get().add(
        {component<Probe>("Probe",
                          {field("count", &Probe::count), field("speed", &Probe::speed), field("flag", &Probe::flag),
                           field("label", &Probe::label), field("offset", &Probe::offset), field("tint", &Probe::tint),
                           field("target", &Probe::target), field("prefabRef", &Probe::prefabRef),
                           field("partner", &Probe::partner), field("list", &Probe::list),
                           field("onPoke", &Probe::onPoke)},
                          {method("Poke", &Probe::Poke)})});
}

class SceneFilesFixture : public testing::Test {
protected:
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("quiver-scenes-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override {
        registerProbe();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "prefabs");
        std::filesystem::create_directories(root / "scenes");
        SceneFiles::get().setContentRoot(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
};

}  // namespace quiver::test
