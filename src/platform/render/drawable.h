#pragma once
// What a renderer component holds for the frame renderer: a mesh and its
// materials, one per slot.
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
#include <vector>

#include "platform/core/live_list.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace quiver {

class Component;

class Drawable {
public:
    virtual ~Drawable();

    std::shared_ptr<const Mesh> mesh;
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    const std::vector<std::shared_ptr<Material>>& materials();
    // The first own instance; throws when the renderer has no material slot.
    const std::shared_ptr<Material>& material();

    size_t materialCount() const { return sharedMaterials.size(); }
    const std::shared_ptr<Material>& drawnMaterial(size_t slot) const;
    // True while slot i draws with the shared asset, i.e. may batch with other renderers.
    bool usesSharedMaterial(size_t slot) const;

    // The component this is part of: its object's transform and activity decide the drawing.
    virtual Component& component() = 0;

    // Every attached renderer, templates and inactive ones included: the
    // frame renderer skips what is not active and enabled.
    static const std::vector<Drawable*>& all() { return LiveList<Drawable>::members(); }

protected:
    Drawable() = default;
    Drawable(const Drawable& other);
    Drawable& operator=(const Drawable& other);

    void joinLiveList() { LiveList<Drawable>::join(this, liveSlot_); }
    void leaveLiveList() { LiveList<Drawable>::leave(this, liveSlot_); }

private:
    friend class LiveList<Drawable>;
    LiveList<Drawable>::Slot& liveSlot() { return liveSlot_; }
    bool ownInstanceCurrent(size_t slot) const;

    std::vector<std::shared_ptr<Material>> own_;
    std::vector<std::shared_ptr<Material>> ownSources_;  // the shared material each own instance was copied from
    LiveList<Drawable>::Slot liveSlot_;
};

}  // namespace quiver
