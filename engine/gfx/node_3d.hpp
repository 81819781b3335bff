#pragma once
#include <cstdint>
#include <string>

#include "engine/core/node.hpp"
#include "engine/gfx/math3d.hpp"

namespace eng {

class RenderCollector;

// A node with a place in 3D space. Its transform is relative to the nearest
// Node3D above it (a plain Node in between passes it through); without one,
// it is in world space. The global transform is cached and recomputed only
// after this node or an ancestor changed, however the tree was rearranged.
//
// Position, rotation and scale are kept apart as they were set, so a tween
// of the scale never disturbs the rotation:
//
//   t->to([n] { return n->scale(); }, [n](Vec3 s) { n->set_scale(s); }, Vec3{1, 1, 1}, 0.3);
//
// A hidden node hides everything under it.
class Node3D : public Node {
public:
    Node3D() = default;
    explicit Node3D(std::string name) : Node(std::move(name)) {}

    // Local transform.
    const Transform3D& transform() const;
    void set_transform(const Transform3D& t);
    Vec3 position() const { return origin_; }
    void set_position(Vec3 p);
    Vec3 rotation() const;  // Euler angles in radians, see Basis::from_euler
    void set_rotation(Vec3 euler);
    Vec3 rotation_degrees() const;
    void set_rotation_degrees(Vec3 euler);
    Vec3 scale() const;
    void set_scale(Vec3 s);
    Basis basis() const { return transform().basis; }
    void set_basis(const Basis& b);

    // Global transform.
    const Transform3D& global_transform() const;
    void set_global_transform(const Transform3D& t);
    Vec3 global_position() const { return global_transform().origin; }
    void set_global_position(Vec3 p);
    // Turns -z toward a global point; nothing when the point is where the node stands.
    void look_at(Vec3 target, Vec3 up = {0, 1, 0});
    Vec3 to_global(Vec3 local) const { return global_transform().apply(local); }
    Vec3 to_local(Vec3 global) const { return global_transform().inverse().apply(global); }

    // Visibility.
    bool visible() const { return visible_; }
    void set_visible(bool on) { visible_ = on; }
    void show() { visible_ = true; }
    void hide() { visible_ = false; }
    bool is_visible_in_tree() const;  // this node and every Node3D above it

    // The nearest Node3D above, or nullptr.
    Node3D* parent_3d() const;

    // Moves under another parent; with keep_global the node stays where it
    // is seen (its local transform is recomputed for the new parent).
    bool reparent(Node& new_parent, bool keep_global = true);

    // Called by the renderer once a frame for each visible node: a drawn
    // node adds its surfaces, a camera or light makes itself known.
    virtual void collect_render(RenderCollector& /*out*/) const {}

private:
    void local_changed();

    Vec3 origin_;
    mutable Vec3 euler_;
    mutable Vec3 scale_{1, 1, 1};
    mutable Transform3D local_;
    mutable Transform3D global_;
    mutable const Node3D* global_parent_ = nullptr;  // parent the cache was made under
    mutable uint64_t global_parent_stamp_ = 0;       // that parent's stamp then
    mutable uint64_t stamp_ = 0;                      // changes whenever global_ changes
    mutable bool local_dirty_ = false;                // local_ needs rebuilding from the parts
    mutable bool parts_dirty_ = false;                // euler_ and scale_ need reading from local_
    mutable bool global_dirty_ = true;
    bool visible_ = true;
};

}  // namespace eng
