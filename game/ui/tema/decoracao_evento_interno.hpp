#pragma once
// What the parts of the event decoration share: its static state and the
// builders of each dressing.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/sinal.hpp"
#include "engine/core/node.hpp"
#include "game/ui/tema/decoracao_evento.hpp"

namespace eng {
class SceneTree;
class TreeTimer;
}  // namespace eng

namespace decoracao {

struct Estado {
    base::Armazem* usuario = nullptr;
    std::optional<bool> clima;  // read on the first question
    std::vector<eng::NodeRef<BotaoToque>> botoes;
    std::vector<std::pair<eng::NodeRef<eng::Node>, std::function<void()>>> ouvintes;
    std::string visto;  // the last theme seen
    eng::SceneTree* arvore = nullptr;
    std::weak_ptr<eng::TreeTimer> relogio;
    bool loja_ligada = false;
    base::ScopedConnections conexoes;
    std::map<std::string, std::shared_ptr<eng::ShaderMaterial>> materiais;  // by path
};
Estado& estado();

// A strip of lights over the top edge of the button, or nullptr without the
// theme's button shader.
eng::Control* criar_luzes_botao(BotaoToque& b, const DecoracaoEvento::Tema& t);

}  // namespace decoracao
