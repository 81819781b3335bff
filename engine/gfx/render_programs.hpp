#pragma once
// Inside the renderer: the compiled programs of the 3D layer, one per
// material code and variant.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/gfx/material.hpp"
#include "engine/gfx/gl_program.hpp"

namespace eng::detail {

// What a program is compiled for. The pass bits come from how it is drawn,
// the rest from the material.
enum VariantBit : uint32_t {
    kInstanced = 1u << 0,
    kShadowPass = 1u << 1,
    kBillboardOn = 1u << 2,
    kBillboardY = 1u << 3,
    kUnshaded = 1u << 4,
    kAdditive = 1u << 5,
    kAlbedoTexture = 1u << 6,  // standard material only, from here on
    kVertexColor = 1u << 7,
    kVertexColorSrgb = 1u << 8,
    kAlphaCut = 1u << 9,
    kPalette = 1u << 10,  // merged parts: each vertex's part picks its transform row
    kVariantBits = 11,
};

// Texture units: the shadow map, the instances, then the material's own.
inline constexpr int kShadowUnit = 0;
inline constexpr int kInstanceUnit = 1;
inline constexpr int kFirstMaterialUnit = 2;
inline constexpr int kMaxMaterialTextures = 12;

struct ProgramParam {
    ParamId id = 0;
    int location = -1;
    SurfaceShader::Type type = SurfaceShader::Type::Float;
    bool color = false;
    int unit = -1;  // samplers
    ParamValue fallback;
};

struct Program {
    unsigned name = 0;
    int model = -1, normal_matrix = -1;
    int albedo = -1, surface = -1, emission = -1, rim = -1;  // the standard material's
    int gi = -1;
    bool gi_on = true;  // the value u_gi holds
    std::vector<ProgramParam> params;                      // a surface shader's
    // The values last set, so a run of draws with one material sets them once.
    uint64_t last_material = 0;
    const void* last_params = nullptr;
    uint64_t last_frame = 0;
};

uint32_t variant_bits(const Material& m, bool instanced, bool shadow, bool palette = false);

class ProgramCache {
public:
    ProgramCache() = default;
    ~ProgramCache();
    ProgramCache(const ProgramCache&) = delete;
    ProgramCache& operator=(const ProgramCache&) = delete;

    // The program for a material in a pass, compiled on first need; nullptr
    // when the material's code is missing or does not compile (one warning
    // per shader), so the caller draws it in magenta.
    Program* get(const Material& m, bool instanced, bool shadow, bool palette = false);
    // Compiles the standard material's code for a set of bits (tests).
    Program* standard(uint32_t bits);

    int compiled() const { return compiled_; }
    int failed() const { return failed_; }

private:
    struct Key {
        uint64_t shader;  // 0: the standard material
        uint32_t bits;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return size_t(k.shader * 1315423911u) ^ k.bits; }
    };
    Program* build(const Key& key, const SurfaceShader* shader);

    std::unordered_map<Key, Program, KeyHash> programs_;
    std::unordered_set<Key, KeyHash> broken_;
    std::unordered_set<uint64_t> warned_;
    int compiled_ = 0;
    int failed_ = 0;
};

// The sources of a program, for a surface shader or (nullptr) the standard material.
std::string vertex_source(const SurfaceShader* shader, uint32_t bits);
std::string fragment_source(const SurfaceShader* shader, uint32_t bits);

}  // namespace eng::detail
