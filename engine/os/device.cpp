/*
 * Gathers facts about the machine from files, system calls and the current GL context, and keeps
 * the installation's random id in the user data folder. Each query has a fallback, so a missing
 * source yields a plainer answer instead of an error. The id is read, checked and, when absent or
 * damaged, replaced and written back.
 */
#include "engine/os/device.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>

#ifdef __linux__
#include <sys/utsname.h>
#endif

#include "base/pcg32.hpp"

namespace eng {

namespace {

constexpr const char* ID_FILE = "device.id";

bool valid_id(const std::string& s) {
    return s.size() == 32 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Two 64-bit draws give 16 digits each, highest four bits first: a draw starting 0xA3 begins its
// half with "a3".
std::string new_id() {
    static constexpr char digits[] = "0123456789abcdef";
    std::string id;
    id.reserve(32);
    for (int half = 0; half < 2; ++half) {
        const uint64_t v = base::entropy_seed();
        for (int shift = 60; shift >= 0; shift -= 4) id += digits[(v >> shift) & 15];
    }
    return id;
}

std::string trim(std::string s) {
    const auto not_space = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), not_space));
    s.erase(std::find_if(s.rbegin(), s.rend(), not_space).base(), s.end());
    return s;
}

// A file that will not open leaves the line empty, so the caller gets "" and needs no check of its
// own.
std::string first_line(const char* path) {
    std::ifstream f(path);
    std::string line;
    std::getline(f, line);
    return trim(line);
}

}  // namespace

std::string device_id(base::Armazem& user_data) {
    // Trimming drops the newline written after the id, which would otherwise fail the length check
    // of 32.
    const std::string stored = trim(user_data.ler(ID_FILE).value_or(std::string()));
    if (valid_id(stored)) return stored;
    // Being static, it is made once and stays the same over repeated calls, while the id below is
    // fresh on each one.
    static const std::string this_run = new_id();  // when the folder will not keep one
    std::string id = new_id();
    id += '\n';
    if (!user_data.gravar(ID_FILE, id)) return this_run;
    id.pop_back();
    return id;
}

std::string device_model() {
#ifdef __linux__
    const std::string vendor = first_line("/sys/devices/virtual/dmi/id/sys_vendor");
    const std::string product = first_line("/sys/devices/virtual/dmi/id/product_name");
    std::string model = trim(vendor + " " + product);
    if (!model.empty()) return model;
#endif
    return "PC";
}

std::string system_version() {
    std::string name;
#ifdef __linux__
    std::ifstream f("/etc/os-release");
    for (std::string line; std::getline(f, line);) {
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            // 12 is the length of "PRETTY_NAME="; the quotes around the value go next.
            name = line.substr(12);
            name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
        }
    }
    utsname u{};
    // The kernel's name and release follow the system's name after a comma, or stand alone when
    // the file gave none.
    if (::uname(&u) == 0) name = trim(name + (name.empty() ? "" : ", ") + u.sysname + " " + u.release);
#endif
    return name.empty() ? std::string(SDL_GetPlatform()) : name;
}

// The Android cases come first because those builds define the plain ARM macros too and would
// otherwise report "arm64" or "arm".
std::string architecture() {
#if defined(__ANDROID__) && defined(__aarch64__)
    return "arm64-v8a";
#elif defined(__ANDROID__) && defined(__arm__)
    return "armeabi-v7a";
#elif defined(__x86_64__)
    return "x86_64";
#elif defined(__i386__)
    return "x86";
#elif defined(__aarch64__)
    return "arm64";
#elif defined(__arm__)
    return "arm";
#elif defined(__riscv)
    return "riscv64";
#else
    return "unknown";
#endif
}

GraphicsAdapter graphics_adapter() {
    GraphicsAdapter a;
    if (!SDL_GL_GetCurrentContext()) return a;
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get) return a;
    auto text = [&](unsigned name) {
        const unsigned char* s = get(name);
        // glGetString may return null, from which a std::string must not be built.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    };
    a.vendor = text(0x1F00);    // GL_VENDOR
    a.renderer = text(0x1F01);  // GL_RENDERER
    a.version = text(0x1F02);   // GL_VERSION
    return a;
}

}  // namespace eng
