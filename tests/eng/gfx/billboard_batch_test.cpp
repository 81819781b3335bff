// Labels and sprites gathered into the frame's one buffer, without a GPU.
#include "engine/gfx/billboard_batch.hpp"

#include <gtest/gtest.h>

#include "base/arquivos.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/gfx/camera_3d.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/label_3d.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/render_list.hpp"
#include "engine/gfx/sprite_3d.hpp"

namespace {

using namespace eng;

// Looking down -z from z = 10: depth is 10 - z.
const CameraView kView{.transform = Transform3D::translation({0, 0, 10}), .fov = 60};

Texture texture(Device& d, int side = 4) {
    return d.create_texture(Image::blank(side, side));
}

// The quads of a built batch by the red of their colour (one per quad).
std::vector<int> drawn_reds(const BillboardBatch& b) {
    std::vector<int> out;
    const MeshArrays& m = b.mesh().surface(0).arrays;
    for (size_t i = 0; i < m.colors.size(); i += 4)
        out.push_back(int(std::lround(linear_to_srgb(m.colors[i].x) * 255)));
    return out;
}

TEST(BillboardBatch, SortsByPriorityThenFarToNear) {
    Device device;
    const Texture page = texture(device), icon = texture(device);
    struct Quad {
        float z;
        int priority, red;
        bool coverage;
    } quads[] = {
        {0, 3, 1, true},    // near, text
        {0, 2, 2, true},    // near, its outline: below every text
        {-5, 3, 3, true},   // far text
        {-5, 2, 4, true},   // far outline
        {-2, 3, 5, false},  // an icon between them
        {20, 9, 6, false},  // behind the camera: left out
        {-9, 0, 7, true},   // farthest, lowest priority
    };
    RenderCollector out;
    BillboardBatch& batch = out.billboards();
    for (const Quad& q : quads) {
        batch.begin({.transform = Transform3D::translation({0, 0, q.z}), .depth_test = false});
        batch.add({.rect = {-1, -1, 2, 2},
                   .color = Color::rgba8(q.red, 0, 0),
                   .texture = q.coverage ? page : icon,
                   .coverage = q.coverage,
                   .priority = q.priority});
    }
    out.finish(kView);
    EXPECT_EQ(drawn_reds(batch), (std::vector<int>{7, 4, 2, 3, 5, 1}));
    // One run per priority: glyphs and the icon share a draw.
    ASSERT_EQ(batch.runs().size(), 3u);
    EXPECT_EQ(batch.runs()[2].glyphs, page);
    EXPECT_EQ(batch.runs()[2].picture, icon);
    EXPECT_EQ(batch.runs()[2].index_count, 18u);
    ASSERT_EQ(out.items().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const RenderItem& it = out.items()[i];
        EXPECT_EQ(it.priority, batch.runs()[i].priority);
        EXPECT_EQ(it.first_index, batch.runs()[i].first_index);
        EXPECT_FALSE(it.cast_shadow);
        EXPECT_FALSE(it.material->state.depth_test);
    }

    // Another frame starts empty.
    out.clear();
    out.finish(kView);
    EXPECT_TRUE(out.items().empty());
}

TEST(BillboardBatch, SplitsRunsOnlyWhereTheyCannotShareADraw) {
    Device device;
    const Texture page = texture(device), page2 = texture(device), a = texture(device), b = texture(device);
    struct Case {
        const char* name;
        std::vector<std::pair<Texture, bool>> quads;  // texture, coverage
        bool second_without_depth;
        size_t runs;
    } cases[] = {
        {"glyphs and an icon", {{page, true}, {a, false}, {page, true}, {a, false}}, false, 1},
        {"two icons", {{a, false}, {b, false}, {a, false}}, false, 3},
        {"two glyph pages", {{page, true}, {page2, true}}, false, 2},
        {"depth test differs", {{page, true}, {page, true}}, true, 2},
    };
    for (const Case& k : cases) {
        RenderCollector out;
        BillboardBatch& batch = out.billboards();
        for (size_t i = 0; i < k.quads.size(); ++i) {
            batch.begin({.transform = Transform3D::translation({0, 0, -float(i)}),
                         .depth_test = !(k.second_without_depth && i == 1)});
            batch.add({.rect = {0, 0, 1, 1}, .texture = k.quads[i].first, .coverage = k.quads[i].second});
        }
        out.finish(kView);
        EXPECT_EQ(batch.runs().size(), k.runs) << k.name;
    }
}

TEST(BillboardBatch, FacesTheCameraAtItsPixelSize) {
    Device device;
    const Texture icon = texture(device);
    const CameraView view{.transform = Transform3D::looking_at({4, 6, 8}, {0, 0, 0})};
    RenderCollector out;
    // Turned and doubled in x: a billboard keeps only the scale.
    const Transform3D place{Basis::from_euler({0.3f, 1.2f, 0}).scaled_local({2, 1, 1}), {0, 1, 0}};
    out.billboards().begin({.transform = place, .pixel_size = 0.01f});
    out.billboards().add({.rect = {-48, -48, 96, 96}, .texture = icon});
    out.finish(view);
    const MeshArrays& m = out.billboards().mesh().surface(0).arrays;
    ASSERT_EQ(m.positions.size(), 4u);
    const Vec3 anchor = out.items()[0].transform.origin;
    const Transform3D eye = view.eye();
    Vec3 p[4];
    for (int i = 0; i < 4; ++i) p[i] = m.positions[size_t(i)] + anchor;
    // Square to the line of sight, 0.96 x 2 wide, 0.96 high, centred on the node.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(dot(p[i] - place.origin, eye.basis.z), 0, 1e-5f);
    EXPECT_NEAR(length(p[1] - p[0]), 1.92f, 1e-4f);
    EXPECT_NEAR(length(p[3] - p[0]), 0.96f, 1e-4f);
    EXPECT_GT(dot(p[1] - p[0], eye.basis.x), 0);  // left to right on the screen
    EXPECT_GT(dot(p[0] - p[3], eye.basis.y), 0);  // the picture's top is up
    const Vec3 mid = (p[0] + p[2]) * 0.5f;
    EXPECT_NEAR(distance(mid, place.origin), 0, 1e-4f);
}

TEST(Label3D, OutlineBelowTextCentredOnTheNode) {
    Device device;
    base::PastaFonte files(DUELO_RAIZ_GERADO);
    Fonts fonts(device, files);
    const Font titulo = fonts.load({.files = {"assets/ui/fontes/LilitaOne-Regular.latin.woff2",
                                              "assets/ui/fontes/LilitaOne-Regular.latin-ext.woff2"}});
    ASSERT_TRUE(fonts.is_valid(titulo));

    SceneTree tree;
    auto* vida = tree.root().add<Label3D>("Vida");
    vida->set_font(fonts, titulo);
    vida->set_font_size(56);
    vida->set_pixel_size(0.0062f);
    vida->set_outline(14, Color::hex("#1a0f05"));
    vida->set_depth_test(false);
    vida->set_render_priority(3, 2);
    vida->set_text("5+2");
    vida->set_position({1, 0.5f, 0});

    RenderCollector out;
    vida->collect_render(out);
    out.finish(kView);
    const BillboardBatch& batch = out.billboards();
    ASSERT_EQ(batch.runs().size(), 2u);
    EXPECT_EQ(batch.runs()[0].priority, 2);
    EXPECT_EQ(batch.runs()[1].priority, 3);
    EXPECT_EQ(batch.runs()[0].index_count, batch.runs()[1].index_count);  // a stroke behind every glyph
    EXPECT_EQ(batch.runs()[1].index_count, 3u * 6u);

    // The text block is centred on the node and as wide as laid out.
    const MeshArrays& m = batch.mesh().surface(0).arrays;
    Aabb text;
    for (size_t i = m.positions.size() / 2; i < m.positions.size(); ++i)
        text.add(m.positions[i] + out.items()[1].transform.origin);
    EXPECT_NEAR(text.center().x, 1, 0.03f);
    EXPECT_NEAR(text.center().y, 0.5f, 0.06f);
    EXPECT_NEAR(text.size().x, vida->text_size().x * 0.0062f, 0.05f);

    // A fully transparent outline is not drawn; nor is an empty text.
    vida->set_outline_color(colors::transparent);
    RenderCollector again;
    vida->collect_render(again);
    again.finish(kView);
    EXPECT_EQ(again.billboards().runs().size(), 1u);
    vida->set_text("");
    RenderCollector none;
    vida->collect_render(none);
    none.finish(kView);
    EXPECT_TRUE(none.items().empty());
}

TEST(Sprite3D, TintedIconInTheBatch) {
    Device device;
    SceneTree tree;
    auto* icon = tree.root().add<Sprite3D>("Icone");
    const Texture tex = texture(device, 96);
    icon->set_texture(tex, {96, 96});
    icon->set_pixel_size(0.0036f);
    icon->set_color(Color::hex("#7dff8a"));
    icon->set_render_priority(6);
    RenderCollector out;
    icon->collect_render(out);
    out.finish(kView);
    ASSERT_EQ(out.billboards().runs().size(), 1u);
    EXPECT_EQ(out.billboards().runs()[0].picture, tex);
    EXPECT_EQ(out.items()[0].priority, 6);
    const Vec4 c = out.billboards().mesh().surface(0).arrays.colors[0];
    EXPECT_NEAR(c.y, 1, 1e-6f);
    EXPECT_NEAR(c.x, srgb_to_linear(0x7d / 255.0f), 1e-6f);  // linear for the GPU
}

}  // namespace
