// A match against the computer played on the program's input road: taps
// on the board fall through the HUD onto the cells and pieces, the turn
// passes to the computer and back, and what the player sees is what a tap
// takes.
#include <map>

#include "engine/ui/label.hpp"
#include "engine/ui/rich_text.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/menu/painel_som.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/ui/duelo/hud/carta_ui.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"
#include "jogo/scenes/percurso_fixture.hpp"

namespace {

class PercursoPartida : public PercursoTest {
protected:
    HudDuelo& hud() { return *nav->hud_atual(); }
    eng::Control* da_hud(std::string_view nome) { return hud().find<eng::Control>(nome); }
    bool a_vista(std::string_view nome) {
        eng::Control* c = da_hud(nome);
        return c && c->is_visible_in_tree() && c->modulate().a > 0.01f;
    }
    // Whether the turn pill says the computer is thinking.
    bool pensando_a_vista() {
        return achar(*da_hud("Vez"), [](eng::Control& c) {
                   auto* l = dynamic_cast<eng::Label*>(&c);
                   return l && l->text() == "partida.ia_pensando";
               }) != nullptr;
    }
    bool banner_a_vista() {
        eng::Control* b = da_hud("Banners");
        return b && achar(*b, [](eng::Control& c) { return c.modulate().a > 0.05f; }) != nullptr;
    }
};

// A move and an attack end the turn: nothing of that step stays up through
// the computer's turn, and the hand dealt next takes no tap before it is seen.
TEST_F(PercursoPartida, TurnoAcabadoNaoDeixaControlesNemMaoCega) {
    EstadoDuelo e = tabuleiro();
    e.adicionar_peca('G', 0, 2, 4);
    e.adicionar_peca('A', 1, 3, 6);
    e.acoes = 1;
    Partida& p = partida_em(std::move(e));
    const int g = p.e->peca_em(2, 4)->id;
    tocar(ponto_da_casa({2, 4}));
    ASSERT_TRUE(ate([&] { return p._livre() && !p.arena->camera->em_transicao(); }));
    ASSERT_EQ(p._sel, g);
    tocar(ponto_da_casa({2, 5}));
    ASSERT_TRUE(ate([&] { return p._livre() && p.e->pendente == g; }));
    ASSERT_TRUE(ate([&] { return !p.arena->camera->em_transicao(); }));
    ASSERT_TRUE(a_vista("Passar"));
    ASSERT_TRUE(a_vista("Info"));
    const eng::Vec2 botao = centro(*da_hud("Passar"));
    tocar(ponto_da_casa({3, 6}));  // the attack ends the turn

    // The computer's turn, up to the first frame of the next hand.
    ASSERT_TRUE(ate([&] { return p.e->turno == 1; }));
    std::map<std::string, int> quadros;  // frames of the computer's turn each control was up
    bool viu_pensando_com_banner = false;
    ASSERT_TRUE(ate(
        [&] {
            for (std::string_view nome : {"Passar", "Info"})
                if (p.e->turno == 1 && a_vista(nome)) ++quadros[std::string(nome)];
            if (pensando_a_vista() && banner_a_vista() && p.e->turno == 0) viu_pensando_com_banner = true;
            return p.e->turno == 0 && !hud().cartas_mao().empty();
        },
        60));
    for (auto [nome, n] : quadros)  // a fade-out of a few frames is all they may show
        EXPECT_LT(n, 12) << nome << " stayed up in the computer's turn";
    // A tap where the pass button was, and one on each card as it appears.
    std::string escolhida;
    base::ScopedConnections c;
    c += hud().carta_escolhida.connect([&](const std::string& id) { escolhida = id; });
    tocar(botao);
    for (int i = 0; i < 3; ++i) {
        for (auto& ref : hud().cartas_mao())
            if (CartaUI* k = ref.get(); k && k->modulate().a < 0.99f) tocar(centro(*k));
    }
    frames(30);
    EXPECT_EQ(escolhida, "") << "a card was chosen before it was dealt";
    // The next hand: a quick click (press and release in one frame) on every
    // card from the frame it is made until the deal is done.
    const int rodada = p.e->rodada;
    hud().esconder_mao(false);
    p._proximo_passo();
    ASSERT_TRUE(ate([&] { return !hud().cartas_mao().empty(); }));
    ASSERT_EQ(p.e->rodada, rodada);
    ASSERT_TRUE(ate([&] {
        bool prontas = true;
        for (auto& ref : hud().cartas_mao()) {
            CartaUI* k = ref.get();
            if (!k || (k->ativa() && k->modulate().a >= 0.99f)) continue;
            prontas = false;
            const eng::Vec2 meio = centro(*k);
            mover_mouse(meio);
            botao_mouse(meio, true);
            botao_mouse(meio, false);
        }
        return prontas;
    }));
    EXPECT_EQ(escolhida, "") << "a card was chosen before it was dealt";
    // Once dealt, a card takes the tap.
    ASSERT_TRUE(ate([&] {
        for (auto& ref : hud().cartas_mao())
            if (!ref.get() || !ref->ativa() || ref->modulate().a < 0.99f) return false;
        return true;
    }));
    EXPECT_FALSE(viu_pensando_com_banner) << "the thinking pill showed with the turn banner";
    // A card that needs no target, so nothing but its own effect follows it.
    CartaUI* sem_alvo = nullptr;
    for (auto& ref : hud().cartas_mao())
        if (const Carta* k = DadosDuelo::carta(ref->id); k && k->g == 'n' && !sem_alvo) sem_alvo = ref.get();
    ASSERT_NE(sem_alvo, nullptr) << "the dealt hand has a card without a target";
    tocar(centro(*sem_alvo));
    ASSERT_TRUE(ate([&] { return !escolhida.empty(); }, 2));
    // The card played, its prompt goes.
    auto prompt = [&] {
        auto* msg = da_hud("Mensagem");
        return msg && msg->is_visible_in_tree() && achar(*msg, [](eng::Control& k) {
                   auto* l = dynamic_cast<eng::Label*>(&k);
                   return l && l->text() == "partida.escolha_carta";
               });
    };
    frames(10);
    bool ficou = false;
    ASSERT_TRUE(ate([&] {
        ficou = ficou || prompt();
        return p._livre() && p.e->fase != Fase::carta;
    }));
    frames(30);
    EXPECT_FALSE(ficou || prompt()) << "\"Escolha uma carta\" stayed after the card was played";
}

// The camera glides after a piece is selected: a tap takes the cell under
// the finger in the frame the player saw when pressing, and waits for the
// camera to settle.
TEST_F(PercursoPartida, ToqueComACameraAndandoPegaOQueSeViu) {
    EstadoDuelo e = tabuleiro();
    e.adicionar_peca('G', 0, 2, 4);
    Partida& p = partida_em(std::move(e));
    const int g = p.e->peca_em(2, 4)->id;
    CameraArena& cam = *p.arena->camera;
    tocar(ponto_da_casa({2, 4}));
    ASSERT_EQ(p._sel, g);
    ASSERT_TRUE(cam.em_transicao()) << "selecting a piece moves the camera";
    // Pressed on a cell as it is drawn now, released once the board moved on.
    const Casa alvo{1, 5};
    const eng::Vec2 ponto = ponto_da_casa(alvo);
    dedo(SDL_FINGERDOWN, ponto);
    frame();
    frames(8);
    ASSERT_TRUE(cam.em_transicao());
    ASSERT_NE(p.arena->tabuleiro->casa_na_tela(cam, ponto), alvo) << "the board has moved under the finger";
    dedo(SDL_FINGERUP, ponto);
    frame();
    ASSERT_TRUE(ate([&] { return !cam.em_transicao() && p._livre(); }));
    frames(30);
    ASSERT_TRUE(ate([&] { return p._livre(); }));
    const PecaDuelo* q = p.e->peca_por_id(g);
    EXPECT_EQ(q->casa(), alvo);
}

// A tap on the upper part of a tall model picks that piece, with or without
// one of the player's pieces selected.
TEST_F(PercursoPartida, ToqueNoAltoDoModeloPegaAPeca) {
    EstadoDuelo e = tabuleiro();
    e.adicionar_peca('G', 0, 0, 1);
    e.adicionar_peca('T', 1, 2, 6);  // a tall enemy model with empty cells behind it
    Partida& p = partida_em(std::move(e));
    const int g = p.e->peca_em(0, 1)->id;
    for (const bool selecionada : {false, true}) {
        SCOPED_TRACE(selecionada ? "a piece selected" : "nothing selected");
        for (Casa c : {Casa{2, 6}, Casa{2, 10}}) {
            SCOPED_TRACE(testing::Message() << "the tower on " << c.x << "," << c.y);
            p._insp = -1;
            p._sel = -1;
            if (selecionada) {
                tocar(ponto_da_casa({0, 1}));
                ASSERT_TRUE(ate([&] { return p._livre() && !p.arena->camera->em_transicao(); }));
                ASSERT_EQ(p._sel, g);
            }
            const PecaDuelo* torre = p.e->peca_em(c.x, c.y);
            Peca3D* m = p.arena->peca(torre->id);
            ASSERT_NE(m, nullptr);
            const eng::Vec3 base = p.arena->mundo(torre->casa());
            const eng::Vec2 alto = p.arena->camera->project(base + eng::Vec3{0, m->topo() * 0.8f, 0});
            const Casa chao = p.arena->tabuleiro->casa_na_tela(*p.arena->camera, alto);
            ASSERT_NE(chao, torre->casa());
            if (c.y < 10) {
                ASSERT_TRUE(Tabuleiro3D::dentro(chao) && !p.e->peca_em(chao.x, chao.y)) << "over an empty cell";
            }
            tocar(alto);
            ASSERT_TRUE(ate([&] { return p._livre() && !p.arena->camera->em_transicao(); }));
            EXPECT_EQ(p._insp, torre->id);
        }
    }
}

// A piece with nowhere to go and nothing to hit does not ask for a marked cell.
TEST_F(PercursoPartida, PecaSemLanceNaoPedeCasaMarcada) {
    EstadoDuelo e = tabuleiro();
    e.adicionar_peca('G', 0, 2, 5);
    for (int y = 3; y <= 7; ++y)  // own pieces on every cell it could reach
        for (int x = 0; x < 5; ++x)
            if (x != 2 || y != 5) e.adicionar_peca('G', 0, x, y);
    Partida& p = partida_em(std::move(e));
    const PecaDuelo* g = p.e->peca_em(2, 5);
    ASSERT_TRUE(p.e->movimentos(g).empty());
    tocar(ponto_da_casa({2, 5}));
    frames(20);
    ASSERT_EQ(p._sel, g->id);
    ASSERT_TRUE(a_vista("Info"));
    const std::string pede = Textos::t("partida.dica_selecionada");
    EXPECT_EQ(achar(*da_hud("Info"),
                    [&](eng::Control& c) {
                        auto* l = dynamic_cast<eng::Label*>(&c);
                        return l && l->shown_text() == pede;
                    }),
              nullptr);
}

// The language changed from the options sheet opened in the match writes the
// log lines, the ticker and the cash rows again in the new language.
TEST_F(PercursoPartida, TrocaDeLinguaNaPartidaRefazOsTextosCompostos) {
    HudDuelo::_salvar_log_ligado(true);
    EstadoDuelo e = tabuleiro();
    e.adicionar_peca('G', 0, 2, 4);
    e.adicionar_peca('A', 1, 3, 6);
    e.acoes = 1;
    Partida& p = partida_em(std::move(e), [](Navegador&) { Rede::no()->equipe = true; });
    const int g = p.e->peca_em(2, 4)->id;
    tocar(ponto_da_casa({2, 4}));
    ASSERT_TRUE(ate([&] { return p._livre() && !p.arena->camera->em_transicao(); }));
    ASSERT_EQ(p._sel, g);
    tocar(ponto_da_casa({2, 5}));
    ASSERT_TRUE(ate([&] { return p._livre() && p.e->pendente == g; }));
    ASSERT_TRUE(ate([&] { return !p.arena->camera->em_transicao(); }));
    tocar(ponto_da_casa({3, 6}));  // ends the turn; the computer plays its own
    ASSERT_TRUE(ate([&] { return p.e->turno == 1; }));
    ASSERT_TRUE(ate([&] { return p.e->turno == 0 && p._livre() && !p.pensando(); }, 60));
    ASSERT_GE(hud().historico().size(), 3u);
    ASSERT_EQ(hud().historico()[0].texto, "Guerreiro se moveu.");
    ASSERT_TRUE(hud().historico()[1].texto.starts_with("Guerreiro atacou Arqueiro ("));

    // A cash panel with composed rows.
    hud().fim("partida.vitoria", "", true, "partida.jogar_de_novo");
    const base::Json ganho = {{"total", 30},
                              {"linhas", {{{"texto", "Vitória"}, {"valor", 30}}, {{"texto", "Partida curta"}, {"valor", 0}}}},
                              {"cheio", true}};
    hud().fim_cash("ganho", ganho, 500);
    auto textos_cash = [&] {
        std::vector<std::string> r;
        eng::Control* cash = da_hud("Cash");
        if (!cash) return r;
        std::function<void(eng::Node&)> juntar = [&](eng::Node& n) {
            if (auto* l = dynamic_cast<eng::Label*>(&n); l && !l->auto_translate()) r.push_back(l->text());
            for (size_t i = 0; i < n.child_count(); ++i) juntar(*n.child(i));
        };
        juntar(*cash);
        return r;
    };
    const std::vector<std::string> cash_pt = textos_cash();
    ASSERT_NE(std::find(cash_pt.begin(), cash_pt.end(), "Vitória"), cash_pt.end());
    std::vector<std::string> log_pt;
    for (const auto& h : hud().historico()) log_pt.push_back(h.texto);

    // The options sheet of the match, its English button.
    hud().alternar_som.emit();
    frames(30);
    auto* sheet = nav->find<PainelSom>("PainelSom", false);
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->botoes_lingua().size(), 2u);
    clicar(*sheet->botoes_lingua()[1]);
    frames(5);
    ASSERT_EQ(Textos::lingua(), "en");

    const auto& hist = hud().historico();
    ASSERT_EQ(hist.size(), log_pt.size());
    EXPECT_EQ(hist[0].texto, "Warrior moved.");
    EXPECT_TRUE(hist[1].texto.starts_with("Warrior attacked Archer (")) << hist[1].texto;
    for (size_t i = 0; i < hist.size(); ++i) EXPECT_NE(hist[i].texto, log_pt[i]) << "entry " << i;
    // The ticker shows the newest lines again, in English.
    eng::Control* ticker = da_hud("Ticker");
    ASSERT_TRUE(ticker);
    ASSERT_GT(ticker->child_count(), 0u);
    auto* linha = ticker->find<eng::RichText>("RichText");
    ASSERT_TRUE(linha);
    EXPECT_NE(linha->text().find(hist.back().texto), std::string::npos) << linha->text();

    const std::vector<std::string> cash_en = textos_cash();
    ASSERT_EQ(cash_en.size(), cash_pt.size());
    EXPECT_NE(std::find(cash_en.begin(), cash_en.end(), Textos::t("partida.cash_l_vitoria")), cash_en.end());
    EXPECT_NE(std::find(cash_en.begin(), cash_en.end(), Textos::t("partida.cash_l_curta")), cash_en.end());
    EXPECT_EQ(std::find(cash_en.begin(), cash_en.end(), "Vitória"), cash_en.end());
    EXPECT_EQ(std::find(cash_en.begin(), cash_en.end(), "Partida curta"), cash_en.end());
    Textos::trocar("pt_BR");
}

}  // namespace

namespace {

// The tutorial played by taps on what its guide points at, up to the
// computer's first turn and back: the guide never instructs the player while
// the computer plays.
TEST_F(PercursoPartida, GuiaDoTutorialCalaNaVezDoComputador) {
    Navegador& n = abrir();
    frames(30);
    ASSERT_TRUE(ate([&] { return n.partida_atual() && n.hud_atual() && n.partida_atual()->e; }));
    Partida& p = *n.partida_atual();
    auto* guia = dynamic_cast<GuiaDuelo*>(p._guia);
    ASSERT_NE(guia, nullptr);
    int quadros_guia_na_vez_dele = 0;
    bool vez_dele = false;
    ASSERT_TRUE(ate(
        [&] {
            if (p.e->turno == 1) {
                vez_dele = true;
                if (a_vista("Guia")) ++quadros_guia_na_vez_dele;
                return false;
            }
            if (vez_dele) return true;  // back to the player
            if (hud().aviso_bioma_aberto()) {
                segundos(0.5);
                tocar({20, janela_.size().y - 80});
                return false;
            }
            if (!p._livre() || p.arena->camera->em_transicao()) return false;
            if (p.e->fase == Fase::carta) {
                for (auto& ref : hud().cartas_mao()) {
                    CartaUI* c = ref.get();
                    if (!c || !c->ativa() || c->modulate().a < 0.99f) return false;
                    if (hud().cartas_guiadas.empty() || c->id == hud().cartas_guiadas[0]) {
                        tocar(*c);
                        return false;
                    }
                }
                return false;
            }
            if (!guia->alvo().nenhuma()) tocar(ponto_da_casa(guia->alvo()));
            return false;
        },
        120));
    EXPECT_LT(quadros_guia_na_vez_dele, 3) << "the guide spoke through the computer's turn";
}

}  // namespace
