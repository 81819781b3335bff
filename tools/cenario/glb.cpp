/*
 * Packs a mesh into one GLB file: the vertex arrays go into a byte buffer, with JSON views and
 * accessors describing them, then the header, the JSON chunk and the binary chunk are written in
 * that order. The file is opened only once the document is complete, since the header and the JSON
 * both need the final sizes.
 */
#include "glb.hpp"

#include <cstring>
#include <fstream>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// Pads after the data so that the next view starts on a multiple of 4, as glTF asks for 4-byte
// components, and so that the finished buffer has a valid chunk length.
void anexar(std::vector<uint8_t>& bin, const void* dados, size_t n) {
    const auto* p = static_cast<const uint8_t*>(dados);
    bin.insert(bin.end(), p, p + n);
    while (bin.size() % 4) bin.push_back(0);
}

void u32(std::ofstream& f, uint32_t v) {
    f.write(reinterpret_cast<const char*>(&v), 4);
}

}  // namespace

bool gravar_glb(const std::string& caminho, const std::string& nome, const eng::MeshArrays& m) {
    const size_t n = m.positions.size();
    // Refused before the file is opened, so a mesh that fails here leaves an existing file
    // untouched. The loop below reads all three arrays with one index and needs them equally long.
    if (n == 0 || m.normals.size() != n || m.colors.size() != n) return false;
    std::vector<uint8_t> bin;
    nlohmann::json vistas = nlohmann::json::array(), acessores = nlohmann::json::array();

    auto vista = [&](const void* dados, size_t bytes, int alvo) {
        const size_t inicio = bin.size();
        anexar(bin, dados, bytes);
        vistas.push_back({{"buffer", 0}, {"byteOffset", inicio}, {"byteLength", bytes}, {"target", alvo}});
        // Each view gets one accessor, added right after it, so both carry the same index.
        return int(vistas.size()) - 1;
    };
    constexpr int VERTICES = 34962, INDICES = 34963, FLOAT = 5126, UINT = 5125;

    std::vector<float> pos, nor, cor;
    eng::Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::max()};
    eng::Vec3 hi = -lo;
    for (size_t i = 0; i < n; ++i) {
        const eng::Vec3 p = m.positions[i], q = m.normals[i];
        const eng::Vec4 c = m.colors[i];
        pos.insert(pos.end(), {p.x, p.y, p.z});
        nor.insert(nor.end(), {q.x, q.y, q.z});
        cor.insert(cor.end(), {c.x, c.y, c.z, c.w});
        lo = eng::min(lo, p);
        hi = eng::max(hi, p);
    }
    // glTF requires min and max on the position accessor; the others may omit them.
    acessores.push_back({{"bufferView", vista(pos.data(), pos.size() * 4, VERTICES)},
                         {"componentType", FLOAT},
                         {"count", n},
                         {"type", "VEC3"},
                         {"min", {lo.x, lo.y, lo.z}},
                         {"max", {hi.x, hi.y, hi.z}}});
    acessores.push_back({{"bufferView", vista(nor.data(), nor.size() * 4, VERTICES)},
                         {"componentType", FLOAT},
                         {"count", n},
                         {"type", "VEC3"}});
    acessores.push_back({{"bufferView", vista(cor.data(), cor.size() * 4, VERTICES)},
                         {"componentType", FLOAT},
                         {"count", n},
                         {"type", "VEC4"}});
    // These numbers are accessor positions, fixed by the order of the push_back calls above.
    nlohmann::json primitiva = {{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"COLOR_0", 2}}}, {"material", 0}};
    if (!m.indices.empty()) {
        acessores.push_back({{"bufferView", vista(m.indices.data(), m.indices.size() * 4, INDICES)},
                             {"componentType", UINT},
                             {"count", m.indices.size()},
                             {"type", "SCALAR"}});
        primitiva["indices"] = 3;
    }

    const nlohmann::json doc = {
        {"asset", {{"version", "2.0"}, {"generator", "duelo cenario"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"name", nome}, {"mesh", 0}}}},
        {"meshes", {{{"name", nome}, {"primitives", {primitiva}}}}},
        {"materials",
         {{{"name", "cenario"},
           {"pbrMetallicRoughness",
            {{"baseColorFactor", {1, 1, 1, 1}}, {"metallicFactor", 0}, {"roughnessFactor", 0.9}}}}}},
        {"buffers", {{{"byteLength", bin.size()}}}},
        {"bufferViews", vistas},
        {"accessors", acessores},
    };
    // Chunk lengths must be multiples of 4. Trailing spaces are legal in JSON, and bin has already
    // been padded by anexar.
    std::string json = doc.dump();
    while (json.size() % 4) json.push_back(' ');

    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    u32(f, 0x46546C67);  // "glTF"
    u32(f, 2);
    // A 12-byte file header, then 8 bytes ahead of each chunk: 600 bytes of JSON and 120 of data
    // give 12 + 8 + 600 + 8 + 120 = 748.
    u32(f, uint32_t(12 + 8 + json.size() + 8 + bin.size()));
    u32(f, uint32_t(json.size()));
    u32(f, 0x4E4F534A);  // "JSON"
    f.write(json.data(), std::streamsize(json.size()));
    u32(f, uint32_t(bin.size()));
    u32(f, 0x004E4942);  // "BIN"
    f.write(reinterpret_cast<const char*>(bin.data()), std::streamsize(bin.size()));
    return bool(f);
}
