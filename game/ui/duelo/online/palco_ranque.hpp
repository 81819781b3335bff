#pragma once
#include "engine/core/node.hpp"
#include "engine/gfx/canvas_frame.hpp"
#include "engine/ui/control.hpp"

namespace eng {
class ImageRect;
}

class PalcoRanque;

// The halo and rays of a stage. Without a lights layer they sit on the
// stage's centre point; with one they live in that layer (behind the
// screen's content) and RanqueFX::seguir_luzes carries them to their stage.
class LuzesPalco : public eng::Control {
public:
    LuzesPalco(float lado, eng::Color cor, float alfa_raios);

    eng::NodeRef<PalcoRanque> palco;  // set when they live in a lights layer
    eng::ImageRect* halo = nullptr;
    eng::ImageRect* raios = nullptr;

    void animar();  // the turning rays and the breathing halo, once
private:
    bool animadas_ = false;
};

// An emblem or icon floating over a pulsing halo and turning rays. Its
// width follows its container; its height is the stage height. Made by
// RanqueFX::palco.
class PalcoRanque : public eng::Control {
public:
    PalcoRanque(eng::Texture imagem, float lado, eng::Color cor, eng::Color tinta, float alfa_raios, float altura,
                eng::Control* camada_luzes);

    eng::Control* centro() const { return centro_; }
    eng::ImageRect* imagem() const { return imagem_; }
    LuzesPalco* luzes() const { return luzes_.get(); }
    float lado() const { return lado_; }
    bool colocado() const { return colocado_; }  // placed on a screen at least once

    void estourar();  // the pop-in, played when first placed
    bool vai_estourar() const { return estourar_; }

protected:
    void on_entered_tree() override;
    void on_exiting_tree() override;
    void on_resized() override;

private:
    void centrar();

    eng::Control* centro_ = nullptr;
    eng::ImageRect* imagem_ = nullptr;
    eng::NodeRef<LuzesPalco> luzes_;
    eng::NodeRef<eng::Control> camada_;
    float lado_;
    bool colocado_ = false;
    bool estourar_ = false;
};
