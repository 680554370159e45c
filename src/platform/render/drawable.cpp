/*
 * Copies renderers and makes their own material instances on demand. Each instance is stored
 * beside the shared material it came from, and a mismatch between the two marks it as out of date.
 */
#include "platform/render/drawable.h"

#include <stdexcept>
#include <string>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace quiver {

Drawable::~Drawable() { leaveLiveList(); }

Drawable::Drawable(const Drawable& other) : Component(other) { copyDrawn(other); }

Drawable& Drawable::operator=(const Drawable& other) {
    // copyDrawn() empties sharedMaterials before it reads the other's, so self-assignment would
    // lose every slot.
    if (this == &other) return *this;
    Component::operator=(other);
    copyDrawn(other);
    return *this;
}

void Drawable::copyDrawn(const Drawable& other) {
    mesh = other.mesh;
    sharedMaterials.clear();
    for (size_t i = 0; i < other.materialCount(); ++i) sharedMaterials.push_back(other.drawnMaterial(i));
    own_.reset();
}

const std::vector<std::shared_ptr<Material>>& Drawable::materials() {
    size_t n = sharedMaterials.size();
    if (!own_) own_ = std::make_unique<OwnMaterials>();
    own_->instances.resize(n);
    own_->sources.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // Instances that are still current keep their tints. A slot new after the resize holds
        // null, so it counts as not current and is filled here.
        if (ownInstanceCurrent(i)) continue;
        own_->sources[i] = sharedMaterials[i];
        own_->instances[i] = sharedMaterials[i] ? sharedMaterials[i]->instance() : nullptr;
    }
    return own_->instances;
}

const std::shared_ptr<Material>& Drawable::material() {
    if (sharedMaterials.empty()) {
        std::string where = "a renderer";
        if (auto* o = component().object().get()) where += " on '" + o->name + "'";
        throw std::runtime_error(where + " has no material");
    }
    return materials().front();
}

}  // namespace quiver
