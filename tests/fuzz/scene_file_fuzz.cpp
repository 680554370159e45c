// libFuzzer target: any bytes given to the scene loader give objects or a
// SceneLoadError, never a crash.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "game_components.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/scene_io/component_registry.h"
#include "platform/scene_io/scene_file.h"

namespace {

using namespace quiver;

// Gives the loader one field for each shape that scene text can fill here: whole and fractional
// numbers, a vector, references to an object and to a component, a list and callbacks. Fuzzed text
// that names "Probe" can therefore reach all of these readers through one component.
class Probe : public Behaviour<Probe> {
public:
    int count = 0;
    float speed = 0;
    Vec3 offset;
    Ref<SceneObject> target;
    Ref<Probe> partner;
    std::vector<Ref<SceneObject>> list;
    std::vector<Callback> onPoke;
    void Poke() {}
};

std::filesystem::path setUp() {
    registerGameComponents();
    ComponentRegistry::get().add({component<Probe>("Probe",
                                                   {field("count", &Probe::count), field("speed", &Probe::speed),
                                                    field("offset", &Probe::offset), field("target", &Probe::target),
                                                    field("partner", &Probe::partner), field("list", &Probe::list),
                                                    field("onPoke", &Probe::onPoke)},
                                                   {method("Poke", &Probe::Poke)})});
    auto root = std::filesystem::temp_directory_path() / "quiver-fuzz-content";
    std::filesystem::create_directories(root / "prefabs");
    // Gives inputs a prefab that loads, with a component and a child to refer to.
    std::ofstream(root / "prefabs/a.json") << R"({"root": {"name": "A", "components": [{"type": "Probe"}],
        "children": [{"name": "Tip"}]}})";
    // This prefab is its own child, so an input that uses it leads the loader into a cycle that it
    // has to end by itself.
    std::ofstream(root / "prefabs/loop.json")
        << R"({"root": {"name": "L", "children": [{"prefab": "prefabs/loop.json"}]}})";
    Log::addSink([](std::string_view) {});  // keep the fuzzer's output readable
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static makes registration and prefab files happen once per process, while the content
    // root is set again on each run.
    static const auto root = setUp();
    SceneFiles::get().setContentRoot(root);
    try {
        // Only SceneLoadError counts as a refusal; another exception would leave this function and
        // end the process, which libFuzzer reports.
        SceneFiles::get().buildSceneText("fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    } catch (const SceneLoadError&) {
    }
    ProcessState::reset();
    return 0;
}
