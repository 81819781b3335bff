#pragma once
// tinygltf as the engine builds it: every file through the packaged tree,
// no writing of pictures. One source file holds its implementation.
#include <fstream>  // its writer, unused, still names it

#define TINYGLTF_NO_FS
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>
