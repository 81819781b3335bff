#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "base/json.hpp"

// The seed a match record's "semente" names, one reading for the replay and
// the referee alike: the whole part of a number, held within the 64-bit range
// (2^63 and 1e300 name the largest seed); nothing when it is not a number.
inline std::optional<int64_t> semente_registro(const base::Json& v) {
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max(), MIN = std::numeric_limits<int64_t>::min();
    if (v.is_number_unsigned()) return v.get<uint64_t>() > static_cast<uint64_t>(MAX) ? MAX : v.get<int64_t>();
    if (v.is_number_integer()) return v.get<int64_t>();
    if (!v.is_number_float()) return std::nullopt;
    const double d = std::trunc(v.get<double>());
    if (std::isnan(d)) return std::nullopt;
    // 2^63 is the first whole double past the range on either side.
    if (d >= 9223372036854775808.0) return MAX;
    if (d < -9223372036854775808.0) return MIN;
    return static_cast<int64_t>(d);
}

// The side a recorded move names ("de"), one reading for the replay and the
// referee alike: -1 when the entry names none, the whole part of a number
// within -1 and 1, nothing for anything else. The replay takes any of these;
// the referee only 0 and 1.
inline std::optional<int> lado_registro(const base::Json& registro) {
    const base::Json* de = base::campo(registro, "de");
    if (!de) return -1;
    const auto lado = base::inteiro(*de, -1, 1);
    if (!lado) return std::nullopt;
    return static_cast<int>(*lado);
}
