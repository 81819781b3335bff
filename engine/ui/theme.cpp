/*
 * Stores theme items in one map, under a key built from kind, type and name, and type variations
 * in another. Each change steps a counter shared by all themes, which Ui::layout compares with its
 * own copy to know that it must run again.
 */
#include "engine/ui/theme.hpp"

namespace eng {

namespace {
uint64_t& epoch_counter() {
    static uint64_t n = 1;
    return n;
}
}  // namespace

uint64_t Theme::epoch() {
    return epoch_counter();
}

std::string Theme::key(ThemeKind kind, std::string_view type, std::string_view name) {
    std::string k;
    k.reserve(type.size() + name.size() + 2);
    k += char('0' + int(kind));
    k += type;
    // The separator keeps type "ab" with name "c" apart from type "a" with name "bc".
    k += '\x1f';
    k += name;
    return k;
}

void Theme::set(ThemeKind kind, std::string_view type, std::string_view name, ThemeValue v) {
    items_[key(kind, type, name)] = std::move(v);
    ++epoch_counter();
}

void Theme::clear(ThemeKind kind, std::string_view type, std::string_view name) {
    items_.erase(key(kind, type, name));
    ++epoch_counter();
}

void Theme::set_type_variation(std::string_view variation, std::string_view base) {
    bases_[std::string(variation)] = std::string(base);
    ++epoch_counter();
}

std::string_view Theme::variation_base(std::string_view variation) const {
    auto it = bases_.find(std::string(variation));
    return it == bases_.end() ? std::string_view{} : std::string_view(it->second);
}

void Theme::set_default_font(Font f) {
    default_font_ = f;
    ++epoch_counter();
}

void Theme::set_default_font_size(float size) {
    default_font_size_ = size;
    ++epoch_counter();
}

const ThemeValue* Theme::find(ThemeKind kind, std::string_view type, std::string_view name) const {
    // An exact match only: the base of a variation is not tried here.
    auto it = items_.find(key(kind, type, name));
    return it == items_.end() ? nullptr : &it->second;
}

}  // namespace eng
