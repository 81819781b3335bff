#pragma once
// Writes small glTF files for tests: the caller describes nodes, meshes and
// materials as JSON and adds its arrays through accessor().
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/json.hpp"

class GltfWriter {
public:
    enum Component { UByte = 5121, UShort = 5123, UInt = 5125, Float = 5126 };

    // An accessor over `count` elements of `type` ("SCALAR", "VEC2", ...);
    // answers its index.
    template <class T>
    int accessor(const std::vector<T>& values, Component component, const char* type, bool normalized = false) {
        const int comps = std::string(type) == "SCALAR" ? 1 : type[3] - '0';
        while (bin_.size() % 4) bin_.push_back(0);
        const size_t offset = bin_.size();
        bin_.resize(offset + values.size() * sizeof(T));
        std::memcpy(bin_.data() + offset, values.data(), values.size() * sizeof(T));
        base::Json view = {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * sizeof(T)}};
        views_.push_back(view);
        base::Json a = {{"bufferView", views_.size() - 1},
                        {"componentType", int(component)},
                        {"count", values.size() / size_t(comps)},
                        {"type", type}};
        if (normalized) a["normalized"] = true;
        if (std::string(type) == "VEC3" && component == Float) {
            // Positions must say their bounds.
            float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
            for (size_t i = 0; i < values.size(); ++i) {
                lo[i % 3] = std::min(lo[i % 3], float(values[i]));
                hi[i % 3] = std::max(hi[i % 3], float(values[i]));
            }
            a["min"] = {lo[0], lo[1], lo[2]};
            a["max"] = {hi[0], hi[1], hi[2]};
        }
        accessors_.push_back(a);
        return int(accessors_.size() - 1);
    }

    // The whole file as .glb bytes, `doc` holding everything but the arrays.
    std::string glb(base::Json doc) const {
        complete(doc, nullptr);
        std::string json = doc.dump();
        while (json.size() % 4) json.push_back(' ');
        std::vector<uint8_t> bin = bin_;
        while (bin.size() % 4) bin.push_back(0);
        std::string out;
        auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
        out += "glTF";
        u32(2);
        u32(uint32_t(12 + 8 + json.size() + 8 + bin.size()));
        u32(uint32_t(json.size()));
        out += "JSON";
        out += json;
        u32(uint32_t(bin.size()));
        out += std::string("BIN\0", 4);
        out.append(reinterpret_cast<const char*>(bin.data()), bin.size());
        return out;
    }

    // The file as .gltf text whose arrays live in a file beside it, named `bin_uri`.
    std::string gltf(base::Json doc, const std::string& bin_uri) const {
        complete(doc, &bin_uri);
        return doc.dump(1);
    }
    std::string bin() const { return std::string(bin_.begin(), bin_.end()); }

private:
    void complete(base::Json& doc, const std::string* uri) const {
        doc["asset"] = {{"version", "2.0"}};
        base::Json buffer = {{"byteLength", bin_.size()}};
        if (uri) buffer["uri"] = *uri;
        doc["buffers"] = base::Json::array({buffer});
        doc["bufferViews"] = views_;
        doc["accessors"] = accessors_;
    }

    std::vector<uint8_t> bin_;
    base::Json views_ = base::Json::array();
    base::Json accessors_ = base::Json::array();
};
