#pragma once
#include <memory>
#include <string>
#include <variant>

#include "engine/gfx/canvas.hpp"

namespace eng {

// A flat box: fill, per-corner radius, borders and a shadow drawn by the
// canvas. Without anti-aliasing the box is snapped to whole pixels, so its
// straight edges come out hard.
struct FlatBox {
    Color fill = colors::white;
    bool draw_fill = true;  // false keeps only the border and the shadow
    CornerRadii radius{};
    Sides border{};
    Color border_color = colors::transparent;
    BoxShadow shadow{};
    bool anti_aliased = true;
};

// A nine-patch picture. `image` is the name it was loaded under, kept so a
// look can be told apart from another one (a skin and its pressed twin).
struct ImageBox {
    std::string image;
    Texture texture{};
    NinePatch patch{};
    Color tint = colors::white;
};

// The look of a control's background: nothing, a flat box or a picture,
// with content margins (where a container puts its children and a button its
// text) and expand margins (how far the drawing reaches past the control's
// rectangle, without changing its layout).
class StyleBox {
public:
    StyleBox() = default;
    StyleBox(FlatBox flat, Sides content = {}, Sides expand = {})
        : look_(std::move(flat)), content_(content), expand_(expand) {}
    StyleBox(ImageBox image, Sides content = {}, Sides expand = {})
        : look_(std::move(image)), content_(content), expand_(expand) {}

    static std::shared_ptr<const StyleBox> empty(Sides content = {});
    static std::shared_ptr<const StyleBox> flat(FlatBox flat, Sides content = {}, Sides expand = {});
    static std::shared_ptr<const StyleBox> image(ImageBox image, Sides content = {}, Sides expand = {});

    bool is_empty() const { return std::holds_alternative<std::monostate>(look_); }
    const FlatBox* as_flat() const { return std::get_if<FlatBox>(&look_); }
    const ImageBox* as_image() const { return std::get_if<ImageBox>(&look_); }
    // The picture's name for an image box, empty otherwise.
    const std::string& image_name() const;

    const Sides& content_margins() const { return content_; }
    const Sides& expand_margins() const { return expand_; }
    void set_content_margins(Sides s) { content_ = s; }
    void set_expand_margins(Sides s) { expand_ = s; }
    // The content margins added up: the least size a control with this look has.
    Vec2 minimum_size() const { return {content_.left + content_.right, content_.top + content_.bottom}; }
    Rect content_rect(const Rect& r) const;

    // Draws over `r` (grown by the expand margins), every colour multiplied by `tint`.
    void draw(Canvas& canvas, const Rect& r, Color tint = colors::white) const;

private:
    std::variant<std::monostate, FlatBox, ImageBox> look_;
    Sides content_{};
    Sides expand_{};
};

using StyleRef = std::shared_ptr<const StyleBox>;

}  // namespace eng
