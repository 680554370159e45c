#include "solve/level_search.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/engine/engine.h"
#include "presentation/canvas_manager.h"
#include "replay/run_report.h"
#include "run/adder.h"
#include "run/game_manager.h"
#include "run/player_arrow.h"

namespace quiver::solve {

namespace {

constexpr int kMostDecisions = 64;  // memo keys are 2d and 2d + 1
constexpr size_t kMemoSlots = size_t(1) << 16;

// A line as shared memory holds it: plain values only, every process of the search reads and writes it.
struct LineRecord {
    int arrows = -1;
    Outcome outcome = Outcome::Undecided;
    uint8_t choices[kMostDecisions] = {};
};

// What the lines from one state at one decision point come to.
struct Summary {
    double lines = 0;
    double wins = 0;
    int best = INT_MIN;
    int worst = INT_MAX;
    LineRecord win;
    LineRecord loss;
};

struct MemoEntry {
    bool used = false;
    int moment = 0, count = 0, lane = 0;  // moment: 2d at decision point d, 2d + 1 once its lane is reached
    Summary summary;
};

// One mapping shared by the processes of a level's search. Only one of them runs at a time (a parent waits for
// its child), so nothing is locked.
struct Shared {
    long segments = 0;
    long states = 0;
    bool memoFull = false;
    Summary returned[kMostDecisions + 1];  // a child's answer to its parent, by the parent's decision point (the
                                           // last slot: the whole search's)
    MemoEntry memo[kMemoSlots];
};

int lossRank(Outcome o) { return int(o); }

bool betterLoss(const LineRecord& a, const LineRecord& b) {
    if (b.arrows < 0) return a.arrows >= 0;
    if (lossRank(a.outcome) != lossRank(b.outcome)) return lossRank(a.outcome) > lossRank(b.outcome);
    return a.arrows > b.arrows;
}

void combine(Summary& into, const Summary& part) {
    into.lines += part.lines;
    into.wins += part.wins;
    into.best = std::max(into.best, part.best);
    into.worst = std::min(into.worst, part.worst);
    if (part.win.arrows > into.win.arrows) into.win = part.win;
    if (betterLoss(part.loss, into.loss)) into.loss = part.loss;
}

// The engine's run of one line, the line growing as choices are made.
class EngineRun {
public:
    explicit EngineRun(float step) : step_(step) {}

    void startLevel(int level) {
        Settings::get().setInts({{"level", level}, {"levelnumber", level}});
        if (!Engine::get().loadSceneNow(0)) throw std::runtime_error("the start-up scene does not load");
        runFrame();  // the start-up scene forwards to the level, which is loaded after this frame
    }
    void setPlan(const LinePlan* plan) { plan_ = plan; }

    void choose(int choice) {
        choices_.push_back(choice);
        events_ = plan_->eventsOf(choices_);
    }
    void runFrame() {
        auto& input = Engine::get().input();
        while (next_ < events_.size() && events_[next_].frame <= frame_) feed(events_[next_++], input);
        Engine::get().frame(step_);
        ++frame_;
    }
    // Runs until `frame` or a result panel, whichever comes first.
    void runUntil(long frame) {
        while (frame_ < frame && !failed() && !completed()) runFrame();
    }
    void runFrames(long frames) {
        for (long k = 0; k < frames; ++k) runFrame();
    }
    long frame() const { return frame_; }

    static int count() {
        auto* swarm = Adder::instance.get().get();
        return swarm ? int(swarm->arrows.size()) : 0;
    }
    static int laneKey() {
        auto* runner = PlayerArrow::instance.get().get();
        return runner ? int(std::lround(runner->transform().position().x * 100)) : 0;
    }
    static bool failed() { return shown(&CanvasManager::levelFailPanel); }
    static bool completed() { return shown(&CanvasManager::levelCompletePanel); }
    static Outcome outcome() {
        if (completed() && !failed()) return Outcome::Win;
        if (!failed()) return Outcome::Undecided;
        if (count() == 0) return Outcome::RanOut;
        auto* record = GameManager::instance.get().get();
        if (record && record->isWon && record->finalEnemyCount > 0) return Outcome::EnemyStanding;
        return Outcome::Hit;
    }

private:
    static bool shown(Ref<SceneObject> CanvasManager::*panel) {
        auto* canvas = CanvasManager::instance.get().get();
        if (!canvas) return false;
        auto& o = canvas->*panel;
        return o && o->activeSelf();
    }

    float step_;
    const LinePlan* plan_ = nullptr;
    std::vector<int> choices_;
    std::vector<ReplayEvent> events_;
    size_t next_ = 0;
    long frame_ = 0;
};

class Search {
public:
    Search(const LinePlan& plan, EngineRun& run, Shared& shared) : plan_(plan), run_(run), shared_(shared) {
        remaining_.assign(plan.decisions() + 1, 1);
        for (int d = plan.decisions() - 1; d >= 0; --d) remaining_[d] = remaining_[d + 1] * plan.choicesAt(d);
    }

    // The lines from the state the run stands in at decision point `d`.
    Summary explore(int d) {
        int count = EngineRun::count(), lane = EngineRun::laneKey();
        if (const Summary* known = find(2 * d, count, lane)) return *known;
        // Each choice but the last is played in a copy of the process; the last in the process itself, whose
        // state nothing reads after it.
        Summary total;
        int last = plan_.choicesAt(d) - 1;
        for (int c = 0; c < last; ++c) combine(total, inChild(d, [this, d, c] { return afterChoice(d, c); }));
        combine(total, afterChoice(d, last));
        remember(2 * d, count, lane, total);
        return total;
    }

    // The whole search, in a copy of the process: the caller's run stays at the first decision point.
    Summary exploreAll() {
        return inChild(kMostDecisions, [this] { return explore(0); });
    }

private:
    // `play`'s summary, played in a child process; `slot` is the caller's own in the shared answers.
    template <class Play>
    Summary inChild(int slot, Play play) {
        std::fflush(nullptr);
        pid_t child = fork();
        if (child < 0) throw std::runtime_error("cannot fork the search");
        if (child == 0) {
            int status = 0;
            try {
                shared_.returned[slot] = play();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "quiver-solve: %s\n", e.what());
                status = 1;
            }
            std::fflush(nullptr);
            _exit(status);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error(slot < kMostDecisions
                                         ? "a play of the level failed at decision point " + std::to_string(slot)
                                         : std::string("a play of the level failed"));
        return shared_.returned[slot];
    }

    // In the child: the choice played to the next decision point, then everything after it. A row's lane, once
    // reached, is a state of its own (memo key 2d + 1): the lanes the runner came from share what follows.
    Summary afterChoice(int d, int choice) {
        run_.choose(choice);
        ++shared_.segments;
        bool last = d + 1 == plan_.decisions();
        int arrivedCount = 0, arrivedLane = 0;
        if (!last) {
            run_.runUntil(plan_.arrivedFrame(d));
            arrivedCount = EngineRun::count();
            arrivedLane = EngineRun::laneKey();
            if (const Summary* known = find(2 * d + 1, arrivedCount, arrivedLane)) return *known;
        }
        run_.runUntil(last ? plan_.fightOverFrame() : plan_.frameOf(d + 1));
        if (EngineRun::completed()) run_.runFrames(LinePlan::kPanelFrames);  // as its replay will end
        Summary s;
        if (last || EngineRun::failed() || EngineRun::completed()) s = ended(d);
        else s = explore(d + 1);
        s.win.choices[d] = uint8_t(choice);
        s.loss.choices[d] = uint8_t(choice);
        if (!last) remember(2 * d + 1, arrivedCount, arrivedLane, s);
        return s;
    }

    // A line that ends here stands for every line that shares its choices so far.
    Summary ended(int d) {
        Summary s;
        Outcome o = EngineRun::outcome();
        int arrows = EngineRun::count();
        s.lines = remaining_[d + 1];
        s.best = s.worst = arrows;
        LineRecord line;
        line.arrows = arrows;
        line.outcome = o;
        if (o == Outcome::Win) {
            s.wins = s.lines;
            s.win = line;
        } else {
            s.loss = line;
        }
        return s;
    }

    size_t slotOf(int d, int count, int lane) const {
        size_t h = size_t(d) * 1000003u ^ size_t(count) * 7919u ^ size_t(lane + 100000) * 104729u;
        return h % kMemoSlots;
    }
    const Summary* find(int d, int count, int lane) const {
        for (size_t i = slotOf(d, count, lane);; i = (i + 1) % kMemoSlots) {
            const MemoEntry& e = shared_.memo[i];
            if (!e.used) return nullptr;
            if (e.moment == d && e.count == count && e.lane == lane) return &e.summary;
        }
    }
    void remember(int d, int count, int lane, const Summary& s) {
        if (shared_.states >= long(kMemoSlots * 3 / 4)) {
            shared_.memoFull = true;
            return;
        }
        size_t i = slotOf(d, count, lane);
        while (shared_.memo[i].used) i = (i + 1) % kMemoSlots;
        shared_.memo[i] = {true, d, count, lane, s};
        ++shared_.states;
    }

    const LinePlan& plan_;
    EngineRun& run_;
    Shared& shared_;
    std::vector<double> remaining_;  // lines from each decision point on
};

FoundLine foundOf(const LineRecord& r, int decisions) {
    FoundLine f;
    f.arrows = r.arrows;
    f.outcome = r.outcome;
    if (r.arrows >= 0) f.choices.assign(r.choices, r.choices + decisions);
    return f;
}

// The search's frames compute no view; the replays it writes are then checked with the view computed, as a
// player's run has it.
struct ViewlessRun {
    ViewlessRun() { Engine::get().setViewComputed(false); }
    ~ViewlessRun() { Engine::get().setViewComputed(true); }
    ViewlessRun(const ViewlessRun&) = delete;
    ViewlessRun& operator=(const ViewlessRun&) = delete;
};

Shared* mapShared() {
    void* at = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) throw std::runtime_error("cannot map the search's memory");
    return new (at) Shared();
}

}  // namespace

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Win: return "win";
        case Outcome::EnemyStanding: return "enemy-standing";
        case Outcome::RanOut: return "ran-out";
        case Outcome::Hit: return "hit";
        case Outcome::Undecided: break;
    }
    return "undecided";
}

LevelSolution solveLevel(int level, float step) {
    ViewlessRun viewless;
    EngineRun run(step);
    run.startLevel(level);
    if (SceneList::get().activeIndex() != level)
        throw std::runtime_error("level " + std::to_string(level) + " does not load");
    LinePlan plan(readLevelMap(), step);
    if (plan.decisions() > kMostDecisions)
        throw std::runtime_error("more than " + std::to_string(kMostDecisions - 1) + " rows on the track");
    run.setPlan(&plan);
    // The state the search starts from: the first decision point, reached with no choice made.
    run.runUntil(plan.frameOf(0));

    Shared* shared = mapShared();
    Summary all;
    try {
        all = Search(plan, run, *shared).exploreAll();
    } catch (...) {
        munmap(shared, sizeof(Shared));
        throw;
    }
    LevelSolution s;
    s.level = level;
    s.map = plan.map();
    s.step = step;
    s.lines = all.lines;
    s.wins = all.wins;
    s.best = all.best;
    s.worst = all.worst;
    s.bestWin = foundOf(all.win, plan.decisions());
    s.loss = foundOf(all.loss, plan.decisions());
    s.states = shared->states;
    s.segments = shared->segments;
    munmap(shared, sizeof(Shared));
    return s;
}

namespace {

long panelFrame(const RunReport& report) {
    for (auto& entry : report.timeline)
        if (entry.event.kind == RunEvent::Kind::Panel) return entry.frame;
    return -1;
}

bool endsAs(const RunReport& r, Outcome o) {
    if (o == Outcome::Win) return r.levelComplete && !r.levelFail && r.finalEnemyCount == 0;
    return r.levelFail && !r.levelComplete;
}

}  // namespace

Replay verifiedReplay(const LevelSolution& solution, const FoundLine& line) {
    if (line.arrows < 0) throw std::runtime_error("no such line");
    LinePlan plan(solution.map, solution.step);
    Replay replay = plan.replayOf(solution.level, line.choices, plan.fightOverFrame() + LinePlan::kPanelFrames);
    long panel = panelFrame(playReplay(replay));
    if (panel < 0) throw std::runtime_error("the line's replay raises no result panel");
    replay.frames = panel + 1 + LinePlan::kPanelFrames;
    RunReport report = playReplay(replay);
    bool sameCount = line.outcome != Outcome::Win || report.arrows == line.arrows;
    if (!endsAs(report, line.outcome) || !sameCount)
        throw std::runtime_error(std::string("the line's replay does not end as the line did (") +
                                 outcomeName(line.outcome) + " with " + std::to_string(line.arrows) +
                                 " arrows): " + report.json());
    return replay;
}

}  // namespace quiver::solve
