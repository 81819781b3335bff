// The one-line text fit of the style kit.
#include <cmath>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

// Where a fitted control keeps its limits and texts.
constexpr std::string_view LIGADO = "caber", MAXIMO = "caber_maximo", MINIMO = "caber_minimo", LONGO = "caber_longo",
                           CURTO = "caber_curto";

const std::string& texto_de(const eng::Control& c) {
    if (auto* b = dynamic_cast<const eng::Button*>(&c)) return b->text();
    return static_cast<const eng::Label&>(c).text();
}

void ajustar(eng::Control& c) {
    auto* b = dynamic_cast<eng::Button*>(&c);
    auto* l = dynamic_cast<eng::Label*>(&c);
    if ((!b && !l) || !c.has_meta(LIGADO)) return;
    const float maximo = float(c.meta_or(MAXIMO, 0.0)), minimo = float(c.meta_or(MINIMO, 0.0));
    const std::string longo = c.meta_or(LONGO, std::string()), curto = c.meta_or(CURTO, std::string());
    const std::string atual = texto_de(c);
    auto medir = [&](const std::string& texto, float tamanho) {
        const std::string mostrado = c.translate(texto);
        return b ? b->line_width(mostrado, tamanho) : l->line_width(mostrado, tamanho);
    };

    // The room for the text: the width less the content margins and the
    // icon, or less the outline.
    float vaga = c.size().x;
    if (b) {
        const eng::StyleRef normal = b->style(eng::Button::Look::Normal);
        if (normal) vaga -= normal->content_margins().left + normal->content_margins().right;
        if (b->icon())
            vaga -= (b->icon_max_width() > 0 ? b->icon_max_width() : b->icon_size().x) + b->icon_separation();
    } else {
        vaga -= l->outline_size();
    }
    const std::string& primeiro = curto.empty() ? atual : longo;
    auto cabe = [&](const std::string& texto, float tamanho) {
        return std::ceil(medir(texto, tamanho)) <= vaga + 0.01f;
    };
    auto tamanho_para = [&](const std::string& texto) {
        float s = maximo;
        while (s > minimo && !cabe(texto, s)) s = std::max(minimo, s - 1);
        return s;
    };
    // A control whose width is what its own text asks for has all the room
    // the text needs. Measuring the text against that width would shrink
    // both a step on every resize (the outline and a wider icon box are
    // counted against the text), and a short text would flip back and forth.
    const bool segue =
        (b ? b->overrun() == eng::Overrun::Overflow : l->overrun() == eng::Overrun::Overflow && !l->wrap()) &&
        c.minimum_size().x > c.custom_minimum_size().x + 0.5f && c.size().x <= c.minimum_size().x + 0.5f;
    std::string texto = primeiro;
    float tamanho = b ? b->font_size() : l->font_size();
    if (segue) {
        tamanho = maximo;
    } else if (!c.translate(primeiro).empty() && vaga > 0) {
        tamanho = tamanho_para(primeiro);
        if (!curto.empty() && !cabe(primeiro, tamanho)) {
            texto = curto;
            tamanho = tamanho_para(curto);
        }
    }
    // Only the outcome is set, so the control resizes once at most.
    if (b)
        b->set_text(texto);
    else
        l->set_text(texto);
    if (tamanho != (b ? b->font_size() : l->font_size())) c.add_font_size_override("font_size", tamanho);
}

}  // namespace

void Estilo::caber(eng::Control& c, float maximo, float minimo, std::string_view curto) {
    if (!dynamic_cast<eng::Button*>(&c) && !dynamic_cast<eng::Label*>(&c)) return;
    c.set_meta(MAXIMO, double(maximo));
    c.set_meta(MINIMO, double(minimo));
    c.set_meta(LONGO, texto_de(c));
    c.set_meta(CURTO, std::string(curto));
    if (!c.has_meta(LIGADO)) {
        c.set_meta(LIGADO, true);
        eng::Control* alvo = &c;
        c.resized.connect([alvo] { ajustar(*alvo); });
    }
    c.call_deferred([alvo = &c] { ajustar(*alvo); });
}
