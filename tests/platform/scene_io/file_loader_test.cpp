// Loading scene and prefab files: what a hand-written file loads into, and the
// exact message for each kind of mistake.

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/scene_io/scene_file.h"
#include "platform/scene_io/scene_files_fixture.h"
#include "support/recorder.h"

namespace quiver {
namespace {

using test::Probe;
using FileLoaderTest = test::SceneFilesFixture;

// One scene covers the forms a level author can write: nested children, plain values, lists, and
// references by id. "@later/Tip" starts at the object with that id and steps down to its child
// Tip, while "@p2" names a component by the component's own id.
TEST_F(FileLoaderTest, AHandWrittenSceneLoadsWhatItSays) {
    write("scenes/s.json", R"({"objects": [
      {"id": "swarm", "name": "Swarm", "tag": "Player", "position": [1, 2, 3], "scale": [2, 2, 2],
       "components": [{"type": "Probe", "id": "p1", "count": 7, "speed": 0.5, "flag": true, "label": "hi",
                       "offset": [0, 0.36, -0.81], "tint": [1, 0, 0], "target": "@later/Tip",
                       "partner": "@p2", "list": ["@swarm", "@later"]}],
       "children": [{"name": "first"}, {"name": "second", "active": false}, {"name": "third"}]},
      {"id": "later", "name": "Later", "children": [{"name": "Tip", "components": [{"type": "Probe", "id": "p2"}]}]}
    ]})");
    auto roots = SceneFiles::get().buildScene("scenes/s.json");
    // Stops the test here on a wrong count, since the lines below index both roots.
    ASSERT_EQ(roots.size(), 2u);
    auto swarm = roots[0];
    EXPECT_EQ(swarm->name, "Swarm");
    EXPECT_EQ(swarm->tag, "Player");
    EXPECT_EQ(swarm->transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(swarm->transform().localScale(), (Vec3{2, 2, 2}));
    ASSERT_EQ(swarm->childCount(), 3u);
    // Children keep the order of the file, and being inactive doesn't move or drop one.
    EXPECT_EQ(swarm->child(0)->name, "first");
    EXPECT_EQ(swarm->child(1)->name, "second");
    EXPECT_FALSE(swarm->child(1)->activeSelf());
    EXPECT_EQ(swarm->child(2)->name, "third");

    auto p = swarm->getComponent<Probe>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 0.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->offset, (Vec3{0, 0.36f, -0.81f}));
    // The scene gives tint three numbers; the fourth, alpha, is filled in as 1.
    EXPECT_EQ(p->tint, (Color{1, 0, 0, 1}));
    auto tip = roots[1]->findChild("Tip");
    EXPECT_EQ(p->target, tip) << "a reference may name an object declared later";
    // The partner field holds a component, so "@p2" must give the Probe on Tip and not Tip itself.
    EXPECT_EQ(p->partner, tip->getComponent<Probe>());
    EXPECT_EQ(p->list, (std::vector<Ref<SceneObject>>{swarm, roots[1]}));
    EXPECT_EQ(tip->getComponent<Probe>()->count, 3) << "fields not written keep their defaults";
}

// The instance writes its components as an object keyed by type, not as a list, because it changes
// components the prefab already has. Children are reached through "overrides", keyed by child
// name.
TEST_F(FileLoaderTest, PrefabInstancesTakeOverridesAndFieldsMayReferencePrefabs) {
    write("prefabs/gate.json", R"({"root": {"name": "Gate", "tag": "Boards",
        "components": [{"type": "Probe", "count": 1, "label": "gate"}],
        "children": [{"name": "Label", "components": [{"type": "Probe", "label": "x"}]}]}})");
    write("scenes/s.json", R"({"objects": [
      {"prefab": "prefabs/gate.json", "id": "g", "name": "Gate 2", "position": [0, 0, 10],
       "components": {"Probe": {"count": 2}},
       "overrides": {"Label": {"active": false, "components": {"Probe": {"label": "+2"}}}}},
      {"name": "Holder", "components": [{"type": "Probe", "prefabRef": {"prefab": "prefabs/gate.json"},
                                          "target": "@g/Label"}]}
    ]})");
    auto roots = SceneFiles::get().buildScene("scenes/s.json");
    auto gate = roots[0];
    EXPECT_EQ(gate->name, "Gate 2");
    EXPECT_EQ(gate->tag, "Boards");
    EXPECT_EQ(gate->transform().localPosition().z, 10);
    EXPECT_EQ(gate->getComponent<Probe>()->count, 2);
    // Only count was overridden on the gate's Probe, so its label must still be the one from the
    // prefab. Overrides merge field by field and don't replace the component.
    EXPECT_EQ(gate->getComponent<Probe>()->label, "gate");
    auto label = gate->findChild("Label");
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(label->getComponent<Probe>()->label, "+2");

    auto holder = roots[1]->getComponent<Probe>();
    // Checked first because the lines below dereference it.
    ASSERT_TRUE(holder->prefabRef);
    EXPECT_TRUE(holder->prefabRef->isTemplate());
    EXPECT_EQ(holder->prefabRef->findChild("Label")->getComponent<Probe>()->label, "x")
        << "overrides change the instance, never the prefab";
    // "@g/Label" leads to the child of the placed instance, not to the one in the template that
    // prefabRef holds.
    EXPECT_EQ(holder->target, label);
    // Asking for the path again must give the same template object, so prefabs can be compared by
    // identity.
    EXPECT_EQ(SceneFiles::get().prefab("prefabs/gate.json"), holder->prefabRef) << "a prefab loads once";
}

// A binding names an object, a component type on it and a method. The list is filled while
// loading, so poking the button needs no lookup by the test.
TEST_F(FileLoaderTest, AButtonBindingFiresTheBoundMethod) {
    write("scenes/s.json", R"({"objects": [
      {"id": "manager", "name": "Manager", "components": [{"type": "Probe"}]},
      {"name": "Button", "components": [{"type": "Probe",
          "onPoke": [{"target": "@manager", "component": "Probe", "method": "Poke"}]}]}
    ]})");
    auto roots = SceneFiles::get().buildScene("scenes/s.json");
    auto button = roots[1]->getComponent<Probe>();
    ASSERT_EQ(button->onPoke.size(), 1u);
    // Called twice so that pokes shows one call to the manager's Probe for each firing.
    button->onPoke[0]();
    button->onPoke[0]();
    EXPECT_EQ(roots[0]->getComponent<Probe>()->pokes, 2);
    // A callback built from the file equals one built in code for the same component and method,
    // so code can find a binding that a scene made.
    EXPECT_EQ(button->onPoke[0], Callback::method(roots[0]->getComponent<Probe>(), &Probe::Poke));
}

TEST_F(FileLoaderTest, OnLoadRunsOnlyOnceTheWholeFileIsRead) {
    // Recorder is registered by this test itself, before the scene that names it is loaded.
    ComponentRegistry::get().add({component<test::Recorder>("Recorder", {field("label", &test::Recorder::label)})});
    // The journal is shared, so entries left by earlier activity would break the exact comparison
    // below.
    test::journal().clear();
    write("scenes/s.json", R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "label": "a"}]},
                                            {"name": "b", "components": [{"type": "Recorder", "label": "b"}]}]})");
    SceneFiles::get().buildScene("scenes/s.json");
    // The label is the prefix of each entry, so a hook that ran before its field was read would
    // show up without "a" or "b". The order also shows that an object gets both onLoad and
    // onEnable before the next object gets either.
    EXPECT_EQ(test::journal(), (std::vector<std::string>{"a.onLoad", "a.onEnable", "b.onLoad", "b.onEnable"}))
        << "labels were read before any on-load step";
}

// A scene text and the message expected as the first problem. Later problems are not compared, so
// one mistake may cause follow-up messages without failing the case.
struct BadFile {
    const char* text;
    const char* message;
};

TEST_F(FileLoaderTest, EachMistakeIsReportedWithFileAndPlaceAndNothingIsLoaded) {
    // The two prefabs place each other. Loading s.json goes to a, then b, and finds a again, so
    // the message names b.json: that is the file whose reference closes the cycle.
    write("prefabs/a.json", R"({"root": {"name": "A", "children": [{"prefab": "prefabs/b.json"}]}})");
    write("prefabs/b.json", R"({"root": {"name": "B", "children": [{"prefab": "prefabs/a.json"}]}})");
    // Each place is a JSON pointer to the offending value, down to a list index: in ["@x",
    // "@ghost"] the first reference is good, though x is declared later, so the fault is at
    // list/1. The cut-off text has 26 characters and is reported at column 27, just past its end.
    // In the onPoke case the object m has no Probe at all, yet the unknown method is what comes
    // first.
    const BadFile cases[] = {
        {R"({"objects": [{"name": "x",)",
         "s.json: /: not valid JSON at line 1, column 27: syntax error while parsing object key - unexpected end "
         "of input; expected string literal"},
        {R"({"objects": [{"position": [1, 1E400, 3]}]})", "s.json: /: not valid JSON: number overflow parsing '1E400'"},
        {R"({"objects": {}})", "s.json: /objects: a scene needs a list of objects"},
        {R"({"objects": [], "extra": 1})", "s.json: /extra: unknown key 'extra'"},
        {R"({"objects": [{"name": "x", "colour": 1}]})", "s.json: /objects/0/colour: unknown key 'colour'"},
        {R"({"objects": [{"components": [{"type": "Nope"}]}]})",
         "s.json: /objects/0/components/0/type: unknown component type 'Nope'"},
        {R"({"objects": [{"components": [{"type": "Probe", "cuont": 1}]}]})",
         "s.json: /objects/0/components/0/cuont: Probe has no field 'cuont'"},
        {R"({"objects": [{"components": [{"type": "Probe", "count": "7"}]}]})",
         "s.json: /objects/0/components/0/count: expected a whole number, got \"7\""},
        {R"({"objects": [{"components": [{"type": "Probe", "count": 1.5}]}]})",
         "s.json: /objects/0/components/0/count: expected a whole number, got 1.5"},
        {R"({"objects": [{"components": [{"type": "Probe", "offset": [1, "a", 3]}]}]})",
         "s.json: /objects/0/components/0/offset/1: expected a number, got \"a\""},
        {R"({"objects": [{"components": [{"type": "Probe", "target": "@ghost"}]}]})",
         "s.json: /objects/0/components/0/target: no object with id 'ghost' in this file"},
        {R"({"objects": [{"components": [{"type": "Probe", "list": ["@x", "@ghost"]}]}, {"id": "x"}]})",
         "s.json: /objects/0/components/0/list/1: no object with id 'ghost' in this file"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Probe", "partner": "@x/none"}]}]})",
         "s.json: /objects/0/components/0/partner: object 'x' has no child at 'none'"},
        {R"({"objects": [{"id": "x"}, {"id": "x"}]})", "s.json: /objects/1/id: id 'x' is used twice in this file"},
        {R"({"objects": [{"prefab": "../outside.json"}]})",
         "s.json: /objects/0/prefab: prefab path \"../outside.json\" leaves content/"},
        {R"({"objects": [{"prefab": "/etc/passwd"}]})",
         "s.json: /objects/0/prefab: prefab path \"/etc/passwd\" leaves content/"},
        {R"({"objects": [{"prefab": "prefabs/none.json"}]})",
         "s.json: /objects/0/prefab: no prefab file \"prefabs/none.json\" in content/"},
        {R"({"objects": [{"prefab": "prefabs/a.json"}]})",
         "prefabs/b.json: /root/children/0/prefab: prefab cycle: prefabs/a.json -> prefabs/b.json -> prefabs/a.json"},
        {R"({"objects": [{"components": [{"type": "Probe", "onPoke": [{"target": "@m", "component": "Probe", "method": "Kick"}]}]}, {"id": "m"}]})",
         "s.json: /objects/0/components/0/onPoke/0/method: Probe has no bindable method 'Kick'"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Drops prefabs kept from earlier cases, so that no case depends on what another one
        // loaded.
        SceneFiles::get().clearCache();
        // Taken afresh for each case, so the check after the load measures only what that load
        // left behind.
        size_t before = World::get().roots().size();
        try {
            SceneFiles::get().buildSceneText("s.json", c.text);
            ADD_FAILURE() << "loaded a broken file";
        } catch (const SceneLoadError& e) {
            // front() on an empty vector is undefined, so the test must stop here if no problem
            // was listed.
            ASSERT_FALSE(e.problems.empty());
            EXPECT_EQ(e.problems.front(), c.message);
        }
        EXPECT_EQ(World::get().roots().size(), before) << "nothing of a broken file stays";
    }
}

// `levels` objects, each the only child of the one before; the innermost is `innermost`.
std::string nestedObject(int levels, const std::string& innermost = R"({"name": "leaf"})") {
    std::string text;
    // Counts from 1 because the innermost object is a level itself: nestedObject(3) adds two
    // wrappers around it, and nestedObject(1) returns it unchanged.
    for (int i = 1; i < levels; ++i) text += R"({"name": "x", "children": [)";
    text += innermost;
    // Must run as often as the loop above, since each "]}" closes one list of children and the
    // object that holds it.
    for (int i = 1; i < levels; ++i) text += "]}";
    return text;
}

// Puts the object at /objects/0, which is where pointerAtLevel() starts counting.
std::string sceneOf(const std::string& object) { return R"({"objects": [)" + object + "]}"; }

// The JSON pointer of the object at `level` of a scene of one nestedObject().
std::string pointerAtLevel(int level) {
    // Level 1 is the root itself. Each further level adds one step, so level 3 is
    // /objects/0/children/0/children/0.
    std::string pointer = "/objects/0";
    for (int i = 1; i < level; ++i) pointer += "/children/0";
    return pointer;
}

// `[[[...]]]` nested `levels` deep.
std::string nestedLists(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// Covers both ways to get too deep, objects written out in the scene and a prefab placed low in
// it, and also deep lists standing where a number or an object belongs.
TEST_F(FileLoaderTest, AHierarchyDeeperThanTheLimitIsRefusedNamingThePlace) {
    // Ten levels including the prefab's root, whose innermost object is the default "leaf".
    write("prefabs/tall.json", R"({"root": )" + nestedObject(10) + "}");
    const std::string tooDeep = ": objects nest deeper than 256 levels: ";
    const std::string level257 = "s.json: " + pointerAtLevel(257) + tooDeep + "this object is level 257";
    // The error is placed at the first level past the limit, so 10000 levels and 257 give the same
    // message. A prefab's root takes the level where it is placed: at level 250, ten levels end at
    // 250 + 10 - 1 = 259, and the message points at the prefab reference in the scene. The 100000
    // brackets must be refused without exhausting the stack, and the echoed value is cut short.
    const std::pair<std::string, std::string> cases[] = {
        {sceneOf(nestedObject(10000)), level257},
        {sceneOf(nestedObject(kMaxHierarchyDepth + 1)), level257},
        {sceneOf(nestedObject(250, R"({"prefab": "prefabs/tall.json"})")),
         "s.json: " + pointerAtLevel(250) + "/prefab" + tooDeep +
             "prefab \"prefabs/tall.json\" placed here reaches level 259"},
        {R"({"objects": [{"components": [{"type": "Probe", "count": )" + nestedLists(100000) + "}]}]}",
         "s.json: /objects/0/components/0/count: expected a whole number, got "
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."},
        {R"({"objects": [)" + nestedLists(100000) + "]}",
         "s.json: /objects/0: expected an object, got [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."},
    };
    for (auto& [text, message] : cases) {
        // Shortened because the pointer to level 257 alone is 2826 characters long.
        SCOPED_TRACE(message.substr(0, 80));
        try {
            SceneFiles::get().buildSceneText("s.json", text);
            ADD_FAILURE() << "loaded a file nested too deep";
        } catch (const SceneLoadError& e) {
            // Exactly one problem is expected, so the levels below the first one too deep must not
            // add their own.
            EXPECT_EQ(e.problems, std::vector<std::string>{message});
        }
        // Holds for every case only if the refused loads before it left no roots either.
        EXPECT_TRUE(World::get().roots().empty());
    }
}

// The counterpart of the test above: the last depth that is accepted, reached with plain objects
// and through a prefab.
TEST_F(FileLoaderTest, AHierarchyAtTheLimitLoads) {
    write("prefabs/tall.json", R"({"root": )" + nestedObject(10) + "}");
    // The prefab sits at level 256 - 9 = 247, and its ten levels end at 247 + 10 - 1 = 256,
    // exactly the limit.
    const std::pair<const char*, std::string> cases[] = {
        {"objects", sceneOf(nestedObject(kMaxHierarchyDepth))},
        {"a prefab instance", sceneOf(nestedObject(kMaxHierarchyDepth - 9, R"({"prefab": "prefabs/tall.json"})"))},
    };
    for (auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        auto roots = SceneFiles::get().buildSceneText("s.json", text);
        ASSERT_EQ(roots.size(), 1u);
        Ref<SceneObject> deepest = roots[0];
        // The root counts as level 1, so a lone object without children would give 1. The walk
        // takes only first children, which is enough because each object here has at most one.
        int levels = 1;
        for (; deepest->childCount() > 0; ++levels) deepest = deepest->child(0);
        EXPECT_EQ(levels, kMaxHierarchyDepth);
        // Shows that the walk reached the real end; in the second case this leaf comes from
        // tall.json.
        EXPECT_EQ(deepest->name, "leaf");
        // Removes the full-depth tree at once, so the next case doesn't build beside it.
        World::get().destroyImmediate(roots[0]);
    }
}

TEST_F(FileLoaderTest, AnythingAfterTheDocumentIsAnError) {
    using namespace std::string_literals;
    const std::pair<std::string, std::string> cases[] = {
        {R"({"objects": []})"s + '\0' + "garbage", "s.json: /: not valid JSON at line 1, column 16: a NUL byte"},
        {"{\"objects\": []}\n\n"s + '\0', "s.json: /: not valid JSON at line 3, column 1: a NUL byte"},
        {R"({"objects": [{"name": "a)"s + '\0' + R"(b"}]})",
         "s.json: /: not valid JSON at line 1, column 25: a NUL byte"},
        {R"({"objects": []} x)",
         "s.json: /: not valid JSON at line 1, column 17: syntax error while parsing value - invalid literal; "
         "last read: '\"objects\": []} x'; expected end of input"},
        {R"({"objects": []}{})",
         "s.json: /: not valid JSON at line 1, column 16: syntax error while parsing value - unexpected '{'; "
         "expected end of input"},
    };
    for (auto& [text, message] : cases) {
        SCOPED_TRACE(message);
        try {
            SceneFiles::get().buildSceneText("s.json", text);
            ADD_FAILURE() << "loaded a file with more than one document";
        } catch (const SceneLoadError& e) {
            // The whole list is compared, so what follows the first error must not be reported
            // separately.
            EXPECT_EQ(e.problems, std::vector<std::string>{message});
        }
    }
}

}  // namespace
}  // namespace quiver
