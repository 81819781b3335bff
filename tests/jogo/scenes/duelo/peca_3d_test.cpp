// The piece view's class-wide side (skin ids, model paths, the shared
// material) and its set-up, marks and idle life, headless.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/tween.hpp"
#include "engine/gfx/label_3d.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "game/scenes/duelo/gestos_peca.hpp"
#include "peca_fixture.hpp"

namespace {

// Makes pieces, calls their methods, steps the scene tree by whole frames with passar, then reads
// nodes and shader parameters back. A read straight after a call checks what is applied at once,
// and a read after passar checks what takes time. Files are hidden or made up through arquivos_,
// which must happen before the path is asked for or the piece is configured. Most pieces come from
// criar; tests that must set a field before configurar add the node by hand.
constexpr float PI = eng::kPi;
const std::string M = std::string(Peca3D::MODELOS);

TEST(Peca3DSkin, SoLetrasMinusculasDigitosESublinhado) {
    // The length limit is pinned from both sides: 33 letters fail, while the digits with two
    // underscores are 10 + 1 + 10 + 1 + 10 = 32 characters and pass. The id ending in \xc3\xa9
    // holds a UTF-8 accented letter, whose bytes are outside a-z.
    const struct {
        std::string id;
        bool valida;
    } casos[] = {
        {"", false},           {std::string(33, 'a'), false},
        {"Natal", false},      {"natal-2024", false},
        {"natal 2024", false}, {"inverno\xc3\xa9", false},
        {"a", true},           {"0123456789_0123456789_0123456789", true},
        {"natal_2024", true},
    };
    for (const auto& c : casos) EXPECT_EQ(Peca3D::skin_valida(c.id), c.valida) << c.id;
}

class Peca3DCaminho : public PecaTest {};

TEST_F(Peca3DCaminho, SkinVenceFloraQueVencePadrao) {
    // Only existence matters for a path, so the content "x" is never parsed as a model here.
    arquivos_.extras[M + "skins/natal/arqueiro.glb"] = "x";
    arquivos_.extras[M + "mago_deserto.glb"] = "x";
    arquivos_.extras[M + "torre_neve.glb"] = "x";
    arquivos_.extras[M + "guerreiro_neve.glb"] = "x";
    EXPECT_EQ(Peca3D::caminho_modelo('A', "deserto", "natal"), M + "skins/natal/arqueiro.glb");
    // There is no made-up natal skin for the mage, so the search drops to the flora file; with
    // "floresta" on the next line that is missing too and the plain model is left.
    EXPECT_EQ(Peca3D::caminho_modelo('M', "deserto", "natal"), M + "mago_deserto.glb");
    EXPECT_EQ(Peca3D::caminho_modelo('M', "floresta", "natal"), M + "mago.glb");
    EXPECT_EQ(Peca3D::caminho_modelo('T', "neve"), M + "torre_neve.glb");
    EXPECT_EQ(Peca3D::caminho_modelo('T', "deserto"), M + "torre.glb");
    // A letter outside the table draws the warrior, never a skin.
    EXPECT_EQ(Peca3D::caminho_modelo('H'), M + "guerreiro.glb");
    EXPECT_EQ(Peca3D::caminho_modelo('H', "neve"), M + "guerreiro_neve.glb");
    EXPECT_EQ(Peca3D::caminho_skin('H', "natal"), "");
    // A bad skin id never reaches the file system.
    arquivos_.extras[M + "skins/../arqueiro.glb"] = "x";
    // The made-up file above would be found by a plain existence check, so the empty result has to
    // come from refusing the id.
    EXPECT_EQ(Peca3D::caminho_skin('A', ".."), "");
    EXPECT_EQ(Peca3D::caminho_modelo('A', "../..", ".."), M + "arqueiro.glb");
}

class Peca3DModelo : public PecaTest {};

TEST_F(Peca3DModelo, TodaMalhaRecebeOMaterialEACorDoLado) {
    eng::Node3D raiz("Raiz");
    auto* a = raiz.add<eng::MeshInstance3D>("A");
    // B hangs below a node that is not a mesh, so the walk must go on through plain nodes to reach
    // it. With A first and C last, the list is in depth-first order.
    a->add<eng::Node3D>("Vazio")->add<eng::MeshInstance3D>("B");
    auto* c = raiz.add<eng::MeshInstance3D>("C");
    const auto malhas = Peca3D::aplicar_material(raiz, 1);
    ASSERT_EQ(malhas.size(), 3u);
    EXPECT_EQ(malhas[0], a);
    EXPECT_EQ(malhas[2], c);
    for (auto* m : malhas) {
        EXPECT_EQ(m->material_override(), Peca3D::MAT());
        EXPECT_EQ(std::get<eng::Color>(*m->instance_param("time_cor")), Estilo::COR_TIME[1]);
        EXPECT_EQ(std::get<eng::Color>(*m->instance_param("time_escura")), Estilo::COR_TIME_ESCURA[1]);
    }
    EXPECT_EQ(Peca3D::MAT(), Peca3D::MAT());  // one material for every piece
    EXPECT_NE(Peca3D::MAT(), Peca3D::MAT_MORRENDO());
}

TEST_F(Peca3DModelo, ShadersDasPecasEstaoNoPacote) {
    for (const char* nome :
         {"peca", "peca_morrendo", "barra_vida", "anel_selecao", "selo_terreno", "bandeirola", "peca_chama"}) {
        auto s = Recursos3D::shader(nome);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->ok()) << nome << ": " << s->error();
        EXPECT_TRUE(Recursos3D::existe(std::string(Recursos3D::SHADERS) + nome + ".glsl")) << nome;
    }
    // The parameters the view and its animations set are the material's.
    for (const char* p : {"time_cor", "time_escura", "flash", "brilho", "brilho_cor", "cinza", "gelo"}) {
        // Both materials need the same names because a dying piece changes material while its
        // parameter values stay in use.
        EXPECT_TRUE(Peca3D::MAT()->shader()->uniform(p)) << p;
        EXPECT_TRUE(Peca3D::MAT_MORRENDO()->shader()->uniform(p)) << p;
    }
    EXPECT_TRUE(Peca3D::MAT_MORRENDO()->shader()->uniform("sumir"));
}

TEST_F(Peca3DModelo, ConfiguradaComOModeloDaClasse) {
    Peca3D* p = criar(3, 'G', 0, {1, 8});
    ASSERT_TRUE(p->corpo() && p->modelo());
    // The model hangs under the body, so moving the body, as in breathing, carries the model
    // along.
    EXPECT_EQ(p->modelo()->parent(), p->corpo());
    EXPECT_NE(p->modelo()->find_child("espada"), nullptr);
    EXPECT_FLOAT_EQ(p->modelo()->scale().y, Peca3D::ESCALA);
    EXPECT_FALSE(p->malhas().empty());
    EXPECT_NEAR(p->rumo_modelo(), PI, 1e-5f);  // side 0 faces the far end
    EXPECT_GE(p->topo(), 0.6f * Peca3D::ESCALA);
    ASSERT_TRUE(p->gestos);
    EXPECT_EQ(p->gestos->name(), "Gestos");
    EXPECT_TRUE(p->gestos->tem("espada"));
    EXPECT_NEAR(criar(4, 'G', 1, {1, 2})->rumo_modelo(), 0, 1e-5f);
}

TEST_F(Peca3DModelo, ModeloPreCarregadoVemDaArena) {
    auto pronto = Recursos3D::carregar_modelo(M + "mago.glb");
    ASSERT_TRUE(pronto);
    auto* p = pecas_->add<Peca3D>("Peca1");
    // The scene must be handed over before configurar, which picks the model. criar adds and
    // configures in one call and leaves no room for that.
    p->cena_modelo = pronto;
    p->configurar(1, 'G', 0, {2, 9}, 4, 4);  // the handed scene wins over the class's own
    EXPECT_NE(p->modelo()->find_child("cristal"), nullptr);
    EXPECT_EQ(p->modelo()->find_child("espada"), nullptr);
}

TEST_F(Peca3DModelo, SemArquivoMostraAFormaReserva) {
    // A hidden path wins over both the made-up and the packaged files, so the tower's model is
    // missing for this piece.
    arquivos_.ocultos.insert(M + "torre.glb");
    Peca3D* p = criar(1, 'T', 1, {2, 0});
    ASSERT_EQ(p->malhas().size(), 1u);
    auto* m = p->malhas()[0];
    EXPECT_EQ(m->name(), "Reserva");
    auto* letra = m->find<eng::Label3D>("Letra");
    ASSERT_TRUE(letra);
    EXPECT_EQ(letra->text(), "T");
    // Above the body the skin tone (drawn as it is), below it the team colour.
    const auto& arr = m->mesh()->surface(0).arrays;
    // The body ends at 0.08 + 1.1 = 1.18. A vertex exactly on that height still counts as body and
    // has alpha 0; the 1e-4 keeps rounding from moving it to the other side.
    const float topo_corpo = 0.08f + 1.1f;
    for (size_t i = 0; i < arr.positions.size(); ++i)
        EXPECT_EQ(arr.colors[i].w, arr.positions[i].y > topo_corpo + 1e-4f ? 1.0f : 0.0f);
    // The parts above the body add 0.12 + 0.15, so the unscaled top is 1.45.
    EXPECT_NEAR(p->topo(), (topo_corpo + 0.12f + 0.15f) * Peca3D::ESCALA, 1e-3f);
}

TEST_F(Peca3DModelo, MaterialDeMorteGuardaGeloECinza) {
    Peca3D* p = criar(2, 'M', 1, {3, 3});
    p->congelar(true, false);
    p->_param("cinza", 0.4f);
    p->_param("brilho", 0.9f);
    // The values are set before the switch, and the loop checks that each mesh still has them, and
    // its team colour, under the dying material.
    p->_morrendo();
    for (auto* m : p->malhas()) {
        EXPECT_EQ(m->material_override(), Peca3D::MAT_MORRENDO());
        EXPECT_FLOAT_EQ(eng::param_float(m->instance_param("gelo")), 1);
        EXPECT_FLOAT_EQ(eng::param_float(m->instance_param("cinza")), 0.4f);
        EXPECT_FLOAT_EQ(eng::param_float(m->instance_param("brilho")), 0.9f);
        EXPECT_EQ(std::get<eng::Color>(*m->instance_param("time_cor")), Estilo::COR_TIME[1]);
    }
}

class Peca3DMarcas : public PecaTest {};

// Returns -1 when the bar has no "frac" yet, so a value never set can't pass for an empty bar.
float frac(const Peca3D& p) {
    return eng::param_float(p.barra()->instance_param("frac"), -1);
}

TEST_F(Peca3DMarcas, BarraDeVidaEscudoEBonus) {
    Peca3D* p = criar(1, 'G', 0, {0, 9}, 8, 8);
    EXPECT_FLOAT_EQ(frac(*p), 1);
    p->atualizar(5, 8, 2, 0);
    // 0.175 s is 10.5 frames and passar steps whole ones, so the bar can't be read at the exact
    // midpoint; the tolerance covers that.
    passar(0.175);
    EXPECT_NEAR(frac(*p), (1 + 0.625f) / 2, 0.03f);  // halfway down after half the 0.35 s
    passar(0.2);
    EXPECT_FLOAT_EQ(frac(*p), 0.625f);
    EXPECT_FLOAT_EQ(eng::param_float(p->barra()->instance_param("escudo")), 1);
    EXPECT_EQ(p->rotulo_hp()->text(), "5+2");
    EXPECT_EQ(p->rotulo_hp()->color(), eng::Color::hex("#9fe0ff"));
    EXPECT_EQ(p->rotulo_bonus()->text(), "");

    // Health below zero with a maximum of zero must give an empty bar and the text "0", not a
    // negative number or a division by zero. The last argument false skips the timed fill, so the
    // value is read without a step.
    p->atualizar(-3, 0, 0, -1, false);
    EXPECT_FLOAT_EQ(frac(*p), 0);
    EXPECT_EQ(p->rotulo_hp()->text(), "0");
    EXPECT_EQ(p->rotulo_hp()->color(), eng::colors::white);
    EXPECT_EQ(p->rotulo_bonus()->text(), "-1");
    EXPECT_EQ(p->rotulo_bonus()->color(), eng::Color::hex("#ff8a8a"));
    // A positive bonus carries its plus sign and its own colour, while a bonus of 0, as in the
    // first call, leaves the label empty.
    p->atualizar(3, 3, 0, 2, false);
    EXPECT_EQ(p->rotulo_bonus()->text(), "+2");
    EXPECT_EQ(p->rotulo_bonus()->color(), eng::Color::hex("#ffd23f"));
}

TEST_F(Peca3DMarcas, MesmaVidaDuasVezesNaoReiniciaOPreenchimento) {
    Peca3D* p = criar(1, 'G', 0, {0, 9}, 8, 8);
    p->atualizar(4, 8, 0, 0);
    passar(0.1);
    const float meio = frac(*p);
    p->atualizar(4, 8, 0, 0);
    passar(0.1);
    EXPECT_LT(frac(*p), meio);  // still going down, not started again
    // The steps add up to 6 + 6 + 12 = 24 frames, 0.4 s, which is past the 0.35 s fill. A fill
    // started again by the second call would have run only 0.3 s and would not have reached 0.5
    // yet.
    passar(0.2);
    EXPECT_FLOAT_EQ(frac(*p), 0.5f);
}

TEST_F(Peca3DMarcas, LinhaDeStatusNaOrdemDaTabela) {
    Peca3D* p = criar(1, 'L', 1, {2, 2});
    // The arguments are the counts for presa, protegida and maldicao, and a zero leaves its icon
    // out. Two icons sit 0.5 apart around the middle, at -0.25 and 0.25; a single one sits at 0.
    p->marcar_status(2, 0, 1);
    eng::Node3D* linha = p->linha_status();
    ASSERT_TRUE(linha);
    ASSERT_EQ(linha->child_count(), 2u);
    EXPECT_EQ(linha->child(0)->name(), "presa");
    EXPECT_EQ(linha->child(1)->name(), "maldicao");
    EXPECT_FLOAT_EQ(static_cast<eng::Node3D*>(linha->child(0))->position().x, -0.25f);
    EXPECT_FLOAT_EQ(static_cast<eng::Node3D*>(linha->child(1))->position().x, 0.25f);
    EXPECT_EQ(linha->child(0)->find<eng::Label3D>("Contagem")->text(), "2");
    p->marcar_status(2, 0, 1);
    EXPECT_EQ(p->linha_status(), linha);  // the same key changes nothing
    // With the three counts at zero the row itself goes, at once, and the next non-zero count has
    // to build a new one.
    p->marcar_status(0, 0, 0);
    EXPECT_EQ(p->linha_status(), nullptr);
    p->marcar_status(0, 3, 0);
    ASSERT_TRUE(p->linha_status());
    EXPECT_EQ(p->linha_status()->child(0)->name(), "protegida");
    EXPECT_FLOAT_EQ(static_cast<eng::Node3D*>(p->linha_status()->child(0))->position().x, 0);
}

TEST_F(Peca3DMarcas, SeloDoTerreno) {
    std::map<int, int> terreno = {{2 * 5 + 1, 2}, {3 * 5 + 1, 2}, {4 * 5 + 1, 3}};
    auto* p = pecas_->add<Peca3D>("Peca1");
    // count is asked before the map is indexed, so a cell that isn't listed gives 0 and isn't
    // inserted. The hook is set before configurar so that the first seal can already use it.
    p->terreno_em = [&](Casa c) { return terreno.count(c.y * 5 + c.x) ? terreno[c.y * 5 + c.x] : 0; };
    p->configurar(1, 'G', 0, {1, 2}, 5, 5);
    passar(0.4);
    ASSERT_TRUE(p->selo()->visible());
    EXPECT_FLOAT_EQ(p->selo()->scale().x, 1);
    // Forest to forest: nothing happens.
    p->casa = {1, 3};
    // Changing casa alone doesn't touch the seal; atualizar_selo compares the ground. Cells {1, 2}
    // and {1, 3} are both kind 2, so the scale stays at 1 with no new pop.
    p->atualizar_selo();
    EXPECT_FLOAT_EQ(p->selo()->scale().x, 1);
    // To water: the water seal pops in.
    p->casa = {1, 4};
    p->atualizar_selo();
    // Read before any frame is stepped, so the pop must start from almost nothing in the call
    // itself.
    EXPECT_LT(p->selo()->scale().x, 0.1f);
    passar(0.35);
    EXPECT_NEAR(p->selo()->scale().x, 1, 1e-3f);
    EXPECT_EQ(std::get<eng::Color>(*p->selo()->instance_param("cor")), eng::Color::hex("#2a7fd4"));
    // Onto grass: it shrinks and hides.
    p->casa = {1, 5};
    p->atualizar_selo();
    passar(0.1);
    // The node stays visible while it shrinks and is hidden only at the end, between 0.1 s and 0.2
    // s.
    EXPECT_TRUE(p->selo()->visible());
    passar(0.1);
    EXPECT_FALSE(p->selo()->visible());
    // Hiding the bar hides the seal; showing it brings back only a seal there is.
    p->casa = {1, 2};
    p->atualizar_selo();
    p->mostrar_barra(false);
    EXPECT_FALSE(p->selo()->visible() || p->barra()->visible() || p->rotulo_hp()->visible());
    p->mostrar_barra(true);
    EXPECT_TRUE(p->selo()->visible());
}

TEST_F(Peca3DMarcas, ContagemDeObras) {
    Peca3D* p = criar(1, 'F', 0, {2, 7});
    p->em_obras(3);
    // The second call must update the count already shown, so the label reads 2.
    p->em_obras(2);
    ASSERT_TRUE(p->contagem());
    EXPECT_EQ(p->contagem()->find<eng::Label3D>("Turnos")->text(), "2");
    EXPECT_FLOAT_EQ(param(*p, "cinza"), 0.65f);
    p->em_obras(0);
    EXPECT_EQ(p->contagem(), nullptr);
    // The grey goes at once when the work ends, while the glow is timed and needs the step below
    // to be seen.
    EXPECT_FLOAT_EQ(param(*p, "cinza"), 0);
    passar(0.1);
    EXPECT_GT(param(*p, "brilho"), 0.5f);  // the gold glow
    EXPECT_EQ(std::get<eng::Color>(*p->parametro("brilho_cor")), eng::Color::hex("#ffd23f"));
    // Only the 'F' piece above gets a count; the same call on a 'G' piece leaves it without one.
    criar(2, 'G', 0, {3, 7})->em_obras(2);
    EXPECT_EQ(static_cast<Peca3D*>(pecas_->find_child("Peca2"))->contagem(), nullptr);
}

TEST_F(Peca3DMarcas, BandeiraDaTorreUmaVez) {
    Peca3D* t = criar(1, 'T', 0, {2, 10});
    t->enfeitar(7, true);
    eng::Node* e = t->corpo()->find_child("Enfeite", false);
    ASSERT_TRUE(e);
    EXPECT_NE(e->find_child("ChamasLenda"), nullptr);
    t->enfeitar(3, false);
    // Counts the body's direct children by name, because a lookup would succeed just as well with
    // two flags as with one.
    size_t n = 0;
    for (size_t i = 0; i < t->corpo()->child_count(); ++i) n += t->corpo()->child(i)->name() == "Enfeite";
    EXPECT_EQ(n, 1u);
    Peca3D* g = criar(2, 'G', 0, {1, 10});
    g->enfeitar(7, true);
    EXPECT_EQ(g->corpo()->find_child("Enfeite", false), nullptr);
    Peca3D* t2 = criar(3, 'T', 1, {2, 0});
    // A tower given -1 gets no flag, and neither does the 'G' piece above, even with a valid
    // number.
    t2->enfeitar(-1, false);
    EXPECT_EQ(t2->corpo()->find_child("Enfeite", false), nullptr);
}

TEST_F(Peca3DMarcas, AnelDeSelecao) {
    Peca3D* p = criar(1, 'G', 0, {2, 8});
    EXPECT_FALSE(p->anel()->visible());
    p->marcar(eng::Color::hex("#ffd23f"), true);
    EXPECT_TRUE(p->anel()->visible());
    p->marcar(eng::Color::hex("#ff0000"), false);
    EXPECT_FALSE(p->anel()->visible());
    // The colour is stored even when the call hides the ring.
    EXPECT_EQ(std::get<eng::Color>(*p->anel()->instance_param("cor")), eng::Color::hex("#ff0000"));
}

class Peca3DVida : public PecaTest {};

TEST_F(Peca3DVida, RespiracaoComecaDepoisDaPausaDaCasa) {
    Peca3D* p = criar(1, 'G', 0, {1, 3});  // (7 + 39) mod 10 = 6: 0.3 s
    // 0.28 s is stepped as 17 frames, about 0.283 s, just short of the 0.3 s pause, so the body
    // must still be exactly at rest.
    passar(0.28);
    EXPECT_FLOAT_EQ(p->corpo()->position().y, 0);
    passar(0.3);
    EXPECT_GT(p->corpo()->position().y, 0.005f);
    EXPECT_LE(p->corpo()->position().y, 0.025f + 1e-5f);
    Peca3D* t = criar(2, 'T', 0, {2, 10});
    passar(1);
    EXPECT_FLOAT_EQ(t->corpo()->position().y, 0);  // towers do not bob
}

TEST_F(Peca3DVida, LadoParaDentro) {
    // The sign is relative to where the piece faces. Side 1 rests at 0 and a positive turn leads
    // to +x, which is inward from column 0; side 0 rests at PI, so the same column gives -1. The
    // middle column has no inner side and gives 0.
    const struct { int dono, x, lado; } casos[] = {{1, 0, 1}, {1, 4, -1}, {1, 2, 0}, {0, 0, -1}, {0, 4, 1}};
    int id = 1;
    for (const auto& c : casos) EXPECT_EQ(criar(id++, 'G', c.dono, {c.x, 5})->lado_para_dentro(), c.lado);
}

// The largest turn away from rest and how long the glance lasted.
struct Espiada {
    // Signed extremes that start at 0, so a side never looked at stays near 0.
    float maior = 0, menor = 0;
    double dur = 0;
};
// Steps one frame at a time for at most 16 s and measures the first glance. passar is a protected
// member of the fixture, so the tests hand it in as a lambda. If the model never turns, inicio and
// ultimo both stay at -1 and the duration is 0.
Espiada observar(const Peca3D& p, const std::function<void(double)>& passar, float repouso) {
    Espiada e;
    double inicio = -1, ultimo = -1, tempo = 0;
    for (int i = 0; i < 60 * 16; ++i) {
        passar(1.0 / 60);
        tempo += 1.0 / 60;
        // Wraps the difference into -PI to PI, so a heading of 6.2 with rest at 0 reads as about
        // -0.083 and not as almost a full turn.
        const float d = std::remainder(p.rumo_modelo() - repouso, 2 * eng::kPi);
        if (std::abs(d) > 1e-4f) {
            // The turn began within the frame just stepped, so the start is set one frame back.
            if (inicio < 0) inicio = tempo - 1.0 / 60;
            ultimo = tempo;
        } else if (inicio >= 0 && tempo - ultimo > 0.5) {
            // Half a second at rest ends the glance; a shorter pass through rest, as when changing
            // from one side to the other, stays part of it.
            break;
        }
        e.maior = std::max(e.maior, d), e.menor = std::min(e.menor, d);
    }
    e.dur = ultimo - inicio;
    return e;
}

TEST_F(Peca3DVida, EspiadaNaBordaOlhaSoParaDentro) {
    Peca3D* p = criar(1, 'G', 1, {0, 3});
    const Espiada e = observar(
        *p, [this](double s) { passar(s); }, 0);
    // On column 0 side 1 may only turn the positive way, so menor has to stay at rest.
    EXPECT_NEAR(e.maior, 0.6f, 1e-3f);
    EXPECT_NEAR(e.menor, 0, 1e-4f);
    EXPECT_NEAR(e.dur, 1.8, 0.05);
}

TEST_F(Peca3DVida, EspiadaNoMeioOlhaParaOsDoisLados) {
    Peca3D* p = criar(1, 'G', 1, {2, 3});
    const Espiada e = observar(
        *p, [this](double s) { passar(s); }, 0);
    EXPECT_NEAR(e.maior, 0.6f, 1e-3f);
    EXPECT_NEAR(e.menor, -0.6f, 1e-3f);
    // Looking both ways is measured as one glance, so it lasts longer than the 1.8 s of the
    // one-sided one.
    EXPECT_NEAR(e.dur, 3.3, 0.05);
}

TEST_F(Peca3DVida, OlharParaUmPontoEVoltar) {
    Peca3D* p = criar(1, 'G', 0, {2, 8});
    // Cell {3, 8} is one unit along +x from the piece, hence PI / 2. The last argument false turns
    // it at once; the call back to rest leaves it out and needs time.
    p->olhar(mundo({3, 8}), true, false);
    EXPECT_NEAR(p->rumo_modelo(), PI / 2, 1e-5f);  // +x
    p->olhar({}, false);
    passar(0.35);
    // The way back may end at PI or at -PI, which are the same heading, so the difference is
    // wrapped before it is compared.
    EXPECT_NEAR(std::remainder(p->rumo_modelo() - PI, 2 * PI), 0, 1e-4f);
    Peca3D* t = criar(2, 'T', 0, {2, 10});
    t->olhar(mundo({3, 10}), true, false);
    EXPECT_NEAR(t->rumo_modelo(), PI, 1e-5f);  // a tower never turns
    Peca3D* b = criar(3, 'U', 0, {1, 6});
    b->girar_barreira(true);
    EXPECT_NEAR(b->rumo_modelo(), PI / 2, 1e-5f);
    b->girar_barreira(false);
    // The barrier rests at 0 although it belongs to side 0, whose other pieces rest at PI.
    EXPECT_NEAR(b->rumo_modelo(), 0, 1e-5f);
}

}  // namespace
