#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/gfx/color.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/geometry.hpp"
#include "engine/gfx/math3d.hpp"

namespace eng {

// A picture held on the CPU (a model's texture): the renderer uploads it
// the first time a material that uses it is drawn, and again after its
// owner edited the picture and bumped the version.
struct ImageTexture {
    explicit ImageTexture(Image img, TextureDesc d = {});
    Image image;
    TextureDesc desc;
    uint64_t id;
    uint32_t version = 0;
};

// What a material samples: a texture of the device, or a CPU picture.
struct TextureRef {
    Texture texture{};
    std::shared_ptr<const ImageTexture> image;

    TextureRef() = default;
    TextureRef(Texture t) : texture(t) {}  // NOLINT: a handle converts
    TextureRef(std::shared_ptr<const ImageTexture> i) : image(std::move(i)) {}  // NOLINT
    explicit operator bool() const { return texture || image; }
    friend bool operator==(const TextureRef& a, const TextureRef& b) {
        return a.texture == b.texture && a.image == b.image;
    }
};

// The value of a shader parameter. A Color set on a parameter the shader
// marks as a colour is taken as sRGB and turned linear; a Vec4 is taken as
// it stands (as is a Color on a parameter that is not a colour).
using ParamValue = std::variant<float, int, bool, Vec2, Vec3, Vec4, Color, TextureRef>;

// Parameter names are interned once, so a draw compares numbers.
using ParamId = uint32_t;
ParamId param_id(std::string_view name);
const std::string& param_name(ParamId id);

// A small set of named values: a material's, or one mesh instance's.
class ParamSet {
public:
    void set(std::string_view name, ParamValue value) { set(param_id(name), std::move(value)); }
    void set(ParamId id, ParamValue value);
    const ParamValue* get(std::string_view name) const { return get(param_id(name)); }
    const ParamValue* get(ParamId id) const {
        for (const auto& [k, v] : items_)
            if (k == id) return &v;
        return nullptr;
    }
    void erase(std::string_view name);
    bool empty() const { return items_.empty(); }
    size_t size() const { return items_.size(); }
    const std::vector<std::pair<ParamId, ParamValue>>& items() const { return items_; }

private:
    std::vector<std::pair<ParamId, ParamValue>> items_;
};

// A float read from a value of any numeric kind (0 for others), for tweens.
float param_float(const ParamValue* v, float fallback = 0);

}  // namespace eng
