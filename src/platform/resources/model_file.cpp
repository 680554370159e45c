/*
 * Turns the bytes of a binary glTF model into a ModelFile of meshes, nodes, skins and animations,
 * and throws ModelFileError when a checked part does not hold up. Control runs from load, which
 * caches by path, to read, which fetches the bytes, to parse, which has tinygltf decode them and
 * then converts one kind of data after another. Accessor data passes through elementsOf, which
 * checks its bounds, before readFloats or readIntegers copies it out. The order in parse matters:
 * skins are attached once meshes and skins are both read, and animations need the rest poses of
 * the nodes.
 */
#include "platform/resources/model_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>

#include "platform/core/process_state.h"

// The one translation unit that compiles tinygltf. Models carry vertex colours, no textures, and
// nothing is read from outside the file: no image decoder, no file system.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>

namespace quiver {

namespace {

// 64 shifted left by 20 is 67,108,864 bytes. read tests it before it allocates, and parseGltf
// tests it again for bytes handed straight to parse.
constexpr std::uintmax_t kMostBytes = 64u << 20;

// Being noreturn, it lets a check stand as a plain statement: the code after it may rely on the
// condition that was tested.
[[noreturn]] void fail(const std::string& what) { throw ModelFileError(what); }

// ---- accessors -----------------------------------------------------------------------------------------------------

// The bytes of one accessor's elements, each checked to lie inside its buffer view and buffer.
struct Elements {
    // Points into the buffer of the tinygltf model and owns nothing, so an Elements must not
    // outlive that model.
    const unsigned char* first = nullptr;
    // Bytes from the start of one element to the start of the next; larger than the element itself
    // when attributes are interleaved.
    size_t stride = 0;
    size_t count = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;
};

// Follows accessor to buffer view to buffer, testing each index before it is used. A negative
// index fails here too, which is how an attribute that is missing (-1) gets reported by the
// readers.
Elements elementsOf(const tinygltf::Model& m, int index, const std::string& what) {
    if (index < 0 || size_t(index) >= m.accessors.size())
        fail(what + ": accessor " + std::to_string(index) + " is not there");
    const auto& a = m.accessors[size_t(index)];
    if (a.sparse.isSparse) fail(what + ": sparse accessors are not read");
    if (a.bufferView < 0 || size_t(a.bufferView) >= m.bufferViews.size()) fail(what + ": accessor without data");
    const auto& view = m.bufferViews[size_t(a.bufferView)];
    if (view.buffer < 0 || size_t(view.buffer) >= m.buffers.size()) fail(what + ": buffer view without a buffer");
    const auto& buffer = m.buffers[size_t(view.buffer)].data;
    int componentSize = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
    int components = tinygltf::GetNumComponentsInType(uint32_t(a.type));
    if (componentSize <= 0 || components <= 0) fail(what + ": unknown accessor type");
    size_t elementSize = size_t(componentSize) * size_t(components);
    // A byteStride of 0 means tightly packed, so the element size takes its place; this also keeps
    // the division below from dividing by zero.
    size_t stride = view.byteStride ? view.byteStride : elementSize;
    if (stride < elementSize) fail(what + ": elements overlap (byteStride below their size)");
    // The offset is compared first because the sizes are unsigned: with an offset past the end,
    // the subtraction would wrap to a huge number and let the view through.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
        fail(what + ": buffer view lies outside its buffer");
    // The last element needs only its own size, not a full stride. With 12-byte elements, a stride
    // of 16 and 44 bytes of room, (44 - 12) / 16 = 2, so 3 elements fit; with 43 bytes it is 1 and
    // 3 are refused. Dividing rather than multiplying keeps a huge count from overflowing. An
    // empty accessor is left out since count - 1 would wrap.
    if (a.count > 0) {
        size_t room = a.byteOffset <= view.byteLength ? view.byteLength - a.byteOffset : 0;
        if (room < elementSize || (a.count - 1) > (room - elementSize) / stride)
            fail(what + ": accessor lies outside its buffer view");
    }
    return {buffer.data() + view.byteOffset + a.byteOffset, stride, a.count, a.componentType, components, a.normalized};
}

// Reads one component as a float. It makes no bounds check: element and c must lie within the
// count and components that elementsOf returned.
float component(const Elements& e, size_t element, int c) {
    const unsigned char* p = e.first + element * e.stride;
    // The type of the argument picks the type to read; its value is not used. The memcpy allows
    // for data that is not aligned for that type.
    auto as = [&](auto zero) {
        decltype(zero) v;
        std::memcpy(&v, p + size_t(c) * sizeof v, sizeof v);
        return v;
    };
    // Normalised integers map to 0..1 or -1..1. Signed types have one value more below zero, so
    // the byte -128 gives -128 / 127, about -1.008, and is clamped to -1.
    switch (e.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return as(0.0f);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return e.normalized ? float(as(uint8_t{})) / 255.0f : as(uint8_t{});
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return e.normalized ? float(as(uint16_t{})) / 65535.0f : as(uint16_t{});
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            return e.normalized ? std::max(float(as(int8_t{})) / 127.0f, -1.0f) : as(int8_t{});
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return e.normalized ? std::max(float(as(int16_t{})) / 32767.0f, -1.0f) : as(int16_t{});
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return float(as(uint32_t{}));
    }
    return 0;
}

// Every element's components, `components` wide; `what` names the data for errors.
std::vector<float> readFloats(const tinygltf::Model& m, int index, int components, const std::string& what) {
    Elements e = elementsOf(m, index, what);
    // The result is a flat array that callers index by their own width, so a different width in
    // the file would shift every element after the first.
    if (e.components != components)
        fail(what + ": expected " + std::to_string(components) + " components, got " + std::to_string(e.components));
    bool integral = e.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT;
    if (integral && !e.normalized) fail(what + ": integer components must be normalised");
    std::vector<float> out;
    out.reserve(e.count * size_t(components));
    for (size_t i = 0; i < e.count; ++i)
        for (int c = 0; c < components; ++c) {
            float v = component(e, i, c);
            // NaN and infinities stop here, so the sorting of key times and the vector maths
            // further on need not handle them as input.
            if (!std::isfinite(v)) fail(what + ": a value is not a finite number");
            out.push_back(v);
        }
    return out;
}

// The integer counterpart of readFloats, for joints and indices. It widens to 32 bits without
// going through float, which cannot hold every integer above 16,777,216.
std::vector<uint32_t> readIntegers(const tinygltf::Model& m, int index, int components, const std::string& what) {
    Elements e = elementsOf(m, index, what);
    if (e.components != components) fail(what + ": expected " + std::to_string(components) + " components");
    if (e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
        e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
        fail(what + ": expected unsigned integers");
    e.normalized = false;
    std::vector<uint32_t> out;
    out.reserve(e.count * size_t(components));
    for (size_t i = 0; i < e.count; ++i)
        for (int c = 0; c < components; ++c) {
            const unsigned char* p = e.first + i * e.stride;
            uint32_t v = 0;
            if (e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) v = p[c];
            else if (e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                uint16_t s;
                std::memcpy(&s, p + 2 * c, 2);
                v = s;
            } else std::memcpy(&v, p + 4 * c, 4);
            out.push_back(v);
        }
    return out;
}

// ---- meshes --------------------------------------------------------------------------------------------------------

float toDisplay(float linear) {
    // Written as a negation so that NaN, which fails every comparison, also ends here and not in
    // pow.
    if (!(linear < 1)) return 1;  // white stays exactly white
    linear = std::max(linear, 0.0f);
    // The sRGB curve: linear near black, a power above. Linear 0.002 gives about 0.026, and linear
    // 0.5 gives about 0.735.
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
}

// A primitive without a valid material, or a factor that is not four numbers, gets a default
// Color.
Color baseColorOf(const tinygltf::Model& m, int material) {
    if (material < 0 || size_t(material) >= m.materials.size()) return {};
    const auto& f = m.materials[size_t(material)].pbrMetallicRoughness.baseColorFactor;
    if (f.size() != 4) return {};
    return {float(f[0]), float(f[1]), float(f[2]), float(f[3])};
}

bool blends(const tinygltf::Model& m, int material) {
    return material >= 0 && size_t(material) < m.materials.size() && m.materials[size_t(material)].alphaMode == "BLEND";
}

int attribute(const tinygltf::Primitive& p, const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

// Adds exactly count colours, keeping colors parallel to positions. Vertex colour and material
// factor are multiplied while still linear and only then encoded: 0.5 times 0.5 is 0.25, stored as
// about 0.537.
void appendColors(ModelMesh& out, const tinygltf::Model& m, const tinygltf::Primitive& p, size_t count,
                  const std::string& what) {
    Color base = baseColorOf(m, p.material);
    // Starts as opaque white, so a primitive without COLOR_0 shows its material colour alone, and
    // three-component colours keep an alpha of 1.
    std::vector<float> rgba(count * 4, 1.0f);
    if (int colors = attribute(p, "COLOR_0"); colors >= 0) {
        // The width is looked up first because readFloats accepts only the one it is told to
        // expect.
        int width = elementsOf(m, colors, what + " COLOR_0").components;
        if (width != 3 && width != 4) fail(what + " COLOR_0: expected 3 or 4 components");
        auto values = readFloats(m, colors, width, what + " COLOR_0");
        if (values.size() != count * size_t(width)) fail(what + " COLOR_0: one colour per position is needed");
        for (size_t i = 0; i < count; ++i)
            for (int c = 0; c < width; ++c) rgba[i * 4 + size_t(c)] = values[i * size_t(width) + size_t(c)];
    }
    // Alpha is coverage, not light, so it is clamped but does not go through toDisplay.
    for (size_t i = 0; i < count; ++i)
        out.colors.push_back({toDisplay(rgba[i * 4] * base.r), toDisplay(rgba[i * 4 + 1] * base.g),
                              toDisplay(rgba[i * 4 + 2] * base.b), std::clamp(rgba[i * 4 + 3] * base.a, 0.0f, 1.0f)});
}

// Adds four joints and four weights for each position. The joints are indices into a skin's joint
// list, not into the nodes; attachSkins checks them once the skin is known.
void appendInfluences(ModelMesh& out, const tinygltf::Model& m, const tinygltf::Primitive& p, size_t count,
                      const std::string& what) {
    auto joints = readIntegers(m, attribute(p, "JOINTS_0"), 4, what + " JOINTS_0");
    auto weights = readFloats(m, attribute(p, "WEIGHTS_0"), 4, what + " WEIGHTS_0");
    if (joints.size() != count * 4 || weights.size() != count * 4)
        fail(what + ": one set of joints and weights per position is needed");
    for (size_t i = 0; i < count; ++i) {
        std::array<uint16_t, 4> j{};
        std::array<float, 4> w{};
        float sum = 0;
        for (size_t c = 0; c < 4; ++c) {
            // Tested before the narrowing cast, which would turn 65536 into joint 0.
            if (joints[i * 4 + c] > 0xffff) fail(what + " JOINTS_0: joint index out of range");
            j[c] = uint16_t(joints[i * 4 + c]);
            w[c] = std::max(weights[i * 4 + c], 0.0f);
            sum += w[c];
        }
        // Weights are scaled to sum to 1: {2, 1, 1, 0} becomes {0.5, 0.25, 0.25, 0}. When nothing
        // is left to divide by, the vertex follows its first joint entirely.
        if (sum > 0)
            for (float& x : w) x /= sum;
        else w = {1, 0, 0, 0};
        out.joints.push_back(j);
        out.weights.push_back(w);
    }
}

// Appends one primitive to the arrays of its mesh. Positions, normals and colours must grow by the
// same count on each call, and joints and weights too if the mesh is skinned, since one index
// addresses them all.
void appendPrimitive(ModelMesh& out, const tinygltf::Model& m, const tinygltf::Primitive& p, const std::string& what) {
    // tinygltf uses -1 for a mode that was not set, and glTF's default is triangles.
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) fail(what + ": only triangles are read");
    int positionsIndex = attribute(p, "POSITION");
    if (positionsIndex < 0) fail(what + ": no POSITION");
    auto positions = readFloats(m, positionsIndex, 3, what + " POSITION");
    // base is taken before anything is appended; the indices of this primitive are moved up by it
    // later.
    size_t count = positions.size() / 3, base = out.positions.size();
    for (size_t i = 0; i < count; ++i)
        out.positions.push_back({positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]});
    if (int normals = attribute(p, "NORMAL"); normals >= 0) {
        auto n = readFloats(m, normals, 3, what + " NORMAL");
        if (n.size() != positions.size()) fail(what + " NORMAL: one normal per position is needed");
        for (size_t i = 0; i < count; ++i) out.normals.push_back({n[i * 3], n[i * 3 + 1], n[i * 3 + 2]});
    } else {
        // The new entries are default vectors, which finishNormals takes as the sign that no
        // normal was given.
        out.normals.resize(out.positions.size());  // made from the faces once every primitive is in
    }
    appendColors(out, m, p, count, what);
    bool skinned = attribute(p, "JOINTS_0") >= 0 && attribute(p, "WEIGHTS_0") >= 0;
    // Influences are stored for all positions of a mesh or for none. The first primitive has
    // nothing to agree with, hence the test on base.
    if (base > 0 && skinned != !out.joints.empty()) fail(what + ": skinned and unskinned primitives are mixed");
    if (skinned) appendInfluences(out, m, p, count, what);
    // Without an index accessor the positions are used in order, each three in a row making a
    // triangle.
    std::vector<uint32_t> indices;
    if (p.indices >= 0) indices = readIntegers(m, p.indices, 1, what + " indices");
    else
        for (uint32_t i = 0; i < count; ++i) indices.push_back(i);
    if (indices.size() % 3 != 0) fail(what + ": the index count is not a multiple of three");
    // Indices count from the primitive's own first position, so they are checked against count
    // before base is added. After a first primitive of 4 positions, index 2 of the second becomes
    // 6. Checking the sum instead could let an index reach another primitive's positions.
    for (uint32_t i : indices) {
        if (i >= count) fail(what + ": an index points past the positions");
        out.indices.push_back(uint32_t(base) + i);
    }
    // One blended primitive makes the whole mesh translucent.
    out.translucent = out.translucent || blends(m, p.material);
}

// Vectors too short to give a direction yield the fallback, which avoids a division by zero.
Vec3 normalized(Vec3 v, Vec3 fallback) {
    float length = v.length();
    return length > 1e-12f ? v / length : fallback;
}

// Normals a file left out are made from the faces around each position; given ones are made unit length.
void finishNormals(ModelMesh& mesh) {
    // The cross product is left at its own length, twice the area of the face, so larger faces
    // pull the normal more: legs of 4 and 1 at a right angle weigh 4, legs of 2 and 1 weigh 2.
    // Primitives do not share positions here, so no smoothing crosses from one to the next.
    std::vector<Vec3> sums(mesh.positions.size());
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        Vec3 face = cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        for (uint32_t i : {a, b, c}) sums[i] += face;
    }
    // A zero normal in the file is replaced as well. A position that no face uses, or whose faces
    // cancel out, points up along y.
    for (size_t i = 0; i < mesh.normals.size(); ++i)
        mesh.normals[i] = normalized(mesh.normals[i] == Vec3{} ? sums[i] : mesh.normals[i], {0, 1, 0});
}

// Booleans count as 1 or 0, so a flag may be written as true or as a number. A missing key or a
// value of another type gives `otherwise`.
float numberIn(const tinygltf::Value& extras, const char* key, float otherwise) {
    if (!extras.IsObject() || !extras.Has(key)) return otherwise;
    const auto& v = extras.Get(key);
    if (v.IsBool()) return v.Get<bool>() ? 1.0f : 0.0f;
    return v.IsNumber() ? float(v.GetNumberAsDouble()) : otherwise;
}

// parse calls this in file order, so a mesh keeps its glTF index; attachSkins relies on that when
// it follows node.mesh.
ModelMesh readMesh(const tinygltf::Model& m, size_t index, const std::string& file) {
    const auto& mesh = m.meshes[index];
    ModelMesh out;
    out.name = mesh.name.empty() ? "mesh " + std::to_string(index) : mesh.name;
    for (size_t p = 0; p < mesh.primitives.size(); ++p)
        appendPrimitive(out, m, mesh.primitives[p], file + ": mesh '" + out.name + "' primitive " + std::to_string(p));
    // Must wait for all primitives, as it sums faces over the finished index list.
    finishNormals(out);
    out.coarserBelow = std::max(numberIn(mesh.extras, "coarserBelow", 0), 0.0f);
    return out;
}

// ---- nodes and skins -----------------------------------------------------------------------------------------------

Vec3 vec3Of(const std::vector<double>& v, Vec3 otherwise) {
    return v.size() == 3 ? Vec3{float(v[0]), float(v[1]), float(v[2])} : otherwise;
}

// Each branch divides by four times a quaternion component that is surely not small: w if the
// trace is positive, otherwise the one with the largest diagonal entry. For a quarter turn about z
// the trace is 1, s is about 2.83, and z and w both come to about 0.707.
Quat rotationOfMatrix(const float r[3][3]) {  // r[column][row], columns of unit length
    float trace = r[0][0] + r[1][1] + r[2][2];
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1) * 2;
        q = {(r[1][2] - r[2][1]) / s, (r[2][0] - r[0][2]) / s, (r[0][1] - r[1][0]) / s, s / 4};
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        float s = std::sqrt(1 + r[0][0] - r[1][1] - r[2][2]) * 2;
        q = {s / 4, (r[1][0] + r[0][1]) / s, (r[2][0] + r[0][2]) / s, (r[1][2] - r[2][1]) / s};
    } else if (r[1][1] > r[2][2]) {
        float s = std::sqrt(1 + r[1][1] - r[0][0] - r[2][2]) * 2;
        q = {(r[1][0] + r[0][1]) / s, s / 4, (r[2][1] + r[1][2]) / s, (r[2][0] - r[0][2]) / s};
    } else {
        float s = std::sqrt(1 + r[2][2] - r[0][0] - r[1][1]) * 2;
        q = {(r[2][0] + r[0][2]) / s, (r[2][1] + r[1][2]) / s, s / 4, (r[0][1] - r[1][0]) / s};
    }
    return q.normalized();
}

// A node given by a matrix is taken apart into translation, rotation and scale (no shear).
void restPoseFromMatrix(ModelNode& node, const std::vector<double>& m) {
    // The matrix is column-major, so elements 12 to 14 are the translation and each group of four
    // before them holds one axis.
    node.translation = {float(m[12]), float(m[13]), float(m[14])};
    float r[3][3];
    float scale[3];
    for (int c = 0; c < 3; ++c) {
        Vec3 column{float(m[size_t(c * 4)]), float(m[size_t(c * 4 + 1)]), float(m[size_t(c * 4 + 2)])};
        scale[c] = column.length();
        // A column of zero length has no direction; its own axis stands in, so the rotation still
        // gets a unit column.
        Vec3 unit = normalized(column, {c == 0 ? 1.0f : 0, c == 1 ? 1.0f : 0, c == 2 ? 1.0f : 0});
        r[c][0] = unit.x;
        r[c][1] = unit.y;
        r[c][2] = unit.z;
    }
    node.scale = {scale[0], scale[1], scale[2]};
    node.rotation = rotationOfMatrix(r);
}

std::vector<ModelNode> readNodes(const tinygltf::Model& m, const std::string& file) {
    std::vector<ModelNode> nodes(m.nodes.size());
    for (size_t i = 0; i < m.nodes.size(); ++i) {
        const auto& n = m.nodes[i];
        ModelNode& node = nodes[i];
        node.name = n.name;
        // The matrix comes first, then separate translation, rotation and scale overwrite what
        // they name. Values that are absent leave the node as it was.
        if (n.matrix.size() == 16) restPoseFromMatrix(node, n.matrix);
        node.translation = vec3Of(n.translation, node.translation);
        if (n.rotation.size() == 4)
            node.rotation = Quat{float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]), float(n.rotation[3])}
                                .normalized();
        node.scale = vec3Of(n.scale, node.scale);
    }
    // A second pass, as children may come later in the file than their parent. A parent already
    // set means the node was listed twice, even if by the same node.
    for (size_t i = 0; i < m.nodes.size(); ++i)
        for (int child : m.nodes[i].children) {
            if (child < 0 || size_t(child) >= nodes.size())
                fail(file + ": node " + std::to_string(i) + " has a child that is not there");
            if (nodes[size_t(child)].parent >= 0) fail(file + ": node " + std::to_string(child) + " has two parents");
            nodes[size_t(child)].parent = int(i);
        }
    // With at most one parent each, a way up longer than the number of nodes must go in a circle.
    // A node that is its own child fails this way. nodePath depends on the check, because its walk
    // ends only at a node without a parent.
    for (size_t i = 0; i < nodes.size(); ++i) {
        int up = nodes[i].parent;
        for (size_t steps = 0; up >= 0; ++steps, up = nodes[size_t(up)].parent)
            if (steps > nodes.size()) fail(file + ": node " + std::to_string(i) + " is its own ancestor");
    }
    return nodes;
}

std::vector<ModelSkin> readSkins(const tinygltf::Model& m, const std::string& file) {
    std::vector<ModelSkin> skins;
    for (size_t s = 0; s < m.skins.size(); ++s) {
        const auto& skin = m.skins[s];
        std::string what = file + ": skin " + std::to_string(s);
        ModelSkin out;
        for (int joint : skin.joints) {
            if (joint < 0 || size_t(joint) >= m.nodes.size()) fail(what + ": a joint is not a node");
            out.joints.push_back(joint);
        }
        // One matrix per joint even when the file gives none; those stay as default Mat4 values.
        out.inverseBindMatrices.resize(out.joints.size());
        if (skin.inverseBindMatrices >= 0) {
            // glTF matrices and Mat4::m are both column-major, so the 16 floats are copied as they
            // come.
            auto values = readFloats(m, skin.inverseBindMatrices, 16, what + " inverseBindMatrices");
            if (values.size() != out.joints.size() * 16) fail(what + ": one inverse bind matrix per joint is needed");
            for (size_t j = 0; j < out.joints.size(); ++j)
                std::copy_n(&values[j * 16], 16, out.inverseBindMatrices[j].m);
        }
        skins.push_back(std::move(out));
    }
    return skins;
}

// A mesh's skin is the one of the first node that draws it with a skin.
void attachSkins(const tinygltf::Model& m, std::vector<ModelMesh>& meshes, const std::vector<ModelSkin>& skins,
                 const std::string& file) {
    for (const auto& node : m.nodes) {
        if (node.mesh < 0 || size_t(node.mesh) >= meshes.size() || node.skin < 0) continue;
        if (size_t(node.skin) >= skins.size()) fail(file + ": node '" + node.name + "' names a skin that is not there");
        // Only an unset skin is filled in, so later nodes that draw the same mesh with another
        // skin do not change it.
        if (meshes[size_t(node.mesh)].skin < 0) meshes[size_t(node.mesh)].skin = node.skin;
    }
    for (auto& mesh : meshes) {
        // Without a skin the joint numbers refer to nothing, so the influences are dropped and the
        // mesh counts as unskinned.
        if (mesh.skin < 0) {
            mesh.joints.clear();
            mesh.weights.clear();
            continue;
        }
        // Checked for every influence, even one of weight 0: a skin of 20 joints allows 0 to 19.
        size_t jointCount = skins[size_t(mesh.skin)].joints.size();
        for (const auto& joints : mesh.joints)
            for (uint16_t j : joints)
                if (j >= jointCount) fail(file + ": mesh '" + mesh.name + "' weights a joint its skin does not have");
    }
}

// ---- animations ----------------------------------------------------------------------------------------------------

struct Channel {
    // Strictly rising and not empty once readChannel has filled it. Empty times mean that a node
    // has no such channel, which is how readAnimation tells.
    std::vector<float> times;
    std::vector<float> values;  // `width` floats a key
    int width = 0;
    bool step = false;
};

Channel readChannel(const tinygltf::Model& m, const tinygltf::AnimationSampler& sampler, int width,
                    const std::string& what) {
    Channel c;
    c.width = width;
    c.step = sampler.interpolation == "STEP";
    c.times = readFloats(m, sampler.input, 1, what + " times");
    auto values = readFloats(m, sampler.output, width, what + " values");
    bool cubic = sampler.interpolation == "CUBICSPLINE";
    // A cubic spline stores three values a key: incoming tangent, value, outgoing tangent.
    size_t perKey = cubic ? 3 : 1;
    if (c.times.empty() || values.size() != c.times.size() * perKey * size_t(width))
        fail(what + ": keys and values do not match");
    // Equal times are refused too, since keyAt divides by the gap between neighbouring keys.
    for (size_t k = 1; k < c.times.size(); ++k)
        if (!(c.times[k] > c.times[k - 1])) fail(what + ": key times must rise");
    for (size_t k = 0; k < c.times.size(); ++k) {
        // Takes the middle value of a cubic key and drops the tangents, so such a channel moves
        // straight between its keys. With width 3, key 2 starts at (2 * 3 + 1) * 3 = float 21.
        const float* value = &values[(k * perKey + (cubic ? 1 : 0)) * size_t(width)];
        c.values.insert(c.values.end(), value, value + width);
    }
    return c;
}

// The key before t and how far t is towards the next, clamped at both ends.
std::pair<size_t, float> keyAt(const Channel& c, float t) {
    // Both ends return a fraction of 0, so callers that look at the next key only for a fraction
    // above 0 never read past the last one.
    if (t <= c.times.front()) return {0, 0.0f};
    if (t >= c.times.back()) return {c.times.size() - 1, 0.0f};
    // For times {0, 1, 3} and t = 2, the first later key is number 2, so the result is key 1 with
    // (2 - 1) / (3 - 1) = 0.5. A STEP channel keeps the key and reports 0.
    size_t next = size_t(std::upper_bound(c.times.begin(), c.times.end(), t) - c.times.begin());
    float u = (t - c.times[next - 1]) / (c.times[next] - c.times[next - 1]);
    return {next - 1, c.step ? 0.0f : u};
}

Vec3 translationAt(const Channel& c, float t) {
    auto [k, u] = keyAt(c, t);
    const float* a = &c.values[k * 3];
    const float* b = u > 0 ? &c.values[(k + 1) * 3] : a;
    return lerp({a[0], a[1], a[2]}, {b[0], b[1], b[2]}, u);
}

Quat rotationAt(const Channel& c, float t) {
    auto [k, u] = keyAt(c, t);
    const float* a = &c.values[k * 4];
    const float* b = u > 0 ? &c.values[(k + 1) * 4] : a;
    // Both ends are made unit length first, as the file's numbers are taken without a check of
    // their length.
    Quat qa = Quat{a[0], a[1], a[2], a[3]}.normalized(), qb = Quat{b[0], b[1], b[2], b[3]}.normalized();
    return u > 0 ? slerp(qa, qb, u) : qa;
}

// The engine's clips move linearly from key to key, so a STEP channel gets a key just before each of its own,
// holding the value before it.
ModelTrack sampledTrack(int node, const ModelNode& rest, const Channel* translation, const Channel* rotation) {
    ModelTrack track;
    track.node = node;
    // The track has one list of times for both channels, so it takes the keys of each. For a STEP
    // channel with A at 0 and B at 1, the times are 0, just under 1, and 1, giving A, A, B: a hold
    // and then a jump.
    for (const Channel* c : {translation, rotation}) {
        if (!c) continue;
        track.times.insert(track.times.end(), c->times.begin(), c->times.end());
        if (c->step)
            for (size_t k = 1; k < c->times.size(); ++k)
                track.times.push_back(std::nextafter(c->times[k], c->times[k - 1]));
    }
    // Channels often share key times, and a time just before a key can coincide with another one;
    // sorting first lets unique remove all repeats.
    std::sort(track.times.begin(), track.times.end());
    track.times.erase(std::unique(track.times.begin(), track.times.end()), track.times.end());
    // A channel that is missing is filled with the rest pose, so times, translations and rotations
    // stay equally long.
    for (float t : track.times) {
        track.translations.push_back(translation ? translationAt(*translation, t) : rest.translation);
        track.rotations.push_back(rotation ? rotationAt(*rotation, t) : rest.rotation);
    }
    return track;
}

ModelAnimation readAnimation(const tinygltf::Model& m, size_t index, const std::vector<ModelNode>& nodes,
                             const std::string& file) {
    const auto& animation = m.animations[index];
    ModelAnimation out;
    out.name = animation.name.empty() ? "animation " + std::to_string(index) : animation.name;
    out.loop = numberIn(animation.extras, "loop", 0) != 0;
    std::string what = file + ": animation '" + out.name + "'";
    std::map<int, std::pair<Channel, Channel>> byNode;  // translation, rotation; in node order
    for (size_t i = 0; i < animation.channels.size(); ++i) {
        const auto& channel = animation.channels[i];
        std::string where = what + " channel " + std::to_string(i);
        bool isTranslation = channel.target_path == "translation", isRotation = channel.target_path == "rotation";
        // Skipped before the node and sampler are looked at, so a channel that is not played
        // cannot make the file fail.
        if (!isTranslation && !isRotation) continue;  // scale and morph weights are not played
        if (channel.target_node < 0 || size_t(channel.target_node) >= nodes.size()) fail(where + ": no such node");
        if (channel.sampler < 0 || size_t(channel.sampler) >= animation.samplers.size())
            fail(where + ": no such sampler");
        const auto& sampler = animation.samplers[size_t(channel.sampler)];
        // A later channel for the same node and path replaces the earlier one.
        auto& slots = byNode[channel.target_node];
        (isTranslation ? slots.first : slots.second) = readChannel(m, sampler, isTranslation ? 3 : 4, where);
    }
    for (auto& [node, channels] : byNode) {
        const Channel* translation = channels.first.times.empty() ? nullptr : &channels.first;
        const Channel* rotation = channels.second.times.empty() ? nullptr : &channels.second;
        out.tracks.push_back(sampledTrack(node, nodes[size_t(node)], translation, rotation));
    }
    return out;
}

// ---- the file ------------------------------------------------------------------------------------------------------

tinygltf::Model parseGltf(const std::string& bytes, const std::string& name) {
    // The size test also makes the cast to unsigned below lossless.
    if (bytes.size() > kMostBytes) fail(name + ": a model file is at most 64 MiB");
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string error, warning;
    bool read = loader.LoadBinaryFromMemory(&model, &error, &warning,
                                            reinterpret_cast<const unsigned char*>(bytes.data()),
                                            unsigned(bytes.size()));
    if (!read) {
        while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) error.pop_back();
        fail(name + ": not a glTF binary model" + (error.empty() ? std::string() : " (" + error + ")"));
    }
    return model;
}

}  // namespace

ModelFile ModelFile::parse(const std::string& bytes, std::string name) {
    tinygltf::Model m = parseGltf(bytes, name);
    ModelFile file;
    // From here on errors use file.name, as name has been moved from.
    file.name = std::move(name);
    for (size_t i = 0; i < m.meshes.size(); ++i) file.meshes.push_back(readMesh(m, i, file.name));
    file.nodes = readNodes(m, file.name);
    file.skins = readSkins(m, file.name);
    attachSkins(m, file.meshes, file.skins, file.name);
    for (size_t i = 0; i < m.animations.size(); ++i)
        file.animations.push_back(readAnimation(m, i, file.nodes, file.name));
    return file;
}

ModelFile ModelFile::read(const std::filesystem::path& path, std::string name) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) fail(name + ": cannot be read");
    // Tested before the string is allocated, so an oversized file costs no memory.
    if (size > kMostBytes) fail(name + ": a model file is at most 64 MiB");
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(name + ": cannot be read");
    std::string bytes(size_t(size), '\0');
    in.read(bytes.data(), std::streamsize(size));
    // Catches a file that became shorter between asking its size and reading it.
    if (in.gcount() != std::streamsize(size)) fail(name + ": cannot be read");
    return parse(bytes, std::move(name));
}

// With duplicate names the first mesh wins; null if there is none. The pointer leads into meshes,
// so it is good only while this ModelFile and that vector stay as they are.
const ModelMesh* ModelFile::mesh(std::string_view meshName) const {
    for (const auto& m : meshes)
        if (m.name == meshName) return &m;
    return nullptr;
}

// Builds the path from the node upwards, putting each parent in front: hand, then arm/hand, then
// body/arm/hand. A negative node gives an empty path; others must be valid indices.
std::string ModelFile::nodePath(int node) const {
    std::string path;
    for (int n = node; n >= 0; n = nodes[size_t(n)].parent)
        path = nodes[size_t(n)].name + (path.empty() ? "" : "/" + path);
    return path;
}

std::shared_ptr<const ModelFile> ModelFile::load(const std::filesystem::path& file, const std::string& contentPath) {
    // Made on the first call, which also registers the reset once. The map is never deleted, so
    // the reset callback's pointer to it stays valid. A reset drops only the cache's share: models
    // still held elsewhere live on.
    static auto* cache = [] {
        auto* c = new std::map<std::string, std::shared_ptr<const ModelFile>>();
        ProcessState::onReset([c] { c->clear(); });
        return c;
    }();
    // Normalising makes a/./b and a/b one entry. It works on the text alone, so links on disk are
    // not followed.
    std::string key = file.lexically_normal().string();
    // A hit returns the model under the name of its first load, whatever contentPath is now, and
    // does not look at the disk again.
    if (auto it = cache->find(key); it != cache->end()) return it->second;
    // If read throws, nothing has been stored, and the next call tries the file again.
    auto model = std::make_shared<const ModelFile>(read(file, contentPath));
    (*cache)[key] = model;
    return model;
}

}  // namespace quiver
