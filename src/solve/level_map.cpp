/*
 * Turns the loaded scene's box volumes into a LevelMap. The runner's steering bounds and the
 * swarm's width are read first, because the lanes of a row are worked out from them. Tagged track
 * objects are then sorted along z, chained into rows, and each row is probed across the steering
 * bounds to find which x meets which objects. The fight's extent comes last, and a missing object
 * or box volume ends the reading with an exception.
 */
#include "solve/level_map.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "run/adder.h"
#include "run/player_arrow.h"

namespace quiver::solve {

namespace {

// Volumes this close along z are met together, so they make one row.
constexpr float kRowGap = 1.0f;
// Lanes are probed this far apart across the steering bounds.
constexpr float kLaneProbe = 0.01f;

struct TrackObject {
    std::string name;
    float left = 0, right = 0, front = 0, back = 0;
};

ColliderShape volumeOf(const SceneObject& o) {
    auto box = o.getComponent<BoxCollider>();
    if (!box) throw std::runtime_error("'" + o.name + "' has no box volume");
    return box->worldShape();
}

std::vector<TrackObject> trackObjects() {
    std::vector<TrackObject> found;
    for (const char* tag : {"Boards", "Enemy", "EnemyM", "EnemyB"}) {
        for (auto& ref : World::get().findAllWithTag(tag)) {
            ColliderShape v = volumeOf(*ref);
            found.push_back({ref->name, v.min.x, v.max.x, v.min.z, v.max.z});
        }
    }
    // groupIntoRows compares each object with the rows built so far, so it relies on this order by
    // front.
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.front < b.front; });
    return found;
}

// The gap is measured from the furthest back in the row so far, so objects can chain. With volumes
// at z 10 to 12, 12.8 to 13 and 14.5 to 15, the second joins the first (12.8 is within 12 + 1) and
// the third opens a new row (14.5 is beyond 13 + 1).
std::vector<std::vector<TrackObject>> groupIntoRows(const std::vector<TrackObject>& objects) {
    std::vector<std::vector<TrackObject>> rows;
    float back = 0;
    for (auto& o : objects) {
        if (rows.empty() || o.front > back + kRowGap) {
            rows.emplace_back();
            back = o.back;
        }
        // A short object can end before a longer one that started earlier, so the back must not
        // shrink.
        back = std::max(back, o.back);
        rows.back().push_back(o);
    }
    return rows;
}

// Which of the row's objects a swarm at runner x meets, as a bit set over the row's order.
unsigned metAt(const std::vector<TrackObject>& row, float x, float halfWidth) {
    unsigned met = 0;
    // Touching edges count as met: at x 1 with half width 0.5, an object whose left is 1.5 is met.
    // The bound of 32 keeps the shift within the bits of the set.
    for (size_t i = 0; i < row.size() && i < 32; ++i)
        if (x + halfWidth >= row[i].left && x - halfWidth <= row[i].right) met |= 1u << i;
    return met;
}

std::string namesOf(const std::vector<TrackObject>& row, unsigned met) {
    std::string names;
    for (size_t i = 0; i < row.size() && i < 32; ++i) {
        if (!(met & (1u << i))) continue;
        if (!names.empty()) names += "+";
        names += row[i].name;
    }
    return names.empty() ? "nothing" : names;
}

// One lane per distinct set of objects met: the middle of the widest stretch of x that meets that set.
TrackRow rowOf(const std::vector<TrackObject>& objects, const LevelMap& map) {
    struct Stretch {
        unsigned met;
        float from, to;
    };
    std::vector<Stretch> stretches;
    // Adding a half before the floor rounds to the nearest count, so bounds of -2 to 2 give 400
    // steps and 401 probes, both ends included.
    int probes = int(std::floor((map.maxX - map.minX) / kLaneProbe + 0.5f));
    for (int i = 0; i <= probes; ++i) {
        // The clamp keeps float rounding from carrying the last probe past the steering bound.
        float x = std::min(map.maxX, map.minX + kLaneProbe * float(i));
        unsigned met = metAt(objects, x, map.swarmHalfWidth);
        // A change in the set closes the stretch before, so the same set can own several
        // stretches, as when free space lies on both sides of an enemy.
        if (stretches.empty() || stretches.back().met != met) stretches.push_back({met, x, x});
        stretches.back().to = x;
    }
    std::vector<Stretch> widest;
    for (auto& s : stretches) {
        auto same = std::find_if(widest.begin(), widest.end(), [&](auto& w) { return w.met == s.met; });
        // Only a strictly wider stretch replaces the one kept, so the leftmost wins a tie.
        if (same == widest.end()) widest.push_back(s);
        else if (s.to - s.from > same->to - same->from) *same = s;
    }
    // A replacement keeps its predecessor's slot, which can break the left to right order the
    // lanes are listed in.
    std::sort(widest.begin(), widest.end(), [](auto& a, auto& b) { return a.from < b.from; });
    TrackRow row;
    row.front = objects.front().front;
    for (auto& o : objects) row.back = std::max(row.back, o.back);
    for (auto& w : widest) {
        // This is the midpoint rounded to hundredths: a stretch from -2 to -0.5 gives -2.5 * 50 =
        // -125, hence -1.25.
        row.lanes.push_back(std::round((w.from + w.to) * 50) / 100);
        row.what.push_back(namesOf(objects, w.met));
    }
    return row;
}

Ref<SceneObject> tagged(const char* tag) {
    auto all = World::get().findAllWithTag(tag);
    if (all.empty()) throw std::runtime_error(std::string("the scene has no object tagged ") + tag);
    return all.front();
}

}  // namespace

LevelMap readLevelMap() {
    LevelMap map;
    auto* runner = PlayerArrow::instance.get().get();
    auto* swarm = Adder::instance.get().get();
    if (!runner || !swarm) throw std::runtime_error("the scene has no runner and swarm");
    map.arrows = int(swarm->arrows.size());
    map.minX = runner->minX;
    map.maxX = runner->maxX;
    map.dragSpeed = runner->dragSpeed;
    Vec3 at = runner->transform().position();
    map.startZ = at.z;
    ColliderShape volume = volumeOf(swarm->sceneObject());
    map.swarmHalfWidth = (volume.max.x - volume.min.x) / 2;
    // Tip and tail are offsets from the runner's z, so they hold wherever the runner is along the
    // track.
    map.swarmTip = volume.max.z - at.z;
    map.swarmTail = volume.min.z - at.z;
    map.finish = volumeOf(*tagged("Finish")).min.z;
    for (auto& objects : groupIntoRows(trackObjects()))
        if (objects.front().front < map.finish) map.rows.push_back(rowOf(objects, map));
    auto finals = World::get().findAllWithTag("FinalEnemies");
    if (finals.empty()) throw std::runtime_error("the scene has no object tagged FinalEnemies");
    // Both ends start from a real volume, since the default of 0 could otherwise win the min or
    // max below.
    map.fightFront = map.fightBack = volumeOf(*finals.front()).min.z;
    for (auto& f : finals) {
        ColliderShape v = volumeOf(*f);
        map.fightFront = std::min(map.fightFront, v.min.z);
        map.fightBack = std::max(map.fightBack, v.max.z);
    }
    return map;
}

}  // namespace quiver::solve
