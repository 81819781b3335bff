/*
 * Gives each parameter name a small number shared by the whole program, and keeps values in short
 * lists searched by that number. Lookups in both directions take the same mutex, while a ParamSet
 * has no lock of its own. param_float reads a number out of whichever numeric kind a value holds.
 */
#include "engine/gfx/shader_params.hpp"

#include <deque>
#include <mutex>
#include <unordered_map>

#include "engine/gfx/mesh_3d.hpp"

namespace eng {

ImageTexture::ImageTexture(Image img, TextureDesc d) : image(std::move(img)), desc(d), id(next_resource_id()) {}

namespace {
struct Names {
    std::mutex mutex;  // materials of models are made on the loader thread
    std::unordered_map<std::string, ParamId> ids;
    std::deque<std::string> names;  // stable references
};
Names& names() {
    static Names n;
    return n;
}
}  // namespace

ParamId param_id(std::string_view name) {
    Names& n = names();
    std::lock_guard lock(n.mutex);
    auto it = n.ids.find(std::string(name));
    if (it != n.ids.end()) return it->second;
    // The id is the name's index in the deque, taken before the append: the first name gets 0, the
    // next 1.
    const ParamId id = ParamId(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& param_name(ParamId id) {
    Names& n = names();
    std::lock_guard lock(n.mutex);
    static const std::string none;
    // Names are never removed, so the reference stays good after the lock is released.
    return id < n.names.size() ? n.names[id] : none;
}

void ParamSet::set(ParamId id, ParamValue value) {
    for (auto& [k, v] : items_)
        if (k == id) {
            v = std::move(value);
            return;
        }
    // Growing may move the items, so a pointer from get() must not be kept across a set().
    items_.emplace_back(id, std::move(value));
}

void ParamSet::erase(std::string_view name) {
    const ParamId id = param_id(name);
    std::erase_if(items_, [id](const auto& item) { return item.first == id; });
}

float param_float(const ParamValue* v, float fallback) {
    if (!v) return fallback;
    if (const float* f = std::get_if<float>(v)) return *f;
    if (const int* i = std::get_if<int>(v)) return float(*i);
    if (const bool* b = std::get_if<bool>(v)) return *b ? 1.0f : 0.0f;
    return fallback;
}

}  // namespace eng
