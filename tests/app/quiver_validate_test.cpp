// quiver --validate as an author runs it: clean on the shipped content,
// failing with the file and place on a broken copy, and naming what a level
// scene lacks that its run needs.

#include <gtest/gtest.h>

#include "support/run_command.h"

#include "support/temp_dir.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

namespace {

namespace test = quiver::test;

namespace fs = std::filesystem;

test::CommandRun run(const std::string& args) { return test::runProgram("quiver", args); }

TEST(QuiverValidateTest, ShippedContentIsClean) {
    auto r = run("--validate");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 problems"), std::string::npos) << r.output;
}

// Validates the same broken file twice, once as part of the whole content and once named alone,
// and both must fail.
TEST(QuiverValidateTest, ABrokenCopyFailsNamingTheFileAndPlace) {
    fs::path copy = quiver::test::uniqueTempPath("quiver-validate-broken");
    fs::remove_all(copy);
    // Works on a copy because the next step overwrites a scene; without the recursive option the
    // subfolders would be left out.
    fs::copy(fs::path(QUIVER_TEST_BIN_DIR) / "content", copy, fs::copy_options::recursive);
    std::ofstream(copy / "scenes/startup.json") << R"({"objects": [{"name": "x", "components": [{"type": "Nope"}]}]})";
    auto r = run("--content " + copy.string() + " --validate");
    EXPECT_EQ(r.status, 1) << r.output;
    // The place is a JSON pointer into the scene file: object 0, its component 0, the field type.
    EXPECT_NE(r.output.find("scenes/startup.json: /objects/0/components/0/type: unknown component type 'Nope'"),
              std::string::npos)
        << r.output;
    // The file is given here by its full path, where later tests give it relative to the content
    // folder.
    auto one = run("--content " + copy.string() + " --validate " + (copy / "scenes/startup.json").string());
    EXPECT_EQ(one.status, 1) << one.output;
    fs::remove_all(copy);
}

using Json = nlohmann::json;

// A component entry of a scene file, the object carrying it, and where the file writes it.
struct Entry {
    // Null when the search found nothing. Both pointers lead into the searched document, so they
    // hold only while that document lives and its arrays are not changed in a way that moves their
    // elements.
    Json* component = nullptr;
    Json* object = nullptr;
    // A JSON pointer such as /objects/3/components/2, in the form the validator's messages use; it
    // is a copy and outlives the document.
    std::string pointer;
};

// The first entry of `type` among `objects` and their children, depth first.
Entry findComponent(Json& objects, const std::string& type, const std::string& at = "/objects") {
    // An object's own components come before its children, and its children before the next
    // sibling. That order decides which entry is found when a type occurs more than once.
    for (size_t i = 0; i < objects.size(); ++i) {
        // A reference, so that the returned pointers lead into the caller's document and edits
        // through them change it.
        Json& o = objects[i];
        std::string here = at + "/" + std::to_string(i);
        // A prefab instance writes its components as an object keyed by type; those overrides are
        // passed over here, and only arrays are searched.
        if (o.contains("components") && o["components"].is_array())
            for (size_t k = 0; k < o["components"].size(); ++k)
                if (o["components"][k]["type"] == type)
                    return {&o["components"][k], &o, here + "/components/" + std::to_string(k)};
        // The path grows with the descent, so a find in the first child of object 2 reads
        // /objects/2/children/0/components/0.
        if (o.contains("children"))
            if (auto found = findComponent(o["children"], type, here + "/children"); found.component) return found;
    }
    return {};
}

// Removes the first entry of the type and leaves its object and the object's other components in
// place.
void dropComponent(Json& level, const std::string& type) {
    auto found = findComponent(level["objects"], type);
    // A failure returns from this helper only. The calling test is marked as failed but goes on
    // with the level unchanged.
    ASSERT_TRUE(found.component) << type;
    Json& list = (*found.object)["components"];
    // The entry's index is the last part of its pointer: /objects/3/components/2 gives 2, so the
    // third element is erased.
    list.erase(list.begin() + std::stoul(found.pointer.substr(found.pointer.rfind('/') + 1)));
}

// The level must hold a GameManager in a components array, because the pointer is dereferenced
// unchecked. The reference leads into level, so the cases edit the scene itself.
Json& runRecord(Json& level) { return *findComponent(level["objects"], "GameManager").component; }

// A copy of the shipped content, removed when the test ends.
class ContentCopy {
public:
    // Set before the constructor's body runs, which already needs it.
    fs::path root = quiver::test::uniqueTempPath("quiver-validate-level");
    ContentCopy() {
        // The copy must start from nothing, since fs::copy without an overwrite option fails on a
        // file that already exists.
        fs::remove_all(root);
        fs::copy(fs::path(QUIVER_TEST_BIN_DIR) / "content", root, fs::copy_options::recursive);
    }
    ~ContentCopy() { fs::remove_all(root); }
    // The path is relative to the copy's root. Text that is not JSON, or a file that cannot be
    // opened, makes parse throw and so fails the test.
    Json read(const std::string& path) const { return Json::parse(std::ifstream(root / path)); }
    // Replaces the whole file; the temporary stream closes it before a validation can start.
    void write(const std::string& path, const Json& doc) const { std::ofstream(root / path) << doc.dump(1); }
    test::CommandRun validate(const std::string& path) const {
        return run("--content " + root.string() + " --validate " + path);
    }
};

// Each case makes one change to a fresh level 1 and expects exactly one problem, with its full
// text and place.
TEST(QuiverValidateTest, ALevelSceneWithoutWhatItsRunNeedsFailsNamingWhatIsMissing) {
    ContentCopy content;
    const Json shipped = content.read("scenes/level1.json");
    // findComponent takes a document it may change, and shipped is const, so the search for the
    // record's place runs on a copy.
    Json probe = shipped;
    // Taken from the shipped scene so that the expected messages follow the file when its objects
    // move. The cases that use it change fields inside the record, which leaves its place as it
    // was.
    const std::string record = findComponent(probe["objects"], "GameManager").pointer;
    struct Case {
        const char* name;
        // Edits the parsed scene in place before it is written back.
        std::function<void(Json&)> change;
        std::string problem;
    };
    const std::string at = "scenes/level1.json: ";
    // An inactive owner must read the same as a missing one. Erasing camera entry 1 leaves a count
    // of 1, reported at the list, while a null entry keeps the count at 2 and is reported at its
    // own index.
    const Case cases[] = {
        {"no swarm owner", [](Json& l) { dropComponent(l, "Adder"); },
         at + "/objects: a level scene needs an Adder (the swarm's owner) on an active object; it has none"},
        {"the swarm owner's object inactive",
         [](Json& l) { (*findComponent(l["objects"], "Adder").object)["active"] = false; },
         at + "/objects: a level scene needs an Adder (the swarm's owner) on an active object; it has none"},
        {"no runner", [](Json& l) { dropComponent(l, "PlayerArrow"); },
         at + "/objects: a level scene needs a PlayerArrow (the runner) on an active object; it has none"},
        {"no run record", [](Json& l) { dropComponent(l, "GameManager"); },
         at + "/objects: a level scene needs a GameManager (the run record) on an active object; it has none"},
        {"no arrow template", [](Json& l) { runRecord(l).erase("arrowPrefab"); },
         at + record + "/arrowPrefab: a level's GameManager needs arrowPrefab, the arrow template the swarm spawns"},
        {"one trigger camera", [](Json& l) { runRecord(l)["TriggerCameras"].erase(1); },
         at + record +
             "/TriggerCameras: a level's GameManager needs two TriggerCameras (the run's, then the "
             "finish's); it has 1"},
        {"a null trigger camera", [](Json& l) { runRecord(l)["TriggerCameras"][1] = nullptr; },
         at + record + "/TriggerCameras/1: a level's GameManager needs a trigger camera here; the entry is null"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting again from the shipped scene keeps the changes from adding up, which would
        // break the count of one problem.
        Json level = shipped;
        c.change(level);
        content.write("scenes/level1.json", level);
        auto r = content.validate("scenes/level1.json");
        EXPECT_EQ(r.status, 1) << r.output;
        // The added line break pins the end of the message, so further words after the expected
        // text fail the check.
        EXPECT_NE(r.output.find(c.problem + "\n"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("checked 1 files: 1 problems"), std::string::npos) << r.output;
    }
}

TEST(QuiverValidateTest, ALevelWhoseGatesCanPassTheMostArrowsIsAWarningNotAProblem) {
    ContentCopy content;
    Json level = content.read("scenes/level1.json");
    // The first gate: a prefab instance whose override sets its operation.
    auto gate = std::find_if(level["objects"].begin(), level["objects"].end(), [](const Json& o) {
        // Asking is_object first picks out prefab instances, whose components are keyed by type
        // name; in a plain object they are an array.
        return o.contains("components") && o["components"].is_object() && o["components"].contains("Thismany");
    });
    // Guards the write through the iterator below, which must not be the end iterator.
    ASSERT_NE(gate, level["objects"].end());
    (*gate)["components"]["Thismany"] = Json{{"thismanyarrow", 1000000}, {"multiplication", true}};
    content.write("scenes/level1.json", level);
    auto r = content.validate("scenes/level1.json");
    // A warning is counted apart from the problems and leaves the exit status at 0.
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("warning: scenes/level1.json: /objects: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("checked 1 files: 0 problems, 1 warnings"), std::string::npos) << r.output;
}

TEST(QuiverValidateTest, ASceneHoldingARunRecordIsALevelWhereverItIsListed) {
    ContentCopy content;
    // The copy's build list is not changed, so the GameManager entry alone must make this scene
    // count as a level.
    content.write("scenes/extra.json", Json::parse(R"({"objects": [{"components": [{"type": "GameManager"}]}]})"));
    auto r = content.validate("scenes/extra.json");
    EXPECT_EQ(r.status, 1) << r.output;
    // These are beginnings of messages, and all four must come from one run: the validator goes on
    // after the first thing it misses.
    for (const char* problem :
         {"scenes/extra.json: /objects: a level scene needs an Adder (the swarm's owner) on an active object",
          "scenes/extra.json: /objects: a level scene needs a PlayerArrow (the runner) on an active object",
          "scenes/extra.json: /objects/0/components/0/arrowPrefab: a level's GameManager needs arrowPrefab",
          "scenes/extra.json: /objects/0/components/0/TriggerCameras: a level's GameManager needs two"})
        EXPECT_NE(r.output.find(problem), std::string::npos) << problem << "\n" << r.output;
    // The counterpart: the same file without a GameManager passes, though it has no Adder or
    // PlayerArrow either.
    content.write("scenes/extra.json", Json::parse(R"({"objects": [{"name": "not a level"}]})"));
    EXPECT_EQ(content.validate("scenes/extra.json").status, 0) << "a scene off the list without a run record";
}

}  // namespace
