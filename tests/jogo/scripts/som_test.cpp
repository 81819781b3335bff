// The sound service against the silent audio device, on a virtual clock.
#include "game/scripts/som.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "base/config.hpp"
#include "base/relogio.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/scene_tree.hpp"

namespace {

// The packaged files as seen through a counter of every path asked for.
class FonteContada final : public base::Fonte {
public:
    // Keeps a reference, not a copy, so the wrapped source must outlive this object.
    explicit FonteContada(const base::Fonte& f) : f_(f) {}
    // Counts before it answers, so a path that turns out to be absent is counted too. A file in
    // extra exists even when the package lacks it.
    bool existe(std::string_view p) const override {
        ++pedidos[std::string(p)];
        return extra.count(std::string(p)) || f_.existe(p);
    }
    // extra wins over the package for the same path, which lets a test replace or add one file
    // without touching the disk. Every read counts, found or not.
    std::optional<std::string> ler(std::string_view p) const override {
        ++pedidos[std::string(p)];
        if (auto it = extra.find(std::string(p)); it != extra.end()) return it->second;
        return f_.ler(p);
    }
    // Neither counts nor shows the files in extra: those can be found by path only.
    std::vector<std::string> listar(std::string_view d) const override { return f_.listar(d); }

    std::map<std::string, std::string> extra;  // files over the packaged ones
    // Mutable because existe and ler are const in base::Fonte yet must record each call.
    mutable std::map<std::string, int> pedidos;

private:
    const base::Fonte& f_;
};

// A file that can't be opened gives an empty string rather than an error.
std::string ler_arquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class SomTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, not in the order of this list: pasta_,
    // gerado_ and relogio_ have to stand above the members that take their path, reference or
    // address.
    SomTest()
        : gerado_(DUELO_RAIZ_GERADO),
          pacote_(gerado_),
          usuario_(pasta_.caminho()),
          audio_({.backend = eng::AudioBackend::Null, .clock = &relogio_}) {
        // Som is used through static functions, so it is pointed at this fixture's own members for
        // the length of one test.
        Som::configurar(&audio_, &pacote_, &usuario_);
    }
    ~SomTest() override {
        // The tree goes while Som still has its audio and store, so the sound node leaves with
        // both in place. Only then are the pointers cleared, before the members they point to die.
        arvore_.reset();
        Som::configurar(nullptr, nullptr, nullptr);
    }

    // The ASSERT returns from this helper only; the calling test carries on with a failure
    // recorded.
    void opcoes(const std::string& texto) { ASSERT_TRUE(usuario_.gravar(Som::OPCOES, texto)); }
    // Reads the options back from the store instead of asking Som, so it shows what was really
    // written.
    base::Config salvas() {
        base::Config c;
        c.carregar(usuario_, Som::OPCOES);
        return c;
    }
    // The tree, and one frame so the sound node is in it.
    void iniciar() {
        arvore_.emplace();
        Som::tocar("clique");  // makes the node, unheard
        arvore_->step(1.0 / 60);
    }
    int barramento(const char* nome) { return audio_.bus_index(nome); }

    PastaTemporaria pasta_;
    base::PastaFonte gerado_;
    FonteContada pacote_;
    base::PastaArmazem usuario_;
    base::RelogioVirtual relogio_;
    eng::Audio audio_;
    std::optional<eng::SceneTree> arvore_;  // after the audio: it goes first
};

TEST_F(SomTest, CanaisNosSeusBarramentosComALeiDosDecibeis) {
    iniciar();
    for (const char* b : {"Musica", "Ambiente", "Efeitos"}) {
        ASSERT_GE(barramento(b), 1) << b;
    }
    ASSERT_TRUE(audio_.limiter());
    EXPECT_EQ(audio_.limiter()->ceiling_db, -1.0f);
    EXPECT_EQ(audio_.limiter()->pregain_db, 0.0f);
    // The law is 40 * log10(v): 0.7 gives about -6.2 dB, 0.5 gives -12.04 and 0.25 gives -24.08.
    EXPECT_NEAR(audio_.bus_volume_db(barramento("Musica")), 40 * std::log10(0.7), 1e-3) << "defaults applied";

    struct Caso {
        const char* canal;
        double v;
        float db;
        bool mudo;
    };
    // Values are clamped to 0..1 first, so 7.0 ends at 0 dB and -3.0 counts as zero. The level has
    // a floor of -80 dB: 0.001 would come to -120, so it is held at -80 and the bus is muted as
    // well.
    const Caso casos[] = {
        {"musica", 1.0, 0.0f, false},   {"musica", 0.5, -12.0412f, false}, {"ambiente", 0.001, -80.0f, true},
        {"efeitos", 0.0, -80.0f, true}, {"efeitos", -3.0, -80.0f, true},   {"geral", 0.25, -24.0824f, false},
        {"geral", 7.0, 0.0f, false},
    };
    // Runs parallel to Som::CANAIS: a channel's position there picks its bus here, so the two
    // orders must agree.
    const char* barramentos[] = {"Master", "Musica", "Ambiente", "Efeitos"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.canal) + " " + std::to_string(c.v));
        Som::volume(c.canal, c.v);
        const size_t i = size_t(std::find(Som::CANAIS.begin(), Som::CANAIS.end(), c.canal) - Som::CANAIS.begin());
        const int b = barramento(barramentos[i]);
        EXPECT_NEAR(audio_.bus_volume_db(b), c.db, 1e-3);
        EXPECT_EQ(audio_.bus_mute(b), c.mudo);
        EXPECT_DOUBLE_EQ(Som::volumes().at(c.canal), std::clamp(c.v, 0.0, 1.0));
    }
    // An unknown channel is ignored and must not slip into the map as a new entry.
    Som::volume("nenhum", 0.2);
    EXPECT_EQ(Som::volumes().count("nenhum"), 0u);
    // The last case left the master at 0 dB (7.0 clamped to 1.0), which is the level the mute has
    // to leave alone.
    Som::definir_mudo(true);
    EXPECT_TRUE(audio_.bus_mute(eng::Audio::MASTER));
    EXPECT_NEAR(audio_.bus_volume_db(eng::Audio::MASTER), 0.0f, 1e-3) << "the mute keeps the volume";
}

TEST_F(SomTest, CaladoEIconeSeguemOMestreEOMudo) {
    iniciar();
    struct Caso {
        double geral;
        bool mudo;
        bool calado;
        const char* icone;
    };
    // The icon changes between 0.4 and 0.5. 0.001 is not zero but falls under the floor, so it
    // counts as silent; in the last row the mute alone silences a master at 0.8.
    const Caso casos[] = {{1.0, false, false, "volume-2"}, {0.5, false, false, "volume-2"},
                          {0.4, false, false, "volume-1"}, {0.001, false, true, "volume-x"},
                          {0.0, false, true, "volume-x"},  {0.8, true, true, "volume-x"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.geral) + (c.mudo ? " mudo" : ""));
        Som::volume("geral", c.geral);
        Som::definir_mudo(c.mudo);
        EXPECT_EQ(Som::calado(), c.calado);
        EXPECT_EQ(Som::icone(), c.icone);
        // Cleared each round so that the size below speaks of this one call. When silent, the
        // effect is not played at all, rather than played at no volume.
        audio_.clear_played();
        Som::tocar("clique");
        EXPECT_EQ(audio_.played().size(), c.calado ? 0u : 1u);
    }
}

TEST_F(SomTest, EfeitosEmTurnoNosDezJogadores) {
    arvore_.emplace();
    Som::tocar("clique");
    EXPECT_TRUE(audio_.played().empty()) << "the frame that made the node is not heard";
    arvore_->step(1.0 / 60);
    ASSERT_NE(arvore_->service("Som"), nullptr);

    // The node's players were the audio's first: effects 0..9, then the loops.
    for (int i = 0; i < Som::JOGADORES_EFEITOS; ++i) Som::tocar("golpe", -2.0f);
    // Player numbers follow the order of creation, so index i is the effect player that took turn
    // i.
    for (int i = 0; i < Som::JOGADORES_EFEITOS; ++i) EXPECT_TRUE(audio_.is_playing(i)) << i;
    ASSERT_EQ(audio_.played().size(), size_t(Som::JOGADORES_EFEITOS));
    for (const eng::PlayRecord& r : audio_.played()) {
        EXPECT_EQ(r.bus, "Efeitos");
        // The caller's gain is added to the gain common to all effects.
        EXPECT_FLOAT_EQ(r.volume_db, -2.0f + Som::GANHO_EFEITOS);
        EXPECT_FALSE(r.loop);
    }
    relogio_.avancar(10000);  // every effect has ended
    // Ten sounds bring the turn back to 0. That also shows the unheard click at the start took no
    // turn: otherwise this one would land on player 1.
    Som::tocar("golpe");
    EXPECT_TRUE(audio_.is_playing(0)) << "the eleventh takes the first player again";
    for (int i = 1; i < Som::JOGADORES_EFEITOS; ++i) EXPECT_FALSE(audio_.is_playing(i)) << i;
    Som::tocar("golpe");
    EXPECT_TRUE(audio_.is_playing(1));
}

TEST_F(SomTest, TomVariaTresPorCentoParaCadaLado) {
    iniciar();
    for (float tom : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(tom);
        audio_.clear_played();
        // With an even spread, a sixth of the draws falls below 0.98 and a sixth above 1.02, so
        // 300 draws practically can't miss either end.
        for (int i = 0; i < 300; ++i) Som::tocar("moeda", 0.0f, tom);
        // Starting values outside any expected pitch: if nothing was played, lo stays at 100 and
        // hi at 0, and the spread checks fail.
        float lo = 100, hi = 0;
        for (const eng::PlayRecord& r : audio_.played()) lo = std::min(lo, r.pitch), hi = std::max(hi, r.pitch);
        EXPECT_GE(lo, 0.97f * tom - 1e-5f);
        EXPECT_LE(hi, 1.03f * tom + 1e-5f);
        EXPECT_LT(lo, 0.98f * tom) << "spread over the whole range";
        EXPECT_GT(hi, 1.02f * tom);
    }
}

TEST_F(SomTest, CadaEfeitoDoVocabularioToca) {
    iniciar();
    Som::precarregar();
    // tocar stays silent about a sound it can't find, so this loop is what reveals a name in the
    // vocabulary without a file.
    for (std::string_view nome : Som::EFEITOS) {
        SCOPED_TRACE(std::string(nome));
        audio_.clear_played();
        Som::tocar(nome);
        ASSERT_EQ(audio_.played().size(), 1u) << "no sound file";
        EXPECT_EQ(audio_.played().back().sound, std::string(Som::PASTA) + std::string(nome) + ".wav");
    }
}

TEST_F(SomTest, EfeitoAusenteNaoTocaEFicaLembrado) {
    iniciar();
    for (int i = 0; i < 3; ++i) Som::tocar("inexistente");
    Som::tocar("");
    EXPECT_TRUE(audio_.played().empty());
    // pedidos counts existe and ler together, so 1 means a single question for each extension over
    // three calls. The miss itself is remembered.
    EXPECT_EQ(pacote_.pedidos["assets/audio/duelo/inexistente.ogg"], 1) << "looked up once in the run";
    EXPECT_EQ(pacote_.pedidos["assets/audio/duelo/inexistente.wav"], 1);
}

TEST_F(SomTest, OggAntesDoWav) {
    // Put in place before iniciar, because that already asks for clique. The packaged .wav stays
    // available, so the test shows a preference and not a fall-back.
    pacote_.extra["assets/audio/duelo/clique.ogg"] =
        ler_arquivo(std::string(DUELO_TESTES) + "/eng/audio/dados/tom.ogg");
    iniciar();
    Som::tocar("clique");
    ASSERT_EQ(audio_.played().size(), 1u);
    EXPECT_EQ(audio_.played().back().sound, "assets/audio/duelo/clique.ogg");
}

TEST_F(SomTest, OpcoesDoFormatoAntigoDobramOsEfeitos) {
    struct Caso {
        const char* arquivo;
        double efeitos;
        double musica;
        bool mudo;
    };
    // Without a versao, or with 1, a stored efeitos is doubled and then clamped: 0.3 gives 0.6,
    // 0.8 gives 1.0. Version 2 is taken as it stands. A missing or non-numeric efeitos ends at 0.6
    // and is not doubled, and a broken section leaves the defaults.
    const Caso casos[] = {
        {"[som]\nefeitos=0.3\n", 0.6, 0.7, false},
        {"[som]\nefeitos=0.8\nmusica=0.2\n", 1.0, 0.2, false},
        {"[som]\nversao=1\nefeitos=0.25\nmudo=true\n", 0.5, 0.7, true},
        {"[som]\nversao=2\nefeitos=0.3\n", 0.3, 0.7, false},
        {"[som]\nmusica=0.4\n", 0.6, 0.4, false},
        {"[som]\nefeitos=\"alto\"\nmusica=9\n", 0.6, 1.0, false},
        {"[som\nisto não é um arquivo de opções", 0.6, 0.7, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        opcoes(std::string("[textos]\nlingua=\"en\"\n") + c.arquivo);
        // Configuring again makes Som read the file just written; the constructor's call saw a
        // store without options.
        Som::configurar(&audio_, &pacote_, &usuario_);
        EXPECT_DOUBLE_EQ(Som::volumes().at("efeitos"), c.efeitos);
        EXPECT_DOUBLE_EQ(Som::volumes().at("musica"), c.musica);
        EXPECT_EQ(Som::mudo(), c.mudo);
    }
    // The doubled value and the new version are written on saving, beside the other sections.
    opcoes("[textos]\nlingua=\"en\"\n[som]\nefeitos=0.3\ngeral=0.9\n");
    Som::configurar(&audio_, &pacote_, &usuario_);
    Som::salvar();
    base::Config c = salvas();
    EXPECT_EQ(c.inteiro("som", "versao", 0), 2);
    EXPECT_DOUBLE_EQ(c.real("som", "efeitos", 0), 0.6);
    EXPECT_DOUBLE_EQ(c.real("som", "geral", 0), 0.9);
    EXPECT_EQ(c.texto("textos", "lingua"), "en");
    // Reads the saved file back. Doubling a second time would give 1.2, clamped to 1.0.
    Som::configurar(&audio_, &pacote_, &usuario_);
    EXPECT_DOUBLE_EQ(Som::volumes().at("efeitos"), 0.6) << "not doubled again";
}

TEST_F(SomTest, LacosSeguemOPedidoEOMudoMesmoEmPausa) {
    arvore_.emplace();
    // Paused before the node exists, so both its creation and the start of the loops have to work
    // in a paused tree.
    arvore_->set_paused(true);
    // Asked for before there is a node: the request is kept and carried out once the frame below
    // has put the node in the tree.
    Som::musica(true);
    arvore_->step(1.0 / 60);
    // The two loop players are created after the effect players, so their numbers follow on
    // directly.
    const int musica = Som::JOGADORES_EFEITOS, ambiente = musica + 1;
    EXPECT_TRUE(audio_.is_playing(musica));
    EXPECT_TRUE(audio_.is_playing(ambiente));
    std::map<std::string, eng::PlayRecord> tocados;
    for (const eng::PlayRecord& r : audio_.played()) tocados[r.bus] = r;
    EXPECT_TRUE(tocados["Musica"].loop);
    EXPECT_EQ(tocados["Musica"].volume_db, 0.0f);
    EXPECT_TRUE(tocados["Ambiente"].loop);
    EXPECT_EQ(tocados["Ambiente"].volume_db, -4.0f);

    audio_.clear_played();
    Som::musica(true);
    EXPECT_TRUE(audio_.played().empty()) << "a running loop goes on";
    Som::definir_mudo(true);
    EXPECT_FALSE(audio_.is_playing(musica));
    EXPECT_FALSE(audio_.is_playing(ambiente));
    // No test code called salvar: changing the mute writes the options by itself.
    EXPECT_TRUE(salvas().booleano("som", "mudo", false));
    Som::definir_mudo(false);
    EXPECT_TRUE(audio_.is_playing(musica));
    EXPECT_TRUE(audio_.is_playing(ambiente));
    // The request is withdrawn before the mute goes on and off, so unmuting has nothing to resume.
    Som::musica(false);
    Som::definir_mudo(true);
    Som::definir_mudo(false);
    EXPECT_FALSE(audio_.is_playing(musica)) << "stopped loops stay stopped";
}

TEST_F(SomTest, AoFecharParaTudoENaoTocaMais) {
    iniciar();
    Som::musica(true);
    Som::tocar("vitoria");
    arvore_.reset();
    // The + 2 takes in the music and ambience players after the effects.
    for (int i = 0; i < Som::JOGADORES_EFEITOS + 2; ++i) EXPECT_FALSE(audio_.is_playing(i)) << i;
    audio_.clear_played();
    // A fresh tree, with a frame stepped after the calls, gives the service every chance to start
    // again; it must not.
    arvore_.emplace();
    Som::tocar("vitoria");
    Som::musica(true);
    arvore_->step(1.0 / 60);
    EXPECT_TRUE(audio_.played().empty());
    EXPECT_EQ(arvore_->service("Som"), nullptr) << "no new node while closing";
}

}  // namespace
