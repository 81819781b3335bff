#pragma once
// What the HUD asks of nodes and facades of other screens that are not all
// built yet. Each real owner implements or sets its entry; without one the
// feature falls back as written beside it. Private to the HUD's sources and
// its tests.
#include <memory>
#include <string>
#include <string_view>

#include "base/arquivos.hpp"
#include "base/json.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/color.hpp"
#include "engine/gfx/geometry.hpp"

namespace eng {
class Control;
}

// The connection node "Rede" under the root, as far as the HUD asks it.
// Without it the options file answers: a team account has [online]
// equipe true and a session.
class RedeHud {
public:
    virtual ~RedeHud() = default;
    virtual bool da_equipe() const = 0;
};

// The ranked vocabulary (RanqueUI): colours, names, the emblem, the series
// boxes and the victory celebration. Without it the ranked panel shows the
// points and the league points as plain figures, and there is no
// celebration.
class RanqueHud {
public:
    virtual ~RanqueHud() = default;
    virtual eng::Color cor(int elo) const = 0;
    virtual eng::Color VERDE() const = 0;
    virtual eng::Color VERMELHO() const = 0;
    virtual bool classificando(const base::Json& d) const = 0;
    virtual std::string texto_lp(int lp) const = 0;
    virtual std::string nome(const base::Json& d) const = 0;
    virtual std::string texto_evento(const base::Json& d) const = 0;
    virtual std::unique_ptr<eng::Control> emblema_rect(int elo, float lado) const = 0;
    virtual std::unique_ptr<eng::Control> caixas_serie(std::string_view serie) const = 0;
    virtual void festa_vitoria(eng::Control& camada, eng::Vec2 centro, int elo) const = 0;

    // The kit sets itself here once it exists.
    static inline const RanqueHud* atual = nullptr;
};

// Whether the account is a team account now.
bool da_equipe(const eng::Node* no);
// Signed in (Cash.logado): the wallet node's answer, false without it.
bool logado(const eng::Node* no);
base::Armazem* usuario_hud();
void esquecer_log_hud();
// Seconds of the tree's clock (the virtual clock in tests).
double agora_hud(const eng::Node* no);
const RanqueHud* ranque_hud();
// A number with the thousands separator (the panel kit's cash format).
std::string formato_cash(int n);
