#pragma once
#include <cstdint>
#include <vector>

namespace eng {

enum class AttributeType : uint8_t { Float, UByte, UShort };
enum class Primitive : uint8_t { Triangles, Lines, Points };

// One vertex input: its shader location, how many components and where in
// the vertex it sits.
struct VertexAttribute {
    uint8_t location = 0;
    uint8_t components = 3;
    AttributeType type = AttributeType::Float;
    bool normalized = false;
    uint16_t offset = 0;
};

// Geometry on the CPU: interleaved vertices and 32-bit indices (none: drawn
// in vertex order). The device uploads it the first time it is drawn.
struct MeshData {
    std::vector<VertexAttribute> layout;
    uint32_t stride = 0;  // bytes per vertex
    std::vector<uint8_t> vertices;
    std::vector<uint32_t> indices;
    Primitive primitive = Primitive::Triangles;

    uint32_t vertex_count() const { return stride ? uint32_t(vertices.size() / stride) : 0; }
};

}  // namespace eng
