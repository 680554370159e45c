#pragma once
// A small glTF binary model built in memory for the model tests, and the
// means to spoil it. Units: metres, y up.
//
//   Strip      mesh 0, skinned: a quad from (-0.5, 0) to (0.5, 1) facing +z,
//              two triangles, no normals in the file; its bottom vertices
//              follow joint Root, (0.5, 1) follows Tip, (-0.5, 1) both by half;
//              COLOR_0 as normalised unsigned shorts (linear 0.5 grey, the top
//              one white), material base colour (1, 0.5, 1, 0.5), BLEND
//   Card       mesh 1, the same quad unskinned, extras {"coarserBelow": 0.25}
//   Card_LOD1  mesh 2, one triangle of it
//   nodes      Rig > Root > Tip (Tip at y = 1), and one node per mesh
//   Wave       animation, extras {"loop": true}: Tip turns 90 degrees about z
//              by 0.5 s and back by 1 s (LINEAR)
//   Drop       animation: Root steps down to y = -1 at 0.5 s (STEP)

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace quiver::test {

class TinyGlb {
public:
    nlohmann::json doc;
    std::string bin;

    template <class T>
    int accessor(const std::vector<T>& values, int componentType, const char* type, size_t count,
                 bool normalized = false) {
        while (bin.size() % 4) bin.push_back('\0');
        size_t offset = bin.size();
        bin.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
        doc["bufferViews"].push_back(
            {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * sizeof(T)}});
        nlohmann::json a = {{"bufferView", doc["bufferViews"].size() - 1},
                            {"componentType", componentType},
                            {"type", type},
                            {"count", count}};
        if (normalized) a["normalized"] = true;
        doc["accessors"].push_back(a);
        return int(doc["accessors"].size() - 1);
    }

    std::string bytes() const {
        nlohmann::json d = doc;
        std::string data = bin;
        while (data.size() % 4) data.push_back('\0');
        d["buffers"] = nlohmann::json::array({{{"byteLength", data.size()}}});
        std::string json = d.dump();
        while (json.size() % 4) json.push_back(' ');
        std::string out;
        auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
        out += "glTF";
        u32(2);
        u32(uint32_t(12 + 8 + json.size() + 8 + data.size()));
        u32(uint32_t(json.size()));
        out += "JSON";
        out += json;
        u32(uint32_t(data.size()));
        out += std::string("BIN\0", 4);
        out += data;
        return out;
    }
};

// glTF's component types.
constexpr int kUnsignedByte = 5121, kUnsignedShort = 5123, kFloat = 5126;

inline TinyGlb tinyGlb() {
    TinyGlb g;
    g.doc = {{"asset", {{"version", "2.0"}}},
             {"scene", 0},
             {"bufferViews", nlohmann::json::array()},
             {"accessors", nlohmann::json::array()}};
    int positions = g.accessor(std::vector<float>{-0.5f, 0, 0, 0.5f, 0, 0, 0.5f, 1, 0, -0.5f, 1, 0}, kFloat, "VEC3", 4);
    g.doc["accessors"][positions]["min"] = {-0.5, 0, 0};
    g.doc["accessors"][positions]["max"] = {0.5, 1, 0};
    int indices = g.accessor(std::vector<uint16_t>{0, 1, 2, 0, 2, 3}, kUnsignedShort, "SCALAR", 6);
    int oneTriangle = g.accessor(std::vector<uint16_t>{0, 1, 2}, kUnsignedShort, "SCALAR", 3);
    const uint16_t half = 32768, full = 65535;
    int colors = g.accessor(std::vector<uint16_t>{half, half, half, full, half, half, half, full, full, full, full,
                                                  full, full, full, full, full},
                            kUnsignedShort, "VEC4", 4, true);
    int joints =
        g.accessor(std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0}, kUnsignedByte, "VEC4", 4);
    int weights = g.accessor(std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0}, kFloat, "VEC4", 4);
    int binds = g.accessor(std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0,  0, 1,  //
                                              1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1},
                           kFloat, "MAT4", 2);
    const float s = 0.70710678f;
    int waveTimes = g.accessor(std::vector<float>{0, 0.5f, 1}, kFloat, "SCALAR", 3);
    g.doc["accessors"][waveTimes]["min"] = {0};
    g.doc["accessors"][waveTimes]["max"] = {1};
    int waveTurns = g.accessor(std::vector<float>{0, 0, 0, 1, 0, 0, s, s, 0, 0, 0, 1}, kFloat, "VEC4", 3);
    int dropTimes = g.accessor(std::vector<float>{0, 0.5f}, kFloat, "SCALAR", 2);
    g.doc["accessors"][dropTimes]["min"] = {0};
    g.doc["accessors"][dropTimes]["max"] = {0.5};
    int dropPlaces = g.accessor(std::vector<float>{0, 0, 0, 0, -1, 0}, kFloat, "VEC3", 2);

    g.doc["materials"] = {
        {{"name", "Glass"}, {"alphaMode", "BLEND"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0.5, 1, 0.5}}}}}};
    nlohmann::json skinned = {{"POSITION", positions},
                              {"COLOR_0", colors},
                              {"JOINTS_0", joints},
                              {"WEIGHTS_0", weights}};
    g.doc["meshes"] = {{{"name", "Strip"},
                        {"primitives", {{{"attributes", skinned}, {"indices", indices}, {"material", 0}}}}},
                       {{"name", "Card"},
                        {"extras", {{"coarserBelow", 0.25}}},
                        {"primitives", {{{"attributes", {{"POSITION", positions}}}, {"indices", indices}}}}},
                       {{"name", "Card_LOD1"},
                        {"primitives", {{{"attributes", {{"POSITION", positions}}}, {"indices", oneTriangle}}}}}};
    g.doc["nodes"] = {{{"name", "Rig"}, {"children", {1}}},
                      {{"name", "Root"}, {"children", {2}}},
                      {{"name", "Tip"}, {"translation", {0, 1, 0}}},
                      {{"name", "Strip"}, {"mesh", 0}, {"skin", 0}},
                      {{"name", "Card"}, {"mesh", 1}},
                      {{"name", "Card_LOD1"}, {"mesh", 2}}};
    g.doc["scenes"] = {{{"nodes", {0, 3, 4, 5}}}};
    g.doc["skins"] = {{{"joints", {1, 2}}, {"inverseBindMatrices", binds}}};
    g.doc["animations"] = {{{"name", "Wave"},
                            {"extras", {{"loop", true}}},
                            {"samplers", {{{"input", waveTimes}, {"output", waveTurns}}}},
                            {"channels", {{{"sampler", 0}, {"target", {{"node", 2}, {"path", "rotation"}}}}}}},
                           {{"name", "Drop"},
                            {"samplers", {{{"input", dropTimes}, {"output", dropPlaces}, {"interpolation", "STEP"}}}},
                            {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}}}}}};
    return g;
}

}  // namespace quiver::test
