#pragma once
// The engine's storage of scene objects and components, and the operations
// that create, find, copy and destroy them.
//
// Ownership: the world owns every object and component; everything else holds
// Refs. Destroying frees the slot, so Refs to it go dead. Searches return
// active objects in creation order (scene-file order, depth first, then
// objects created later), skipping templates.

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/scene_object.h"

namespace quiver {

class World {
public:
    static World& get();

    Ref<SceneObject> create(Name name, Ref<SceneObject> parent = {});
    // A template lives outside every scene: never found, never called, kept across loads.
    Ref<SceneObject> createTemplate(Name name);
    // Turns a root object made in the current batch into a template before any step of it runs.
    void markAsTemplate(Ref<SceneObject> root);

    Ref<SceneObject> find(std::string_view name) const;
    Ref<SceneObject> findWithTag(std::string_view tag) const;
    std::vector<Ref<SceneObject>> findAllWithTag(std::string_view tag) const;
    std::vector<Ref<SceneObject>> roots() const;

    // Deep copy of the hierarchy with its components and field values; Refs
    // into the original's hierarchy point into the copy. The copy is a scene
    // object (never a template) with the original's names and active flags.
    Ref<SceneObject> instantiate(Ref<SceneObject> original, Ref<SceneObject> parent = {});
    Ref<SceneObject> instantiate(Ref<SceneObject> original, Vec3 position, Quat rotation, Ref<SceneObject> parent = {});

    // At the end of the frame (or after delaySeconds of scaled time).
    void destroy(Ref<SceneObject> object, float delaySeconds = 0);
    void destroy(Ref<Component> component, float delaySeconds = 0);
    void destroyImmediate(Ref<SceneObject> object);
    void destroyImmediate(Ref<Component> component);

    // Root objects only; the hierarchy comes along.
    void keepAcrossLoads(Ref<SceneObject> object);

    // Objects created inside a batch get their on-load steps when the batch
    // ends, so a scene's objects all exist before any of them loads.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Every component in creation order; may hold dead entries until the end of the frame.
    const std::vector<Ref<Component>>& componentsInOrder() const { return componentOrder_; }
    // The components with first-frame, every-frame or after-frame steps, in creation order.
    const std::vector<Ref<Component>>& frameComponents() const { return frameOrder_; }
    // Those with every-frame steps, and those with after-frame steps, each in creation order.
    const std::vector<Ref<Component>>& everyFrameComponents() const { return everyFrameOrder_; }
    const std::vector<Ref<Component>>& afterFrameComponents() const { return afterFrameOrder_; }
    // Those of frameComponents() whose first frame has not come yet, in creation order: a component waits here
    // while it is inactive, so the first-frame walk passes over only what may still start.
    const std::vector<Ref<Component>>& componentsToStart() const { return toStart_; }
    // Drops the entries of components started or gone; the engine calls it after its first-frame walk.
    void dropStarted();
    size_t objectCount() const;

    // Engine-side: end-of-frame work, scene switches.
    void flushDestroys();
    void destroySceneObjects();
    void clear();
    // Wraps an engine call into game code: an exception ends that step only, logged as
    // "ERROR: Type.moment on 'object': what".
    template <class F>
    static void guarded(const Component& c, const char* moment, F&& step) {
        try {
            step();
        } catch (const std::exception& e) {
            logFailedStep(c, moment, e);
        }
    }
    // The same for a step called every frame, which fails every frame when the scene lacks what it
    // needs: a failure's line is logged, its first repeat once more with "(again; ...)", and each
    // later repeat is only counted, until reportRepeatedFailures().
    template <class F>
    static void guardedEveryFrame(const Component& c, const char* moment, F&& step) {
        try {
            step();
        } catch (const std::exception& e) {
            get().noteEveryFrameFailure(c, moment, e);
        }
    }
    // Logs the line of each failure that was counted unlogged, with "(repeated N more times)" (N
    // the repeats after its first line), and forgets them all; the engine calls it when a scene
    // ends and when a run ends.
    void reportRepeatedFailures();

private:
    friend class SceneObject;
    friend class Component;
    friend struct ProcessWideAccess;
    World() = default;

    static std::string failedStepLine(const Component& c, const char* moment, const std::exception& e);
    static void logFailedStep(const Component& c, const char* moment, const std::exception& e);
    void noteEveryFrameFailure(const Component& c, const char* moment, const std::exception& e);

    Handle insertObject(Name name);
    void registerComponent(SceneObject& owner, std::unique_ptr<Component> component, Handle reserved);
    void refreshActivation(SceneObject& object);
    void refreshComponent(Component& c, bool objectLive);
    void destroyNow(SceneObject& object);
    void destroyComponentNow(Component& c);
    // Removes the entries of destroyed objects and components from the creation-order lists; a list
    // is walked only when something of its kind died since the last time, so a frame in which
    // nothing died costs nothing here.
    void dropDeadFromOrders();
    SceneObject* copyTree(const SceneObject& source, Ref<SceneObject> parent,
                          std::vector<std::pair<const Component*, Handle>>& components,
                          std::unordered_map<uint64_t, Handle>& objectMap,
                          std::unordered_map<uint64_t, Handle>& componentMap);

    std::vector<Ref<SceneObject>> objectOrder_;
    std::vector<Ref<Component>> componentOrder_;
    std::vector<Ref<Component>> frameOrder_;
    std::vector<Ref<Component>> everyFrameOrder_;
    std::vector<Ref<Component>> afterFrameOrder_;
    std::vector<Ref<Component>> toStart_;
    std::vector<Ref<SceneObject>> pendingObjectDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    std::vector<Ref<SceneObject>> batchObjects_;
    // While the end of the frame destroys many siblings, each parent's child
    // list is compacted once afterwards instead of once per child.
    bool bulkDestroy_ = false;
    bool objectsDied_ = false;
    bool componentsDied_ = false;
    std::vector<Ref<SceneObject>> parentsToCompact_;
    int batchDepth_ = 0;
    uint64_t nextSerial_ = 1;
    // The lines of every-frame failures logged since the last report, in the order first seen, with
    // how many times each came again; at most kMaxCountedFailures of them, so a message that changes
    // every time (one naming a count) is logged each time as it comes instead of filling the table.
    static constexpr size_t kMaxCountedFailures = 256;
    std::vector<std::pair<std::string, long>> countedFailures_;
    std::unordered_map<std::string, size_t> countedFailureIndex_;
};

}  // namespace quiver
