// quiver_soak: every shipped level played headless under many seeded random
// touch sequences, with the run invariants (run_invariants.h) checked after
// every frame. Bounded in runs (levels x seeds, each a fixed number of
// frames) and in time (--seconds: runs not started by then are skipped).
// Prints one line per level, the totals, and a closing line
// "N passed, N failed" (", N skipped" when the time ran out). Exits 1 when a
// run failed. A run is repeated exactly by its level and seed (--levels L
// --seed S).
//
//   quiver_soak [--content DIR] [--levels A-B] [--seeds N] [--seed S] [--frames N] [--seconds S]

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "game_components.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/engine/engine.h"
#include "platform/engine/port.h"
#include "platform/host/desktop_host.h"
#include "platform/resources/resources.h"
#include "platform/scene_io/scene_file.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/screen.h"
#include "reliability/run_invariants.h"

namespace quiver::reliability {
namespace {

namespace fs = std::filesystem;

// Turns the command line into SoakOptions, then plays every chosen level and seed one after
// another in a single process. Each playOnce sets the process-wide state up afresh, seeds the
// engine's Random and a SoakPort from one number, and steps the main loop a frame at a time. The
// port supplies the touches going in, and RunInvariants judges the world and the new log lines
// coming out. Each RunResult is added to the level's Totals, and these merge into the grand total
// that decides the exit code.
struct SoakOptions {
    fs::path content = QUIVER_SOURCE_CONTENT_DIR;
    int firstLevel = 1;
    int lastLevel = 0;  // 0: the last level of the build list
    int seeds = 20;
    // When set, this one seed replaces the range 0 to seeds - 1, and `seeds` is not used.
    std::optional<int> onlySeed;
    // An upper limit per run: at the port's 1/60 s step, 900 frames are 15 seconds of play. A quit
    // request ends the run sooner.
    long frames = 900;
    // Compared only before a run starts, so a run already under way finishes even if it goes past
    // the limit.
    double seconds = 600;
};

// A player with one or two fingers on the screen: drags of every length,
// quick taps, taps on whatever button is live, cancelled touches; random
// pauses between them. Decided frame by frame from one seeded generator, so
// a run repeats exactly.
class SoakPort : public Port {
public:
    explicit SoakPort(uint32_t seed) : random_(seed) {}

    // Held fingers are served before a new gesture may start, so a finger put down in this call is
    // first moved or lifted in the next one.
    bool pollEvents(TouchInput& input) override {
        // The index advances only when a finger is kept; erasing one shifts the next finger into
        // the same slot.
        for (size_t i = 0; i < fingers_.size();) {
            Finger& f = fingers_[i];
            // Counted down before the test: a finger with framesLeft 1 is lifted on the next call,
            // one with 3 gets two calls in which it may move and is lifted on the third.
            if (--f.framesLeft > 0) {
                if (chance(0.6)) move(f, input);
                ++i;
                continue;
            }
            if (f.cancel) input.fingerCancel(f.rawId);
            else input.fingerUp(f.rawId, f.position);
            fingers_.erase(fingers_.begin() + std::ptrdiff_t(i));
        }
        // The pause runs down while fingers are still held, which is how a second finger can join
        // a drag. With two fingers down and no pause left, the next gesture waits for one to lift.
        if (pause_ > 0) --pause_;
        else if (fingers_.size() < 2) startGesture(input);
        return true;
    }
    // A fixed step keeps the wall clock out of the simulation, so a seed replays alike on fast and
    // slow machines.
    float frameStep() override { return 1.0f / 60.0f; }

    long touches = 0;
    long buttonTaps = 0;

private:
    struct Finger {
        int64_t rawId;
        Vec2 position;
        long framesLeft;
        bool cancel;
    };

    // All the helpers draw from the one generator, so adding, dropping or reordering a draw
    // changes every later touch, and a seed reported earlier no longer replays the same run.
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    long between(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(random_); }
    float within(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

    // Anywhere on the screen, and now and then a little beyond its edges.
    Vec2 anywhere() {
        Vec2 size = Screen::size();
        // Braces evaluate their elements left to right, so x is always drawn before y; function
        // arguments would leave that order to the compiler.
        return {within(-40, size.x + 40), within(-40, size.y + 40)};
    }

    // Gives a random point inside one of the buttons that are interactable and active right now,
    // each equally likely, or nothing when there is none.
    std::optional<Vec2> onALiveButton() {
        std::vector<Rect> rects;
        for (auto& c : World::get().componentsInOrder())
            if (auto b = c.as<Button>(); b && b->interactable && b->isActiveAndEnabled())
                rects.push_back(RectLayout::screenRectOf(b->sceneObject()));
        if (rects.empty()) return std::nullopt;
        // between() includes both ends, hence the - 1; the empty list has already returned.
        const Rect& r = rects[size_t(between(0, long(rects.size()) - 1))];
        return Vec2{within(r.x, r.xMax()), within(r.y, r.yMax())};
    }

    void move(Finger& f, TouchInput& input) {
        if (chance(0.03)) f.position = anywhere();  // a jump, as a missed sample looks
        else f.position = {f.position.x + within(-60, 60), f.position.y + within(-25, 25)};
        input.fingerMove(f.rawId, f.position);
    }

    void startGesture(TouchInput& input) {
        // Set before anything else, so the wait counts from the touch going down and also applies
        // when the gesture is dropped below.
        pause_ = between(0, 30);
        Finger f{int64_t(between(0, 1000000)), anywhere(), between(5, 150), chance(0.08)};
        double kind = within(0, 1);
        if (kind < 0.15) {
            // With no live button the finger keeps its random place and length and becomes an
            // ordinary drag, not counted as a button tap.
            if (auto at = onALiveButton()) {
                f.position = *at;
                f.framesLeft = between(1, 3);
                f.cancel = false;
                ++buttonTaps;
            }
        } else if (kind < 0.25) {  // down and up inside one frame
            // This finger never enters fingers_, so pollEvents does not lift it a second time.
            input.fingerDown(f.rawId, f.position);
            input.fingerUp(f.rawId, f.position);
            ++touches;
            return;
        }
        // Two held fingers must not share an id, or their moves and lifts could not be told apart;
        // a gesture that draws an id in use is dropped.
        for (auto& other : fingers_)
            if (other.rawId == f.rawId) return;
        input.fingerDown(f.rawId, f.position);
        fingers_.push_back(f);
        ++touches;
    }

    std::mt19937 random_;
    std::vector<Finger> fingers_;
    long pause_ = 0;
};

struct RunResult {
    std::vector<std::string> violations;  // "frame N: what", the first few
    long frames = 0;
    long touches = 0;
    long buttonTaps = 0;
    int sceneLoads = 0;
    bool sawComplete = false;
    bool sawFail = false;
    bool exitRequested = false;
    long scenePlacedDead = 0;  // dead entries the scenes themselves put in the swarm's list
};

// Later violations are discarded, but the run still counts as failed because the first ones are
// kept.
constexpr size_t kViolationsKept = 5;

// The quit callback holds `exitRequested` by reference, so the flag must outlive every call the
// installed host can make to it.
void setUpProcess(const SoakOptions& options, bool& exitRequested) {
    ProcessState::reset();
    registerGameComponents();
    DesktopHost::Options host;
    host.locale = "en";
    host.quit = [&exitRequested] { exitRequested = true; };
    HostBridge::install(std::make_shared<DesktopHost>(host));
    SceneFiles::get().setContentRoot(options.content);
    Resources::get().setContentRoot(options.content);
    // Read only after SceneFiles has its content root.
    SceneList::get().setBuildList(SceneFiles::get().readBuildList());
}

bool shown(const Ref<SceneObject>& panel) { return panel && panel->activeInHierarchy(); }

RunResult playOnce(const SoakOptions& options, int level, int seed) {
    RunResult result;
    setUpProcess(options, result.exitRequested);
    // Gives each pair its own seed while seeds stay below 1000003: level 3, seed 7 gives 3000009 +
    // 7 = 3000016. Unsigned arithmetic wraps on large values instead of overflowing.
    uint32_t touchSeed = uint32_t(level) * 1000003u + uint32_t(seed);
    Random::seed(touchSeed);
    // Written after the reset in setUpProcess and before the first scene loads, so that scene
    // already finds the chosen level.
    Settings::get().setInt("level", level);
    Settings::get().setInt("levelnumber", level);

    // Capturing starts before the scene loads, so lines logged during loading are checked with
    // frame 0.
    LogCapture log;
    RunInvariants invariants;
    SoakPort port(touchSeed);
    Engine::get().loadSceneNow(0);
    size_t linesSeen = 0;
    Ref<Adder> swarm;
    for (long frame = 0; frame < options.frames && !result.exitRequested; ++frame) {
        std::vector<std::string> broken;
        // An exception becomes a violation of this frame, and the run carries on with the next
        // one.
        try {
            runMainLoop(port, 1);
        } catch (const std::exception& e) {
            broken.push_back(std::string("an exception escaped the engine: ") + e.what());
        }
        std::vector<std::string> lines(log.lines().begin() + std::ptrdiff_t(linesSeen), log.lines().end());
        linesSeen = log.lines().size();
        // Called every frame, even after an exception, because the invariants compare each frame
        // with what they remember of earlier ones.
        for (auto& b : invariants.check(lines)) broken.push_back(b);
        for (auto& b : broken)
            if (result.violations.size() < kViolationsKept)
                result.violations.push_back("frame " + std::to_string(frame) + ": " + b);
        // A different Adder instance means a level was loaded, whether the next one or the same
        // one again.
        if (Adder::instance.get() && Adder::instance.get() != swarm) {
            swarm = Adder::instance.get();
            ++result.sceneLoads;
        }
        if (auto canvas = CanvasManager::instance.get()) {
            result.sawComplete = result.sawComplete || shown(canvas->levelCompletePanel);
            result.sawFail = result.sawFail || shown(canvas->levelFailPanel);
        }
        ++result.frames;
    }
    result.scenePlacedDead = long(invariants.scenePlacedDeadEntries());
    result.touches = port.touches;
    result.buttonTaps = port.buttonTaps;
    return result;
}

// Accepts whole numbers from 0 up. "12x" fails because not all characters were used, "-3" because
// it is negative, and an empty or too large text makes stoi throw; all end in the same message.
int parseInt(const std::string& option, const std::string& text) {
    try {
        size_t used = 0;
        int v = std::stoi(text, &used);
        if (used == text.size() && v >= 0) return v;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument(option + " needs a whole number, not '" + text + "'");
}

SoakOptions parseOptions(int argc, char** argv) {
    SoakOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves the loop's own index on, so the value is not read again as an option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            return argv[++i];
        };
        if (a == "--content") o.content = value();
        else if (a == "--seeds") o.seeds = parseInt(a, value());
        else if (a == "--seed") o.onlySeed = parseInt(a, value());
        else if (a == "--frames") o.frames = parseInt(a, value());
        else if (a == "--seconds") o.seconds = parseInt(a, value());
        else if (a == "--levels") {
            // "2-4" gives levels 2 to 4 and "3" gives 3 to 3. In "-5" or "3-" one side is empty,
            // which parseInt rejects.
            std::string v = value();
            auto dash = v.find('-');
            o.firstLevel = parseInt(a, v.substr(0, dash));
            o.lastLevel = dash == std::string::npos ? o.firstLevel : parseInt(a, v.substr(dash + 1));
        } else {
            throw std::invalid_argument("unknown option '" + a + "'");
        }
    }
    return o;
}

struct Totals {
    int passed = 0, failed = 0, skipped = 0;
    long frames = 0, touches = 0, buttonTaps = 0, sceneLoads = 0, completes = 0, fails = 0, scenePlacedDead = 0;
    // Sums the measurements only; soak counts passed, failed and skipped itself. The two bools add
    // 1 or 0 per run.
    void add(const RunResult& r) {
        scenePlacedDead += r.scenePlacedDead;
        frames += r.frames;
        touches += r.touches;
        buttonTaps += r.buttonTaps;
        sceneLoads += r.sceneLoads;
        completes += r.sawComplete;
        fails += r.sawFail;
    }
    void merge(const Totals& t) {
        passed += t.passed, failed += t.failed, skipped += t.skipped;
        frames += t.frames, touches += t.touches, buttonTaps += t.buttonTaps, sceneLoads += t.sceneLoads;
        completes += t.completes, fails += t.fails, scenePlacedDead += t.scenePlacedDead;
    }
};

void printTotals(const char* label, const Totals& t) {
    std::printf("soak: %s: %d runs, %ld frames, %ld touches (%ld on buttons), %ld level loads, "
                "%ld runs reached level-complete, %ld level-fail\n",
                label, t.passed + t.failed, t.frames, t.touches, t.buttonTaps, t.sceneLoads, t.completes, t.fails);
    if (t.scenePlacedDead)
        std::printf("soak: %s: the scenes themselves placed %ld dead entries in the swarm's list\n", label,
                    t.scenePlacedDead);
}

int soak(const SoakOptions& options) {
    // Set up once before any run just to read the build list for the range check; a quit request
    // here has no effect.
    bool ignored = false;
    setUpProcess(options, ignored);
    // Entry 0 of the build list is not a level, so a list of six scenes has levels 1 to 5.
    int levels = SceneList::get().count() - 1;
    int last = options.lastLevel ? options.lastLevel : levels;
    if (options.firstLevel < 1 || last > levels || options.firstLevel > last) {
        std::fprintf(stderr, "quiver_soak: levels %d-%d are not in the build list (levels 1-%d)\n", options.firstLevel,
                     last, levels);
        return 2;
    }
    Log::addSink([](std::string_view) {});  // the engine log stays inside each run's capture
    auto started = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
    Totals all;
    for (int level = options.firstLevel; level <= last; ++level) {
        Totals here;
        int firstSeed = options.onlySeed.value_or(0);
        int endSeed = options.onlySeed ? firstSeed + 1 : options.seeds;
        for (int seed = firstSeed; seed < endSeed; ++seed) {
            if (elapsed() > options.seconds) {
                // Goes on looping instead of stopping, so that every run left out is counted as
                // skipped.
                ++here.skipped;
                continue;
            }
            RunResult r = playOnce(options, level, seed);
            here.add(r);
            if (r.violations.empty()) {
                ++here.passed;
                continue;
            }
            ++here.failed;
            for (auto& v : r.violations) std::printf("soak: FAILED level %d seed %d %s\n", level, seed, v.c_str());
        }
        std::string label = "level " + std::to_string(level);
        printTotals(label.c_str(), here);
        all.merge(here);
    }
    printTotals("all levels", all);
    std::printf("soak: %.1f s\n", elapsed());
    if (all.skipped) std::printf("%d passed, %d failed, %d skipped\n", all.passed, all.failed, all.skipped);
    else std::printf("%d passed, %d failed\n", all.passed, all.failed);
    // Skipped runs alone do not fail the soak; 2 is kept for bad options and level ranges.
    return all.failed ? 1 : 0;
}

}  // namespace
}  // namespace quiver::reliability

int main(int argc, char** argv) {
    using namespace quiver::reliability;
    try {
        return soak(parseOptions(argc, argv));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "quiver_soak: %s\n", e.what());
        return 2;
    }
}
