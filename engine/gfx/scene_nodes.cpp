/*
 * Both nodes only register themselves with the collector, which receives a light or an
 * environment, not a surface.
 */
#include "engine/gfx/directional_light_3d.hpp"
#include "engine/gfx/render_list.hpp"
#include "engine/gfx/world_environment.hpp"

namespace eng {

void DirectionalLight3D::collect_render(RenderCollector& out) const { out.add_light(*this); }

void WorldEnvironment::collect_render(RenderCollector& out) const { out.add_environment(*this); }

}  // namespace eng
