#pragma once
// Scene-file fields for meshes and materials.
//   mesh:     a shape name: "box", "sphere", "cylinder", "cone", "capsule", "plane", "arrow"; or a mesh of a
//             model file (model_mesh.h): "models/gate.glb#Pane" names the mesh Pane, "models/arrow.glb" the
//             file's first mesh (each file read once per process; a missing or broken one is a load error)
//   material: a material file ("materials/enemy.json", loaded once per process and shared by
//             every renderer that names it) or one written in place: {"shader": "Flat", "colors": {"_Color": [1, 0,
//             0]}}, with the flags "transparent", "lit" and "castsShadow" (see Material) beside them

#include "platform/render/drawable.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene_io/field_traits.h"

namespace quiver {

template <>
struct FieldTraits<std::shared_ptr<const Mesh>> {
    static std::string typeName() { return "mesh"; }
    static std::shared_ptr<const Mesh> read(const Json& j, LoadContext& ctx);
    static Json write(const std::shared_ptr<const Mesh>& m) { return m ? Json(m->name) : Json(nullptr); }
};

template <>
struct FieldTraits<DrawnMesh> {
    static std::string typeName() { return "mesh"; }
    static DrawnMesh read(const Json& j, LoadContext& ctx) {
        return FieldTraits<std::shared_ptr<const Mesh>>::read(j, ctx);
    }
    static Json write(const DrawnMesh& m) { return FieldTraits<std::shared_ptr<const Mesh>>::write(m.stored()); }
};

template <>
struct FieldTraits<std::shared_ptr<Material>> {
    static std::string typeName() { return "material"; }
    static std::shared_ptr<Material> read(const Json& j, LoadContext& ctx);
    static Json write(const std::shared_ptr<Material>&) { return nullptr; }
};

template <>
struct FieldTraits<MaterialSlots> {
    using List = std::vector<std::shared_ptr<Material>>;
    static std::string typeName() { return FieldTraits<List>::typeName(); }
    static MaterialSlots read(const Json& j, LoadContext& ctx) { return FieldTraits<List>::read(j, ctx); }
    static Json write(const MaterialSlots& m) { return FieldTraits<List>::write(m); }
};

}  // namespace quiver
