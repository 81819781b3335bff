#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/button.hpp"
#include "game/comum/carteira_partida.hpp"
#include "game/regras/jogada_online.hpp"
#include "game/scripts/duelo/guia_duelo.hpp"
#include "game/scripts/duelo/guia_peca.hpp"
#include "jogo/scenes/duelo/partida_fixture.hpp"

// A wallet under the root that only counts what it is told.
class CarteiraDeTeste final : public eng::Node, public CarteiraPartida {
public:
    CarteiraDeTeste() : eng::Node("Carteira") {}
    void resultado_ia(std::string_view, int, int) override { ++resultados; }
    void tutorial_concluido() override { ++tutoriais; }
    int saldo() const override { return 0; }
    bool tutorial_pendente() const override { return true; }
    bool logado() const override { return false; }
    int resultados = 0;
    int tutoriais = 0;
};

// A match controller with a HUD, the guides installed on its seam, the
// options in the fixture's folder and a wallet that counts, and the HUD's
// guide notifications recorded.
class GuiaTest : public PartidaTest {
protected:
    GuiaTest() {
        GuiaDuelo::configurar(&usuario_);
        carteira = tree_.root().add<CarteiraDeTeste>();
    }
    ~GuiaTest() override {
        if (partida) tree_.root().remove_child(*partida);
        partida = nullptr;
        GuiaDuelo::configurar(nullptr);
        GuiaPartida::fazer_tutorial = nullptr;
        GuiaPartida::fazer_treino = nullptr;
    }

    Partida& criar_guiada(const std::function<void(Partida&)>& ajustar = {}) {
        Partida& p = criar(false, ajustar);
        conexoes_ += hud->pular_tutorial.connect([this] { partida->pular_tutorial(); });
        conexoes_ += hud->jogar_de_novo.connect([this] { ++de_novo; });
        conexoes_ += hud->voltar_menu.connect([this] { ++menu; });
        return p;
    }

    // Steps until the controller is free on the player's turn, or the end.
    bool ate_a_vez(double limite = 120) {
        const double fim = tree_.time() + limite;
        while (tree_.time() < fim) {
            const EstadoDuelo& e = *partida->e;
            if (partida->_fim_mostrado == partida->_geracao) return false;
            if (partida->_livre() && e.turno == 0 && e.fim < 0) return true;
            passo();
        }
        return false;
    }

    uint32_t hash() const { return JogadaOnline::hash_estado(*partida->e); }

    // A HUD control shown on screen, or none.
    eng::Control* visivel(std::string_view nome) const {
        auto* c = hud->find<eng::Control>(nome);
        return c && c->is_visible_in_tree() && !c->is_queued_for_deletion() ? c : nullptr;
    }
    // The buttons of a HUD modal, in order.
    std::vector<eng::Button*> botoes_do_modal(std::string_view nome) const {
        std::vector<eng::Button*> r;
        auto* m = visivel(nome);
        auto* col = m ? m->find<eng::Control>("Coluna") : nullptr;
        if (!col) return r;
        for (size_t i = 0; i < col->child_count(); ++i)
            if (auto* b = dynamic_cast<eng::Button*>(col->child(i))) r.push_back(b);
        return r;
    }

    CarteiraDeTeste* carteira = nullptr;
    int de_novo = 0;
    int menu = 0;
};
