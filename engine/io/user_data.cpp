/*
 * Picks one folder by precedence, creates it when it is missing, and answers its path whether or
 * not that worked.
 */
#include "engine/io/user_data.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "base/log.hpp"

namespace eng {

namespace {

// An empty HOME counts as unset, then the password database is asked, then the working directory
// is used. getpwuid answers storage it may reuse, so the path is copied out at once.
std::string home() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

}  // namespace

std::string user_data_folder(std::string_view chosen) {
    std::filesystem::path folder;
    if (!chosen.empty()) {
        folder = std::string(chosen);
    } else {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        // The base-directory rules ignore a relative XDG_DATA_HOME.
        std::filesystem::path data =
            xdg && *xdg == '/' ? std::filesystem::path(xdg) : std::filesystem::path(home()) / ".local" / "share";
        folder = data / "duelo";
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        // Only a folder made by this call gets the mode; one that already existed keeps its own.
        if (!ec) ::chmod(folder.c_str(), 0700);
    }
    if (!std::filesystem::is_directory(folder, ec))
        base::aviso("dados", "pasta do usuário indisponível: " + folder.string());
    return folder.string();
}

}  // namespace eng
