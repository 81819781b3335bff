#pragma once
#include <string>

#include "engine/gfx/mesh_3d.hpp"

// Writes one mesh as a binary glTF: a single node named after the model
// holding one primitive with positions, normals and vertex colours (stored
// as given: linear, as glTF reads them) over a white, rough material.
bool gravar_glb(const std::string& caminho, const std::string& nome, const eng::MeshArrays& malha);
