/*
 * Keeps a node's local transform both as a matrix and as separate position, rotation and scale,
 * rebuilding whichever is stale when it is read. The global transform is cached and checked on
 * each read by walking up the parents, so a change marks only the node itself. Stamps drawn from
 * one shared counter tell a child that its parent's global transform was recomputed.
 */
#include "engine/gfx/node_3d.hpp"

namespace eng {

namespace {
uint64_t g_stamps = 0;  // main thread only, like the tree
}

const Transform3D& Node3D::transform() const {
    if (local_dirty_) {
        local_.basis = Basis::from_euler(euler_).scaled_local(scale_);
        local_.origin = origin_;
        local_dirty_ = false;
    }
    return local_;
}

void Node3D::set_transform(const Transform3D& t) {
    local_ = t;
    origin_ = t.origin;
    // The matrix is now the source and the angles and scale are stale. The two dirty flags are
    // never both set, so one side can always rebuild the other.
    local_dirty_ = false;
    parts_dirty_ = true;
    local_changed();
}

void Node3D::set_position(Vec3 p) {
    origin_ = p;
    // When the matrix is stale this can wait, as transform() copies the origin on rebuilding.
    if (!local_dirty_) local_.origin = p;
    local_changed();
}

Vec3 Node3D::rotation() const {
    if (parts_dirty_) {
        euler_ = local_.basis.euler();
        scale_ = local_.basis.scale();
        parts_dirty_ = false;
    }
    return euler_;
}

void Node3D::set_rotation(Vec3 euler) {
    rotation();  // reads the scale out of a basis that was set whole
    euler_ = euler;
    local_dirty_ = true;
    local_changed();
}

Vec3 Node3D::rotation_degrees() const {
    Vec3 r = rotation();
    return {degrees(r.x), degrees(r.y), degrees(r.z)};
}

void Node3D::set_rotation_degrees(Vec3 e) { set_rotation({radians(e.x), radians(e.y), radians(e.z)}); }

Vec3 Node3D::scale() const {
    rotation();
    return scale_;
}

void Node3D::set_scale(Vec3 s) {
    // Without this, a rotation still held only in the matrix would be lost when the matrix is
    // rebuilt from the parts.
    rotation();
    scale_ = s;
    local_dirty_ = true;
    local_changed();
}

void Node3D::set_basis(const Basis& b) { set_transform({b, origin_}); }

void Node3D::local_changed() { global_dirty_ = true; }

Node3D* Node3D::parent_3d() const {
    for (Node* p = parent(); p; p = p->parent())
        if (auto* n = dynamic_cast<Node3D*>(p)) return n;
    return nullptr;
}

const Transform3D& Node3D::global_transform() const {
    const Node3D* p = parent_3d();
    if (p) {
        // Asked for first because it brings the parent's stamp up to date, and with it any change
        // further up, before the comparison below.
        const Transform3D& pg = p->global_transform();
        if (global_dirty_ || p != global_parent_ || p->stamp_ != global_parent_stamp_) {
            global_ = pg * transform();
            global_parent_ = p;
            global_parent_stamp_ = p->stamp_;
            stamp_ = ++g_stamps;
            global_dirty_ = false;
        }
    } else if (global_dirty_ || global_parent_) {
        // A remembered parent with none above now means the node was moved out, so the cache is
        // remade even if nothing local changed.
        global_ = transform();
        global_parent_ = nullptr;
        stamp_ = ++g_stamps;
        global_dirty_ = false;
    }
    return global_;
}

void Node3D::set_global_transform(const Transform3D& t) {
    const Node3D* p = parent_3d();
    // Under an unrotated, unscaled parent at x = 10, a global x of 12 is stored as a local x of 2.
    set_transform(p ? p->global_transform().inverse() * t : t);
}

void Node3D::set_global_position(Vec3 p) {
    const Node3D* parent = parent_3d();
    set_position(parent ? parent->global_transform().inverse().apply(p) : p);
}

void Node3D::look_at(Vec3 target, Vec3 up) {
    Transform3D g = global_transform();
    Vec3 forward = target - g.origin;
    if (length(forward) < 1e-6f) return;
    // The new basis only turns, so the old global scale is put back on it.
    g.basis = Basis::looking_at(forward, up).scaled_local(g.basis.scale());
    set_global_transform(g);
}

bool Node3D::is_visible_in_tree() const {
    for (const Node3D* n = this; n; n = n->parent_3d())
        if (!n->visible_) return false;
    return true;
}

bool Node3D::reparent(Node& new_parent, bool keep_global) {
    // Copied before the move, since afterwards the same call would answer for the new parent.
    const Transform3D g = global_transform();
    if (!Node::reparent(new_parent)) return false;
    if (keep_global) set_global_transform(g);
    return true;
}

}  // namespace eng
