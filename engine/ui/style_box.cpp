/*
 * Paints a control's background from one of three looks held in a variant: nothing, a flat box or
 * a nine-patch picture. draw grows the rectangle by the expand margins and multiplies the colours
 * by the tint, while content_rect shrinks it for what goes inside.
 */
#include "engine/ui/style_box.hpp"

#include <cmath>

namespace eng {

namespace {
Color times(Color c, Color tint) {
    return c * tint;
}
}  // namespace

StyleRef StyleBox::empty(Sides content) {
    auto s = std::make_shared<StyleBox>();
    s->content_ = content;
    return s;
}

StyleRef StyleBox::flat(FlatBox flat, Sides content, Sides expand) {
    return std::make_shared<StyleBox>(std::move(flat), content, expand);
}

StyleRef StyleBox::image(ImageBox image, Sides content, Sides expand) {
    return std::make_shared<StyleBox>(std::move(image), content, expand);
}

const std::string& StyleBox::image_name() const {
    // Static, so the returned reference stays valid when there is no picture.
    static const std::string none;
    const ImageBox* i = as_image();
    return i ? i->image : none;
}

Rect StyleBox::content_rect(const Rect& r) const {
    // Margins wider than the rectangle give a zero size, not a negative one.
    return {r.x + content_.left, r.y + content_.top, std::max(0.0f, r.w - content_.left - content_.right),
            std::max(0.0f, r.h - content_.top - content_.bottom)};
}

void StyleBox::draw(Canvas& canvas, const Rect& r, Color tint) const {
    const Rect d{r.x - expand_.left, r.y - expand_.top, r.w + expand_.left + expand_.right,
                 r.h + expand_.top + expand_.bottom};
    if (d.empty() || tint.a <= 0) return;
    if (const FlatBox* f = as_flat()) {
        BoxStyle b{.fill = f->draw_fill ? times(f->fill, tint) : colors::transparent,
                   .radius = f->radius,
                   .border = f->border,
                   .border_color = times(f->border_color, tint),
                   .shadow = f->shadow};
        b.shadow.color = times(b.shadow.color, tint);
        Rect at = d;
        if (!f->anti_aliased) {
            // Whole units, as the layout gives them: hard edges at any density.
            const float x0 = std::round(d.x), y0 = std::round(d.y);
            // The edges are rounded, not the size: x = 10.4 and w = 5.2 run from 10 to 16, so
            // boxes that share an edge still meet.
            at = {x0, y0, std::round(d.right()) - x0, std::round(d.bottom()) - y0};
            b.radius = {};
        }
        canvas.box(at, b);
    } else if (const ImageBox* i = as_image()) {
        if (i->texture) canvas.nine_patch(d, i->texture, i->patch, times(i->tint, tint));
    }
}

}  // namespace eng
