/*
 * Builds the widgets that describe a piece class, plus the boxes, seals, blocks and modal window
 * around them. The functions share no widget state: each one makes its nodes and either hands them
 * over as a unique_ptr for the caller to place, or adds them under a given parent and returns raw
 * pointers into that tree. A sheet is made by opening nova_janela and passing its content column
 * to preencher, whose returned parts an unlock animation can change later. Lock state and prices
 * are read from Cash while building, so a finished widget does not follow later changes by itself.
 */
#include "game/ui/duelo/decks/ficha_classe.hpp"

#include <numbers>

#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/images.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/regras/deck_duelo.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/duelo/guia_peca.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/decks/animar_ui.hpp"
#include "game/ui/duelo/hud/icones_peca.hpp"
#include "game/ui/duelo/hud/mini_tabuleiro.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

// Colour of block titles and their icons, and of the deck limit seal in the sheet.
constexpr eng::Color COR_TITULO_BLOCO = eng::Color::rgba8(0x9f, 0xd8, 0xff);
constexpr eng::Color COR_CARTA = eng::Color::rgba8(0xc7, 0x9b, 0xff);

// Without an image store the result is an empty texture, so the glow and rays are still created as
// nodes and code that places or animates them needs no special case.
eng::Texture figura(std::string_view caminho) {
    eng::Images* im = Estilo::imagens();
    return im ? im->get(caminho) : eng::Texture{};
}

// Unlike caixa_lisa, the content margins are the caller's choice and the four corners share one
// radius.
eng::StyleRef caixa(eng::Color cor, float raio, eng::Sides margens) {
    eng::FlatBox f;
    f.fill = cor;
    f.radius = {raio, raio, raio, raio};
    return eng::StyleBox::flat(f, margens);
}

// Keeps a fitted window's scroll area as tall as its content, within what
// the screen leaves, and its panel's pivot at its centre.
class AjusteJanela final : public eng::Control {
public:
    // The four nodes are borrowed from the window being built and must already exist. The control
    // itself is hidden and ignores the mouse, as it is there only for its tree and process hooks.
    AjusteJanela(eng::ScrollArea* rolagem, eng::VBox* conteudo, eng::VBox* rodape, eng::Control* painel, bool justa)
        : eng::Control("Ajuste"),
          rolagem_(rolagem),
          conteudo_(conteudo),
          rodape_(rodape),
          painel_(painel),
          justa_(justa) {
        set_mouse_filter(eng::MouseFilter::Ignore);
        hide();
    }

protected:
    // Also at once on a new screen size or content, so the same layout pass fits.
    void on_entered_tree() override {
        // Entering the tree again finds the connections already made and does not double them. The
        // parent is the whole window, so its resize stands for a new screen size, while the
        // content and footer report their own growth.
        if (conexoes_.size() == 0)
            for (eng::Control* c : {parent_control(), static_cast<eng::Control*>(conteudo_),
                                    static_cast<eng::Control*>(rodape_)})
                if (c) conexoes_ += c->resized.connect([this] { ajustar(); });
    }
    // Repeated on each process step as well, which also catches changes that resize none of the
    // three watched controls, such as the footer being shown.
    void on_process(double) override { ajustar(); }

private:
    // The pivot is centred for both kinds of window, since the opening animation scales the panel.
    // Only a fitted window goes on to have its scroll height set; the other kind gets its height
    // from the expand flag.
    void ajustar() {
        animar_ui::centrar_pivo(painel_);
        if (!justa_) return;
        const eng::Sides m = Estilo::margens(this);
        const float tela = parent_size().y;
        // Worked example: a parent 1280 high with margins of 40 and 40 leaves 1280 - 80 - 220 =
        // 980. A visible footer with a minimum height of 100 takes 110 more, leaving 870.
        float livre = tela - m.top - m.bottom - 220;
        if (rodape_->is_visible()) livre -= rodape_->minimum_size().y + 10;
        // The content's own height wins while it fits: with 870 free, content of 600 gives 600 and
        // content of 1500 gives 870 and scrolls. The 200 floor keeps a usable area on a very low
        // screen, yet content of 150 still gives 150.
        const float alto = std::min(conteudo_->minimum_size().y, std::max(200.0f, livre));
        // Setting the minimum size can cause another layout and so another call here. The
        // half-pixel tolerance lets that cycle settle instead of repeating over rounding
        // differences.
        if (std::abs(rolagem_->custom_minimum_size().y - alto) > 0.5f) rolagem_->set_custom_minimum_size({0, alto});
    }

    base::ScopedConnections conexoes_;
    eng::ScrollArea* rolagem_;
    eng::VBox* conteudo_;
    eng::VBox* rodape_;
    eng::Control* painel_;
    // True for a window fitted to its content, false for one that fills the area inside its
    // margins.
    bool justa_;
};

}  // namespace

// Looks the separator up on each call, so the format follows the text table in use at that moment.
std::string FichaClasse::cash(int64_t n) {
    return cash(n, Textos::t("regras.milhar"));
}

std::string FichaClasse::cash(int64_t n, std::string_view separador) {
    const bool negativo = n < 0;
    // Through unsigned so the most negative number has a magnitude too.
    uint64_t m = negativo ? uint64_t(0) - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    // Groups of three are cut from the right and put in front of the result. With "." as
    // separator, 1234567 gives ".567", then ".234.567", and the remaining "1" completes
    // "1.234.567". Exactly three digits stay whole, so 999 gets no separator and zero gives "0".
    std::string digitos = std::to_string(m);
    std::string r;
    while (digitos.size() > 3) {
        r = std::string(separador) + digitos.substr(digitos.size() - 3) + r;
        digitos.resize(digitos.size() - 3);
    }
    r = digitos + r;
    // The sign is added after grouping, so it never counts as a digit: -1000 becomes "-1.000" and
    // -100 stays "-100".
    return negativo ? "-" + r : r;
}

void FichaClasse::fundo(eng::Control& raiz) {
    auto* veu = raiz.add<eng::ColorRect>(eng::Color{0.03f, 0.06f, 0.1f, 0.94f}, "Fundo");
    veu->fill_parent();
    auto* raios = raiz.add<eng::ImageRect>(figura(RAIOS), "Raios");
    raios->set_anchors(0, 0, 0, 0);
    // A square of 1100 whose centre lies at (360, -100), above the top edge of the parent, so only
    // the lower part of the turning rays crosses the screen. The pivot of 550 is half the side and
    // must change with it.
    raios->set_offsets(-190, -650, -190 + 1100, -650 + 1100);
    raios->set_modulate({0.35f, 0.55f, 1.0f, 0.12f});
    raios->set_mouse_filter(eng::MouseFilter::Ignore);
    raios->set_pivot({550, 550});
    auto t = raios->create_tween();
    animar_ui::rotacao(*t, raios, 2 * std::numbers::pi_v<float>, 40.0);
    // A full turn looks the same as no turn, so going back to 0 is invisible and the next round
    // starts from the same angle. The NodeRef guards against the image being gone when the
    // callback runs.
    t->callback([r = eng::NodeRef<eng::Control>(*raios)] {
        if (r) r->set_rotation(0);
    });
    t->loops(0);
}

eng::StyleRef FichaClasse::caixa_lisa(eng::Color cor, float raio, std::array<float, 4> cantos) {
    eng::FlatBox f;
    f.fill = cor;
    // One negative corner is enough to discard the whole array. The default of four -1 values
    // therefore means "use raio", while {0, 0, 12, 12} rounds just the two bottom corners.
    const bool quatro = cantos[0] >= 0 && cantos[1] >= 0 && cantos[2] >= 0 && cantos[3] >= 0;
    f.radius = quatro ? eng::CornerRadii{cantos[0], cantos[1], cantos[2], cantos[3]}
                      : eng::CornerRadii{raio, raio, raio, raio};
    f.anti_aliased = true;
    return eng::StyleBox::flat(f, {8, 2, 8, 2});
}

std::unique_ptr<eng::PanelContainer> FichaClasse::selo(std::unique_ptr<eng::Control> conteudo) {
    auto p = std::make_unique<eng::PanelContainer>("Selo");
    p->add_style_override("panel", caixa_lisa({0.02f, 0.04f, 0.08f, 0.7f}, 14));
    p->set_mouse_filter(eng::MouseFilter::Ignore);
    // A null content is accepted and gives an empty seal.
    if (conteudo) p->add_child(std::move(conteudo));
    return p;
}

std::unique_ptr<eng::PanelContainer> FichaClasse::selo_grande(std::unique_ptr<eng::Control> conteudo) {
    auto p = std::make_unique<eng::PanelContainer>("SeloGrande");
    p->add_style_override("panel", caixa({0.02f, 0.04f, 0.08f, 0.7f}, 24, {14, 6, 16, 6}));
    p->set_mouse_filter(eng::MouseFilter::Ignore);
    // Keeps the seal at its content's width by default; preencher overrides this so that its seals
    // line up at one width.
    p->set_h_size_flags(eng::ShrinkBegin);
    if (conteudo) p->add_child(std::move(conteudo));
    return p;
}

// The returned column is a raw pointer inside the panel, so it is valid only while the panel
// lives. The caller has to place or keep `painel` before filling or storing `coluna`.
FichaClasse::Bloco FichaClasse::bloco(std::string_view titulo, std::string_view icone) {
    Bloco b;
    b.painel = std::make_unique<eng::PanelContainer>("Bloco");
    b.painel->set_theme_type_variation("PainelEscuro");
    auto* margem = b.painel->add<eng::MarginContainer>();
    margem->set_margins(4, 0, 4, 0);
    b.coluna = margem->add<eng::VBox>();
    b.coluna->set_spacing(10);
    b.coluna->add_child(IconesPeca::atributo(icone, titulo, COR_TITULO_BLOCO, 26, COR_TITULO_BLOCO, 24));
    return b;
}

std::unique_ptr<eng::PanelContainer> FichaClasse::selo_preco(char k, int lado, int fonte) {
    // Green tells the player that nothing is missing to pay for this class. The sign-in test comes
    // first, so a signed-out player sees the price in gold whatever falta would return.
    const eng::Color cor = Cash::logado() && Cash::falta(k) == 0 ? COR_LIBERADA : COR_CASH;
    auto s = selo(IconesPeca::atributo("lock", cash(Cash::preco(k)), cor, lado, cor, fonte));
    s->set_name("SeloPreco");
    return s;
}

// The portrait must not be null, as it is renamed and configured as soon as it is added. Lock and
// portrait get no anchors here, and the lock is created even for an unlocked class, so the caller
// decides on its visibility too.
FichaClasse::Cartao FichaClasse::cartao(char k, std::unique_ptr<eng::ImageRect> retrato, MedidasCartao m) {
    Cartao c;
    c.painel = std::make_unique<eng::PanelContainer>(std::string("Cartao") + k);
    c.painel->set_theme_type_variation("Carta");
    c.painel->set_h_size_flags(eng::Fill | eng::Expand);
    c.coluna = c.painel->add<eng::VBox>();
    c.coluna->set_spacing(4);

    c.palco = c.coluna->add<eng::Panel>("Palco");
    c.palco->add_style_override("panel", caixa_lisa(eng::Color::hex("#101b2c"), m.raio));
    c.palco->set_custom_minimum_size({0, m.altura});
    // The glow below reaches past the stage on all sides, by 6 at left and right and by
    // sobra_brilho above and below. Clipping cuts that overhang off at the stage's edge.
    c.palco->set_clip_children(true);
    // Pass instead of Stop, so that a touch on the stage can still reach the card around it.
    c.palco->set_mouse_filter(eng::MouseFilter::Pass);
    c.brilho = c.palco->add<eng::ImageRect>(figura(BRILHO), "Brilho");
    c.brilho->set_anchors(0, 0, 1, 1);
    c.brilho->set_offsets(-6, -m.sobra_brilho, 6, m.sobra_brilho);
    c.brilho->set_mouse_filter(eng::MouseFilter::Ignore);
    // Ownership moves to the stage here, so from now on the portrait is reached through the raw
    // pointer that add_child returns.
    c.retrato = c.palco->add_child(std::move(retrato));
    c.retrato->set_name("Retrato");
    c.retrato->set_stretch(eng::Stretch::KeepAspectCentered);
    c.retrato->set_mouse_filter(eng::MouseFilter::Ignore);
    c.cadeado = c.palco->add<eng::ImageRect>(Estilo::icone("lock"), "Cadeado");
    c.cadeado->set_stretch(eng::Stretch::KeepAspectCentered);
    c.cadeado->set_modulate(COR_CASH);
    c.cadeado->set_mouse_filter(eng::MouseFilter::Ignore);

    auto* faixa = c.palco->add<eng::Panel>("Faixa");
    faixa->add_style_override("panel", caixa_lisa({0.02f, 0.04f, 0.08f, 0.78f}, 0, {0, 0, m.raio, m.raio}));
    faixa->set_anchors(0, 1, 1, 1);
    // Anchored to the bottom edge, the strip is raio + 18 high, which is 30 for the default radius
    // of 12. Its lower corners use the stage's radius so that they follow the same curve.
    faixa->set_offsets(0, -(m.raio + 18), 0, 0);
    faixa->set_mouse_filter(eng::MouseFilter::Ignore);
    faixa->set_clip_children(true);
    const Classe* classe = DadosDuelo::classe(k);
    // An unknown class letter gives an empty name instead of a null access.
    auto* nome = faixa->add_child(Estilo::rotulo(classe ? classe->nome : "", 19, eng::colors::white, true, 4));
    nome->set_name("Nome");
    nome->fill_parent();
    nome->set_h_align(eng::TextAlign::Center);
    nome->set_v_align(eng::Align::Center);
    nome->set_overrun(eng::Overrun::Clip);
    Estilo::caber(*nome, 19, 12);
    return c;
}

FichaClasse::Janela FichaClasse::nova_janela(eng::Control& raiz, std::string_view titulo, bool justa,
                                             std::function<void()> fechar) {
    // Children are added from back to front: the veil first, then the margin with the panel. The
    // margin ignores the mouse, so a touch beside the panel falls through to the veil, while the
    // panel stops touches on itself and thus does not close the window.
    Janela j;
    j.janela = raiz.add<eng::Control>("Janela");
    j.janela->fill_parent();
    j.janela->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* veu = j.janela->add<eng::ColorRect>(eng::Color{0, 0, 0, 0.72f}, "Veu");
    veu->fill_parent();
    // Closing waits for the release, but every pointer event is reported as handled, so the press
    // and the drag before it do not act on the screen behind the window. An empty `fechar` is
    // allowed and makes the veil only block.
    veu->set_input_hook([fechar](eng::Control&, const eng::InputEvent& e) {
        if (e.type == eng::InputType::Release && fechar) fechar();
        return e.is_pointer();
    });

    auto* margem = j.janela->add<eng::MarginContainer>("Margem");
    margem->fill_parent();
    margem->set_mouse_filter(eng::MouseFilter::Ignore);
    const eng::Sides m = justa ? Estilo::margens(&raiz, {18, 22, 18, 22}) : Estilo::margens(&raiz, {22, 90, 22, 90});
    // A fitted window takes 18 on both sides whatever the side margins are, and uses only top and
    // bottom from Estilo::margens.
    margem->set_margins(justa ? 18 : m.left, m.top, justa ? 18 : m.right, m.bottom);
    auto* painel = margem->add<eng::PanelContainer>("Painel");
    painel->set_theme_type_variation("Painel");
    painel->set_mouse_filter(eng::MouseFilter::Stop);
    if (justa) painel->set_v_size_flags(eng::ShrinkCenter);
    j.painel = painel;

    auto* col = painel->add<eng::VBox>("Coluna");
    col->set_spacing(10);
    auto* topo = col->add<eng::HBox>("Topo");
    topo->set_spacing(10);
    auto* t = topo->add_child(Estilo::rotulo(titulo, 40));
    t->set_name("Titulo");
    t->set_h_size_flags(eng::Fill | eng::Expand);
    t->set_v_size_flags(eng::ShrinkCenter);
    t->set_overrun(eng::Overrun::Ellipsis);
    auto* x = topo->add_child(Estilo::botao("", "x", "BotaoVermelho", 68, 28));
    x->set_name("Fechar");
    x->set_custom_minimum_size({68, 68});
    x->set_v_size_flags(eng::ShrinkBegin);
    x->pressed.connect([fechar] {
        if (fechar) fechar();
    });

    j.rolagem = col->add<eng::ScrollArea>("Rolagem");
    // Only the filling window lets the scroll area expand. In a fitted one the height comes from
    // AjusteJanela, and expanding would work against it.
    if (!justa) j.rolagem->set_v_size_flags(eng::Fill | eng::Expand);
    j.conteudo = j.rolagem->add<eng::VBox>("Conteudo");
    j.conteudo->set_spacing(12);
    j.rodape = col->add<eng::VBox>("Rodape");
    j.rodape->set_spacing(10);
    j.rodape->hide();
    // Added last because it needs the scroll area, both columns and the panel. As a child of the
    // window it is freed together with them.
    j.janela->add<AjusteJanela>(j.rolagem, j.conteudo, j.rodape, painel, justa);

    // The panel opens slightly small and transparent. Scale and tint run side by side, so it is
    // fully opaque after 0.12 seconds and at full size after 0.18.
    painel->set_scale({0.92f, 0.92f});
    painel->set_modulate(eng::colors::white.with_alpha(0));
    auto tw = painel->create_tween();
    animar_ui::escala(*tw, painel, 1.0f, 0.18).trans(eng::Trans::Back).ease(eng::Ease::Out);
    tw->parallel();
    animar_ui::tinta(*tw, painel, eng::colors::white, 0.12);
    return j;
}

bool FichaClasse::livre(char k) {
    // Summoned pieces are tested first, so they count as free without the wallet being asked.
    // situacao keeps the same order.
    return DadosDuelo::e_invocado(k) || Cash::liberada(k);
}

std::unique_ptr<eng::Control> FichaClasse::situacao(char k) {
    if (DadosDuelo::e_invocado(k)) {
        const std::string_view id = DadosDuelo::carta_invoca(k);
        const Carta* c = DadosDuelo::carta(id);
        // If the summoning card is not found, the row still appears with a general icon.
        return IconesPeca::atributo(c ? c->icone : "sparkles",
                                    Textos::t("regras.ficha_carta", {{"c", DadosDuelo::nome_carta(id)}}), COR_CARTA, 26,
                                    COR_CARTA, 22);
    }
    if (Cash::liberada(k))
        return IconesPeca::atributo("lock-open", "regras.liberada", COR_LIBERADA, 26, COR_LIBERADA, 22);
    return IconesPeca::atributo("lock", Textos::t("regras.cash_valor", {{"n", cash(Cash::preco(k))}}), COR_CASH, 26,
                                COR_CASH, 22);
}

// Adds the portrait stage with its seals, then the block on how the piece plays. The returned
// pointers belong to `c` and are valid only as long as its children are.
FichaClasse::Partes FichaClasse::preencher(eng::VBox& c, char k) {
    Partes p;
    const bool invocado = DadosDuelo::e_invocado(k);
    const bool solta = livre(k);

    auto* palco = c.add<eng::PanelContainer>("Palco");
    palco->add_style_override("panel", caixa(eng::Color::hex("#101b2c"), 18, {6, 6, 14, 6}));
    auto* fila = palco->add<eng::HBox>();
    fila->set_spacing(10);
    auto* quadro = fila->add<eng::Control>("Quadro");
    quadro->set_custom_minimum_size({220, 220});
    quadro->set_clip_children(true);
    quadro->set_mouse_filter(eng::MouseFilter::Ignore);
    quadro->set_v_size_flags(eng::ShrinkCenter);
    p.brilho = quadro->add<eng::ImageRect>(figura(BRILHO), "Brilho");
    p.brilho->fill_parent();
    p.brilho->set_mouse_filter(eng::MouseFilter::Ignore);
    // This is the glow's resting brightness. The unlock animation ends on the same white at 0.85,
    // so a sheet unlocked while open matches one opened afterwards.
    p.brilho->set_modulate(eng::colors::white.with_alpha(0.85f));
    auto ret = IconesPeca::retrato(k, 210);
    p.retrato = static_cast<eng::ImageRect*>(quadro->add_child(std::move(ret)));
    p.retrato->set_name("Retrato");
    p.retrato->set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
    // Half of the 210 passed to IconesPeca::retrato on each side of the centre, which leaves 5
    // free on every side of the 220 frame. Change these numbers together.
    p.retrato->set_offsets(-105, -105, 105, 105);
    p.cadeado = quadro->add<eng::ImageRect>(Estilo::icone("lock"), "Cadeado");
    p.cadeado->set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
    p.cadeado->set_offsets(-44, -44, 44, 44);
    p.cadeado->set_stretch(eng::Stretch::KeepAspectCentered);
    p.cadeado->set_modulate(COR_CASH);
    p.cadeado->set_mouse_filter(eng::MouseFilter::Ignore);
    // Half of the 88 wide lock, so that it grows around its own centre when the unlock animation
    // scales it.
    p.cadeado->set_pivot({44, 44});
    // The lock is hidden, not left out, so `cadeado` is set for every class.
    p.cadeado->set_visible(!solta);
    if (!solta) {
        p.retrato->set_modulate({0.42f, 0.42f, 0.5f, 1});
        p.brilho->set_modulate({0.5f, 0.55f, 0.7f, 0.35f});
    }

    auto* selos = fila->add<eng::VBox>("Selos");
    selos->set_spacing(8);
    selos->set_h_size_flags(eng::Fill | eng::Expand);
    selos->set_v_size_flags(eng::ShrinkCenter);
    // Wraps a row in a large seal as wide as the column and returns that seal. Only the situation
    // seal is kept, because its content is replaced after an unlock.
    auto por = [&](std::unique_ptr<eng::Control> dentro) {
        auto* s = static_cast<eng::PanelContainer*>(selos->add_child(selo_grande(std::move(dentro))));
        s->set_h_size_flags(eng::Fill);
        return s;
    };
    if (!invocado) {
        // The cost of one piece is asked for as the cost of a deck holding just that piece, so the
        // sheet and the deck rules cannot disagree. Summoned pieces skip this and the deck limit.
        const int pontos = DeckDuelo::custo({{k, 1}});
        por(IconesPeca::atributo_gema(Textos::n("regras.ficha_pontos", pontos, {{"n", pontos}}), 26));
    }
    por(IconesPeca::atributo("heart", Textos::t("regras.ficha_vida", {{"n", Ajustes::atual()->vida_de(k)}}),
                             IconesPeca::COR_VIDA, 26, eng::colors::white, 22));
    // A class without base damage gets no damage seal, rather than one showing 0.
    if (int dano = DadosDuelo::dano_base(k); dano > 0)
        por(IconesPeca::atributo("sword", Textos::t("regras.ficha_dano", {{"n", dano}}), IconesPeca::COR_DANO, 26,
                                 eng::colors::white, 22));
    if (!invocado) {
        const int lim = DeckDuelo::limite(k);
        // A limit of 9 or more is shown as no limit: 8 still prints the number, 9 does not.
        por(IconesPeca::atributo(
            "layers", lim < 9 ? Textos::t("regras.ficha_max_deck", {{"n", lim}}) : Textos::t("regras.ficha_sem_limite"),
            COR_TITULO_BLOCO, 26, eng::colors::white, 22));
    }
    p.situacao = por(situacao(k));
    p.situacao->set_name("Situacao");

    Bloco b = bloco("regras.ficha_como_joga", "footprints");
    auto* col = b.coluna;
    c.add_child(std::move(b.painel));
    auto* jogo = col->add<eng::HBox>();
    jogo->set_spacing(12);
    auto* mini = jogo->add<MiniTabuleiro>();
    mini->set_classe(std::string(1, k));
    mini->set_custom_minimum_size({224, 224});
    mini->set_v_size_flags(eng::ShrinkBegin);
    auto* leg = jogo->add<eng::VBox>();
    leg->set_spacing(6);
    leg->set_h_size_flags(eng::Fill | eng::Expand);
    leg->add_child(IconesPeca::legenda_cor(MiniTabuleiro::COR_PECA, "regras.ficha_a_peca"));
    leg->add_child(IconesPeca::legenda_cor(MiniTabuleiro::COR_ANDA, "regras.ficha_anda"));
    if (!invocado) {
        // 'S' is described as healing and 'N' as converting; every other class that is not
        // summoned is described as attacking.
        std::string_view acao = k == 'S'   ? "regras.ficha_cura"
                                : k == 'N' ? "regras.ficha_converte"
                                           : "regras.ficha_ataca";
        leg->add_child(IconesPeca::legenda_cor(MiniTabuleiro::cor_acao(k), acao));
    }
    auto* desc = leg->add_child(IconesPeca::texto(DadosDuelo::desc_classe(k), 22));
    desc->set_h_size_flags(eng::Fill);
    for (std::string_view id : DadosDuelo::especiais_classe(k)) {
        const Especial* e = DadosDuelo::especial(id);
        // An ability id without an entry is skipped, and the remaining ones are still listed.
        if (!e) continue;
        col->add_child(IconesPeca::legenda_icone(e->icone, DadosDuelo::valor_especial(k, id),
                                                 IconesPeca::cor_especial(id), DadosDuelo::texto_especial(id)));
    }
    return p;
}

std::unique_ptr<BotaoToque> FichaClasse::botao_ver_em_acao(char k) {
    // An empty std::function counts as false, so the GuiaPeca answer applies until a replacement
    // is set. The button returned has no press handler yet; the caller connects it.
    if (!(tem_roteiro ? tem_roteiro(k) : GuiaPeca::tem_roteiro(k))) return nullptr;
    auto b = Estilo::botao("regras.deck_ver_em_acao", "play", "BotaoVerde", 96, 28);
    b->set_name("VerEmAcao");
    b->set_h_size_flags(eng::Fill);
    b->set_overrun(eng::Overrun::Ellipsis);
    b->set_custom_minimum_size({96, 96});
    return b;
}
