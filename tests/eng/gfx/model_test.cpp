// glTF models read from the packaged files, at once and in the background.
#include "engine/gfx/model.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "base/arquivos.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/model_loader.hpp"
#include "gltf_writer.hpp"
#include "log_capture.hpp"

namespace {

using namespace eng;
using base::Json;

// Gives each test a temporary folder with a small texture in it. Tests build a document, write it
// through store_ and read it back through files_; both point at the same folder.
class Models : public ::testing::Test {
protected:
    void SetUp() override {
        Image skin = Image::blank(2, 2);
        // Byte i holds i * 10, so pixel (1, 0), which starts at byte 4, has red 40. The texture
        // check relies on that.
        for (size_t i = 0; i < skin.pixels.size(); ++i) skin.pixels[i] = uint8_t(i * 10);
        std::filesystem::create_directories(dir_.caminho() + "/assets/models");
        ASSERT_TRUE(save_png(skin, dir_.caminho() + "/assets/models/pele.png"));
    }

    // A body of two primitives (float colours; normalised byte colours with a
    // texture), a head without normals, and a part left out of the scene.
    Json document(GltfWriter& w) {
        // No indices go with this triangle, so its vertices are drawn in file order. The accessors
        // it shares a primitive with must hold three elements as well.
        const int pos_a = w.accessor(std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0}, GltfWriter::Float, "VEC3");
        const int nrm_a = w.accessor(std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1}, GltfWriter::Float, "VEC3");
        const int col_a = w.accessor(std::vector<float>{1, 0, 0, 1, 0, 1, 0, 0.5f, 0, 0, 1, 0.25f}, GltfWriter::Float,
                                     "VEC4");
        const int pos_b = w.accessor(std::vector<float>{0, 0, 0, 0, 0, 1, 1, 0, 0}, GltfWriter::Float, "VEC3");
        // Three components and no alpha; the reader has to supply 1.
        const int col_b = w.accessor(std::vector<uint8_t>{255, 128, 0, 0, 255, 0, 0, 0, 255}, GltfWriter::UByte,
                                     "VEC3", true);
        const int uv_b = w.accessor(std::vector<uint16_t>{0, 0, 65535, 0, 0, 65535}, GltfWriter::UShort, "VEC2", true);
        // The order 0, 2, 1 turns the triangle over: its corners become (0, 0, 0), (1, 0, 0), (0,
        // 0, 1) and its front faces -y. The head uses the same positions in the order 0, 1, 2 and
        // faces +y.
        const int idx_b = w.accessor(std::vector<uint16_t>{0, 2, 1}, GltfWriter::UShort, "SCALAR");
        const int pos_c = w.accessor(std::vector<float>{0, 0, 0, 0, 0, 1, 1, 0, 0}, GltfWriter::Float, "VEC3");
        const int idx_c = w.accessor(std::vector<uint32_t>{0, 1, 2}, GltfWriter::UInt, "SCALAR");
        // sin 45° and cos 45°: as a quaternion, (0, s, 0, s) is a quarter turn about y.
        const float s = std::sqrt(0.5f);
        return Json{
            {"scene", 0},
            {"scenes", Json::array({{{"nodes", {0}}}})},
            {"nodes", Json::array({{{"name", "Raiz"}, {"translation", {1, 0, 0}}, {"children", {1, 2}}},
                                   {{"name", "Corpo"}, {"mesh", 0}, {"scale", {2, 2, 2}}},
                                   {{"name", "Cabeca"}, {"mesh", 1}, {"rotation", {0, s, 0, s}}, {"translation", {0, 1, 0}}},
                                   {{"name", "Solto"}}})},
            {"meshes", Json::array({{{"name", "corpo"},
                                     {"primitives",
                                      Json::array({{{"attributes", {{"POSITION", pos_a}, {"NORMAL", nrm_a}, {"COLOR_0", col_a}}},
                                                    {"material", 0}},
                                                   {{"attributes", {{"POSITION", pos_b}, {"COLOR_0", col_b}, {"TEXCOORD_0", uv_b}}},
                                                    {"indices", idx_b},
                                                    {"material", 1}}})}},
                                    {{"name", "cabeca"},
                                     {"primitives", Json::array({{{"attributes", {{"POSITION", pos_c}}}, {"indices", idx_c}}})}}})},
            {"materials", Json::array({{{"name", "tinta"},
                                        {"pbrMetallicRoughness",
                                         {{"baseColorFactor", {0.5, 0.25, 1.0, 0.8}}, {"metallicFactor", 0.3}, {"roughnessFactor", 0.6}}},
                                        {"doubleSided", true},
                                        {"alphaMode", "BLEND"}},
                                       {{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}},
                                        {"emissiveFactor", {1.0, 0.5, 0.0}},
                                        {"alphaMode", "MASK"},
                                        {"alphaCutoff", 0.4}}})},
            {"textures", Json::array({{{"source", 0}, {"sampler", 0}}})},
            {"samplers", Json::array({{{"wrapS", 33071}, {"wrapT", 33071}}})},
            {"images", Json::array({{{"uri", "pele.png"}}})},
        };
    }

    // Declared first, because the two below are built from its path; being destroyed last, the
    // folder also outlasts them.
    PastaTemporaria dir_;
    base::PastaArmazem store_{dir_.caminho()};
    base::PastaFonte files_{dir_.caminho()};
};

TEST_F(Models, ReadsNodesMeshesAndMaterials) {
    GltfWriter w;
    ASSERT_TRUE(store_.gravar("assets/models/peca.glb", w.glb(document(w))));
    std::string error;
    auto model = Model::load(files_, "assets/models/peca.glb", &error);
    ASSERT_TRUE(model) << error;

    // The node outside the scene is still a part; only roots() leaves it out.
    ASSERT_EQ(model->parts().size(), 4u);
    EXPECT_EQ(model->roots(), std::vector<int>{0});
    EXPECT_EQ(model->parts()[2].name, "Cabeca");
    ASSERT_EQ(model->meshes().size(), 2u);
    EXPECT_TRUE(model->has_base_color_texture());

    const Mesh3D& corpo = *model->meshes()[0];
    ASSERT_EQ(corpo.surface_count(), 2u);
    const auto& a = corpo.surface(0);
    EXPECT_EQ(a.arrays.colors[1].w, 0.5f);  // float colours as they are
    auto* ma = dynamic_cast<StandardMaterial*>(a.material.get());
    ASSERT_TRUE(ma);
    // The material keeps its colours in sRGB, so a linear 0.5 comes in as about 0.735. Alpha is
    // not a colour and stays 0.8.
    EXPECT_NEAR(ma->albedo.r, linear_to_srgb(0.5f), 1e-5f);  // glTF factors are linear
    EXPECT_NEAR(ma->albedo.a, 0.8f, 1e-6f);
    EXPECT_NEAR(ma->metallic, 0.3f, 1e-6f);
    EXPECT_NEAR(ma->roughness, 0.6f, 1e-6f);
    // "BLEND" becomes alpha blending, and "doubleSided" turns culling off; the second material,
    // which lacks it, culls back faces.
    EXPECT_EQ(ma->state.blend, BlendMode::Alpha);
    EXPECT_EQ(ma->state.cull, CullMode::None);
    // The material follows the primitive's COLOR_0, whose values are linear, so no sRGB conversion
    // may be applied to them.
    EXPECT_TRUE(ma->vertex_color_as_albedo);
    EXPECT_FALSE(ma->vertex_color_is_srgb);

    const auto& b = corpo.surface(1);
    EXPECT_NEAR(b.arrays.colors[0].y, 128 / 255.0f, 1e-6f);  // normalised bytes, and alpha 1 for VEC3
    EXPECT_EQ(b.arrays.colors[0].w, 1.0f);
    // Without normals, flat ones in the order the indices give.
    ASSERT_EQ(b.arrays.positions.size(), 3u);
    // The second corner is the file's vertex 2, as the indices say.
    EXPECT_EQ(b.arrays.positions[1], (Vec3{1, 0, 0}));
    EXPECT_NEAR(b.arrays.normals[0].y, -1, 1e-6f);
    // Two floats per vertex, so entry 4 is the third corner's u. That corner is the file's vertex
    // 1, whose 65535 normalises to 1.
    EXPECT_EQ(b.arrays.uvs[4], 1.0f);
    auto* mb = dynamic_cast<StandardMaterial*>(b.material.get());
    ASSERT_TRUE(mb && mb->albedo_texture.image);
    // The uri is relative to the model's own folder, so "pele.png" is found beside the .glb.
    EXPECT_EQ(mb->albedo_texture.image->image.width, 2);
    EXPECT_EQ(mb->albedo_texture.image->image.at(1, 0)[0], 40);
    EXPECT_EQ(mb->albedo_texture.image->desc.wrap, Wrap::Clamp);
    EXPECT_NEAR(mb->alpha_cut, 0.4f, 1e-6f);
    EXPECT_NEAR(mb->emission.g, linear_to_srgb(0.5f), 1e-5f);
    EXPECT_EQ(mb->state.cull, CullMode::Back);

    // No normals in the file: flat ones, facing where the triangle's front is.
    const auto& c = model->meshes()[1]->surface(0);
    // A primitive that names no material gets none, rather than a default one.
    EXPECT_EQ(c.material, nullptr);
    ASSERT_EQ(c.arrays.normals.size(), 3u);
    EXPECT_NEAR(c.arrays.normals[0].y, 1, 1e-6f);
}

TEST_F(Models, ColoursBrighterThanOneComeBackFromTheirScale) {
    // COLOR_0 stays within glTF's 0..1; "_COLOR_SCALE" carries what lies above.
    GltfWriter w;
    // One triangle is enough: each of its vertices tries a different scale.
    const int pos = w.accessor(std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0}, GltfWriter::Float, "VEC3");
    const int col = w.accessor(std::vector<float>{0.5f, 0.25f, 1, 0, 1, 1, 1, 0.5f, 0.2f, 0.4f, 0.6f, 1},
                               GltfWriter::Float, "VEC4");
    // One scale per vertex, beside COLOR_0: 2 brightens, 1 changes nothing, and 1000 is out of
    // range.
    const int esc = w.accessor(std::vector<float>{2, 1, 1000}, GltfWriter::Float, "SCALAR");
    const Json doc{{"scene", 0},
                   {"scenes", Json::array({{{"nodes", {0}}}})},
                   {"nodes", Json::array({{{"name", "Parte"}, {"mesh", 0}}})},
                   {"meshes", Json::array({{{"primitives", Json::array({{{"attributes",
                                                                          {{"POSITION", pos},
                                                                           {"COLOR_0", col},
                                                                           {"_COLOR_SCALE", esc}}}}})}}})}};
    ASSERT_TRUE(store_.gravar("assets/models/clara.glb", w.glb(doc)));
    auto model = Model::load(files_, "assets/models/clara.glb");
    ASSERT_TRUE(model);
    const auto& c = model->meshes()[0]->surface(0).arrays.colors;
    ASSERT_EQ(c.size(), 3u);
    // (0.5, 0.25, 1) times 2; the alpha of 0 is kept.
    EXPECT_EQ(c[0], (Vec4{1, 0.5f, 2, 0}));  // alpha is a code, never scaled
    EXPECT_EQ(c[1], (Vec4{1, 1, 1, 0.5f}));
    EXPECT_EQ(c[2], (Vec4{0.2f * 16, 0.4f * 16, 0.6f * 16, 1}));  // a wild scale is held at 16
}

TEST_F(Models, InstancesAreNodeTreesSharingTheMeshes) {
    GltfWriter w;
    ASSERT_TRUE(store_.gravar("assets/models/peca.glb", w.glb(document(w))));
    auto model = Model::load(files_, "assets/models/peca.glb");
    ASSERT_TRUE(model);
    auto one = model->instantiate();
    auto two = model->instantiate();
    // The instance's root is a node of its own, named after the file without its extension; the
    // scene's one root, "Raiz", hangs below it.
    EXPECT_EQ(one->name(), "peca");
    ASSERT_EQ(one->child_count(), 1u);
    auto* corpo = one->find<MeshInstance3D>("Corpo");
    auto* cabeca = one->find<MeshInstance3D>("Cabeca");
    ASSERT_TRUE(corpo && cabeca);
    // Both trees point to the same mesh, so an edit to it would show in both instances.
    EXPECT_EQ(corpo->mesh(), two->find<MeshInstance3D>("Corpo")->mesh());
    // Only nodes reached from the scene's roots are made, though parts() lists this one.
    EXPECT_EQ(one->find_child("Solto"), nullptr);
    EXPECT_NEAR(corpo->scale().x, 2, 1e-5f);
    const Vec3 at = cabeca->global_position();
    // "Raiz" at (1, 0, 0) plus the head's own (0, 1, 0). The body's scale of 2 does not come in,
    // as it is a sibling and not a parent.
    EXPECT_NEAR(at.x, 1, 1e-5f);
    EXPECT_NEAR(at.y, 1, 1e-5f);
    const Vec3 x_axis = cabeca->global_transform().basis.x;  // a quarter turn about y
    EXPECT_NEAR(x_axis.z, -1, 1e-5f);
    // Moving the instance's root moves its parts.
    one->set_position({0, 0, 5});
    // The global position is worked out again after the move, not kept from the earlier calls.
    EXPECT_NEAR(cabeca->global_position().z, 5, 1e-5f);
}

TEST_F(Models, TextFilesReadTheirBuffersBesideThemAndNeverOutside) {
    GltfWriter w;
    const Json doc = document(w);
    ASSERT_TRUE(store_.gravar("assets/models/peca.bin", w.bin()));
    ASSERT_TRUE(store_.gravar("assets/models/peca.gltf", w.gltf(doc, "peca.bin")));
    // From assets/models, two steps up reach the root and the third leaves it.
    ASSERT_TRUE(store_.gravar("assets/models/fuga.gltf", w.gltf(doc, "../../../segredo.bin")));
    // A readable buffer of the right size lies in the root, where the path would end if the
    // surplus step were simply dropped. The load has to fail all the same.
    ASSERT_TRUE(store_.gravar("segredo.bin", w.bin()));
    auto model = Model::load(files_, "assets/models/peca.gltf");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->meshes().size(), 2u);
    std::string error;
    EXPECT_FALSE(Model::load(files_, "assets/models/fuga.gltf", &error));
    EXPECT_FALSE(error.empty());
    // The path of the model itself is held to the same limit as the buffers it names.
    EXPECT_FALSE(Model::load(files_, "../peca.glb", &error));
    EXPECT_FALSE(Model::load(files_, "assets/models/nada.glb", &error));
    // The same string served the earlier failures, so each one has to replace the text before it.
    EXPECT_EQ(error, "missing");
}

TEST_F(Models, BrokenFilesFailWithoutHarm) {
    GltfWriter w;
    Json doc = document(w);
    // An accessor claiming more elements than its buffer holds, and a child index out of range.
    doc["nodes"][1]["children"] = {7, -1, 0};
    ASSERT_TRUE(store_.gravar("assets/models/torta.glb", w.glb(doc)));
    std::string glb = w.glb(doc);
    const size_t at = glb.find("\"count\":3");
    ASSERT_NE(at, std::string::npos);
    // The new text is as long as the old, 9 characters, so the lengths in the file's header still
    // hold. The first count belongs to the first accessor, the body's positions: 9 elements of 12
    // bytes need 108, and its view has 36.
    glb.replace(at, 9, "\"count\":9");
    ASSERT_TRUE(store_.gravar("assets/models/grande.glb", glb));
    // The right first letters with no usable header behind them.
    ASSERT_TRUE(store_.gravar("assets/models/lixo.glb", "glTF\x02\0\0\0garbage"));

    auto torta = Model::load(files_, "assets/models/torta.glb");
    // Child indices 7 and -1 name no node and are passed over; they do not fail the whole file.
    ASSERT_TRUE(torta);
    EXPECT_TRUE(torta->instantiate());  // the cycle back to the root is cut
    auto grande = Model::load(files_, "assets/models/grande.glb");
    ASSERT_TRUE(grande);
    // The loss stops at the one primitive: the body's second, with accessors of its own, still
    // loads.
    EXPECT_EQ(grande->meshes()[0]->surface_count(), 1u);  // the primitive past its buffer is left out
    EXPECT_FALSE(Model::load(files_, "assets/models/lixo.glb"));
}

TEST_F(Models, LoadInTheBackgroundAndCollectOnTheMainThread) {
    GltfWriter w;
    ASSERT_TRUE(store_.gravar("assets/models/peca.glb", w.glb(document(w))));
    ASSERT_TRUE(store_.gravar("assets/models/torre.glb", w.glb(document(w))));
    // Declared before the loader, so it is destroyed after it: the sink is in place for as long as
    // the loader exists.
    LogCapture log;
    ModelLoader loader(files_);
    EXPECT_TRUE(loader.request("assets/models/peca.glb"));
    EXPECT_TRUE(loader.request("assets/models/torre.glb"));
    EXPECT_TRUE(loader.request("assets/models/torre.glb"));  // already pending: read once
    // A missing file is accepted here and found out only when it is read; a path outside the
    // folder is refused at once.
    EXPECT_TRUE(loader.request("assets/models/nada.glb"));
    EXPECT_FALSE(loader.request("../fora.glb"));
    // Requests count as pending until they are collected, not until they are read. Otherwise this
    // figure would depend on how far the background work had got.
    EXPECT_EQ(loader.pending(), 3u);
    EXPECT_TRUE(loader.is_pending("assets/models/peca.glb"));

    // Nothing has waited for this file yet, so collect() itself has to block until it is read.
    auto peca = loader.collect("assets/models/peca.glb");
    ASSERT_TRUE(peca);
    EXPECT_EQ(peca->path(), "assets/models/peca.glb");
    EXPECT_FALSE(loader.is_pending("assets/models/peca.glb"));
    EXPECT_EQ(loader.collect("assets/models/peca.glb"), nullptr);  // collected already

    loader.wait("assets/models/torre.glb");
    // Waiting does not collect: the model stays with the loader for collect_all() to hand over.
    EXPECT_TRUE(loader.is_ready("assets/models/torre.glb"));
    auto all = loader.collect_all();
    // The failed file is in the list too, with a null model, so a caller learns that its request
    // has ended. It may still be unread at this point, so collect_all() has to wait for it.
    ASSERT_EQ(all.size(), 2u);
    for (const auto& [path, model] : all) EXPECT_EQ(model != nullptr, path == "assets/models/torre.glb") << path;
    EXPECT_EQ(loader.pending(), 0u);
    EXPECT_EQ(log.count("nada.glb"), 1);
}

TEST_F(Models, ALoaderFreedWithWorkLeftStopsCleanly) {
    GltfWriter w;
    const std::string glb = w.glb(document(w));
    // Six files, so that work is likely to be left when the loader goes.
    for (int k = 0; k < 6; ++k) ASSERT_TRUE(store_.gravar("assets/models/p" + std::to_string(k) + ".glb", glb));
    // The loader is destroyed at the end of each round. There is nothing to compare: the test
    // fails by crashing or hanging, and the rounds are repeated because the timing differs from
    // one to the next.
    for (int i = 0; i < 20; ++i) {
        ModelLoader loader(files_);
        for (int k = 0; k < 6; ++k) loader.request("assets/models/p" + std::to_string(k) + ".glb");
        // Odd rounds first wait for the last request, so the destructor meets the work at another
        // stage than in even rounds, where it runs straight after the requests.
        if (i % 2) loader.collect("assets/models/p5.glb");
    }
}

}  // namespace
