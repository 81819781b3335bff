// The ranked screen's tabs: match history with the tier path, statistics by
// class and biome, and the season's legends.
#include <algorithm>
#include <cmath>

#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/icones_peca.hpp"
#include "game/ui/duelo/online/lobby_online.hpp"
#include "game/ui/duelo/online/palco_ranque.hpp"
#include "game/ui/duelo/online/ranque_cores.hpp"
#include "game/ui/duelo/online/ranque_fx.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "game/ui/duelo/online/tela_ranqueada.hpp"
#include "game/ui/duelo/online/tela_ranqueada_partes.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"

using namespace ranque_cores;
using namespace tela_ranqueada;

namespace {

// One entry of the tab bar. The id is the value kept in `_aba` and the suffix of the button's node
// name, while `chave` and `icone` go straight to the button factory as its text and icon.
struct Aba {
    const char* id;
    const char* chave;
    const char* icone;
};
// Array order is the left-to-right order of the buttons. An id must match the strings tested in
// `_conteudo` and `trocar_aba`; one that matches none there shows the history.
constexpr Aba ABAS[] = {{"partidas", "online.ranq.aba_partidas", "history"},
                        {"estat", "online.ranq.aba_numeros", "chart-column"},
                        {"lenda", "online.ranq.aba_lenda", "crown"}};

// Adds a rounded track of height `alto` to `pai` and a fill inside it, and returns the track. The
// fill is sized by anchors rather than pixels, so it follows the track when the layout changes its
// width.
eng::Control* barra_progresso(eng::Control& pai, float fracao, eng::Color cor, float alto) {
    auto* fundo = pai.add<eng::Panel>("Progresso");
    fundo->add_style_override("panel", eng::StyleBox::flat({.fill = misturar(FUNDO, eng::colors::black, 0.35f),
                                                            .radius = eng::CornerRadii::all(alto / 2)}));
    fundo->set_custom_minimum_size({0, alto});
    fundo->set_mouse_filter(eng::MouseFilter::Ignore);
    // Callers divide server numbers, so the ratio can leave the range: 5 wins of 4 games gives
    // 1.25, which would stretch the fill past the track's right end. It becomes 1 here.
    fracao = std::clamp(fracao, 0.0f, 1.0f);
    auto* cheio = fundo->add<eng::Panel>("Enchimento");
    cheio->add_style_override("panel", eng::StyleBox::flat({.fill = cor,
                                                            .radius = eng::CornerRadii::all(alto / 2),
                                                            .border = {0, alto / 4, 0, 0},
                                                            .border_color = clarear(cor, 0.4f)}));
    cheio->set_mouse_filter(eng::MouseFilter::Ignore);
    // The right anchor is the fraction itself: 3 wins of 4 games gives 0.75, a fill covering the
    // left three quarters.
    cheio->set_anchors(0, 0, fracao, 1);
    // At zero the fill is hidden rather than left as a zero-width box with rounded corners and a
    // top border.
    cheio->set_visible(fracao > 0);
    return fundo;
}

void secao(eng::Control& pai, std::string_view chave, std::string_view ic) {
    auto* f = fila(pai, 8);
    f->set_name("Secao");
    icone(*f, ic, 30, TelaRanqueada::OURO);
    texto(*f, chave, 28, TelaRanqueada::OURO, true);
}

// Marks a label whose text is already final, such as a biome or class name, so the engine does not
// look it up as a translation key. Returns the same label so that calls can be chained.
eng::Label* sem_traducao(eng::Label* l) {
    l->set_auto_translate(false);
    return l;
}

// Returns the centering container inside the badge, not the badge itself, so whatever a caller
// adds to the result ends up in the middle of the disc.
eng::Control* selo_redondo(eng::Control& pai, float lado, eng::Color cor) {
    auto* s = pai.add<eng::PanelContainer>("Selo");
    // A radius of half the side turns the square box into a circle. This holds only while the box
    // stays square, hence the fixed minimum size and the vertical shrink flag that keeps a tall
    // row from stretching it.
    s->add_style_override("panel", eng::StyleBox::flat({.fill = cor, .radius = eng::CornerRadii::all(lado / 2)}));
    s->set_custom_minimum_size({lado, lado});
    s->set_v_size_flags(eng::ShrinkCenter);
    s->set_mouse_filter(eng::MouseFilter::Ignore);
    return s->add<eng::CenterContainer>();
}

}  // namespace

// Appends the bar and then the content to the body and keeps a reference to each, so that a later
// tab change can replace these two alone. The bar has to come first: the index arithmetic in
// `_atualizar_abas` counts on it.
void TelaRanqueada::_abas(const base::Json& d) {
    _barra = *_corpo->add_child(_barra_abas());
    _conteudo_aba = *_corpo->add_child(_conteudo(d));
}

void TelaRanqueada::trocar_aba(std::string_view aba) {
    // Tapping the tab already shown does nothing, so its content and scroll position stay as they
    // are.
    if (aba == _aba) return;
    _aba = std::string(aba);
    // Legends do not come with the ranked payload and are requested when their tab is opened.
    // Until they are marked as loaded, each new switch to the tab asks again. Without a connection
    // node the tab still changes and shows the loading text.
    if (_aba == "lenda" && !_lendas_ok)
        if (Rede* r = _rede()) r->pedir_lendas();
    // The tap comes from a button inside the bar that is about to be replaced, so the rebuild
    // waits until that button's signal has finished. It reads `_aba` when it runs, so after
    // several quick taps the last choice wins.
    call_deferred([this] { _atualizar_abas(); });
}

// Swaps the tab bar and its content in place, leaving the rest of the screen untouched. If either
// node is gone there is no position to insert at, so the whole screen is rendered again instead.
void TelaRanqueada::_atualizar_abas() {
    if (!_barra || !_conteudo_aba) {
        renderizar(_dados());
        return;
    }
    const base::Json d = _dados();
    // Both positions are read before anything is inserted, because the first insertion shifts
    // every later sibling by one.
    const int i_barra = _barra->index(), i_conteudo = _conteudo_aba->index();
    // `queue_free` only schedules the removal, so the old nodes remain children for now. Hiding
    // them keeps them from taking layout space beside their replacements.
    _barra->hide();
    _barra->queue_free();
    _conteudo_aba->hide();
    _conteudo_aba->queue_free();
    // The old nodes still count in the indexes. With the old bar at 3 and the old content at 4,
    // the new bar goes in at 4 and pushes the old content to 5, so the new content belongs at 4 +
    // 2 = 6. Once the old pair is freed, the new ones settle at 3 and 4.
    auto* b = static_cast<eng::Control*>(_corpo->insert_child(size_t(i_barra) + 1, _barra_abas()));
    _barra = *b;
    auto* c = static_cast<eng::Control*>(_corpo->insert_child(size_t(i_conteudo) + 2, _conteudo(d)));
    _conteudo_aba = *c;
}

// Builds the bar from scratch with the current `_aba` highlighted. A button's look is fixed when
// it is built, which is why a tab change replaces the bar as well as the content.
std::unique_ptr<eng::Control> TelaRanqueada::_barra_abas() {
    auto p = std::make_unique<eng::PanelContainer>("Abas");
    p->add_style_override("panel", eng::StyleBox::flat({.fill = misturar(FUNDO, eng::colors::black, 0.4f),
                                                        .radius = eng::CornerRadii::all(26)},
                                                       eng::Sides::all(6)));
    auto* f = p->add<eng::HBox>();
    f->set_spacing(6);
    for (const Aba& a : ABAS) {
        auto* b = f->add_child(LobbyOnline::botao(a.chave, a.icone, "BotaoAzul", 72, 24));
        b->set_name(std::string("Aba_") + a.id);
        b->set_h_size_flags(eng::Fill | eng::Expand);
        b->set_overrun(eng::Overrun::Ellipsis);
        // The selected tab keeps the button theme's own look. The others get an empty box in all
        // five states, so that hovering or pressing one does not bring the themed background back.
        if (a.id != _aba) {
            const auto vazio = eng::StyleBox::empty();
            for (const char* s : {"normal", "hover", "pressed", "hover_pressed", "disabled"})
                b->add_style_override(s, vazio);
            b->add_color_override("font_color", CINZA_AZUL);
            b->add_color_override("icon_color", CINZA_AZUL);
            b->set_self_modulate(eng::colors::white);
            b->set_meta("plana", true);
        }
        // The id is copied into the closure as a string. `trocar_aba` takes only a view of it and
        // makes its own copy before the deferred rebuild destroys this button and its closure.
        b->pressed.connect([this, id = std::string(a.id)] { trocar_aba(id); });
    }
    return p;
}

// Picks the builder for the current tab, with the history as the fallback for any other id. The
// legends builder takes no payload because it reads `_lendas`.
std::unique_ptr<eng::Control> TelaRanqueada::_conteudo(const base::Json& d) {
    std::unique_ptr<eng::Control> c;
    if (_aba == "estat")
        c = _estatisticas(d);
    else if (_aba == "lenda")
        c = _lendas_aba();
    else
        c = _historico(d);
    // Replaces the name the builder gave its root, so the content node is called the same
    // whichever tab is open. The expand flag hands it the height left over in the body.
    c->set_name("ConteudoAba");
    c->set_v_size_flags(eng::Fill | eng::Expand);
    return c;
}

// Wraps content in a scroll area with a fade along the bottom edge that shows while there is more
// below. Takes ownership of the content and returns the outer box.
std::unique_ptr<eng::Control> TelaRanqueada::_rolagem(std::unique_ptr<eng::Control> conteudo) {
    auto caixa = std::make_unique<eng::Control>("Rolagem");
    caixa->set_mouse_filter(eng::MouseFilter::Pass);
    auto* area = caixa->add<eng::ScrollArea>("Area");
    area->fill_parent();
    area->set_clip_children(true);
    conteudo->set_h_size_flags(eng::Fill | eng::Expand);
    area->add_child(std::move(conteudo));
    // Added after the scroll area so that it draws on top of it. It covers the lowest 48 units and
    // ignores the mouse, so drags that start there still reach the list.
    auto* fade = caixa->add<eng::GradientRect>(
        eng::Gradient{
            .stops = {{0, VEU.with_alpha(0)}, {1, VEU.with_alpha(0.95f)}}, .from = {0.5f, 0}, .to = {0.5f, 1}},
        "Desvanecer");
    fade->set_anchors(0, 1, 1, 1);
    fade->set_offsets(0, -48, 0, 0);
    fade->set_mouse_filter(eng::MouseFilter::Ignore);
    // The scroll range is not known before the first layout, so the fade starts hidden and the
    // resize signals below decide whether it appears.
    fade->hide();
    // The raw pointers are sound because the area, the fade and every node whose signal is
    // connected here live in the same subtree under `caixa`.
    const auto atualizar = [area, fade] {
        const float alcance = area->max_scroll();
        // The margin of 2 absorbs rounding at the end of the scroll. With a range of 300 the fade
        // shows at 297 and goes at 298; a range of 2 or less counts as nothing to scroll.
        fade->set_visible(alcance > 2 && area->scroll() < alcance - 2);
    };
    area->scrolled.connect(atualizar);
    area->resized.connect(atualizar);
    caixa->resized.connect(atualizar);
    // Content can change height while the area keeps its size, for instance when a wrapped text
    // gains a line, and that alters the range without a scroll or an area resize.
    if (auto* k = dynamic_cast<eng::Control*>(area->child(0))) k->resized.connect(atualizar);
    return caixa;
}

// Shared empty state: an emblem on a lit stage above two centred texts. Callers pass either a
// translation key or a text already filled in with its numbers.
std::unique_ptr<eng::Control> TelaRanqueada::_vazio(std::string_view ic, const std::string& titulo,
                                                    const std::string& subtitulo) {
    auto c = std::make_unique<eng::VBox>("Vazio");
    c->set_spacing(8);
    c->set_alignment(eng::Align::Center);
    c->set_mouse_filter(eng::MouseFilter::Ignore);
    c->set_v_size_flags(eng::Fill | eng::Expand);
    // The emblem scales with the view height within limits: 1280 gives 96, while 1000 would give
    // 75 and is raised to 84, and 1920 would give 144 and is cut to 120.
    const float lado = std::clamp(_altura_vista() * 0.075f, 84.0f, 120.0f);
    c->add_child(RanqueFX::palco(Estilo::icone(ic), lado, OURO, OURO, 0.12f, 1.25f * lado, _luzes));
    quebra(*c, titulo, 28, eng::colors::white, true)->set_name("TituloVazio");
    quebra(*c, subtitulo, 22, Estilo::COR_MUTED, true)->set_name("SubtituloVazio");
    return c;
}

// Builds the match list followed by the tier path, or an empty state when the payload has no
// `historico` list or an empty one. The path is not shown in the empty state.
std::unique_ptr<eng::Control> TelaRanqueada::_historico(const base::Json& d) {
    const base::Json* h = base::lista(d, "historico");
    const base::Json lista = h ? *h : base::Json::array();
    if (lista.empty()) {
        std::string sub;
        // Placement is tested first, so a player still in placement gets that hint, with the
        // number of placement games, whatever `pos` says.
        if (RanqueUI::classificando(d))
            sub = Textos::t("online.ranq.hist_vazio_classif", {{"n", RanqueUI::CLASSIF}});
        else if (inteiro(d, "pos", 0) >= RanqueUI::POS_MESTRE)
            sub = "online.ranq.hist_vazio_mestre";
        else
            sub = "online.ranq.hist_vazio_sub";
        auto v = _vazio("swords", "online.ranq.hist_vazio", sub);
        v->add_child(RanqueFX::seta_pulando(VERDE_HALO, 48));
        // In a clipped area, so a short screen cuts the block rather than the main button.
        return _rolagem(std::move(v));
    }
    auto col = std::make_unique<eng::VBox>("Historico");
    col->set_spacing(10);
    col->set_mouse_filter(eng::MouseFilter::Ignore);
    size_t linhas = 0;
    for (const base::Json& e : lista)
        if (e.is_object() && linhas++ < HISTORICO_MAX) col->add_child(_linha_historico(e));
    if (lista.size() <= 3) {
        // With three entries or fewer, any spare height the column receives goes into this spacer,
        // which moves the tier path towards the bottom.
        auto* mola = col->add<eng::Control>("Mola");
        mola->set_v_size_flags(eng::Fill | eng::Expand);
        mola->set_mouse_filter(eng::MouseFilter::Ignore);
    }
    col->add_child(_caminho(d));
    return _rolagem(std::move(col));
}

// Builds one match row: result badge, opponent, biome and deck on the left, an LP or phase pill
// with a rise or fall mark on the right. "V" is a win and "D" a loss; any other result, a missing
// one included, is drawn as a tie.
std::unique_ptr<eng::Control> TelaRanqueada::_linha_historico(const base::Json& h) {
    const std::string r = base::texto(h, "resultado");
    const std::string ev = base::texto(h, "evento");
    const eng::Color cor = r == "V" ? RanqueUI::VERDE : r == "D" ? RanqueUI::VERMELHO : CINZA_AZUL;
    auto p = std::make_unique<eng::PanelContainer>("LinhaHistorico");
    auto caixa = RanqueFX::caixa(cor, 0.14f, 18, 2);
    // Works on a copy of the flat box, because only this row wants the thick left edge and the
    // darker border that mark the result.
    eng::FlatBox b = *caixa->as_flat();
    b.border.left = 9;
    b.border_color = escurecer(cor, 0.45f);
    p->add_style_override("panel", eng::StyleBox::flat(b, eng::Sides::all(12)));
    p->set_mouse_filter(eng::MouseFilter::Ignore);
    p->set_meta("resultado", r);
    auto* f = fila(*p, 12, eng::Align::Begin);
    auto* selo = selo_redondo(*f, 60, escurecer(cor, 0.25f));
    selo->add_child(RanqueUI::icone_rect(r == "V" ? "trophy" : r == "D" ? "flag" : "minus", 32, eng::colors::white));
    auto* col = coluna(*f, 4);
    col->set_h_size_flags(eng::Fill | eng::Expand);
    auto* l1 = fila(*col, 8);
    texto(*l1,
          r == "V"   ? "online.ranq.vitoria"
          : r == "D" ? "online.ranq.derrota"
                     : "online.ranq.empate",
          26, clarear(cor, 0.2f), true)
        ->set_name("Resultado");
    auto* contra = texto(*l1, Textos::t("online.ranq.contra", {{"nick", base::texto(h, "contra")}}), 22,
                         eng::colors::white, false, false);
    // Clipping needs the zero minimum width too: otherwise a long nickname would hold its full
    // width and push the pill on the right out of the row.
    contra->set_overrun(eng::Overrun::Ellipsis);
    contra->set_custom_minimum_size({0, 0});
    contra->set_h_size_flags(eng::Fill | eng::Expand);
    contra->set_v_size_flags(eng::ShrinkCenter);
    auto* l2 = fila(*col, 6);
    icone(*l2, "map", 22, AZUL);
    sem_traducao(texto(*l2, RanqueUI::nome_bioma(base::texto(h, "bioma")), 20, Estilo::COR_MUTED, false, false));
    const std::string deck = base::texto(h, "deck");
    if (!deck.empty()) {
        auto* l3 = fila(*col, 3);
        l3->set_name("DeckHistorico");
        // Walks the fixed class order instead of the deck string, so icons line up the same way in
        // every row. A class that occurs several times in the deck gives one icon, and unknown
        // letters give none.
        for (char k : DadosDuelo::ORDEM_CLASSES)
            if (deck.find(k) != std::string::npos) {
                auto* i = l3->add<eng::ImageRect>(IconesPeca::textura_retrato(k));
                i->set_custom_minimum_size({32, 32});
                i->set_stretch(eng::Stretch::KeepAspectCentered);
                i->set_mouse_filter(eng::MouseFilter::Ignore);
            }
    }
    auto* dir = coluna(*f, 4);
    dir->set_v_size_flags(eng::ShrinkCenter);
    std::unique_ptr<eng::Control> pil;
    // Placement and series games show their phase instead of an LP change. The event is tested
    // again further down for the rise or fall mark, so "sobe_elo" gets both the series pill and
    // the rise mark.
    if (ev == "classificando" || ev == "classificado") {
        pil = RanqueFX::pilula("online.ranq.classif_curto", AZUL, 20);
    } else if (ev == "serie_partida" || ev == "sobe_elo" || ev == "serie_perdeu") {
        pil = RanqueFX::pilula("online.ranq.serie_curto", OURO, 20);
    } else {
        const int lp = inteiro(h, "lp", 0);
        // A change of exactly 0 LP is gold; otherwise the pill takes the colour of the result.
        pil = RanqueFX::pilula(RanqueUI::texto_lp(lp), lp == 0 ? OURO : cor, 20);
        if (auto* l = pil->find<eng::Label>("Texto")) l->set_auto_translate(false);
    }
    // Named before the move, since `pil` is empty once the column owns the pill.
    pil->set_name("PilulaHistorico");
    dir->add_child(std::move(pil));
    if (ev == "sobe_div" || ev == "sobe_elo" || ev == "classificado") {
        auto* s = fila(*dir, 4, eng::Align::Center);
        s->set_name("Subiu");
        icone(*s, "move-up", 20, OURO);
        texto(*s, "online.ranq.subiu", 18, OURO, true, false);
    } else if (ev == "cai_div" || ev == "cai_elo") {
        auto* s = fila(*dir, 4, eng::Align::Center);
        s->set_name("Caiu");
        icone(*s, "trending-down", 20, RanqueUI::VERMELHO);
        texto(*s, "online.ranq.caiu", 18, RanqueUI::VERMELHO, true, false);
    }
    return p;
}

// Draws the eight tiers in a row with the player's own framed, those below it plain and those
// above it dimmed. At tier 3, cells 0 to 2 are plain, 3 is framed and 4 to 7 are dimmed.
std::unique_ptr<eng::Control> TelaRanqueada::_caminho(const base::Json& d) {
    auto p = RanqueFX::painel(AZUL, 0.08f, 20, 2);
    p->set_name("Caminho");
    auto* col = coluna(*p, 8);
    secao(*col, "online.ranq.caminho", "trophy");
    auto* f = fila(*col, 4, eng::Align::Center);
    // With an empty payload or during placement there is no tier yet. The value -1 matches no cell
    // and is below every index, so nothing is framed and all eight are dimmed.
    const int atual = (d.empty() || RanqueUI::classificando(d)) ? -1 : RanqueUI::elo_valido(inteiro(d, "elo", 0));
    for (int i = 0; i < 8; ++i) {
        auto* cel = f->add<eng::PanelContainer>(std::string("Elo_") + std::string(RanqueUI::ELOS[size_t(i)]));
        cel->set_h_size_flags(eng::Fill | eng::Expand);
        cel->set_mouse_filter(eng::MouseFilter::Ignore);
        if (i == atual) {
            auto c = RanqueFX::caixa(RanqueUI::cor(i), 0.35f, 16, 3, 0.55f);
            eng::StyleBox sb = *c;
            // The same margin of 4 as the empty boxes of the other cells, so the frame does not
            // make the current emblem smaller or shift it.
            sb.set_content_margins(eng::Sides::all(4));
            cel->add_style_override("panel", std::make_shared<eng::StyleBox>(sb));
            cel->set_meta("atual", true);
        } else {
            cel->add_style_override("panel", eng::StyleBox::empty(eng::Sides::all(4)));
        }
        auto* e = cel->add_child(RanqueUI::emblema_rect(i, 62));
        // A zero minimum width lets the eight cells share the row evenly however narrow it gets.
        e->set_custom_minimum_size({0, 62});
        if (i > atual) {
            e->set_modulate(eng::Color{0.5f, 0.56f, 0.68f, 0.5f});
            cel->set_meta("apagado", true);
        }
    }
    return p;
}

// Shows the longest streak, then win rates by class and by biome. Without class numbers it stops
// after the streak and an empty state, so biomes are not listed on their own.
std::unique_ptr<eng::Control> TelaRanqueada::_estatisticas(const base::Json& d) {
    const base::Json* e = base::objeto(d, "estat");
    // `c` and `b`, and the pointers collected for sorting, all point into this local copy, so it
    // has to stay alive and unchanged until the rows are built.
    const base::Json estat = e ? *e : base::Json::object();
    const base::Json* c = base::objeto(estat, "classes");
    const base::Json* b = base::objeto(estat, "biomas");
    auto col = std::make_unique<eng::VBox>("Estatisticas");
    col->set_spacing(10);
    col->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* seq = col->add_child(RanqueFX::painel(OURO, 0.2f, 18, 2));
    seq->set_name("MaiorSequencia");
    auto* fs = fila(*seq, 10, eng::Align::Center);
    icone(*fs, "flame", 34, OURO);
    texto(*fs, "online.ranq.maior_sequencia", 24, eng::colors::white, true, false);
    texto(*fs, std::to_string(contagem(d, "maior_seq")), 36, OURO, false)->set_name("ValorSequencia");
    if (!c || c->empty()) {
        col->add_child(_vazio("chart-column", "online.ranq.numeros_vazio", "online.ranq.numeros_vazio_sub"));
        return _rolagem(std::move(col));
    }
    secao(*col, "online.ranq.por_classe", "swords");
    // Each entry is a pair of games played and games won. A malformed one counts as zero wins, so
    // it sorts towards the end instead of failing.
    const auto vitorias = [](const base::Json& par) {
        return par.is_array() && par.size() >= 2 ? int(base::inteiro(par[1]).value_or(0)) : 0;
    };
    std::vector<std::pair<std::string, const base::Json*>> classes;
    for (auto it = c->begin(); it != c->end(); ++it) classes.emplace_back(it.key(), &it.value());
    std::sort(classes.begin(), classes.end(), [&](const auto& x, const auto& y) {
        const int va = vitorias(*x.second), vb = vitorias(*y.second);
        // Most wins first; equal wins fall back to the class letter, which keeps the order the
        // same from one render to the next.
        return va != vb ? va > vb : x.first < y.first;
    });
    for (const auto& [k, par] : classes) {
        // Keys come from the server, so anything that is not a single known class letter is
        // dropped before its portrait and name are looked up.
        if (k.size() != 1 || DadosDuelo::indice(k[0]) < 0) continue;
        col->add_child(
               _linha_estat(IconesPeca::textura_retrato(k[0]), eng::colors::white, DadosDuelo::nome_classe(k[0]), *par))
            ->set_name("Classe_" + k);
    }
    secao(*col, "online.ranq.por_bioma", "map");
    std::vector<std::pair<std::string, const base::Json*>> biomas;
    if (b)
        for (auto it = b->begin(); it != b->end(); ++it) biomas.emplace_back(it.key(), &it.value());
    std::sort(biomas.begin(), biomas.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    // Cut after sorting by id, so the same biomes remain each time when there are more than
    // `BIOMAS_MAX`.
    if (biomas.size() > BIOMAS_MAX) biomas.resize(BIOMAS_MAX);
    for (const auto& [id, par] : biomas)
        col->add_child(_linha_estat(Estilo::icone("map"), AZUL, RanqueUI::nome_bioma(id), *par))
            ->set_name("Bioma_" + id);
    return _rolagem(std::move(col));
}

// Builds one win-rate row from a pair of games played and won. Anything but an array of at least
// two items is shown as 0 of 0. `tinta` colours the picture; white leaves it as it is.
std::unique_ptr<eng::Control> TelaRanqueada::_linha_estat(eng::Texture img, eng::Color tinta, const std::string& nome,
                                                          const base::Json& par) {
    int p = 0, v = 0;
    if (par.is_array() && par.size() >= 2) {
        // The upper bound also protects the doubling below: 2 * 1000000000 still fits in a 32-bit
        // int.
        p = int(base::inteiro(par[0], 0, 1000000000).value_or(0));
        v = int(base::inteiro(par[1], 0, 1000000000).value_or(0));
    }
    // Half or better counts as good, compared in integers to avoid rounding: 3 of 6 gives 6 >= 6
    // and is green, 2 of 5 gives 4 >= 5 and is not. Zero games is never good.
    const bool bom = p > 0 && 2 * v >= p;
    const eng::Color cor = bom ? RanqueUI::VERDE : CINZA_MEDALHA;
    auto painel = RanqueFX::painel(cor, 0.12f, 16, 2);
    painel->set_meta("bom", bom);
    auto* f = fila(*painel, 12, eng::Align::Begin);
    auto* i = f->add<eng::ImageRect>(img);
    i->set_custom_minimum_size({48, 48});
    i->set_stretch(eng::Stretch::KeepAspectCentered);
    i->set_mouse_filter(eng::MouseFilter::Ignore);
    i->set_modulate(tinta);
    i->set_v_size_flags(eng::ShrinkCenter);
    auto* col = coluna(*f, 6);
    col->set_h_size_flags(eng::Fill | eng::Expand);
    auto* n = sem_traducao(texto(*col, nome, 22, eng::colors::white, false, false));
    n->set_overrun(eng::Overrun::Clip);
    n->set_custom_minimum_size({0, 0});
    // The test on `p` avoids dividing by zero; a class or biome without games gets an empty bar.
    barra_progresso(*col, p > 0 ? float(v) / float(p) : 0.0f, cor, 14);
    auto* dir = coluna(*f, 2);
    dir->set_v_size_flags(eng::ShrinkCenter);
    auto* pc = texto(*dir, porcento(v, p), 28, cor, false);
    pc->set_name("Porcento");
    pc->set_h_align(eng::TextAlign::Right);
    texto(*dir, Textos::t("online.ranq.v_de_p", {{"v", v}, {"p", p}}), 18, Estilo::COR_MUTED, false, false)
        ->set_h_align(eng::TextAlign::Right);
    return painel;
}

// Shows a loading line until the legends have arrived, then an empty state or the ranked rows
// followed by a card on how to become a legend.
std::unique_ptr<eng::Control> TelaRanqueada::_lendas_aba() {
    auto col = std::make_unique<eng::VBox>("Lendas");
    col->set_spacing(10);
    col->set_mouse_filter(eng::MouseFilter::Ignore);
    if (!_lendas_ok) {
        quebra(*col, "online.ranq.carregando", 24, Estilo::COR_MUTED, true)->set_name("Carregando");
        return _rolagem(std::move(col));
    }
    int lugar = 0;
    for (const base::Json& l : _lendas)
        if (l.is_object() && lugar < LENDAS_MAX) col->add_child(_linha_lenda(l, ++lugar));
    if (lugar == 0) {
        col->add_child(_vazio("crown", "online.ranq.lenda_vazio",
                              Textos::t("online.ranq.lenda_vazio_sub", {{"n", RanqueUI::LENDA_PARTIDAS}})));
        return _rolagem(std::move(col));
    }
    // Up to five rows are returned without a scroll area, with a spacer pushing the card to the
    // bottom of the tab. From six on, the card simply follows the rows inside a scroll area.
    const bool poucos = lugar <= 5;
    if (poucos) {
        auto* mola = col->add<eng::Control>("Mola");
        mola->set_v_size_flags(eng::Fill | eng::Expand);
        mola->set_mouse_filter(eng::MouseFilter::Ignore);
    }
    // Index 7 is the last of the eight tiers drawn in `_caminho`; the card takes both its colour
    // and its emblem from it.
    const eng::Color c = RanqueUI::cor(7);
    auto* card = col->add_child(RanqueFX::painel(c, 0.2f, 20, 3));
    card->set_name("CartaoLenda");
    auto* f = fila(*card, 12, eng::Align::Begin);
    f->add_child(RanqueUI::emblema_rect(7, 72));
    auto* cc = coluna(*f, 4);
    cc->set_h_size_flags(eng::Fill | eng::Expand);
    texto(*cc, "online.ranq.como_lenda", 26, clarear(c, 0.2f), true);
    auto* sub = texto(*cc, Textos::t("online.ranq.como_lenda_sub", {{"n", RanqueUI::LENDA_PARTIDAS}}), 20,
                      Estilo::COR_MUTED, false, false);
    sub->set_wrap(true);
    if (poucos) {
        col->set_v_size_flags(eng::Fill | eng::Expand);
        return col;
    }
    return _rolagem(std::move(col));
}

// Builds one legends row. The first three places get a stronger fill and a thicker border, and the
// first alone adds the highest last argument to its panel and a crown.
std::unique_ptr<eng::Control> TelaRanqueada::_linha_lenda(const base::Json& l, int lugar) {
    // Second and third place borrow the colours of tiers 2 and 1; from fourth on, the badge is a
    // neutral grey-blue.
    const eng::Color medalha = lugar == 1   ? OURO
                               : lugar == 2 ? RanqueUI::cor(2)
                               : lugar == 3 ? RanqueUI::cor(1)
                                            : CINZA_MEDALHA;
    auto p = RanqueFX::painel(medalha, lugar <= 3 ? 0.24f : 0.1f, 18, lugar <= 3 ? 3 : 2, lugar == 1 ? 0.55f : 0.0f);
    p->set_name("Lenda_" + std::to_string(lugar));
    auto* f = fila(*p, 12, eng::Align::Begin);
    auto* selo = selo_redondo(*f, 52, escurecer(medalha, 0.25f));
    texto(*selo, std::to_string(lugar), 26, eng::colors::white, false)->set_name("Lugar");
    auto* a = f->add<eng::ImageRect>(LobbyOnline::textura_avatar(base::texto(l, "retrato")));
    a->set_custom_minimum_size({56, 56});
    a->set_stretch(eng::Stretch::KeepAspectCentered);
    a->set_mouse_filter(eng::MouseFilter::Ignore);
    a->set_v_size_flags(eng::ShrinkCenter);
    auto* col = coluna(*f, 2);
    col->set_h_size_flags(eng::Fill | eng::Expand);
    auto* n = texto(*col, base::texto(l, "nick"), 24, eng::colors::white, false);
    // As with the opponent's name in the history, the zero minimum width lets a long nickname be
    // cut instead of widening the row.
    n->set_overrun(eng::Overrun::Clip);
    n->set_custom_minimum_size({0, 0});
    texto(*col, Textos::n("online.ranq.partidas", contagem(l, "partidas")), 18, Estilo::COR_MUTED, false, false);
    if (lugar == 1) icone(*f, "crown", 34, OURO)->set_name("Coroa");
    auto* pl = f->add_child(
        RanqueFX::pilula(Textos::t("online.ranq.lp", {{"n", contagem(l, "lp")}}), lugar >= 4 ? AZUL : medalha, 20));
    pl->set_v_size_flags(eng::ShrinkCenter);
    // The pill's text already has its number filled in, so it must not be looked up as a key
    // again.
    if (auto* t = pl->find<eng::Label>("Texto")) t->set_auto_translate(false);
    return p;
}
