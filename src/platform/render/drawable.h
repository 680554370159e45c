#pragma once
// A renderer component: what the frame renderer draws, a mesh and its
// materials, one per slot. MeshRenderer and SkinnedMeshRenderer derive from it
// (through Behaviour).
//
// Shared and own materials. `sharedMaterials` are the assets the author set;
// renderers listing the same pointers draw alike and batch together.
// `materials()` gives this renderer its own instances, copied from the shared
// ones on first access, so tinting them never changes the asset or any other
// renderer. A slot whose shared material is replaced afterwards gets a fresh
// instance of the new one on the next access. `drawnMaterial()` is what slot i
// is drawn with: the own instance once made, the shared material until then.
//
// Copying a renderer (with its object) gives the copy the original's drawn
// materials as its shared ones, so the copy looks the same and batches with
// the original, and no own instances: its first materials() copies again.

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/live_list.h"
#include "platform/render/material.h"
#include "platform/render/material_slots.h"
#include "platform/render/mesh.h"

namespace quiver {

class Drawable;
struct WorldBox;

// The mesh a renderer draws, set like a shared pointer. A renderer that derives its mesh from
// others (a skinned renderer poses one) brings it up to date when it is read (->, *, get(),
// current(), comparing, or converting it to the shared pointer), so only what reads a mesh pays for
// deriving it: a headless run that never draws an enemy never poses one. Copying copies the mesh
// as it stands, not the renderer that derives it.
class DrawnMesh {
public:
    DrawnMesh() = default;
    DrawnMesh(std::shared_ptr<const Mesh> mesh) : mesh_(std::move(mesh)) {}
    DrawnMesh(const DrawnMesh& other) : mesh_(other.mesh_) {}
    DrawnMesh& operator=(const DrawnMesh& other) {
        mesh_ = other.mesh_;
        return *this;
    }
    DrawnMesh& operator=(std::shared_ptr<const Mesh> mesh) {
        mesh_ = std::move(mesh);
        return *this;
    }

    inline const std::shared_ptr<const Mesh>& current() const;
    operator const std::shared_ptr<const Mesh>&() const { return current(); }
    const Mesh* operator->() const { return current().get(); }
    const Mesh& operator*() const { return *current(); }
    const Mesh* get() const { return current().get(); }
    // Whether a mesh is set; deriving never takes one away or gives one where none is set.
    explicit operator bool() const { return bool(mesh_); }
    friend bool operator==(const DrawnMesh& a, const DrawnMesh& b) { return a.current() == b.current(); }
    friend bool operator==(const DrawnMesh& a, const std::shared_ptr<const Mesh>& b) { return a.current() == b; }

    // The mesh as it was last set or derived, not brought up to date: for the renderer deriving it,
    // and for what needs only its identity.
    const std::shared_ptr<const Mesh>& stored() const { return mesh_; }

private:
    friend class Drawable;
    std::shared_ptr<const Mesh> mesh_;
    Drawable* deriver_ = nullptr;  // the renderer that brings it up to date, if any
};

class Drawable : public Component {
    // First, so that it lies in the last word of the component's fields instead of a word of its own.
    LiveList<Drawable>::Slot liveSlot_;

public:
    ~Drawable() override;

    DrawnMesh mesh;
    MaterialSlots sharedMaterials;

    const std::vector<std::shared_ptr<Material>>& materials();
    // The first own instance; throws when the renderer has no material slot.
    const std::shared_ptr<Material>& material();

    size_t materialCount() const { return sharedMaterials.size(); }
    const std::shared_ptr<Material>& drawnMaterial(size_t slot) const {
        return ownInstanceCurrent(slot) ? own_->instances[slot] : sharedMaterials.at(slot);
    }
    // True while slot i draws with the shared asset, i.e. may batch with other renderers.
    bool usesSharedMaterial(size_t slot) const { return !ownInstanceCurrent(slot); }

    // The component: its object's transform and activity decide the drawing.
    Component& component() { return *this; }

    // A box in the renderer's own axes that holds what it draws now: its mesh's box (meshBounds,
    // world_bounds.h), or a box found without deriving the mesh that is never smaller than the derived
    // one's. None without a mesh or with an empty one.
    virtual std::optional<WorldBox> localBounds();

    // Every attached renderer, templates and inactive ones included: the
    // frame renderer skips what is not active and enabled.
    static const std::vector<Drawable*>& all() { return LiveList<Drawable>::members(); }

protected:
    Drawable() = default;
    Drawable(const Drawable& other);
    Drawable& operator=(const Drawable& other);
    // The mesh and materials of other, as a copy takes them (above).
    void copyDrawn(const Drawable& other);

    // For a renderer that derives its mesh: bringMeshUpToDate() runs before each read of `mesh`.
    void derivesItsMesh() { mesh.deriver_ = this; }
    virtual void bringMeshUpToDate() {}

    void joinLiveList() { LiveList<Drawable>::join(this, liveSlot_); }
    void leaveLiveList() { LiveList<Drawable>::leave(this, liveSlot_); }

private:
    friend class LiveList<Drawable>;
    friend class DrawnMesh;
    LiveList<Drawable>::Slot& liveSlot() { return liveSlot_; }
    bool ownInstanceCurrent(size_t slot) const {
        return own_ && slot < own_->instances.size() && own_->instances[slot] &&
               own_->sources[slot] == sharedMaterials[slot];
    }

    // Made on the first materials(): most renderers never tint, and keep only this pointer.
    struct OwnMaterials {
        std::vector<std::shared_ptr<Material>> instances;
        std::vector<std::shared_ptr<Material>> sources;  // the shared material each instance was copied from
    };
    std::unique_ptr<OwnMaterials> own_;
};

inline const std::shared_ptr<const Mesh>& DrawnMesh::current() const {
    if (deriver_) deriver_->bringMeshUpToDate();
    return mesh_;
}

}  // namespace quiver
