// quiver-solve: plays every line of each level through the engine, headless,
// and prints one JSON object a line per level (docs/solver.md). Levels are
// solved in worker processes, several at once: the engine's state belongs to
// its process, and the search copies its process at every decision point.

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "game_components.h"
#include "platform/core/log.h"
#include "platform/core/scene_list.h"
#include "platform/host/desktop_host.h"
#include "platform/resources/resources.h"
#include "platform/scene_io/scene_file.h"
#include "replay/replay.h"
#include "solve/level_search.h"
#include "solve/solve_report.h"

using namespace quiver;
namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: quiver-solve [--content DIR] [--write-replays DIR] [--jobs N] [LEVEL...]\n"
    "Plays every line of each level (build indices 1 and up; all of them when none is named) through the\n"
    "engine, headless, and prints one JSON object a line per level: lines, wins, difficulty (the share of\n"
    "lines that lose), best and worst final count, the winning line with the most arrows and a losing line.\n"
    "  --content DIR         the content folder (default: content)\n"
    "  --write-replays DIR   write levelN-win.json and levelN-lose.json for each level into DIR\n"
    "  --jobs N              levels solved at once (default: the processors it may run on)\n"
    "Exit status: 0 every level can be won and lost, 1 a level cannot (named on stderr) or fails to play,\n"
    "2 bad arguments.\n";

struct SolveOptions {
    fs::path content = "content";
    std::optional<fs::path> replays;
    int jobs = 0;
    std::vector<int> levels;
};

std::optional<int> positiveNumber(const std::string& text) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    int n = std::stoi(text);
    return n > 0 ? std::optional<int>(n) : std::nullopt;
}

// The options, or an exit status: 0 after --help, 2 after a usage error (said on stderr).
std::variant<SolveOptions, int> parseArguments(int argc, char** argv) {
    SolveOptions o;
    auto bad = [](const std::string& what) {
        std::fprintf(stderr, "quiver-solve: %s\n%s", what.c_str(), kUsage);
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--content" || arg == "--write-replays" || arg == "--jobs") {
            if (!hasValue) return bad(arg + " needs a value");
            std::string value = argv[++i];
            if (arg == "--content") o.content = value;
            else if (arg == "--write-replays") o.replays = fs::path(value);
            else if (auto n = positiveNumber(value)) o.jobs = *n;
            else return bad("--jobs needs a positive number, not '" + value + "'");
        } else if (auto level = positiveNumber(arg)) {
            o.levels.push_back(*level);
        } else {
            return bad("unknown argument '" + arg + "'");
        }
    }
    return o;
}

bool loadContent(const fs::path& content) {
    if (!fs::is_directory(content)) {
        std::fprintf(stderr, "quiver-solve: no content folder %s\n", content.string().c_str());
        return false;
    }
    registerGameComponents();
    DesktopHost::Options host;
    host.locale = "en";
    HostBridge::install(std::make_shared<DesktopHost>(host));
    SceneFiles::get().setContentRoot(content);
    Resources::get().setContentRoot(content);
    try {
        SceneList::get().setBuildList(SceneFiles::get().readBuildList());
    } catch (const SceneLoadError& e) {
        for (auto& p : e.problems) std::fprintf(stderr, "quiver-solve: %s\n", p.c_str());
        return false;
    }
    return true;
}

std::string sceneName(int level) { return SceneList::get().entry(level)->name; }

// The replays of a solved level: its winning and its losing line, each checked to end as the line did.
void writeReplays(const solve::LevelSolution& s, const fs::path& dir) {
    fs::create_directories(dir);
    std::string stem = (dir / ("level" + std::to_string(s.level))).string();
    if (s.bestWin.arrows >= 0) writeReplayFile(stem + "-win.json", solve::verifiedReplay(s, s.bestWin));
    if (s.loss.arrows >= 0 && s.loss.outcome != solve::Outcome::Undecided)
        writeReplayFile(stem + "-lose.json", solve::verifiedReplay(s, s.loss));
}

// In a worker: the level's line of output, or an error line {"level": N, "error": "..."}.
std::string solveOne(int level, const SolveOptions& options) {
    // The engine's log would say the same lines for every line played; its errors still reach stderr.
    Log::addSink([level](std::string_view line) {
        if (line.rfind("ERROR", 0) == 0)
            std::fprintf(stderr, "quiver-solve: level %d: %.*s\n", level, int(line.size()), line.data());
    });
    auto started = std::chrono::steady_clock::now();
    try {
        solve::LevelSolution s = solve::solveLevel(level);
        if (options.replays) writeReplays(s, *options.replays);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return solve::solutionJson(s, sceneName(level), seconds);
    } catch (const std::exception& e) {
        return nlohmann::json({{"level", level}, {"scene", sceneName(level)}, {"error", e.what()}}).dump();
    }
}

// The processors this process may run on (a CI runner pinned to two of a larger machine's has two), else the
// machine's hardware threads.
int usableProcessors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

struct Worker {
    int level;
    int pipe;
};

// The order the levels are handed to the workers: the last first. The build list is a curve, so later levels are
// the longer searches; starting them first lets the workers finish together instead of one ending on the longest.
std::vector<int> longestFirst(std::vector<int> levels) {
    std::sort(levels.begin(), levels.end(), std::greater<>());
    return levels;
}

// Runs the levels in worker processes, at most `jobs` at once; their lines by level.
std::map<int, std::string> solveAll(const SolveOptions& options, int jobs) {
    std::map<int, std::string> lines;
    std::map<pid_t, Worker> running;
    const std::vector<int> queue = longestFirst(options.levels);
    size_t next = 0;
    auto collect = [&] {
        int status = 0;
        pid_t done = wait(&status);
        auto it = running.find(done);
        if (it == running.end()) return;
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(it->second.pipe, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
        close(it->second.pipe);
        if (text.empty()) text = nlohmann::json({{"level", it->second.level}, {"error", "the worker stopped"}}).dump();
        lines[it->second.level] = text;
        running.erase(it);
    };
    while (next < queue.size() || !running.empty()) {
        if (next < queue.size() && int(running.size()) < jobs) {
            int level = queue[next++];
            int ends[2];
            if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
            std::fflush(nullptr);
            pid_t child = fork();
            if (child == 0) {
                close(ends[0]);
                std::string line = solveOne(level, options);
                ssize_t written = write(ends[1], line.data(), line.size());
                _exit(written == ssize_t(line.size()) ? 0 : 1);
            }
            close(ends[1]);
            running[child] = {level, ends[0]};
        } else {
            collect();
        }
    }
    return lines;
}

// Names each level that cannot be both won and lost, or failed to play; the exit status.
int verdict(const std::map<int, std::string>& lines) {
    int status = 0;
    for (auto& [level, text] : lines) {
        auto j = nlohmann::json::parse(text, nullptr, false);
        std::string name = "level " + std::to_string(level) + " (" + sceneName(level) + ")";
        auto fail = [&](const std::string& why) {
            std::fprintf(stderr, "quiver-solve: %s %s\n", name.c_str(), why.c_str());
            status = 1;
        };
        if (j.is_discarded()) fail("gave no answer");
        else if (j.contains("error")) fail("cannot be played: " + j["error"].get<std::string>());
        else if (j["wins"].get<double>() == 0) fail("has no winning line");
        else if (j["wins"].get<double>() == j["lines"].get<double>()) fail("has no losing line");
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = parseArguments(argc, argv);
    if (auto* status = std::get_if<int>(&parsed)) return *status;
    SolveOptions options = std::get<SolveOptions>(parsed);
    if (!loadContent(options.content)) return 2;
    int last = SceneList::get().count() - 1;
    if (options.levels.empty())
        for (int level = 1; level <= last; ++level) options.levels.push_back(level);
    for (int level : options.levels) {
        if (level > last) {
            std::fprintf(stderr, "quiver-solve: level %d is not in the build list (levels 1 to %d)\n", level, last);
            return 2;
        }
    }
    int jobs = options.jobs > 0 ? options.jobs : usableProcessors();
    auto lines = solveAll(options, jobs);
    for (auto& [level, text] : lines) std::printf("%s\n", text.c_str());
    std::fflush(stdout);
    return verdict(lines);
}
