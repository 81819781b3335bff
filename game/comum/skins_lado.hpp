#pragma once
#include <map>
#include <string>

// The skins of one side: model base name (a value of Peca3D::ARQUIVO) to skin
// id. A class whose base name is not a key shows its default model.
using SkinsLado = std::map<std::string, std::string, std::less<>>;
