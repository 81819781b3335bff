// The arena camera: framing the board into the band at phone sizes, flipped
// or not, zoom about a point, pan, shake and the menu orbit.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/scenes/duelo/peca_3d.hpp"

namespace {

using eng::Vec2;
using eng::Vec3;

// Each test gets its own tree with one camera, already sized to a 720 by 1280 screen. The tree
// owns the camera, so cam_ is a borrowed pointer that is valid only as long as arvore_ lives.
class Camera : public ::testing::Test {
protected:
    void SetUp() override {
        cam_ = arvore_.root().add<CameraArena>();
        tela(720, 1280);
    }
    // The camera writes this static flag when it flips, so it outlives the fixture; without the
    // reset a flipped test would leak its side of view into the next one.
    void TearDown() override { Peca3D::vista_virada = false; }

    void tela(float w, float h) {
        cam_->set_viewport_size({w, h});
        arvore_.step(0.016);
    }
    // How the fitting region lands on screen: its side extremes in x, and
    // the far piece top and the near edge in y.
    struct Extensao {
        float esq, dir, topo, base;
    };
    Extensao extensao() const {
        // The x extremes start reversed, so the first projected corner replaces both; topo and
        // base are plain placeholders, overwritten below.
        Extensao e{1e9f, -1e9f, 0, 0};
        for (float x : {-2.9f, 2.9f})
            for (float z : {-5.9f, 5.9f}) {
                const float px = cam_->project({x, 0.3f, z}).x;
                e.esq = std::min(e.esq, px);
                e.dir = std::max(e.dir, px);
            }
        // The flipped camera looks from negative z, so far and near swap: unflipped, the far piece
        // top is at z = -5.3 and the near edge at 5.9; flipped, they are at 5.3 and -5.9.
        const float s = cam_->virado() ? -1.0f : 1.0f;
        e.topo = cam_->project({0, 1.4f, -5.3f * s}).y;
        e.base = cam_->project({0, 0, 5.9f * s}).y;
        return e;
    }
    // Steps whole 60 Hz frames, so the time played can pass s by up to about a frame.
    void correr(double s) {
        for (double t = 0; t < s; t += 1.0 / 60) arvore_.step(1.0 / 60);
    }

    eng::SceneTree arvore_;
    CameraArena* cam_ = nullptr;
};

TEST_F(Camera, FramesTheBoardIntoTheBandAtEveryPhoneSize) {
    const Vec2 telas[] = {{360, 640}, {390, 844}, {412, 915}, {720, 1280}, {1280, 720}, {600, 1600}};
    for (Vec2 t : telas) {
        for (bool virado : {false, true}) {
            cam_->virado(virado);
            tela(t.x, t.y);
            cam_->enquadrar();
            // The band is a pair of fractions of the screen height, top in x and bottom in y,
            // hence the products with t.y below.
            const Vec2 banda = cam_->faixa_na_tela();
            const Extensao e = extensao();
            // The sides keep a margin of 1.2 % of the width, with half a pixel of slack: at 360
            // wide, x must lie between 3.82 and 356.18.
            EXPECT_GE(e.esq, 0.012f * t.x - 0.5f) << t.x << "x" << t.y;
            EXPECT_LE(e.dir, 0.988f * t.x + 0.5f) << t.x << "x" << t.y;
            EXPECT_LE(e.base - e.topo, t.y * (banda.y - banda.x) + 0.5f) << t.x << "x" << t.y;
            // Tight: the sides or the band are (nearly) filled, and the extent is
            // centred in the band. The distance is fitted aiming at the origin,
            // before the aim moves, so the fill is within about 2 %.
            const bool justo_lados = e.esq < 0.012f * t.x + 0.01f * t.x;
            // One full dimension is enough, because whichever is tighter sets the distance and
            // leaves slack in the other.
            const bool justo_banda = e.base - e.topo > 0.98f * t.y * (banda.y - banda.x);
            EXPECT_TRUE(justo_lados || justo_banda) << t.x << "x" << t.y;
            EXPECT_NEAR((e.topo + e.base) / 2, t.y * (banda.x + banda.y) / 2, 0.01f * t.y) << t.x << "x" << t.y;
            // The side of view.
            EXPECT_EQ(cam_->position().z > 0, !virado);
            EXPECT_EQ(Peca3D::vista_virada, virado);
        }
    }
}

TEST_F(Camera, TheBandIsTheDesignBandOnADesignScreen) {
    const Vec2 b = cam_->faixa_na_tela();
    EXPECT_NEAR(b.y, 0.86f, 1e-5f);
    EXPECT_GT(b.x, 0.125f);  // the style kit's top margin lies above its minimum
}

TEST_F(Camera, ABandChangeGlidesAndTheSameBandChangesNothing) {
    cam_->enquadrar();
    const float antes = cam_->distancia();
    cam_->faixa(0.2f, 0.7f);
    EXPECT_TRUE(cam_->em_transicao());
    EXPECT_GT(cam_->distancia_alvo(), antes);  // a narrower band needs a farther camera
    correr(0.2);
    const float meio = cam_->distancia();
    cam_->faixa(0.2f, 0.7f);  // unchanged: no new framing, the glide goes on
    EXPECT_TRUE(cam_->em_transicao());
    EXPECT_EQ(cam_->distancia(), meio);
    // With the 0.2 s already played this makes about 0.6 s, by which time the glide must have
    // landed on its target.
    correr(0.4);
    EXPECT_FALSE(cam_->em_transicao());
    EXPECT_FLOAT_EQ(cam_->distancia(), cam_->distancia_alvo());
}

TEST_F(Camera, AResizeReframesAtOnce) {
    cam_->enquadrar();
    const float retrato = cam_->distancia();
    // Called directly rather than through tela(), which also steps the tree: the new distance must
    // be in place before any frame runs.
    cam_->set_viewport_size({1280, 720});
    EXPECT_FALSE(cam_->em_transicao());
    EXPECT_NE(cam_->distancia(), retrato);
    EXPECT_FLOAT_EQ(cam_->distancia(), cam_->distancia_alvo());
}

TEST_F(Camera, ZoomKeepsTheGroundUnderTheFingersAndSnapsBackNearOne) {
    cam_->enquadrar();
    // Away from the screen centre (360, 640) on purpose, since a zoom that forgot to pan would
    // still hold the centre still.
    const Vec2 dedo{500, 900};
    const Vec3 chao = cam_->chao_sob(dedo);
    cam_->aplicar_zoom(1.6f, dedo);
    EXPECT_FLOAT_EQ(cam_->zoom, 1.6f);
    const Vec3 depois = cam_->chao_sob(dedo);
    EXPECT_NEAR(depois.x, chao.x, 0.02f);
    EXPECT_NEAR(depois.z, chao.z, 0.02f);
    // Factors multiply the current zoom, so this asks for 1.6 * 10 = 16 and is clamped.
    cam_->aplicar_zoom(10, dedo);
    EXPECT_FLOAT_EQ(cam_->zoom, CameraArena::ZOOM_MAX);
    // Back to 1.02: snapped to 1 with no pan.
    cam_->aplicar_zoom(1.02f / CameraArena::ZOOM_MAX, dedo);
    EXPECT_FLOAT_EQ(cam_->zoom, 1.0f);
    EXPECT_EQ(cam_->pan, (Vec2{0, 0}));
}

TEST_F(Camera, DragPansOnlyWhileZoomedAndTheBoardFollowsTheFinger) {
    for (bool virado : {false, true}) {
        cam_->virado(virado);
        // The first pass leaves zoom 2 and a pan behind; this clears both before the flipped pass.
        cam_->aplicar_zoom_inicial(1.0f);
        cam_->enquadrar();
        const Vec3 antes = cam_->position();
        cam_->arrastar({40, 30});
        EXPECT_EQ(cam_->position(), antes);
        EXPECT_EQ(cam_->pan, (Vec2{0, 0}));

        cam_->aplicar_zoom_inicial(2.0f);
        const Vec2 centro = cam_->project({0, 0, 0});
        cam_->arrastar({30, 0});
        const Vec2 depois = cam_->project({0, 0, 0});
        EXPECT_NEAR(depois.x - centro.x, 30, 1.5f) << virado;
        EXPECT_NEAR(depois.y, centro.y, 1.5f) << virado;
        cam_->arrastar({0, 25});
        EXPECT_NEAR(cam_->project({0, 0, 0}).y - depois.y, 25, 2.0f) << virado;
    }
}

TEST_F(Camera, PanStaysWithinItsLimits) {
    cam_->enquadrar();
    cam_->aplicar_zoom_inicial(CameraArena::ZOOM_MAX);
    // A drag far past any limit, so the pan ends on the limit itself, with the opposite sign to
    // the drag.
    cam_->arrastar({-1e5f, -1e5f});
    EXPECT_NEAR(cam_->pan.x, 2.9f, 1e-4f);
    EXPECT_NEAR(cam_->pan.y, 5.8f, 1e-4f);
    cam_->aplicar_zoom_inicial(1.8f);
    cam_->arrastar({1e5f, 1e5f});
    // The limits shrink with the zoom: the variable part counts fully at ZOOM_MAX (2.6 + 0.3 =
    // 2.9) and by half at 1.8, giving 1.6 in x and 3.05 in y.
    EXPECT_NEAR(cam_->pan.x, -(2.6f * 0.5f + 0.3f), 1e-4f);
    EXPECT_NEAR(cam_->pan.y, -(5.5f * 0.5f + 0.3f), 1e-4f);
    cam_->aplicar_zoom_inicial();
    EXPECT_FLOAT_EQ(cam_->zoom, CameraArena::ZOOM_INICIAL);
    EXPECT_EQ(cam_->pan, (Vec2{0, 0}));
}

TEST_F(Camera, AShakeDecaysAndAWeakerOneDoesNotCutIt) {
    cam_->enquadrar();
    const Vec3 repouso = cam_->position();
    cam_->tremer(0.3f);
    cam_->tremer(0.1f);
    EXPECT_FLOAT_EQ(cam_->tremor(), 0.3f);
    arvore_.step(0.1);
    // The strength falls by 0.8 per second, so 0.3 is spent after 0.375 s, well within the 0.5 s
    // played in all.
    EXPECT_NEAR(cam_->tremor(), 0.3f - 0.08f, 1e-5f);
    EXPECT_NE(cam_->position(), repouso);
    correr(0.4);
    EXPECT_EQ(cam_->tremor(), 0.0f);
    // Exact equality: the shake is an offset from the resting position and must leave no drift
    // behind.
    EXPECT_EQ(cam_->position(), repouso);
    EXPECT_FALSE(cam_->is_processing());

    cam_->tremer();
    arvore_.step(0.05);
    cam_->parar_tremor();
    EXPECT_EQ(cam_->tremor(), 0.0f);
    // No step comes between the stop and this check, so stopping has to restore the position
    // itself.
    EXPECT_EQ(cam_->position(), repouso);
}

TEST_F(Camera, TheMenuOrbitCirclesAtAWiderDistanceAndShakesAboutIt) {
    cam_->enquadrar();
    const float d = cam_->distancia();
    const Vec3 mira = cam_->mira();
    cam_->orbitar(true);
    cam_->tremer(0.2f);
    const float theta = cam_->theta();
    arvore_.step(0.5);
    // 0.06 in half a second is an orbit speed of 0.12 radians per second.
    EXPECT_NEAR(cam_->theta(), theta + 0.06f, 1e-5f);
    // The tolerance comes to 0.12, room for a shake offset around the orbit; once the shake is
    // over, the check below tightens to 0.001.
    EXPECT_NEAR(eng::distance(cam_->position(), mira), d * 1.05f, 0.2f * 0.4f * 1.5f);
    correr(0.5);
    EXPECT_EQ(cam_->tremor(), 0.0f);
    EXPECT_NEAR(eng::distance(cam_->position(), mira), d * 1.05f, 1e-3f);
    // The orbit alone keeps the node processing, unlike a finished shake on a still camera.
    EXPECT_TRUE(cam_->is_processing());
    cam_->orbitar(false);
    arvore_.step(0.016);
    EXPECT_FALSE(cam_->is_processing());
}

TEST_F(Camera, NothingChangesOnAViewportOfNoSize) {
    cam_->enquadrar();
    const float d = cam_->distancia();
    // A size of zero gives no aspect ratio to fit, so both the resize and the explicit framing
    // must keep the last good distance.
    cam_->set_viewport_size({0, 0});
    cam_->enquadrar();
    EXPECT_EQ(cam_->distancia(), d);
}

}  // namespace
