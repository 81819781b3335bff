/*
 * Turns the command line into a LaunchArgs value and keeps one such value for the whole program.
 * parse() makes a single pass in which a later valid option overrides an earlier one, and
 * arguments it does not recognise remain only in the raw list. has() and value() search that raw
 * list instead of the parsed fields.
 */
#include "engine/io/launch_args.hpp"

#include <charconv>
#include <limits>

#include "base/log.hpp"

namespace eng {

namespace {

template <class N>
std::optional<N> whole(std::string_view text, std::string_view arg) {
    N n{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "60x". Numbers too large for N are refused through ec; a leading minus is accepted.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        base::aviso("argumentos", "número inválido ignorado: " + std::string(arg));
        return std::nullopt;
    }
    return n;
}

LaunchArgs& current() {
    static LaunchArgs args;
    return args;
}

}  // namespace

LaunchArgs LaunchArgs::parse(const std::vector<std::string>& args) {
    LaunchArgs a;
    a.all = args;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--headless") {
            a.headless = true;
        } else if (arg == "--frames" && i + 1 < args.size()) {
            if (auto n = whole<int>(args[i + 1], arg)) a.frames = *n;
            // The next argument is consumed even when it was no valid number, so it is not then
            // read as an option itself. A lone "--frames" at the end never gets here and is passed
            // over without a warning.
            ++i;
        } else if (arg.starts_with("--frames=")) {
            if (auto n = whole<int>(arg.substr(9), arg)) a.frames = *n;
        } else if (arg.starts_with("--boot-base=")) {
            if (auto n = whole<int64_t>(arg.substr(12), arg)) a.boot_base = *n;
        } else if (arg.starts_with("--boot-host=")) {
            a.boot_host = std::string(arg.substr(12));
        } else if (arg.starts_with("--janela=")) {
            const std::string_view v = arg.substr(9);
            const size_t x = v.find('x');
            // Splits at the first "x": "720x1280" gives 720 and 1280, while "720x1280x2" fails on
            // the height "1280x2". The height is parsed only once the width is valid.
            const auto w = x == std::string_view::npos ? std::nullopt : whole<int>(v.substr(0, x), arg);
            const auto h = w ? whole<int>(v.substr(x + 1), arg) : std::nullopt;
            if (w && h && *w >= 1 && *h >= 1 && *w <= 16384 && *h <= 16384)
                a.window = {{*w, *h}};
            else
                base::aviso("argumentos", "tamanho de janela inválido ignorado: " + std::string(arg));
        } else if (arg.starts_with("--user-data=")) {
            a.user_data = std::string(arg.substr(12));
        } else if (arg.starts_with("--sonda/")) {
            // Drops just the two dashes, so "--sonda/leve=1" is stored as name "sonda/leve" with
            // raw value "1".
            std::string_view rest = arg.substr(2);
            size_t eq = rest.find('=');
            std::string_view name = rest.substr(0, eq);
            // "sonda/" is 6 characters long, so a probe without a name after the slash is dropped.
            if (name.size() > 6) {
                a.probes.emplace_back(name, eq == std::string_view::npos ? "true" : rest.substr(eq + 1));
            }
        }
    }
    return a;
}

LaunchArgs LaunchArgs::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args);
}

// Compares whole arguments: has("--frames") does not match "--frames=3".
bool LaunchArgs::has(std::string_view flag) const {
    for (auto& a : all)
        if (a == flag) return true;
    return false;
}

// The first match wins, unlike in parse(). "--x=" gives an empty string, "--x" alone gives
// nothing.
std::optional<std::string> LaunchArgs::value(std::string_view name) const {
    for (auto& a : all) {
        std::string_view v = a;
        if (v.starts_with(name) && v.size() > name.size() && v[name.size()] == '=')
            return std::string(v.substr(name.size() + 1));
    }
    return std::nullopt;
}

// Overwrites the shared object in place without a lock, so references from launch_args() see the
// new values; call it before other threads read them.
const LaunchArgs& set_launch_args(LaunchArgs args) {
    return current() = std::move(args);
}
const LaunchArgs& launch_args() {
    return current();
}

}  // namespace eng
