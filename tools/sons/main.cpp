// Synthesises the game's sounds: the 24 effects and the two loops.
//   sons <folder>   writes <name>.wav for each of them into the folder
#include <cstdio>
#include <filesystem>
#include <string>

#include "sounds.hpp"

namespace {

bool write(const std::string& folder, const std::string& name, const sons::Buffer& b) {
    std::string path = folder + "/" + name + ".wav";
    if (sons::write_wav(path, b)) return true;
    std::fprintf(stderr, "sons: could not write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sons <folder>\n");
        return 2;
    }
    std::string folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool ok = true;
    for (const sons::Effect& e : sons::effects()) ok = write(folder, e.name, sons::finish_effect(e.make())) && ok;
    ok = write(folder, "musica", sons::music()) && ok;
    ok = write(folder, "ambiente", sons::ambience()) && ok;
    return ok ? 0 : 1;
}
