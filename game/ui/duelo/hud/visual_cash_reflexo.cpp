// The two overlays of the cash visuals: the sheen and the sparkles.
#include <algorithm>
#include <cmath>

#include "base/arquivos.hpp"
#include "base/log.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "game/ui/duelo/hud/visual_cash.hpp"
#include "game/ui/tema/estilo.hpp"

// Size and shape reach the shader later, from medir, on entering the tree or at a resize. alvo is
// held by reference and has to outlive the sheen, as a parent does.
Reflexo::Reflexo(eng::Control& alvo, float periodo, float atraso, float forca, std::string nome)
    : eng::Control(std::move(nome)), alvo_(alvo) {
    set_mouse_filter(eng::MouseFilter::Ignore);
    fill_parent();
    shader_ = Estilo::shader_canvas(Reflexo::SHADER);
    set_shader(shader_);
    definir("periodo", {periodo});
    definir("atraso", {atraso});
    definir("forca", {forca});
    ler_caixa();
    // Scoped, because the sheen can be freed long before alvo and the handler uses this object.
    conexoes_ += alvo_.resized.connect([this] { medir(); });
}

float Reflexo::valor(std::string_view parametro, int i) const {
    for (const auto& [nome, v] : valores_)
        if (nome == parametro) return v[size_t(std::clamp(i, 0, 3))];
    return 0;
}

// Sends the value to the shader and keeps a copy for valor, one entry per name.
void Reflexo::definir(std::string_view parametro, std::array<float, 4> v, int n) {
    set_shader_uniform(parametro, v, n);
    for (auto& [nome, x] : valores_)
        if (nome == parametro) {
            x = v;
            return;
        }
    valores_.emplace_back(std::string(parametro), v);
}

void Reflexo::uma_vez(float progresso) {
    definir("duracao", {1.0f});
    definir("progresso", {progresso});
}

// Fills at most one of caixa_ and figura_, clearing both first so nothing from an earlier theme
// stays. A target of another kind leaves both empty, and medir then turns usar_alfa on.
void Reflexo::ler_caixa() {
    caixa_ = {};
    figura_ = {};
    if (auto* img = dynamic_cast<eng::ImageRect*>(&alvo_)) {
        figura_ = img->texture();
    } else if (auto* b = dynamic_cast<eng::Button*>(&alvo_)) {
        caixa_ = b->style(eng::Button::Look::Normal);
    } else if (dynamic_cast<eng::PanelContainer*>(&alvo_) || dynamic_cast<eng::Panel*>(&alvo_)) {
        caixa_ = alvo_.theme_style("panel");
    }
}

// Works from caixa_, so ler_caixa has to run first. A flat box with radius 24 and border 4 gives
// raio 24, borda 4 and usar_alfa 0; one with neither radius nor border counts as unknown and sets
// usar_alfa to 1.
void Reflexo::medir() {
    const eng::Vec2 t = alvo_.size();
    const VisualCash::Forma f = VisualCash::forma(caixa_);
    forma_conhecida_ = !f.vazia();
    definir("tam", {t.x, t.y}, 2);
    definir("raio", {f.raio});
    definir("borda", {f.borda});
    definir("usar_alfa", {forma_conhecida_ ? 0.0f : 1.0f});
}

void Reflexo::on_entered_tree() {
    ler_caixa();
    medir();
}

void Reflexo::on_theme_changed() {
    ler_caixa();
    medir();
}

void Reflexo::draw(eng::Canvas& canvas) {
    // Without its shader what is drawn would show as it is: draw nothing.
    eng::Fonts* fontes = Estilo::fontes();
    if (!shader_ || (fontes && fontes->device().shader_failed(shader_))) return;
    const eng::Rect r{0, 0, size().x, size().y};
    const eng::Color branco = eng::colors::white * draw_modulate();
    // With a known shape a full rectangle is enough; otherwise the box or picture itself is drawn,
    // to supply the alpha.
    if (forma_conhecida_)
        canvas.rect(r, branco);
    else if (caixa_ && !caixa_->is_empty())
        caixa_->draw(canvas, r, draw_modulate());
    else if (figura_)
        canvas.image(r, figura_, branco);
    else
        canvas.rect(r, branco);
}

Faiscas::Faiscas(eng::Control& alvo, float p, std::string nome)
    : eng::Control(std::move(nome)), por_seg(p), alvo_(alvo) {
    set_mouse_filter(eng::MouseFilter::Ignore);
    fill_parent();
}

int Faiscas::vivas() const {
    int n = 0;
    // A child queued for deletion is still in the child list until it is removed.
    for (size_t i = 0; i < child_count(); ++i) n += !child(i)->is_queued_for_deletion();
    return n;
}

void Faiscas::on_process(double dt) {
    falta_ -= dt;
    if (falta_ > 0) return;
    // Set again before the visibility test, so a hidden target skips sparkles instead of saving
    // them up. With por_seg at 1.2 the wait is between 0.42 and 1.25 s; the floor of 0.1 prevents
    // a division by zero and limits the wait to 15 s.
    falta_ = (0.5 + VisualCash::sorteio()) / std::max(0.1f, por_seg);
    if (!alvo_.is_visible_in_tree() || alvo_.size().x < 4) return;
    acender();
}

void Faiscas::acender() {
    const float w = alvo_.size().x, h = alvo_.size().y;
    eng::Vec2 p;
    switch (int(VisualCash::sorteio() * 4)) {
        case 0:
            p = {VisualCash::sorteio() * w, -4};
            break;
        case 1:
            p = {VisualCash::sorteio() * w, h - 10};
            break;
        case 2:
            p = {-2, VisualCash::sorteio() * h};
            break;
        default:
            p = {w + 2, VisualCash::sorteio() * h};
            break;
    }
    // The scale follows the target's height within limits: 64 gives 0.43, 30 gives 0.3 and 100
    // gives 0.55, each then multiplied by 0.7 to 1.3.
    const float s = std::clamp(h / 150, 0.3f, 0.55f) * (0.7f + VisualCash::sorteio() * 0.6f);
    const float giro = 0.6f * VisualCash::sorteio();

    eng::Images* im = Estilo::imagens();
    const eng::Texture tex = im ? im->get(VisualCash::FAISCA) : eng::Texture{};
    const float lado = im && tex ? std::max(1.0f, im->size(tex).x) : 96.0f;
    auto* f = add<eng::ImageRect>(tex, "Faisca");
    f->set_mouse_filter(eng::MouseFilter::Ignore);
    f->set_stretch(eng::Stretch::Scale);
    // Centred on its point of the edge.
    f->set_offsets(p.x - lado / 2, p.y - lado / 2, p.x + lado / 2, p.y + lado / 2);
    f->set_pivot({lado / 2, lado / 2});
    f->set_scale({0, 0});
    f->set_rotation(giro);

    auto t = f->create_tween();
    t->to([f] { return f->scale(); }, [f](const eng::Vec2& v) { f->set_scale(v); }, eng::Vec2{s, s}, 0.22)
        .trans(eng::Trans::Back)
        .ease(eng::Ease::Out);
    // Outlasts the 0.22 s pop beside it, so the sparkle holds its full size until 0.6 s, then
    // shrinks and is gone at 0.9 s.
    t->parallel().method<float>([f](const float& r) { f->set_rotation(r); }, giro, giro + 1.6f, 0.6);
    t->to([f] { return f->scale(); }, [f](const eng::Vec2& v) { f->set_scale(v); }, eng::Vec2{0, 0}, 0.3)
        .ease(eng::Ease::In);
    t->callback([f] { f->queue_free(); });
}
