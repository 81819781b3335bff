// Batching and geometry of the canvas on the null device.
#include "engine/gfx/canvas.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "base/arquivos.hpp"
#include "engine/gfx/fonts.hpp"

namespace {

using namespace eng;

// Every test starts with a canvas already begun at 400 x 300 units and 2 pixels per unit, so it
// can draw at once. A test that needs another scale calls begin again.
class CanvasTest : public ::testing::Test {
protected:
    CanvasTest() : canvas_(device_) {
        a_ = device_.create_texture(Image::blank(16, 16));
        b_ = device_.create_texture(Image::blank(16, 16));
        shader_ = device_.create_canvas_shader("void fragment() {}");
        canvas_.begin({400, 300}, 2);
    }
    // Declared before canvas_, which is constructed from it: members are built in this order and
    // destroyed in reverse.
    Device device_;
    Canvas canvas_;
    Texture a_, b_;
    CanvasShader shader_;
};

TEST_F(CanvasTest, CompatibleItemsShareOneDraw) {
    base::PastaFonte files(DUELO_RAIZ_GERADO);
    Fonts fonts(device_, files);
    Font font = fonts.load({.files = {"assets/ui/fontes/Nunito.latin.woff2"}, .weight = 700});
    TextLayout label = fonts.layout(font, "Jogar", {.size = 20});
    // Without glyphs the case that mixes a label with other items would pass without testing text.
    ASSERT_FALSE(label.glyphs.empty());
    const Rect r{10, 10, 50, 50};
    const NinePatch np{4, 4, 4, 4};
    std::vector<Texture> pictures;
    // The <= makes one texture more than a single draw can bind.
    for (int i = 0; i <= kCanvasImageSlots; ++i) pictures.push_back(device_.create_texture(Image::blank(2, 2)));

    struct Case {
        const char* name;
        std::function<void(Canvas&)> draw;
        int draws;
    };
    const Case cases[] = {
        {"two boxes", [&](Canvas& c) { c.rect(r, colors::white); c.box(r, {.radius = CornerRadii::all(8)}); }, 1},
        {"picture between boxes", [&](Canvas& c) { c.rect(r, colors::white); c.image(r, a_); c.rect(r, colors::black); }, 1},
        {"two pictures", [&](Canvas& c) { c.image(r, a_); c.image(r, b_); }, 1},
        {"same picture around a box", [&](Canvas& c) { c.image(r, a_); c.rect(r, colors::black); c.nine_patch(r, a_, np); }, 1},
        {"alternating pictures", [&](Canvas& c) { c.image(r, a_); c.image(r, b_); c.image(r, a_); }, 1},
        {"more pictures than a draw binds", [&](Canvas& c) {
             for (Texture t : pictures) c.image(r, t);
             // The last texture of the loop has already opened a second draw. This one is bound
             // again there, so the total stays at 2.
             c.image(r, pictures[0]);
         }, 2},
        {"two pictures under a custom shader", [&](Canvas& c) {
             // The same two pictures take one draw with the built-in shader, but a custom shader
             // does not let them share.
             c.push_shader(shader_);
             c.image(r, a_);
             c.image(r, b_);
             c.pop_shader();
         }, 2},
        {"skin, label, gradient, line", [&](Canvas& c) {
             c.nine_patch(r, a_, np);
             c.text(label, {10, 10});
             c.gradient(r, {.stops = {{0, colors::white}, {1, colors::black}}});
             const Vec2 line[] = {{0, 0}, {50, 50}};
             c.polyline(line, 2, colors::white);
         }, 1},
        {"clipped box after a box", [&](Canvas& c) {
             c.rect(r, colors::white);
             c.push_clip({0, 0, 30, 30});
             c.rect(r, colors::white);
             c.pop_clip();
         }, 2},
        {"the same clip pushed twice", [&](Canvas& c) {
             // Clips are compared by their rectangle, so popping one and pushing an equal one does
             // not break the batch.
             c.push_clip({0, 0, 30, 30});
             c.rect(r, colors::white);
             c.pop_clip();
             c.push_clip({0, 0, 30, 30});
             c.rect(r, colors::white);
             c.pop_clip();
         }, 1},
        {"custom shader", [&](Canvas& c) {
             c.rect(r, colors::white);
             // Only the change of shader splits: one box before, two together under the shader and
             // one after make 3 draws.
             c.push_shader(shader_);
             c.rect(r, colors::white);
             c.rect(r, colors::white);
             c.pop_shader();
             c.rect(r, colors::white);
         }, 3},
        {"layers", [&](Canvas& c) {
             // Items are grouped by layer and not by call order, so the two pictures of layer 1
             // meet in one draw although a box was drawn between them. The box in layer 0 keeps
             // its own draw, since layers do not merge.
             c.set_layer(1);
             c.image(r, a_);
             c.set_layer(0);
             c.rect(r, colors::white);
             c.set_layer(1);
             c.image(r, a_);
         }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the device's count afresh, so that draw_calls below covers this case alone. The
        // 800 x 600 pixels are the canvas's 400 x 300 units at 2 pixels each.
        device_.begin_frame(800, 600, colors::black);
        canvas_.begin({400, 300}, 2);
        c.draw(canvas_);
        EXPECT_EQ(canvas_.submit().draws, c.draws);
        EXPECT_EQ(device_.stats().draw_calls, c.draws);
    }
    EXPECT_FALSE(device_.is_uploaded(a_));
}

TEST_F(CanvasTest, LowerLayersDrawFirst) {
    // Drawn from the higher layer to the lower, so call order alone would give the opposite
    // result. Layers may be negative.
    canvas_.set_layer(5);
    canvas_.image({0, 0, 10, 10}, a_);
    canvas_.set_layer(-1);
    canvas_.image({0, 0, 10, 10}, b_);
    CanvasFrame f = canvas_.frame();
    ASSERT_EQ(f.draws.size(), 2u);
    EXPECT_EQ(f.draws[0].images[0], b_);
    EXPECT_EQ(f.draws[1].images[0], a_);
    EXPECT_EQ(f.draws[0].first, 0u);
    // The draws are consecutive ranges of one index buffer: two quads of 6 indices each, 12 in
    // all.
    EXPECT_EQ(f.draws[1].first, f.draws[0].count);
    EXPECT_EQ(f.indices.size(), 12u);
}

TEST_F(CanvasTest, VerticesCarryLinearPremultipliedColourAndTheTransform) {
    canvas_.push_transform(Transform2D::translation({100, 50}));
    // Each channel is turned from sRGB to linear first and then multiplied by the alpha of 0.5.
    // The other order would give different values.
    canvas_.image({10, 20, 30, 40}, a_, Color{0.5f, 1.5f, 0, 0.5f});
    canvas_.pop_transform();
    // The transform is applied when an item is recorded, so the pop above does not undo it: (10,
    // 20) moved by (100, 50) is (110, 70).
    CanvasFrame f = canvas_.frame();
    ASSERT_EQ(f.vertices.size(), 4u);
    const CanvasVertex& v = f.vertices[0];
    EXPECT_EQ(v.pos, (Vec2{110, 70}));
    EXPECT_EQ(f.vertices[2].pos, (Vec2{140, 110}));
    // Half floats: a relative error of 1/2048 at most.
    EXPECT_NEAR(float_from_half(v.color[0]), srgb_to_linear(0.5f) * 0.5f, 1e-4);
    EXPECT_NEAR(float_from_half(v.color[1]), srgb_to_linear(1.5f) * 0.5f, 1e-3);  // above 1 is kept
    EXPECT_EQ(float_from_half(v.color[3]), 0.5f);
    EXPECT_EQ(v.info & kCanvasHasRecord, 0u);  // a picture needs no shape record
    // Measured from the picture's centre before the transform: half of 30 x 40, negative at the
    // top left.
    EXPECT_EQ(v.local, (Vec2{-15, -20}));
}

TEST_F(CanvasTest, BoxesLeaveRoomForTheirSmoothEdgeAndFitTheirRadii) {
    canvas_.box({10, 10, 40, 20}, {.radius = {30, 30, 0, 0}, .shadow = {.color = colors::black, .blur = 6}});
    CanvasFrame f = canvas_.frame();
    ASSERT_EQ(f.vertices.size(), 8u);  // the shadow, then the box
    ASSERT_EQ(f.shapes.size(), 2u);
    const CanvasVertex& shadow = f.vertices[0];
    const CanvasVertex& box = f.vertices[4];
    // One pixel (half a unit at 2 pixels per unit) beyond the box on each side.
    EXPECT_EQ(box.pos, (Vec2{9.5f, 9.5f}));
    EXPECT_EQ(f.vertices[6].pos, (Vec2{50.5f, 30.5f}));
    // The bits above the lowest six hold an index into shapes, which means something only when
    // this flag is set, so it is checked before the lookup.
    ASSERT_NE(box.info & kCanvasHasRecord, 0u);
    const CanvasShapeRecord& rec = f.shapes[box.info >> 6];
    // The record keeps half sizes: 40 x 20 becomes 20 and 10.
    EXPECT_EQ(rec.shape[0], 20);
    EXPECT_EQ(rec.shape[1], 10);
    // Radii of 30 + 30 on a side of 40 are scaled down to fit.
    EXPECT_FLOAT_EQ(rec.radius[0], 20);
    EXPECT_FLOAT_EQ(rec.radius[1], 20);
    EXPECT_EQ(rec.radius[2], 0);
    // The shadow's quad must start left of x = 4, or the blur of 6 would be cut off.
    EXPECT_LT(shadow.pos.x, 10 - 6);
    EXPECT_EQ(f.shapes[shadow.info >> 6].shape[2], 6);  // the blur
}

TEST_F(CanvasTest, ItemsOutsideTheViewOrTheClipAreSkipped) {
    // The view is 400 wide: this box ends at x = -50 and the next begins at 500. The picture would
    // fit the view but lies beyond the clip's edge at 100, so just the last box is counted.
    canvas_.rect({-100, 10, 50, 50}, colors::white);
    canvas_.rect({500, 10, 50, 50}, colors::white);
    canvas_.push_clip({0, 0, 100, 100});
    canvas_.image({150, 10, 20, 20}, a_);
    canvas_.rect({90, 90, 50, 50}, colors::white);  // overlaps the clip: kept
    canvas_.pop_clip();
    EXPECT_EQ(canvas_.submit().items, 1);
}

TEST_F(CanvasTest, PolygonsAndLinesFadeOverAPixel) {
    const Vec2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    canvas_.polygon(square, colors::white);
    CanvasFrame f = canvas_.frame();
    ASSERT_EQ(f.vertices.size(), 8u);
    // Two triangles fill the inside, and each of the four sides adds a fringe quad of 6 indices
    // between the inner and outer rings.
    EXPECT_EQ(f.indices.size(), 6u + 4 * 6);
    // Inner ring pulled in, outer ring pushed out, by a quarter unit (half a pixel).
    EXPECT_NEAR(f.vertices[0].pos.x, 0.25f, 1e-5);
    EXPECT_NEAR(f.vertices[0].pos.y, 0.25f, 1e-5);
    EXPECT_NEAR(f.vertices[4].pos.x, -0.25f, 1e-5);
    EXPECT_EQ(float_from_half(f.vertices[0].color[3]), 1);
    EXPECT_EQ(float_from_half(f.vertices[4].color[3]), 0);

    // Drops the square and changes to 1 pixel per unit, so half a pixel is now half a unit.
    canvas_.begin({400, 300}, 1);
    const Vec2 line[] = {{0, 10}, {20, 10}, {40, 10}};
    canvas_.polyline(line, 4, colors::white);
    f = canvas_.frame();
    ASSERT_EQ(f.vertices.size(), 12u);
    // Each of the 3 points has 4 vertices across the line. Each of the 2 segments joins them with
    // three strips, fringe, core and fringe, of 6 indices each.
    EXPECT_EQ(f.indices.size(), 2u * 18);
    // The half width is 2, moved by half a pixel either way: 10 + 2.5 and 10 + 1.5 on one side, 10
    // - 1.5 and 10 - 2.5 on the other.
    const float across[] = {12.5f, 11.5f, 8.5f, 7.5f};  // fringe, core, core, fringe
    const float alpha[] = {0, 1, 1, 0};
    for (int k = 0; k < 4; ++k) {
        // Vertices 4 to 7 belong to the middle point, where the line runs straight on and its ends
        // have no influence.
        EXPECT_NEAR(f.vertices[4 + size_t(k)].pos.y, across[k], 1e-5) << k;
        EXPECT_EQ(float_from_half(f.vertices[4 + size_t(k)].color[3]), alpha[k]) << k;
    }
}

}  // namespace
