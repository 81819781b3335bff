// The sounds the build synthesises into the generated tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string PASTA = std::string(DUELO_RAIZ_GERADO) + "/assets/audio/duelo/";

const char* const EFEITOS[] = {"banner", "carta",  "clique", "converter", "corte",      "cura",
                               "derrota", "distribuir", "explosao", "flecha", "golpe",  "magia",
                               "moeda",  "morte",  "mover",  "negado",    "selecionar", "tremor",
                               "turno",  "vitoria", "vento", "protecao",  "raizes",     "maldicao"};
const char* const LACOS[] = {"musica", "ambiente"};

struct Wav {
    int canais = 0, taxa = 0, bits = 0, formato = 0;
    std::vector<int16_t> amostras;
    double segundos() const { return taxa ? double(amostras.size()) / taxa : 0; }
};

uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Reads a RIFF/WAVE file chunk by chunk; nothing when it is not one.
std::optional<Wav> ler_wav(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4)) return {};
    if (le32(d.data() + 4) != d.size() - 8) return {};
    Wav w;
    bool fmt = false, data = false;
    for (size_t p = 12; p + 8 <= d.size();) {
        uint32_t n = le32(d.data() + p + 4);
        if (p + 8 + n > d.size()) return {};
        const unsigned char* c = d.data() + p + 8;
        if (!std::memcmp(d.data() + p, "fmt ", 4) && n >= 16) {
            w.formato = le16(c), w.canais = le16(c + 2), w.taxa = int(le32(c + 4)), w.bits = le16(c + 14);
            fmt = true;
        } else if (!std::memcmp(d.data() + p, "data", 4)) {
            w.amostras.resize(n / 2);
            for (size_t i = 0; i < n / 2; ++i) w.amostras[i] = int16_t(le16(c + 2 * i));
            data = true;
        }
        p += 8 + n + (n & 1);
    }
    if (!fmt || !data) return {};
    return w;
}

double dbfs(double v) { return 20 * std::log10(std::max(v, 1e-9) / 32768.0); }

int pico(const Wav& w) {
    int p = 0;
    for (int16_t s : w.amostras) p = std::max(p, std::abs(int(s)));
    return p;
}

// Every sound is 16-bit mono PCM: the player loops a WAV up to its data size
// in bytes over two, which is then exactly its length in samples.
TEST(Sons, CadaArquivoEWavMonoDe16Bits) {
    std::vector<std::string> nomes(std::begin(EFEITOS), std::end(EFEITOS));
    nomes.insert(nomes.end(), std::begin(LACOS), std::end(LACOS));
    for (const std::string& n : nomes) {
        SCOPED_TRACE(n);
        std::optional<Wav> w = ler_wav(PASTA + n + ".wav");
        ASSERT_TRUE(w) << "falta ou não é um WAV";
        EXPECT_EQ(w->formato, 1);
        EXPECT_EQ(w->canais, 1);
        EXPECT_EQ(w->bits, 16);
        EXPECT_EQ(w->taxa, 44100);
    }
}

// Short, normalised, never clipped, and starting and ending in silence so that
// neither the start nor a cut-off stop clicks.
TEST(Sons, EfeitosCurtosLimposENormalizados) {
    std::map<std::vector<int16_t>, std::string> vistos;
    for (const char* n : EFEITOS) {
        SCOPED_TRACE(n);
        std::optional<Wav> w = ler_wav(PASTA + n + ".wav");
        ASSERT_TRUE(w);
        ASSERT_FALSE(w->amostras.empty());
        EXPECT_GE(w->segundos(), 0.05);
        EXPECT_LE(w->segundos(), 2.5);
        double p = dbfs(pico(*w));
        EXPECT_LE(p, -0.9) << "estoura";
        EXPECT_GE(p, -12.0) << "baixo demais";
        EXPECT_LE(std::abs(w->amostras.front()), 328);
        EXPECT_LE(std::abs(w->amostras.back()), 328);
        double media = 0;
        for (int16_t s : w->amostras) media += s;
        EXPECT_LE(std::abs(media / double(w->amostras.size())), 328.0) << "deslocamento DC";
        auto [it, novo] = vistos.emplace(w->amostras, n);
        EXPECT_TRUE(novo) << "igual a " << it->second;
    }
}

// A loop plays its buffer over and over, so its last sample is followed by
// its first. A click there would stand out as a bend (second difference) far
// sharper than any inside the loop.
TEST(Sons, LacosEmendamSemEstalo) {
    for (const char* n : LACOS) {
        SCOPED_TRACE(n);
        std::optional<Wav> w = ler_wav(PASTA + n + ".wav");
        ASSERT_TRUE(w);
        EXPECT_GE(w->segundos(), 20.0);
        EXPECT_LE(w->segundos(), 40.0);
        EXPECT_LE(dbfs(pico(*w)), -0.9);
        EXPECT_GE(dbfs(pico(*w)), -12.0);
        const std::vector<int16_t>& s = w->amostras;
        const size_t n_s = s.size();
        auto curva = [&](size_t i) {  // second difference around i, wrapping
            return double(s[(i + 1) % n_s]) - 2.0 * s[i] + double(s[(i + n_s - 1) % n_s]);
        };
        double soma = 0, maior = 0;
        for (size_t i = 1; i + 1 < n_s; ++i) {
            soma += curva(i) * curva(i);
            maior = std::max(maior, std::abs(curva(i)));
        }
        double tipica = std::sqrt(soma / double(n_s - 2));
        for (size_t i : {n_s - 1, size_t(0)}) {
            EXPECT_LE(std::abs(curva(i)), 6 * tipica + 8) << "na emenda";
            EXPECT_LE(std::abs(curva(i)), maior);
        }
    }
}

}  // namespace
