// The interface's dressing: lights on the buttons, snow and a hat on the main menu.
#include <algorithm>
#include <cmath>

#include "base/arquivos.hpp"
#include "base/log.hpp"
#include "base/pcg32.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/ui/image_rect.hpp"
#include "game/scripts/graficos.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/decoracao_evento_interno.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/recursos_3d.hpp"

using eng::Vec2;

namespace {

// The strip of lamps over a button's top edge: the shader draws the wire
// and the blinking lamps from the strip's size and the theme's colours.
class LuzesBotao : public eng::Control {
public:
    LuzesBotao(eng::CanvasShader s, const DecoracaoEvento::Tema& t)
        : eng::Control(std::string(DecoracaoEvento::NO_BOTAO)) {
        set_mouse_filter(eng::MouseFilter::Ignore);
        set_shader(s);
        for (size_t i = 0; i < t.cores.size(); ++i) {
            const eng::Color c = t.cores[i];
            set_shader_uniform("cor" + std::to_string(i), {c.r, c.g, c.b, c.a});
        }
    }

protected:
    void on_resized() override { set_shader_uniform("tam", {size().x, size().y}, 2); }
    void draw(eng::Canvas& canvas) override { canvas.rect({0, 0, size().x, size().y}, eng::colors::white); }
};

// Snow over the menu: flakes fall from a strip above the screen's top, each
// for its lifetime, then start again; begun as if it had run a whole life.
class NeveMenu : public eng::Control {
public:
    static constexpr double VIDA = 11.0;

    NeveMenu(eng::Texture floco, int n) : eng::Control(std::string(DecoracaoEvento::NO_MENU)), floco_(floco) {
        set_mouse_filter(eng::MouseFilter::Ignore);
        flocos_.resize(size_t(n));
        for (size_t i = 0; i < flocos_.size(); ++i) {
            nascer(flocos_[i]);
            flocos_[i].idade = VIDA * double(i) / double(n);  // a whole life already run
        }
        set_process(true);
    }
    size_t quantos() const { return flocos_.size(); }

protected:
    void on_process(double dt) override {
        for (Floco& f : flocos_) {
            f.idade += dt;
            if (f.idade >= VIDA) nascer(f);
        }
    }
    void draw(eng::Canvas& canvas) override {
        if (!floco_) return;
        const Vec2 tela = parent_size();
        const Vec2 px = Estilo::imagens() ? Estilo::imagens()->size(floco_) : Vec2{32, 32};
        for (const Floco& f : flocos_) {
            const float t = float(f.idade);
            const Vec2 p{tela.x * 0.5f + f.x * tela.x + f.v.x * t, -20 + f.y + f.v.y * t};
            const Vec2 s = px * f.escala;
            canvas.image({p.x - s.x / 2, p.y - s.y / 2, s.x, s.y}, floco_, eng::colors::white.with_alpha(0.75f));
        }
    }

private:
    struct Floco {
        float x = 0, y = 0;  // in the strip: x in screen widths from the middle, y in pixels
        Vec2 v;
        float escala = 1;
        double idade = 0;
    };
    void nascer(Floco& f) {
        f.idade = 0;
        f.x = float(rng_.real_range(-0.6, 0.6));
        f.y = float(rng_.real_range(-2, 2));
        const float base = std::atan2(1.0f, 0.15f);
        const float a = base + float(rng_.real_range(-1, 1)) * 12.0f * eng::kPi / 180;
        const float vel = float(rng_.real_range(70, 130));
        f.v = {std::cos(a) * vel, std::sin(a) * vel};
        f.escala = float(rng_.real_range(0.22, 0.5));
    }

    eng::Texture floco_;
    std::vector<Floco> flocos_;
    base::Pcg32 rng_{77};
};

// A picture of the theme's folder, or none when it is missing.
eng::Texture figura(const DecoracaoEvento::Tema& t, std::string_view nome) {
    const std::string caminho = std::string(t.pasta) + std::string(nome);
    if (nome.empty() || !Estilo::imagens() || !Recursos3D::existe(caminho)) return {};
    return Estilo::imagens()->get(caminho);
}

void remover(eng::Node* n) {
    if (!n) return;
    n->set_name(n->name() + "_saindo");
    n->queue_free();
}

void reconstruir_menu(eng::Control& raiz, eng::Control* castelo) {
    const std::string id = DecoracaoEvento::tema();
    auto* atual = raiz.find_child(DecoracaoEvento::NO_MENU, false);
    if (atual && !atual->is_queued_for_deletion()) {
        const eng::Meta* m = atual->meta("tema");
        if (m && *m == eng::Meta(id)) return;
    } else if (id.empty()) {
        return;
    }
    remover(atual);
    if (castelo) remover(castelo->find_child(DecoracaoEvento::NO_MENU, false));
    const DecoracaoEvento::Tema* t = DecoracaoEvento::tema_por_id(id);
    if (!t) return;
    if (eng::Texture floco = figura(*t, t->neve)) {
        auto* neve = raiz.add<NeveMenu>(floco, Graficos::leve() ? 22 : 40);
        neve->fill_parent();
        neve->set_meta("tema", id);
        raiz.move_child(*neve, std::min<size_t>(2, raiz.child_count() - 1));
    }
    if (castelo)
        if (eng::Texture gorro = figura(*t, t->gorro)) {
            auto* g = castelo->add<eng::ImageRect>(gorro, std::string(DecoracaoEvento::NO_MENU));
            g->set_stretch(eng::Stretch::KeepAspectCentered);
            g->set_mouse_filter(eng::MouseFilter::Ignore);
            g->set_meta("tema", id);
            // Over the icon's top, about its horizontal centre, whatever its size later.
            const Vec2 tam{66, 58};
            g->set_anchors(0.5f, 0, 0.5f, 0);
            g->set_offsets(-tam.x / 2, -tam.y * 0.55f, tam.x / 2, tam.y * 0.45f);
            g->set_custom_minimum_size(tam);
            g->set_pivot(tam * 0.5f);
            g->set_rotation(12 * eng::kPi / 180);
        }
}

}  // namespace

namespace decoracao {

eng::Control* criar_luzes_botao(BotaoToque& b, const DecoracaoEvento::Tema& t) {
    const eng::CanvasShader s =
        t.botao.empty() ? eng::CanvasShader{} : Estilo::shader_canvas(std::string(t.pasta) + std::string(t.botao));
    if (!s) return nullptr;
    auto* luzes = b.add_internal<LuzesBotao>(eng::Internal::Back, s, t);
    luzes->set_meta("tema", std::string(t.id));
    return luzes;
}

}  // namespace decoracao

void DecoracaoEvento::vestir_menu(eng::Control& raiz, eng::Control* castelo) {
    eng::NodeRef<eng::Control> r(raiz);
    eng::NodeRef<eng::Control> c;
    if (castelo) c = eng::NodeRef<eng::Control>(*castelo);
    auto refazer = [r, c] {
        if (eng::Control* v = r.get()) reconstruir_menu(*v, c.get());
    };
    ouvir(raiz, refazer);
    refazer();
}
