// Draws the class portraits the interface shows:
//   retratos <folder>            writes <model>.png for every piece class into the folder
//   retratos --folha <file.png>  writes all of them side by side, for people to look at
#include <cstdio>
#include <filesystem>
#include <string>

#include "retratos.hpp"

namespace {

bool escrever_pasta(const std::string& pasta) {
    std::error_code ec;
    std::filesystem::create_directories(pasta, ec);
    for (const retratos::Retrato& r : retratos::todos()) {
        const std::string caminho = pasta + "/" + r.modelo + ".png";
        // Written beside and renamed, so a stopped build never leaves half a picture.
        if (!r.canvas.save_png(caminho + ".tmp")) {
            std::fprintf(stderr, "retratos: could not write %s\n", caminho.c_str());
            return false;
        }
        std::filesystem::rename(caminho + ".tmp", caminho, ec);
        if (ec) return false;
    }
    return true;
}

bool escrever_folha(const std::string& caminho) {
    const auto todos = retratos::todos();
    constexpr int COLUNAS = 6, MARGEM = 12, L = retratos::LADO;
    const int linhas = (int(todos.size()) + COLUNAS - 1) / COLUNAS;
    pele::Canvas folha(COLUNAS * (L + MARGEM) + MARGEM, linhas * (L + MARGEM) + MARGEM);
    folha.fill([](float, float) { return -1.0f; }, [](float, float) { return pele::hex("#1B2A4A"); });
    for (size_t i = 0; i < todos.size(); ++i) {
        const int x = MARGEM + int(i % COLUNAS) * (L + MARGEM), y = MARGEM + int(i / COLUNAS) * (L + MARGEM);
        folha.draw_scaled(todos[i].canvas, x, y, L, L);
    }
    return folha.save_png(caminho);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--folha") return escrever_folha(argv[2]) ? 0 : 1;
    if (argc == 2) return escrever_pasta(argv[1]) ? 0 : 1;
    std::fprintf(stderr, "usage: retratos <folder> | retratos --folha <file.png>\n");
    return 2;
}
