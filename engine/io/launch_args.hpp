#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// The start-up arguments of the program.
//
//   --headless              no window and no sound; frames of 1/60 s as fast as they go
//   --frames=N, --frames N  stop after N frames
//   --boot-base=N           replaces the build line (application/config/base)
//   --boot-host=URL         another update server for this run
//   --boot-chave=FILE       the update's verification key, a PEM public key file
//   --boot-ca=FILE          certificate authorities trusted beside the system's for
//                           the update server (a test server's certificate)
//   --user-data=PATH        the user data folder (two clients side by side)
//   --janela=WIDTHxHEIGHT   the window's size at opening, in interface units
//   --sonda/NAME=VALUE      a probe setting; VALUE as JSON text, else as text;
//                           "--sonda/NAME" alone means true
//
// A malformed number is ignored with a warning. Every argument stays in `all`
// for options read elsewhere (value()).
struct LaunchArgs {
    bool headless = false;
    int frames = -1;  // -1: until the window closes
    std::optional<int64_t> boot_base;
    std::optional<std::string> boot_host;
    std::string user_data;
    std::optional<std::pair<int, int>> window;  // --janela, each side 1..16384
    std::vector<std::pair<std::string, std::string>> probes;  // name with "sonda/", raw value
    std::vector<std::string> all;

    static LaunchArgs parse(const std::vector<std::string>& args);
    static LaunchArgs parse(int argc, const char* const* argv);  // skips the program name

    bool has(std::string_view flag) const;                          // "--headless"
    std::optional<std::string> value(std::string_view name) const;  // value("--x") of "--x=..."
};

// The arguments of this run, kept by the program at start-up.
const LaunchArgs& set_launch_args(LaunchArgs args);
const LaunchArgs& launch_args();

}  // namespace eng
