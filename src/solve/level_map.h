#pragma once
// What a player can choose in a loaded level scene, read from the scene's
// own objects through the engine: the rows of gates and enemies along the
// track, and for each row the lanes that meet a different set of its objects
// (which gate of a pair, which enemies met or dodged); the finish line and the
// final enemies, which the sweep patterns are timed against.

#include <string>
#include <vector>

namespace quiver::solve {

// One row of the track: objects whose trigger volumes lie together along z.
struct TrackRow {
    float front = 0;                // the smallest z of its volumes
    float back = 0;                 // the largest
    std::vector<float> lanes;       // runner x for each distinct set of objects met, left to right
    std::vector<std::string> what;  // per lane: the objects it meets, e.g. "x2" or "EnemyM" or "x2+EnemyB"
};

struct LevelMap {
    int arrows = 0;            // the swarm's count at the start
    float minX = 0, maxX = 0;  // the runner's steering bounds
    float dragSpeed = 0;       // the runner's steering sensitivity
    float swarmHalfWidth = 0;  // of the swarm's trigger volume, before the fight's spread
    float swarmTip = 0;        // how far its volume reaches ahead of the runner, and behind (negative)
    float swarmTail = 0;
    float startZ = 0;  // the runner's z at the start
    std::vector<TrackRow> rows;
    float finish = 0;      // the finish line's front
    float fightFront = 0;  // the first final enemy's front and the last one's back
    float fightBack = 0;
};

// The map of the level scene loaded now. Throws std::runtime_error naming what the scene lacks
// (a runner, a swarm with a box volume, a finish line, final enemies).
LevelMap readLevelMap();

}  // namespace quiver::solve
