#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/arquivos.hpp"
#include "engine/io/launch_args.hpp"

namespace eng {

using Setting = std::variant<bool, int64_t, double, std::string>;

// Named settings of the build and of test probes, read by name:
//
//   application/config/base     whole number, the build line (0 or less: no update road)
//   application/config/version  text, the running version (a mounted pack sets its own)
//   sonda/semente, sonda/leve, sonda/decoracao, ...  probes that fix a seed or force options
//
// Every setting can be changed at run time. The build values come from the
// compiled build; probes come from "sondas.cfg" in the user data folder
// (section [sonda]) and then from the command line, which wins. A probe is
// there only when something defines it: test with has(). Safe from any thread.
class Settings {
public:
    static constexpr std::string_view BASE = "application/config/base";
    static constexpr std::string_view VERSION = "application/config/version";
    static constexpr std::string_view PROBES_FILE = "sondas.cfg";

    bool has(std::string_view name) const;
    std::optional<Setting> get(std::string_view name) const;
    // Typed reads: the fallback for a missing setting or one of another type
    // (a boolean is never a number).
    int64_t integer(std::string_view name, int64_t fallback) const;
    bool boolean(std::string_view name, bool fallback) const;
    std::string text(std::string_view name, std::string_view fallback = {}) const;

    void set(std::string_view name, Setting value);
    void erase(std::string_view name);
    void clear();

    void load_build();  // the build line and version this program was built with
    void load_probes(const base::Armazem& user, const LaunchArgs& args);

private:
    mutable std::mutex mutex_;
    std::map<std::string, Setting, std::less<>> values_;
};

// The program's settings.
Settings& settings();

// The build line this program was compiled with (the CMake setting
// DUELO_BUILD_BASE): 0 for a development build, above 0 for a release.
int64_t built_line();

}  // namespace eng
