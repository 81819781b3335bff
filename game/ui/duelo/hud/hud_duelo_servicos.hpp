#pragma once
// What the HUD asks of the nodes and facades of other screens, in one
// place. Private to the HUD's sources and its tests.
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

// Whether the account is a team account now.
bool da_equipe(const eng::Node* no);
base::Armazem* usuario_hud();
void esquecer_log_hud();
// Seconds of the tree's clock (the virtual clock in tests).
double agora_hud(const eng::Node* no);
