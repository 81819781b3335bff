#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace base {

// Every JSON value of the game keeps its keys in the order they came in.
using Json = nlohmann::ordered_json;

struct ParseLimits {
    size_t max_bytes = 4u << 20;  // 4 MiB
    int max_depth = 64;
};

// Parses outside text without throwing: nothing for a syntax error, a text
// over the size cap or a nesting deeper than the cap.
std::optional<Json> parse_json(std::string_view text, ParseLimits limits = {});

// Compact text of a value (no spaces), as it travels on the wire.
std::string to_text(const Json& value);

// Typed getters for outside JSON. A missing field, a field of another type or
// a number out of range gives the default. A boolean is never a number, and a
// real is range-checked before it is narrowed, so 1e300 never reaches a cast.

// The number as a double when the value is a number (integer or real).
std::optional<double> numero(const Json& value);

// A whole number: an integer in [lo, hi], or a real whose whole part (towards
// zero) is in [lo, hi].
std::optional<int64_t> inteiro(const Json& value,
                               int64_t lo = std::numeric_limits<int64_t>::min(),
                               int64_t hi = std::numeric_limits<int64_t>::max());

// A whole number that must be stored as an integer (a real is refused).
std::optional<int64_t> inteiro_estrito(const Json& value,
                                       int64_t lo = std::numeric_limits<int64_t>::min(),
                                       int64_t hi = std::numeric_limits<int64_t>::max());

// Fields of an object (a non-object gives the default too).
int64_t inteiro(const Json& obj, std::string_view key, int64_t def,
                int64_t lo = std::numeric_limits<int64_t>::min(),
                int64_t hi = std::numeric_limits<int64_t>::max());
double real(const Json& obj, std::string_view key, double def);
bool booleano(const Json& obj, std::string_view key, bool def);
std::string texto(const Json& obj, std::string_view key, std::string_view def = {});

// The field itself, or nullptr when the object lacks it.
const Json* campo(const Json& obj, std::string_view key);
// The field when it is an object / an array, or nullptr.
const Json* objeto(const Json& obj, std::string_view key);
const Json* lista(const Json& obj, std::string_view key);

}  // namespace base
