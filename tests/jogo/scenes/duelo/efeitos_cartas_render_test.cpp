// Card sequences and the tower fall on the real renderer (Mesa's software GL
// with SDL's offscreen driver): a duel set up by the rules, each sequence
// caught mid-flight from the match camera. Pixels check what they can; the
// pictures are saved under build/capturas for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "arena_fixture.hpp"
#include "comum/render_jogo.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/gfx/renderer_3d.hpp"
#include "engine/gfx/window.hpp"
#include "game/regras/estado_duelo.hpp"
#include "game/regras/evento_duelo.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/scenes/duelo/efeitos_3d.hpp"
#include "game/scenes/duelo/efeitos_cartas.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scripts/textos.hpp"

namespace {

class CartasDesenhadas : public comum::ComEstilo {
protected:
    static constexpr int kW = 540, kH = 960;

    void SetUp() override {
        comum::ComEstilo::SetUp();
        if (IsSkipped()) return;
        renderer_ = std::make_unique<eng::Renderer3D>(gpu_);
        arena_ = tree_->root().add<Arena3D>();
        e_ = EstadoDuelo::novo("GGLAACMSB", "GLLAACXPY", true, 21, -1, std::span<const int>(biomas_));
        arena_->montar(e_.mapa, e_.bioma->cores);
        arena_->definir_skins({});
        for (const PecaDuelo& p : e_.pecas)
            if (p.viva()) arena_->criar_peca(p.id, p.t, p.o, p.casa(), p.hp, p.mx);
        arena_->reorientar(false);
        quadro();
    }
    void TearDown() override {
        comum::ComEstilo::TearDown();
    }

    eng::Image quadro() {
        gpu_.begin_frame(kW, kH, eng::colors::black);
        renderer_->draw(tree_->root(), {.time = tree_->time()});
        auto img = gpu_.read_pixels();
        gpu_.end_frame();
        return img ? std::move(*img) : eng::Image{};
    }
    void passo(double s) {
        for (double t = 0; t < s - 1e-9; t += 1.0 / 60) tree_->step(1.0 / 60);
    }
    static void gravar(const eng::Image& img, const std::string& nome) { comum::gravar(img, nome); }
    static int magenta(const eng::Image& img) { return comum::magenta(img); }
    static double media(const eng::Image& img) {
        double soma = 0;
        for (size_t i = 0; i + 3 < img.pixels.size(); i += 4)
            soma += img.pixels[i] + img.pixels[i + 1] + img.pixels[i + 2];
        return soma / double(img.pixels.size() / 4);
    }
    // Pixels much brighter in `b` than in `a`.
    static int clareados(const eng::Image& a, const eng::Image& b) {
        int n = 0;
        for (size_t i = 0; i + 3 < a.pixels.size() && i + 3 < b.pixels.size(); i += 4)
            n +=
                b.pixels[i] + b.pixels[i + 1] + b.pixels[i + 2] > a.pixels[i] + a.pixels[i + 1] + a.pixels[i + 2] + 150;
        return n;
    }
    // Pixels whose brightness changed by more than 40 between two frames.
    static int mudados(const eng::Image& a, const eng::Image& b) {
        int n = 0;
        for (size_t i = 0; i + 3 < a.pixels.size() && i + 3 < b.pixels.size(); i += 4)
            n += std::abs(int(a.pixels[i] + a.pixels[i + 1] + a.pixels[i + 2]) -
                          int(b.pixels[i] + b.pixels[i + 1] + b.pixels[i + 2])) > 40;
        return n;
    }
    // A character of a side (not its tower).
    const PecaDuelo* personagem(int lado) const {
        for (const PecaDuelo& p : e_.pecas)
            if (p.viva() && p.o == lado && p.t != DadosDuelo::TORRE && !DadosDuelo::e_construcao(p.t)) return &p;
        return nullptr;
    }

    int biomas_[1] = {2};
    Arena3D* arena_ = nullptr;
    EstadoDuelo e_;
};

TEST_F(CartasDesenhadas, CadaSequenciaNoMeio) {
    const PecaDuelo* inimigo = personagem(1);
    const PecaDuelo* amigo = personagem(0);
    ASSERT_TRUE(inimigo && amigo);
    struct Caso {
        const char* carta;
        int alvo;
        double quando;
    };
    const Caso casos[] = {
        {"grito", -1, 0.3},           {"chuva", -1, 0.7},
        {"muro", -1, 0.45},           {"cerco", -1, 0.75},
        {"reforco", -1, 0.5},         {"raio", inimigo->id, 0.2},
        {"protecao", amigo->id, 0.4}, {"maldicao", inimigo->id, 0.35},
        {"exec", inimigo->id, 0.4},   {"gelo", inimigo->id, 0.45},
        {"resu", -1, 0.25},           {"emerg", -1, 0.2},
    };
    EfeitosCartas& cartas = *arena_->cartas;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.carta);
        const eng::Image antes = quadro();
        const EventoDuelo ev = evento::carta(0, c.carta, c.alvo, {-1, -1});
        eng::Task<> t = cartas.tocar(ev, {}, e_);
        passo(c.quando);
        const eng::Image img = quadro();
        ASSERT_FALSE(img.empty());
        gravar(img, std::string("carta_") + c.carta + ".png");
        EXPECT_EQ(magenta(img), 0);
        EXPECT_EQ(renderer_->stats().failed_programs, 0);
        // The sequence shows: a good part of the arena lights up, darkens or moves.
        EXPECT_GT(mudados(antes, img), 2000);
        passo(3);
        // Everything the sequence started has gone: the library holds only its holders.
        int restos = 0;
        for (size_t i = 0; i < arena_->efeitos->child_count(); ++i)
            restos += arena_->efeitos->child(i)->name() != "SeguraShader";
        EXPECT_EQ(restos, 0);
    }
}

TEST_F(CartasDesenhadas, RaioEEscurecimentoSeVeem) {
    const PecaDuelo* inimigo = personagem(1);
    ASSERT_TRUE(inimigo);
    const eng::Image antes = quadro();
    const EventoDuelo ev = evento::carta(0, "raio", inimigo->id, {-1, -1});
    eng::Task<> t = arena_->cartas->tocar(ev, {}, e_);
    passo(0.12);
    // The scene dims before the bolt.
    const eng::Image escuro = quadro();
    EXPECT_LT(media(escuro), media(antes) * 0.9);
    passo(0.06);
    // The bolt over the dimmed scene.
    EXPECT_GT(clareados(escuro, quadro()), 300);
    passo(3);
    EXPECT_NEAR(media(quadro()), media(antes), media(antes) * 0.02) << "the light is back";
}

TEST_F(CartasDesenhadas, MuroDePerto) {
    const eng::Vec3 t = arena_->torre(0)->global_position();
    arena_->camera->aplicar_zoom(CameraArena::ZOOM_MAX, arena_->camera->project(t));
    quadro();
    const EventoDuelo ev = evento::carta(0, "muro", -1, {-1, -1});
    eng::Task<> tarefa = arena_->cartas->tocar(ev, {}, e_);
    // Under the pillar, then as the pillar has faded and the stones still stand.
    passo(0.6);
    const eng::Image img = quadro();
    gravar(img, "carta_muro_perto.png");
    EXPECT_EQ(magenta(img), 0);
    passo(0.45);
    const eng::Image fim = quadro();
    gravar(fim, "carta_muro_perto_fim.png");
    // The stones read as lit stone: a warm grey, never blown out to white,
    // brighter where the sun meets a face than where it grazes one.
    // The card's pillar still glows over the stones nearest the tower, so most, not all, are judged.
    std::vector<int> luz;
    int pedra_viva = 0;
    for (size_t i = 0; i < arena_->efeitos->child_count(); ++i) {
        auto* pedra = dynamic_cast<eng::Node3D*>(arena_->efeitos->child(i));
        if (!pedra || pedra->name() != "PedraMuro") continue;
        const eng::Vec2 s = arena_->camera->project(pedra->global_position());
        const uint8_t* px = fim.at(std::clamp(int(s.x), 0, fim.width - 1), std::clamp(int(s.y), 0, fim.height - 1));
        pedra_viva += std::max({px[0], px[1], px[2]}) < 225 && px[0] + 4 >= px[2];
        luz.push_back(px[0] + px[1] + px[2]);
    }
    ASSERT_EQ(luz.size(), 10u);
    EXPECT_GE(pedra_viva, 6);
    EXPECT_GT(*std::max_element(luz.begin(), luz.end()) - *std::min_element(luz.begin(), luz.end()), 60);
    passo(3);
    arena_->camera->aplicar_zoom_inicial(1.0f);
}

TEST_F(CartasDesenhadas, QuedaDaTorre) {
    Peca3D* torre = arena_->torre(1);
    ASSERT_TRUE(torre);
    std::vector<Peca3D*> time;
    for (Peca3D* v : arena_->vivas(1))
        if (v != torre) time.push_back(v);
    for (Peca3D* v : time) arena_->esquecer(v->id);
    arena_->esquecer(torre->id);
    bool voltou = false;
    auto queda = [&]() -> eng::Task<> {
        co_await arena_->cartas->queda_torre(torre, time);
        voltou = true;
    };
    eng::Task<> t = queda();
    double agora = 0;
    for (double quando : {0.35, 0.9, 1.6}) {
        passo(quando - agora);
        agora = quando;
        const eng::Image img = quadro();
        gravar(img, "queda_torre_" + std::to_string(int(quando * 100)) + ".png");
        EXPECT_EQ(magenta(img), 0);
    }
    passo(3);
    EXPECT_TRUE(voltou);
    // The tower and its side are gone; the other side still stands.
    EXPECT_EQ(arena_->vivas(1).size(), 0u);
    EXPECT_GT(arena_->vivas(0).size(), 1u);
    const eng::Image fim = quadro();
    gravar(fim, "queda_torre_fim.png");
}

}  // namespace
