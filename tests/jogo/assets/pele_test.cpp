// The skin pictures and margins file the build draws into the generated tree.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "base/json.hpp"

namespace {

const std::string PASTA = std::string(DUELO_RAIZ_GERADO) + "/assets/ui/pele/";

struct Imagem {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
    const unsigned char* at(int x, int y) const { return px.get() + (size_t(y) * w + x) * 4; }
};

Imagem carregar(const std::string& nome) {
    Imagem im;
    int canais = 0;
    im.px.reset(stbi_load((PASTA + nome + ".png").c_str(), &im.w, &im.h, &canais, 4));
    return im;
}

base::Json margens() {
    std::ifstream in(PASTA + "margens.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return base::parse_json(ss.str()).value_or(base::Json());
}

// Pictures shown whole (never as a nine-patch), so they have no margins.
bool decoracao(const std::string& nome) {
    static const std::set<std::string> nomes = {"moeda", "brilho", "faisca", "raios"};
    return nomes.count(nome) || nome.rfind("gema_", 0) == 0;
}

bool perto(const unsigned char* a, const unsigned char* b, int tol, bool so_alfa) {
    for (int c = so_alfa ? 3 : 0; c < 4; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > tol) return false;
    return true;
}

TEST(Pele, TemCadaFiguraQueOJogoUsa) {
    std::vector<std::string> nomes = {"botao_desab", "painel", "painel_ouro", "painel_escuro", "painel_creme",
                                      "carta", "carta_ouro", "pilula", "pilula_ouro", "pilula_rosa", "pilula_azul",
                                      "pilula_vermelha", "faixa_azul", "faixa_vermelha", "faixa_ouro", "faixa_rosa",
                                      "gema_ouro", "gema_roxa", "gema_verde", "gema_vermelha", "moeda", "brilho",
                                      "faisca", "raios"};
    for (const char* cor : {"amarelo", "azul", "verde", "vermelho", "roxo", "rosa", "cinza", "ouro", "neutro"}) {
        nomes.push_back(std::string("botao_") + cor);
        nomes.push_back(std::string("botao_") + cor + "_p");
    }
    for (const std::string& n : nomes) {
        Imagem im = carregar(n);
        EXPECT_TRUE(im.px) << n << ".png falta ou não abre";
    }
}

// Every skin has its entry, every entry its picture, and its borders leave a
// middle to stretch.
TEST(Pele, MargensCobremCadaPeleECabemNela) {
    base::Json m = margens();
    ASSERT_TRUE(m.is_object()) << "margens.json falta ou não é um objeto";
    std::set<std::string> com_figura;
    for (const auto& e : std::filesystem::directory_iterator(PASTA)) {
        if (e.path().extension() != ".png") continue;
        std::string nome = e.path().stem().string();
        com_figura.insert(nome);
        if (!decoracao(nome)) {
            EXPECT_TRUE(m.contains(nome)) << nome << " sem margens";
        }
    }
    for (const auto& [nome, v] : m.items()) {
        SCOPED_TRACE(nome);
        ASSERT_TRUE(com_figura.count(nome)) << "margens de uma figura que não existe";
        Imagem im = carregar(nome);
        ASSERT_TRUE(im.px);
        for (const char* k : {"l", "r", "t", "b"}) EXPECT_TRUE(base::inteiro_estrito(v.value(k, base::Json()), 0, 4096).has_value()) << k;
        int l = int(base::inteiro(v, "l", -1)), r = int(base::inteiro(v, "r", -1));
        int t = int(base::inteiro(v, "t", -1)), b = int(base::inteiro(v, "b", -1));
        int lip = int(base::inteiro(v, "conteudo_b", 0));
        EXPECT_LT(l + r, im.w);
        EXPECT_LT(t + b, im.h);
        EXPECT_GE(lip, 0);
        EXPECT_LT(lip, b) << "o lábio fica na borda de baixo";
    }
}

// Stretching a nine-patch repeats its middle column and middle row: each must
// be the same all along the stretch, or a corner or an edge gets smeared.
TEST(Pele, MeioDeCadaPeleEsticaSemDeformar) {
    base::Json m = margens();
    ASSERT_TRUE(m.is_object());
    for (const auto& [nome, v] : m.items()) {
        SCOPED_TRACE(nome);
        Imagem im = carregar(nome);
        ASSERT_TRUE(im.px);
        int l = int(base::inteiro(v, "l", 0)), r = int(base::inteiro(v, "r", 0));
        int t = int(base::inteiro(v, "t", 0)), b = int(base::inteiro(v, "b", 0));
        int ruins = 0;
        for (int y = 0; y < im.h; ++y)
            for (int x = l + 1; x < im.w - r; ++x)
                if (!perto(im.at(x, y), im.at(l, y), 2, false)) ++ruins;
        EXPECT_EQ(ruins, 0) << "colunas do meio diferentes entre si";
        ruins = 0;
        // Gradients may run down the middle rows; the outline may not.
        for (int x = 0; x < im.w; ++x)
            for (int y = t + 1; y < im.h - b; ++y)
                if (!perto(im.at(x, y), im.at(x, t), 2, true)) ++ruins;
        EXPECT_EQ(ruins, 0) << "linhas do meio com contorno diferente";
    }
}

// Glows, sparkles and rays are drawn additively and scaled up: any light left
// on their edge would show as a square.
TEST(Pele, DecoracoesSomemAntesDaBorda) {
    for (const char* nome : {"brilho", "faisca", "raios", "moeda", "gema_ouro"}) {
        SCOPED_TRACE(nome);
        Imagem im = carregar(nome);
        ASSERT_TRUE(im.px);
        int borda = 0, maior = 0;
        for (int y = 0; y < im.h; ++y)
            for (int x = 0; x < im.w; ++x) {
                int a = im.at(x, y)[3];
                maior = std::max(maior, a);
                if (x == 0 || y == 0 || x == im.w - 1 || y == im.h - 1) borda = std::max(borda, a);
            }
        EXPECT_EQ(borda, 0);
        EXPECT_GT(maior, 200);
    }
}

}  // namespace
