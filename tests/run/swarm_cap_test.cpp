// The swarm's most arrows: the gate arithmetic that stays exact for any gate
// number, and the authors' check of whether a level's gates can pass the most.

#include "run/swarm_cap.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game_components.h"
#include "platform/core/world.h"
#include "platform/scene_io/scene_file.h"
#include "run/thismany.h"

namespace quiver {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// The number is the signed value stored in the gate, not its effect: '-' with -4 takes four arrows
// away, while '-' with 4 adds four.
struct Gate {
    char op;  // + - * /
    int number;
};

// Exactly one operation flag ends up set, for the four characters listed in Gate. The returned
// pointer owns nothing: the component belongs to an object in the World and is valid only as long
// as that object.
const Thismany* makeGate(Gate g) {
    auto gate = World::get().create("Gate")->addComponent<Thismany>();
    gate->thismanyarrow = g.number;
    gate->add = g.op == '+';
    gate->subtract = g.op == '-';
    gate->multiplication = g.op == '*';
    gate->division = g.op == '/';
    return gate.get();
}

TEST(SwarmCapTest, TheCountAfterAGateIsExactForAnyNumber) {
    struct Case {
        const char* what;
        Gate gate;
        int64_t count;
        std::optional<int64_t> expected;
    };
    // An empty result means the gate does nothing, which differs from 0, a swarm wiped out.
    // Results below zero become 0, as in 3 * kIntMin. The largest product, kIntMax squared, is
    // about 4.6e18 and still fits int64_t.
    const Case cases[] = {
        {"add the most int", {'+', kIntMax}, kIntMax, int64_t(kIntMax) * 2},
        {"multiply the most int", {'*', kIntMax}, kIntMax, int64_t(kIntMax) * kIntMax},
        {"multiply by the least int empties", {'*', kIntMin}, 3, 0},
        {"subtract the least int empties", {'-', kIntMin}, 3, 0},
        {"divide by -1 empties", {'/', -1}, kIntMax, 0},
        {"divide by 0 does nothing", {'/', 0}, 5, std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(countAfterGate(*makeGate(c.gate), false, c.count), c.expected);
    }
}

TEST(SwarmCapTest, TheBestSwarmTakesEachGateInTrackOrderWhenItAdds) {
    struct Case {
        const char* what;
        int start;
        std::vector<Gate> gates;
        int64_t expected;
    };
    // Gates are taken in list order, and one that would not raise the count is skipped. So 3 + 5 =
    // 8, times 2 is 16, but 3 * 2 = 6, plus 5 is 11. In the shrinking row only the first gate
    // counts: 3 * 2 = 6. In the last row 2 * kIntMax is already past the most; multiplying through
    // all four gates would overflow int64_t, so the result stays at kMostArrows + 1.
    const Case cases[] = {
        {"no gates", 3, {}, 3},
        {"add then multiply", 3, {{'+', 5}, {'*', 2}}, 16},
        {"multiply then add", 3, {{'*', 2}, {'+', 5}}, 11},
        {"shrinking gates are passed by", 3, {{'*', 2}, {'-', -4}, {'/', 2}, {'*', 0}, {'*', -3}, {'+', -9}}, 6},
        {"a subtract gate with a positive number adds", 3, {{'-', 4}}, 7},
        {"a division by 0 is passed by", 3, {{'/', 0}}, 3},
        {"exactly the most is not past it", 1, {{'*', 1000}, {'*', 100}}, kMostArrows},
        {"one arrow past the most", 1, {{'*', 1000}, {'*', 100}, {'+', 1}}, kMostArrows + 1},
        {"counting stops past the most",
         2,
         {{'*', kIntMax}, {'*', kIntMax}, {'+', kIntMax}, {'*', kIntMax}},
         kMostArrows + 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<const Thismany*> gates;
        for (auto& g : c.gates) gates.push_back(makeGate(g));
        EXPECT_EQ(bestSwarmThrough(gates, c.start), c.expected);
    }
}

// A swarm of one arrow and two gates: "first" written first in the file, "second" after it.
std::string sceneWith(const char* first, float firstZ, const char* second, float secondZ, bool withSwarm = true) {
    auto gate = [](const char* fields, float z) {
        // The raw string is cut where z goes, so each gate gets its own position along the track
        // and only the fields the case passes.
        return std::string(R"({"name": "Gate", "position": [0, 0, )") + std::to_string(z) +
               R"(], "components": [{"type": "Thismany", )" + fields + "}]}";
    };
    // The arrow is listed by reference, as the swarm's id and then the child's name. The text ends
    // in a comma so that the whole object can be left out and the JSON stays valid.
    std::string swarm = R"({"id": "swarm", "name": "Swarm", "components": [{"type": "Adder", "arrows": ["@swarm/a0"]}],
                            "children": [{"name": "a0"}]},)";
    return R"({"objects": [)" + (withSwarm ? swarm : std::string()) + R"({"name": "Track", "children": [)" +
           gate(first, firstZ) + ", " + gate(second, secondZ) + "]}]}";
}

TEST(SwarmCapTest, AScenesGatesAreCheckedInZOrderFromTheSwarmsArrows) {
    registerGameComponents();
    const char* times1000 = R"("thismanyarrow": 1000, "multiplication": true)";
    const char* plus100 = R"("thismanyarrow": 100, "add": true)";
    const char* plus99 = R"("thismanyarrow": 99, "add": true)";
    struct Case {
        const char* what;
        std::string scene;
        bool warns;
    };
    // The swarm has one arrow. In the first row x1000 is written first but lies farther along: (1
    // + 100) * 1000 = 101,000 warns, whereas file order would give 1,100 and no warning. The third
    // row gives (1 + 99) * 1000 = 100,000, which is the most itself and not past it. The last row
    // would also reach 101,000 if it had a swarm.
    const Case cases[] = {
        {"+100 at z 10 then x1000 at z 20: 101,000", sceneWith(times1000, 20, plus100, 10), true},
        {"x1000 at z 10 then +100 at z 20: 1,100", sceneWith(times1000, 10, plus100, 20), false},
        {"+99 then x1000: exactly the most", sceneWith(plus99, 10, times1000, 20), false},
        {"no swarm, no warning", sceneWith(plus100, 10, times1000, 20, false), false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto roots = SceneFiles::get().buildSceneText("level.json", c.scene);
        auto warning = swarmCapWarning(roots);
        EXPECT_EQ(warning.has_value(), c.warns);
        // The warning has to quote the limit, so an author can see what was passed.
        if (warning) {
            EXPECT_NE(warning->find(std::to_string(kMostArrows)), std::string::npos) << *warning;
        }
        // The scene was built into the shared World, so each case removes its own objects before
        // the next one is built.
        for (auto& root : roots) World::get().destroyImmediate(root);
    }
}

}  // namespace
}  // namespace quiver
