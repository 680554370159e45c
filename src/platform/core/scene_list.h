#pragma once
// The build list: scenes by build index (0 is the start-up scene). A scene
// entry builds its objects; the scene-file loader provides entries for the
// files named in content/build.json. A load request takes effect at the end
// of the frame in which it was made.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quiver {

struct SceneEntry {
    std::string name;
    // Builds the scene's objects; throws when the scene stays out.
    std::function<void()> build;
};

// Thrown by a build that has already logged why its scene stayed out, so the
// loader adds no line of its own.
class SceneNotLoaded : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SceneList {
public:
    static SceneList& get();

    void setBuildList(std::vector<SceneEntry> entries);
    int count() const { return int(entries_.size()); }
    int activeIndex() const { return active_; }
    const std::string& activeName() const;
    const SceneEntry* entry(int index) const;

    // An index outside the build list is logged and ignored.
    void load(int buildIndex);
    // A scene outside the build list (a test scene opened by path); the active index becomes -1.
    void load(SceneEntry scene);
    bool loadPending() const { return pending_.has_value(); }

private:
    void reset() { *this = SceneList(); }
    friend class Engine;
    struct Pending {
        int index;
        SceneEntry scene;
    };
    std::vector<SceneEntry> entries_;
    int active_ = -1;
    std::string activeName_;
    std::optional<Pending> pending_;
};

}  // namespace quiver
