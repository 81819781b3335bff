// The null device: resources as CPU objects behind generation handles.
#include "engine/gfx/device.hpp"

#include <gtest/gtest.h>

namespace {

using namespace eng;

TEST(Device, ResourcesLiveOnTheCpuWithoutAGpu) {
    Device d;
    EXPECT_FALSE(d.has_gpu());
    Texture t = d.create_texture(Image::blank(8, 4));
    ASSERT_TRUE(d.is_valid(t));
    EXPECT_EQ(d.texture_image(t)->width, 8);
    EXPECT_FALSE(d.is_uploaded(t));
    EXPECT_EQ(d.gl_texture(t), 0u);
    // The pointer leads to the stored image itself: a write through it shows in texture_image()
    // with no further call.
    Image* img = d.edit_texture(t, 1, 2);
    ASSERT_TRUE(img);
    img->at(3, 1)[0] = 200;
    EXPECT_EQ(d.texture_image(t)->at(3, 1)[0], 200);

    MeshData md;
    md.layout = {{.location = 0, .components = 3}};
    md.stride = 12;
    // 36 bytes at a stride of 12 make three vertices.
    md.vertices.resize(36);
    md.indices = {0, 1, 2};
    Mesh m = d.create_mesh(md);
    ASSERT_TRUE(d.is_valid(m));
    EXPECT_EQ(d.mesh_data(m)->vertex_count(), 3u);
    d.draw_mesh(m);
    EXPECT_FALSE(d.is_uploaded(m));
    EXPECT_EQ(d.stats().mesh_uploads, 0);
    // With no GPU there is no frame to read, so the result is empty.
    EXPECT_FALSE(d.read_pixels());
}

TEST(Device, AHandleOutlivesItsResourceHarmlessly) {
    Device d;
    Texture a = d.create_texture(Image::blank(2, 2));
    d.destroy(a);
    EXPECT_FALSE(d.is_valid(a));
    Texture b = d.create_texture(Image::blank(3, 3));  // takes the freed slot
    // The slot is the same, so only the rest of the handle tells b from a; that is what keeps a
    // stale handle from reaching the new texture.
    EXPECT_EQ(a.slot, b.slot);
    EXPECT_NE(a, b);
    EXPECT_FALSE(d.is_valid(a));
    EXPECT_EQ(d.texture_image(a), nullptr);
    EXPECT_EQ(d.edit_texture(a, 0, 1), nullptr);
    d.destroy(a);  // must not take b with it
    EXPECT_TRUE(d.is_valid(b));
    d.destroy(Texture{});
    // A slot that was never handed out has to be ignored too.
    d.destroy(Texture{99, 1});
    Mesh none;
    d.draw_mesh(none);
    d.destroy(none);
    // Drawing an invalid mesh is not counted.
    EXPECT_EQ(d.stats().draw_calls, 0);
}

}  // namespace
