#define TINYGLTF_IMPLEMENTATION
#include "engine/gfx/tiny_gltf_setup.hpp"
