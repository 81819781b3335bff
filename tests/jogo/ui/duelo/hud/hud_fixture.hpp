/*
 * Gives a HUD test its HudDuelo and the helpers to advance frames, find nodes, tap controls and
 * build hand cards. The constructor hands the store to HudDuelo and Rede before a HUD exists. A
 * test then calls abrir, which adds the HUD to the tree and runs one frame; achar reads hud_, so
 * it needs that call first.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/arquivos.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/comum/registros_partida.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"
#include "game/ui/duelo/hud/hud_duelo_servicos.hpp"
#include "jogo/ui/tema/tema_fixture.hpp"

// A HUD on a 720 x 1280 screen over the style kit, with its own user data
// folder; `equipe` puts a connection node signed in to a team account.
class HudTest : public TemaTest {
protected:
    HudTest() : armazem_(pasta_.caminho()) {
        ui_.set_viewport({720, 1280});
        HudDuelo::configurar(&armazem_);
        Rede::configurar(&armazem_);
    }
    ~HudTest() override {
        // This body runs before armazem_ and pasta_ are destroyed, so both classes get null while
        // the store still exists.
        Rede::configurar(nullptr);
        HudDuelo::configurar(nullptr);
    }

    HudDuelo& abrir(bool equipe = false) {
        // The node goes in first, so the HUD finds it in the tree from its own first frame.
        if (equipe) tree_.root().add<Rede>()->equipe = true;
        hud_ = tela().add<HudDuelo>();
        quadro();
        return *hud_;
    }
    // Frames of 1/60 s for `seg` seconds.
    void passar(double seg) {
        // The 1e-9 absorbs rounding in the sum: without it, thirty steps ending just under 0.5
        // would make passar(0.5) run a 31st frame.
        for (double t = 0; t < seg - 1e-9; t += 1.0 / 60) quadro();
    }
    template <class T = eng::Control>
    T* achar(std::string_view nome) const {
        return hud_->find<T>(nome);
    }
    // The texts of every label under `c`, in tree order.
    static std::vector<std::string> rotulos(const eng::Node& c) {
        std::vector<std::string> r;
        if (auto* l = dynamic_cast<const eng::Label*>(&c)) r.push_back(l->text());
        for (size_t i = 0; i < c.child_count(); ++i) {
            auto sub = rotulos(*c.child(i));
            r.insert(r.end(), sub.begin(), sub.end());
        }
        return r;
    }
    // The first button under `c` that reads `texto`.
    static eng::Button* botao_com(eng::Node& c, std::string_view texto) {
        // The node itself is tested before its children, depth first; null means no match.
        if (auto* b = dynamic_cast<eng::Button*>(&c); b && b->text() == texto) return b;
        for (size_t i = 0; i < c.child_count(); ++i)
            if (auto* b = botao_com(*c.child(i), texto)) return b;
        return nullptr;
    }
    void tocar(const eng::Control& c) {
        // Read once, so press and release hit the same point even if the press moves the control.
        const eng::Vec2 p = c.global_rect().center();
        ui_.feed(toque(eng::InputType::Press, p));
        ui_.feed(toque(eng::InputType::Release, p));
        quadro();
    }
    static ItemMao item(std::string id, std::string desc = "Um efeito curto.") {
        return {.id = id,
                .nome = "Carta " + id,
                .desc = std::move(desc),
                .icone = "sparkles",
                .restam = 2,
                .alvo = "Inimigo"};
    }
    std::vector<ItemMao> mao(int n) {
        std::vector<ItemMao> v;
        for (int i = 0; i < n; ++i) v.push_back(item("c" + std::to_string(i)));
        return v;
    }

    // Declared before armazem_, whose constructor needs the folder's path.
    PastaTemporaria pasta_;
    base::PastaArmazem armazem_;
    HudDuelo* hud_ = nullptr;
};
