// Builds the piece models as glTF binary files, with the part names the
// piece gestures and views move.
//   modelos <folder>   writes <name>.glb for each piece class into the folder
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "pecas.hpp"

namespace modelos {

const std::vector<Entry>& pieces() {
    // Built once, on the first call. The name becomes the file name, so two entries with one name
    // would leave only the later model.
    static const std::vector<Entry> all = {
        {"torre", torre},
        {"guerreiro", guerreiro},
        {"lanceiro", lanceiro},
        {"arqueiro", arqueiro},
        {"cavaleiro", cavaleiro},
        {"mago", mago},
        {"clerigo", clerigo},
        {"barbaro", barbaro},
        {"assassino", assassino},
        {"paladino", paladino},
        {"dragao", dragao},
        {"valquiria", valquiria},
        {"principe", principe},
        {"ariete", ariete},
        {"monge", monge},
        {"balao", balao},
        {"titan", titan},
        {"templo", templo},
        {"construtor", construtor},
        {"torre_flecha", torre_flecha},
        {"golem", golem},
        {"guardiao", guardiao},
        {"barreira_pedra", barreira_pedra},
    };
    return all;
}

}  // namespace modelos

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: modelos <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code ec;
    // With ec given, a failure is reported without throwing. A folder that could not be made shows
    // up below, when the files in it fail to open.
    std::filesystem::create_directories(folder, ec);
    bool ok = true;
    for (const modelos::Entry& e : modelos::pieces()) {
        const std::string path = folder + "/" + std::string(e.name) + ".glb";
        const std::string bytes = e.make().glb();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // This also catches a failed open, since a stream that did not open stays failed through
        // the write. The loop goes on to the next piece, and the run ends with status 1; a wrong
        // argument count gives 2.
        if (!out) {
            std::fprintf(stderr, "modelos: could not write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
