/*
 * Converts replays between JSON text and Replay, and plays single events into a TouchInput.
 * Reading is strict: parseReplay throws ReplayError at the first wrong key, type, range or order,
 * naming the place as a path, and readReplayFile puts the file's name in front. Writing goes
 * through replayToJson, which shares the phase names in kKinds with the parser.
 */
#include "replay/replay.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/scene_io/quick_json.h"

namespace quiver {

using Json = nlohmann::json;

namespace {

// Keep the rows in the order of ReplayEvent::Kind's values: replayToJson uses the kind as an index
// into this table, while the parser searches it by name.
constexpr std::pair<const char*, ReplayEvent::Kind> kKinds[] = {{"down", ReplayEvent::Kind::Down},
                                                                {"move", ReplayEvent::Kind::Move},
                                                                {"up", ReplayEvent::Kind::Up},
                                                                {"cancel", ReplayEvent::Kind::Cancel}};

[[noreturn]] void fail(const std::string& where, const std::string& what) { throw ReplayError(where + ": " + what); }

// Where a value lies in the file, for a message: made only when there is one to give.
struct Where {
    const char* path;
    long index = -1;  // an event's index, before the path, when >= 0
    // Index 3 with path "/x" gives "/events/3/x"; without an index the path stands alone.
    std::string text() const { return index < 0 ? std::string(path) : "/events/" + std::to_string(index) + path; }
};

long wholeNumber(const Json& j, Where where, long min) {
    // A number written as 3.0 is refused too, since the library stores it as floating point.
    if (!j.is_number_integer()) fail(where.text(), "expected a whole number");
    auto v = j.get<long long>();
    // The check is made on the long long, before the value is narrowed to long.
    if (v < min || v > 100000000) fail(where.text(), "out of range");
    return long(v);
}

float number(const Json& j, Where where) {
    if (!j.is_number()) fail(where.text(), "expected a number");
    double v = j.get<double>();
    // Written as a negated range so that a NaN, for which both comparisons are false, would also
    // be refused.
    if (!(v > -1e7 && v < 1e7)) fail(where.text(), "out of range");
    return float(v);
}

// The member `key` of an object known to hold it.
const Json& member(const Json& object, const char* key) { return *object.find(key); }

}  // namespace

Replay parseReplay(const std::string& text) {
    Json doc;
    try {
        doc = parseJson(text);
    } catch (const Json::exception& e) {
        fail("/", std::string("not valid JSON: ") + e.what());
    }
    if (!doc.is_object()) fail("/", "expected an object");
    Replay r;
    for (auto& [key, value] : doc.items())
        if (key != "level" && key != "frames" && key != "step" && key != "events") fail("/" + key, "unknown key");
    // member() dereferences what find() returns, so the three required keys have to be confirmed
    // before it is called. "step" is optional and leaves Replay's default in place when absent.
    if (!doc.contains("level") || !doc.contains("frames") || !doc.contains("events"))
        fail("/", "a replay needs level, frames and events");
    r.level = int(wholeNumber(member(doc, "level"), {"/level"}, 0));
    r.frames = wholeNumber(member(doc, "frames"), {"/frames"}, 1);
    if (doc.contains("step")) {
        r.step = number(member(doc, "step"), {"/step"});
        // Exactly 1 is accepted, 0 is not.
        if (!(r.step > 0 && r.step <= 1)) fail("/step", "expected a step between 0 and 1 second");
    }
    const Json& events = member(doc, "events");
    if (!events.is_array()) fail("/events", "expected a list");
    r.events.reserve(events.size());
    long last = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        long at = long(i);
        const Json& e = events[i];
        if (!e.is_object() || !e.contains("frame") || !e.contains("phase") || !e.contains("finger"))
            fail(Where{"", at}.text(), "expected {\"frame\", \"phase\", \"finger\", \"x\", \"y\"}");
        ReplayEvent ev;
        ev.frame = wholeNumber(member(e, "frame"), {"/frame", at}, 0);
        // Several events may share a frame: 3, 3, 5 passes, while 5 followed by 3 fails. Starting
        // `last` at 0 lets the first event fall on frame 0.
        if (ev.frame < last) fail(Where{"/frame", at}.text(), "events must be in frame order");
        last = ev.frame;
        ev.finger = wholeNumber(member(e, "finger"), {"/finger", at}, 0);
        bool known = false;
        const Json& phase = member(e, "phase");
        if (phase.is_string())
            for (auto& [name, kind] : kKinds)
                if (phase.get_ref<const std::string&>() == name) ev.kind = kind, known = true;
        // A phase that is not a string never enters the search, so it ends in the same message as
        // an unknown name.
        if (!known) fail(Where{"/phase", at}.text(), "expected down, move, up or cancel");
        // A cancel needs no position: x and y are not read even if present, and replayToJson
        // leaves them out.
        if (ev.kind != ReplayEvent::Kind::Cancel) {
            auto x = e.find("x"), y = e.find("y");
            if (x == e.end() || y == e.end()) fail(Where{"", at}.text(), "a touch needs x and y");
            ev.position = {number(*x, {"/x", at}), number(*y, {"/y", at})};
        }
        r.events.push_back(ev);
    }
    return r;
}

std::string replayToJson(const Replay& r) {
    Json events = Json::array();
    for (auto& e : r.events) {
        Json j = {{"frame", e.frame}, {"phase", kKinds[int(e.kind)].first}, {"finger", e.finger}};
        if (e.kind != ReplayEvent::Kind::Cancel) {
            j["x"] = e.position.x;
            j["y"] = e.position.y;
        }
        events.push_back(j);
    }
    Json doc = {{"level", r.level}, {"frames", r.frames}, {"step", r.step}, {"events", events}};
    return doc.dump(1) + "\n";
}

void feed(const ReplayEvent& e, TouchInput& input) {
    switch (e.kind) {
        case ReplayEvent::Kind::Down: input.fingerDown(e.finger, e.position); break;
        case ReplayEvent::Kind::Move: input.fingerMove(e.finger, e.position); break;
        case ReplayEvent::Kind::Up: input.fingerUp(e.finger, e.position); break;
        case ReplayEvent::Kind::Cancel: input.fingerCancel(e.finger); break;
    }
}

Replay readReplayFile(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // A file that could not be opened left the stream in a failed state, so this one test after
    // the copy covers it.
    if (!in) throw ReplayError("cannot read the replay " + file);
    try {
        return parseReplay(text.str());
    } catch (const ReplayError& e) {
        // Catches the parser's own error to add the file, giving messages such as "name:
        // /events/3/x: out of range".
        throw ReplayError(file + ": " + e.what());
    }
}

void writeReplayFile(const std::string& file, const Replay& replay) {
    std::ofstream out(file);
    out << replayToJson(replay);
    // Closing flushes the buffer, so a write that fails only at that point still shows in the test
    // below.
    out.close();
    if (!out) throw ReplayError("cannot write the replay " + file);
}

}  // namespace quiver
