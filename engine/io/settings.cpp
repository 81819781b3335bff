/*
 * Keeps named, typed values in one map behind a mutex and fills it from the compiled build, a
 * probe file and the command line. Each source ends in set(), which replaces any earlier value, so
 * the order of loading decides which one wins. Typed reads go through get(), which hands out a
 * copy, so nothing refers into the map once the lock is released.
 */
#include "engine/io/settings.hpp"

#include "base/config.hpp"
#include "base/json.hpp"
#include "base/log.hpp"

#ifndef DUELO_VERSAO
#define DUELO_VERSAO ""
#endif
#ifndef DUELO_BASE
#define DUELO_BASE 0
#endif

namespace eng {

namespace {

// Null, arrays, objects and integers that the strict conversion refuses give no setting. Each type
// is named explicitly so that the variant holds exactly that alternative.
std::optional<Setting> from_json(const base::Json& v) {
    std::optional<Setting> out;
    if (v.is_boolean()) {
        out.emplace(std::in_place_type<bool>, v.get<bool>());
    } else if (v.is_number_integer()) {
        if (auto n = base::inteiro_estrito(v)) out.emplace(std::in_place_type<int64_t>, *n);
    } else if (v.is_number_float()) {
        out.emplace(std::in_place_type<double>, v.get<double>());
    } else if (v.is_string()) {
        out.emplace(std::in_place_type<std::string>, v.get<std::string>());
    }
    return out;
}

// A probe's value from the command line: JSON text, else the text as it stands.
Setting from_argument(const std::string& raw) {
    // "42" becomes a whole number and "true" a boolean. "abc" is not JSON and "[1,2]" is not a
    // simple value, so both stay as text.
    if (auto parsed = base::parse_json(raw)) {
        if (auto s = from_json(*parsed)) return *s;
    }
    return Setting(raw);
}

}  // namespace

// The lock is released on return, so another thread may change the setting before a following
// get(); use get() alone when presence and value must agree.
bool Settings::has(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return values_.find(name) != values_.end();
}

std::optional<Setting> Settings::get(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

int64_t Settings::integer(std::string_view name, int64_t fallback) const {
    auto v = get(name);
    // No conversion takes place: a setting stored as the double 2.0 gives the fallback here.
    const int64_t* n = v ? std::get_if<int64_t>(&*v) : nullptr;
    return n ? *n : fallback;
}

bool Settings::boolean(std::string_view name, bool fallback) const {
    auto v = get(name);
    const bool* b = v ? std::get_if<bool>(&*v) : nullptr;
    return b ? *b : fallback;
}

std::string Settings::text(std::string_view name, std::string_view fallback) const {
    auto v = get(name);
    const std::string* s = v ? std::get_if<std::string>(&*v) : nullptr;
    return s ? *s : std::string(fallback);
}

void Settings::set(std::string_view name, Setting value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(name), std::move(value));
}

void Settings::erase(std::string_view name) {
    std::lock_guard lock(mutex_);
    // Looks up by view without building a string, and does nothing for an unknown name.
    if (auto it = values_.find(name); it != values_.end()) values_.erase(it);
}

void Settings::clear() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

void Settings::load_build() {
    set(BASE, int64_t{DUELO_BASE});
    set(VERSION, std::string(DUELO_VERSAO));
}

// File values go in first, so the command line replaces those of the same name. Existing probes
// that neither source mentions are kept.
void Settings::load_probes(const base::Armazem& user, const LaunchArgs& args) {
    base::Config file;
    base::Carga carga = file.carregar(user, PROBES_FILE);
    if (carga == base::Carga::Ilegivel) base::aviso("sonda", std::string(PROBES_FILE) + " ilegível; ignorado");
    if (carga == base::Carga::Ok) {
        // Keys in the file lack the "sonda/" prefix and get it here; names from the command line
        // already carry it.
        for (auto& key : file.chaves("sonda")) {
            const base::Json* v = file.valor("sonda", key);
            if (auto s = v ? from_json(*v) : std::nullopt)
                set("sonda/" + key, *s);
            else
                base::aviso("sonda", "valor sem tipo simples ignorado: " + key);
        }
    }
    for (auto& [name, raw] : args.probes) set(name, from_argument(raw));
}

// Returns the compiled value, whatever set(), erase() or clear() has done to the BASE setting.
int64_t built_line() {
    return DUELO_BASE;
}

Settings& settings() {
    // Created on first use, and the language makes that creation happen once even when several
    // threads arrive together.
    static Settings s;
    return s;
}

}  // namespace eng
