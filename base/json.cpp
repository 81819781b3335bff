#include "base/json.hpp"

#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace base {

namespace {

// Depth of the deepest nesting of arrays and objects, counting brackets
// outside strings; stops early once the cap is passed.
int nesting_depth(std::string_view text, int cap) {
    int depth = 0;
    int deepest = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > cap) return deepest;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Builds the value as the library's own parser does (keys in arrival order;
// a repeated key keeps its first place and takes the last value), but finds
// a key among those already read through an index of its own: the ordered
// object searches its keys one by one, so an object of n keys cost n²/2
// comparisons, seconds for the 50,000 keys that half a megabyte holds.
class Builder final : public nlohmann::json_sax<Json> {
public:
    Json value;

    bool null() override { return put(nullptr); }
    bool boolean(bool v) override { return put(v); }
    bool number_integer(number_integer_t v) override { return put(v); }
    bool number_unsigned(number_unsigned_t v) override { return put(v); }
    bool number_float(number_float_t v, const string_t&) override { return put(v); }
    bool string(string_t& v) override { return put(std::move(v)); }
    bool binary(binary_t&) override { return false; }  // JSON text carries none

    bool start_object(std::size_t) override {
        open_.push_back(place(Json::object()));
        keys_.emplace_back();
        return true;
    }
    bool key(string_t& k) override {
        auto& members = *open_.back()->get_ptr<Json::object_t*>();
        auto [it, fresh] = keys_.back().try_emplace(k, members.size());
        if (fresh) members.emplace_back(std::move(k), nullptr);
        slot_ = &(members.begin() + static_cast<std::ptrdiff_t>(it->second))->second;
        return true;
    }
    bool end_object() override {
        open_.pop_back();
        keys_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        open_.push_back(place(Json::array()));
        return true;
    }
    bool end_array() override {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    template <class V>
    bool put(V&& v) {
        place(Json(std::forward<V>(v)));
        return true;
    }
    // Where the next value goes: the root, the end of the open array, or the
    // member the last key named. Open containers never move: a parent grows
    // only once its open child is closed.
    Json* place(Json v) {
        if (open_.empty()) {
            value = std::move(v);
            return &value;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            auto& items = *parent.get_ptr<Json::array_t*>();
            items.push_back(std::move(v));
            return &items.back();
        }
        *slot_ = std::move(v);
        return slot_;
    }

    std::vector<Json*> open_;
    std::vector<std::unordered_map<std::string, size_t>> keys_;
    Json* slot_ = nullptr;
};

}  // namespace

std::optional<Json> parse_json(std::string_view text, ParseLimits limits) {
    if (text.size() > limits.max_bytes) return std::nullopt;
    if (nesting_depth(text, limits.max_depth) > limits.max_depth) return std::nullopt;
    Builder b;
    if (!Json::sax_parse(text.begin(), text.end(), &b)) return std::nullopt;
    return std::move(b.value);
}

std::string to_text(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<double> numero(const Json& value) {
    if (value.is_number_integer() || value.is_number_unsigned() || value.is_number_float())
        return value.get<double>();
    return std::nullopt;
}

std::optional<int64_t> inteiro_estrito(const Json& value, int64_t lo, int64_t hi) {
    if (value.is_number_unsigned()) {
        uint64_t u = value.get<uint64_t>();
        if (hi < 0 || u > static_cast<uint64_t>(hi)) return std::nullopt;
        auto v = static_cast<int64_t>(u);
        if (v < lo) return std::nullopt;
        return v;
    }
    if (value.is_number_integer()) {
        int64_t v = value.get<int64_t>();
        if (v < lo || v > hi) return std::nullopt;
        return v;
    }
    return std::nullopt;
}

std::optional<int64_t> inteiro(const Json& value, int64_t lo, int64_t hi) {
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (!std::isfinite(d)) return std::nullopt;
        d = std::trunc(d);
        // Compare in double before the cast: 2^63 itself does not fit.
        if (d < static_cast<double>(lo) || d >= 9223372036854775808.0 || d > static_cast<double>(hi))
            return std::nullopt;
        auto v = static_cast<int64_t>(d);
        if (v < lo || v > hi) return std::nullopt;
        return v;
    }
    return inteiro_estrito(value, lo, hi);
}

const Json* campo(const Json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

const Json* objeto(const Json& obj, std::string_view key) {
    const Json* v = campo(obj, key);
    return v && v->is_object() ? v : nullptr;
}

const Json* lista(const Json& obj, std::string_view key) {
    const Json* v = campo(obj, key);
    return v && v->is_array() ? v : nullptr;
}

int64_t inteiro(const Json& obj, std::string_view key, int64_t def, int64_t lo, int64_t hi) {
    const Json* v = campo(obj, key);
    if (!v) return def;
    return inteiro(*v, lo, hi).value_or(def);
}

double real(const Json& obj, std::string_view key, double def) {
    const Json* v = campo(obj, key);
    if (!v) return def;
    auto d = numero(*v);
    return d && std::isfinite(*d) ? *d : def;
}

bool booleano(const Json& obj, std::string_view key, bool def) {
    const Json* v = campo(obj, key);
    return v && v->is_boolean() ? v->get<bool>() : def;
}

std::string texto(const Json& obj, std::string_view key, std::string_view def) {
    const Json* v = campo(obj, key);
    return v && v->is_string() ? v->get<std::string>() : std::string(def);
}

}  // namespace base
