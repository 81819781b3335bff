#pragma once
// A match against the computer driven as a player drives it, by taps fed
// to the interface: the biome notice closed on its veil, each card tapped
// once dealt, each board action a tap that falls through the HUD onto the
// cell, the pass button pressed.
#include "engine/ui/button.hpp"
#include "game/regras/jogada_online.hpp"
#include "game/ui/duelo/hud/carta_ui.hpp"
#include "jogo/scenes/duelo/partida_fixture.hpp"

class HudPartida : public PartidaTest {
protected:
    // A tap fed to the interface, as the window hands it on.
    void tocar_tela(eng::Vec2 p) {
        ui_.feed(toque(eng::InputType::Press, p));
        ui_.feed(toque(eng::InputType::Release, p));
    }
    // A tap on a board cell; it must not land on a HUD control.
    bool tocar_casa_pelo_hud(Casa c) {
        firmar_camera();
        ui_.layout();
        const eng::Vec2 p = ponto_da_casa(c);
        if (eng::Control* por_cima = ui_.hit_test(p)) {
            ADD_FAILURE() << "o toque na casa " << c.x << "," << c.y << " cai em " << por_cima->name();
            return false;
        }
        tocar_tela(p);
        return true;
    }
    void apertar(const eng::Control& b) {
        ui_.layout();
        tocar_tela(b.global_rect().center());
    }
    // The action of the player's turn: attack when a piece can, else walk
    // towards the enemy tower, else pass.
    void agir(const EstadoDuelo& e) {
        EstadoDuelo& m = *partida->e;
        const PecaDuelo* ator = e.pendente >= 0 ? e.peca_por_id(e.pendente) : nullptr;
        const PecaDuelo* alvo = nullptr;
        Casa destino{-1, -1};
        if (ator) {
            auto as = m.alvos(ator);
            if (as.empty()) return passar();
            alvo = as[0];
        } else {
            for (const PecaDuelo& q : e.pecas) {
                if (!q.viva() || q.o != 0 || !DadosDuelo::e_personagem(q.t)) continue;
                if (auto as = m.alvos(&q); !as.empty()) {
                    ator = &q;
                    alvo = as[0];
                    break;
                }
            }
        }
        if (!ator) {
            const PecaDuelo* torre = e.torre(1);
            int melhor = 99;
            for (const PecaDuelo& q : e.pecas) {
                if (!torre || !q.viva() || q.o != 0 || !DadosDuelo::e_personagem(q.t)) continue;
                for (Casa c : e.movimentos(&q))
                    if (cheb(c, torre->casa()) < melhor) {
                        melhor = cheb(c, torre->casa());
                        ator = &q;
                        destino = c;
                    }
            }
        }
        if (!ator) return passar();
        const Casa para = alvo ? alvo->casa() : destino;
        if (e.pendente < 0) {
            const int id = ator->id;
            if (!tocar_casa_pelo_hud(ator->casa())) return passar();
            ASSERT_EQ(partida->_sel, id);
        }
        const uint32_t antes = JogadaOnline::hash_estado(e);
        if (!tocar_casa_pelo_hud(para)) return passar();
        EXPECT_NE(JogadaOnline::hash_estado(*partida->e), antes);
        ++toques;
    }
    void passar() {
        auto* b = hud->find<eng::Control>("Passar");
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->is_visible_in_tree()) << "o botão de passar está à vista na fase de ação";
        apertar(*b);
        ++passes;
    }
    // Taps the first card of the dealt hand once every card has armed.
    bool escolher_carta() {
        const auto& mao = hud->cartas_mao();
        if (mao.empty()) return false;
        for (auto& c : mao)
            if (!c.get() || !c->ativa() || c->modulate().a < 0.99f) return false;
        CartaUI* c = mao[0].get();
        apertar(*c);
        ++cartas;
        return true;
    }

    // One frame of the match, then the player's move when it is his turn:
    // the notice closed by a tap on its veil, a card, a target, a cell or a
    // board action. Answers false once the end overlay shows.
    bool jogar_um_passo() {
        if (hud->tem_fim()) return false;
        passo();
        return responder();
    }
    // The player's answer to the frame just stepped.
    bool responder() {
        if (hud->tem_fim()) return false;
        if (hud->aviso_bioma_aberto()) {
            viu_aviso = true;
            passo(0.5);
            tocar_tela({20, ui_.viewport_size().y - 80});
            return true;
        }
        const EstadoDuelo& e = *partida->e;
        if (!partida->_livre() || partida->pensando() || e.fim >= 0 || e.turno != 0) return true;
        switch (e.fase) {
            case Fase::carta:
                escolher_carta();
                break;
            case Fase::alvo: {
                const PecaDuelo* alvo = nullptr;
                for (const PecaDuelo& q : e.pecas)
                    if (q.viva() && e.alvo_valido_carta(e.carta_alvo, &q)) alvo = &q;
                EXPECT_NE(alvo, nullptr);
                if (alvo) tocar_casa_pelo_hud(alvo->casa());
                break;
            }
            case Fase::casa: {
                const auto casas = e.casas_carta(e.carta_alvo, e.turno);
                EXPECT_FALSE(casas.empty());
                if (!casas.empty()) tocar_casa_pelo_hud(casas[0]);
                break;
            }
            case Fase::acao:
                agir(e);
                break;
        }
        return !::testing::Test::HasFatalFailure();
    }

    int toques = 0, passes = 0, cartas = 0;
    bool viu_aviso = false;
};
