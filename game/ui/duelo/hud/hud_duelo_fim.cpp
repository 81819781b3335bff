// The end-of-match overlay with its ranked and cash panels, the
// tutorial-complete modal and the back key.
#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <regex>

#include "engine/gfx/images.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/decks/ficha_classe.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"
#include "game/ui/duelo/hud/hud_duelo_partes.hpp"
#include "game/ui/duelo/hud/hud_duelo_servicos.hpp"
#include "game/ui/duelo/hud/visual_cash.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/margem_segura.hpp"

namespace {

// These strings are compared whole with the line text, accents included, so a reworded line no
// longer matches and cash_linha falls through to its later rules. The position in this array is
// what picks the translation key.
constexpr std::string_view CASH_SERVIDOR[] = {"Vitória",
                                              "Empate",
                                              "Derrota",
                                              "Desistência",
                                              "Partida curta",
                                              "Primeira vitória do dia",
                                              "Mesmo adversário 4 vezes hoje",
                                              "Tutorial concluído"};
// Runs parallel to CASH_SERVIDOR by index: "Derrota" is entry 2 there, and entry 2 here is
// "partida.cash_l_derrota".
constexpr std::string_view CASH_CHAVES[] = {
    "partida.cash_l_vitoria", "partida.cash_l_empate",   "partida.cash_l_derrota", "partida.cash_l_desistencia",
    "partida.cash_l_curta",   "partida.cash_l_primeira", "partida.cash_l_mesmo",   "partida.cash_l_tutorial"};
// Catches an entry added to one array and forgotten in the other. It compares lengths and not
// order, so two swapped keys still compile and give the wrong label.
static_assert(std::size(CASH_SERVIDOR) == std::size(CASH_CHAVES));

// One notice of the cash panel: the state name to match, the icon and the text key.
struct AvisoCash {
    std::string_view estado, icone, chave;
};
// The first entry must stay first. fim_cash falls back to it for a state it doesn't find, and
// compares against its address to choose the muted colour and the spinning icon.
constexpr AvisoCash CASH_AVISO[] = {{"conferindo", "loader-circle", "partida.cash_conferindo"},
                                    {"guardado", "wifi-off", "partida.cash_guardado"},
                                    {"sem_conta", "google", "partida.cash_sem_conta"},
                                    {"ja_pago", "check", "partida.cash_ja_pago"}};

// Tints the rays and the glow when the match was not won; a win uses OURO.
const eng::Color VINHO = eng::Color::hex("#c0394f");
// The muted colour on the gold cash panel: the cool grey vanishes on gold.
const eng::Color APAGADO_OURO = eng::Color::hex("#5e401c");
// Result icon colour without a win; the title takes the paler ROSA_FIM.
const eng::Color VERMELHO_FIM = eng::Color::hex("#ff6b6b");
const eng::Color ROSA_FIM = eng::Color::hex("#ff8a8a");

// Makes a square, tinted skin image that ignores the mouse. The pivot sits at half the side, so
// the rays turn around their own centre: a side of 900 gives {450, 450}. Without an image store
// the node is still made, with an empty texture, so callers needn't check for null.
std::unique_ptr<eng::ImageRect> imagem_pele(std::string_view nome, float lado, eng::Color cor) {
    auto img = std::make_unique<eng::ImageRect>(
        Estilo::imagens() ? Estilo::imagens()->get(std::string(Estilo::PELE) + std::string(nome)) : eng::Texture{},
        "Imagem");
    img->set_stretch(eng::Stretch::Scale);
    img->set_custom_minimum_size({lado, lado});
    img->set_size({lado, lado});
    img->set_mouse_filter(eng::MouseFilter::Ignore);
    img->set_self_modulate(cor);
    img->set_pivot({lado / 2, lado / 2});
    return img;
}

// The entry of the cash table a server line names, or -1.
int linha_servidor(std::string_view texto) {
    for (size_t i = 0; i < std::size(CASH_SERVIDOR); ++i)
        if (CASH_SERVIDOR[i] == texto) return int(i);
    return -1;
}

// Adds a label to a box, centred across the row's height so that it lines up with taller icons
// beside it. The box holds the label; the returned pointer is for further set-up by the caller.
eng::Label* rotulo_em(eng::BoxContainer& pai, std::string_view texto, int tamanho, eng::Color cor, bool titulo = true) {
    auto* l = pai.add_child(Estilo::rotulo(texto, tamanho, cor, titulo));
    l->set_v_size_flags(eng::ShrinkCenter);
    return l;
}

}  // namespace

// Cash texts.

std::string HudDuelo::cash_txt(int n) {
    return FichaClasse::cash(n);
}

// Turns a server line into the player's language, trying the exact table, then the same table with
// the limit suffix cut off, then the achievement pattern. A line that fits none of these is shown
// as it came.
std::string HudDuelo::cash_linha(std::string_view texto) {
    if (int i = linha_servidor(texto); i >= 0) return Textos::t(CASH_CHAVES[size_t(i)]);
    // The strict size test keeps a text made of the suffix alone from being cut down to nothing.
    // "Vitória" followed by CASH_LIMITE is cut back to "Vitória", entry 0, whose translation is
    // then placed inside the limit text. If the rest is unknown, the rules below still get their
    // turn.
    if (texto.size() > CASH_LIMITE.size() && texto.ends_with(CASH_LIMITE)) {
        const int i = linha_servidor(texto.substr(0, texto.size() - CASH_LIMITE.size()));
        if (i >= 0) return Textos::t("partida.cash_l_limite", {{"linha", Textos::t(CASH_CHAVES[size_t(i)])}});
    }
    // Static, so the pattern is compiled on the first call and reused. The question mark makes
    // just the final "s" optional, so both "1 vitória" and "10 vitórias" match.
    static const std::regex conquista("^Conquista: (\\d+) vitórias?$");
    std::cmatch m;
    // A string_view need not end in a null, hence the explicit begin and end pointers. At most
    // nine digits are accepted, so the largest number is 999999999 and stoll can't go out of
    // range; ten digits fall through to the raw text.
    if (std::regex_match(texto.data(), texto.data() + texto.size(), m, conquista) && m[1].length() <= 9)
        return Textos::n("partida.cash_l_conquista", std::stoll(m[1].str()));
    return std::string(texto);
}

// Gives the explanation under a cash line, or an empty string when there is none, in which case
// fim_cash adds no label. Three tests look at the start of the text and the last one looks
// anywhere in it, so a "Partida curta" line that also mentions the daily limit gets the
// short-match reason.
std::string HudDuelo::cash_porque(std::string_view texto, int valor) {
    if (texto.starts_with("Desistência")) return Textos::t("partida.cash_porque_desistencia");
    if (texto.starts_with("Partida curta")) return Textos::t("partida.cash_porque_curta", {{"v", valor}});
    if (texto.starts_with("Mesmo adversário")) return Textos::t("partida.cash_porque_mesmo");
    if (texto.find("limite diário") != std::string_view::npos) return Textos::t("partida.cash_porque_limite");
    return {};
}

// The overlay.

void HudDuelo::fim(std::string_view titulo, std::string_view sub, bool venceu, std::string_view botao) {
    // Calling this again while an overlay is open replaces it. The other fim_ methods fill in what
    // is built here, so they have no effect until this has run.
    if (!_construido) return;
    Partes& p = *_p;
    // The old overlay is queued for deletion, and p.fim is pointed at the new one further down.
    if (auto* velho = p.fim.get()) velho->queue_free();
    // Closing without animation emits _aviso_fechou at once, so a coroutine waiting on the biome
    // notice resumes now instead of after a flight hidden by the overlay.
    fechar_aviso_bioma(false);
    // limpar_fim shows this again, so the overlay has to be taken down through that method or the
    // HUD's margin stays hidden.
    p.margem->hide();

    eng::Control* fim = Estilo::modal(*_raiz, eng::Color{0.02f, 0.03f, 0.06f, 0}, 0.82f, 0.4);
    fim->set_name("Fim");
    // From here tem_fim reports the new overlay. The cash and ranked references are emptied with
    // it, so that later calls don't mistake panels of the former overlay for their own.
    p.fim = *fim;
    p.fim_cash = {};
    p.fim_ranque = {};
    const eng::Vec2 tela = _raiz->size();
    // The centre of the rays and the glow. festa_vitoria computes the same 0.5 and 0.36 fractions,
    // so the two places must change together.
    const eng::Vec2 foco{tela.x * 0.5f, tela.y * 0.36f};

    auto* raios =
        fim->add_child(imagem_pele("raios.png", 900, venceu ? OURO.with_alpha(0.55f) : VINHO.with_alpha(0.35f)));
    raios->set_name("Raios");
    // Half of the 900 side, which puts the image's centre on foco. The glow below does the same
    // with 210 for its side of 420.
    raios->set_position(foco - eng::Vec2{450, 450});
    // One full turn takes 14 seconds, and zero loops means it repeats without end. Start and end
    // angles are the same direction, so the restart shows no jump.
    auto giro = raios->create_tween();
    giro->method<float>([raios](float a) { raios->set_rotation(a); }, 0.0f, 2 * std::numbers::pi_v<float>, 14.0);
    giro->loops(0);
    // Kept so that festa_vitoria can recolour the rays later.
    p.fim_raios = *raios;
    auto* brilho =
        fim->add_child(imagem_pele("brilho.png", 420, venceu ? OURO.with_alpha(0.7f) : VINHO.with_alpha(0.5f)));
    brilho->set_name("Brilho");
    brilho->set_position(foco - eng::Vec2{210, 210});

    // A long result (ranked and cash panels on a landscape screen) scrolls
    // rather than pushing the menu button off the screen.
    auto* rolagem = fim->add<eng::ScrollArea>("Rolagem");
    // A landscape screen has little height, so the content starts at 4% instead of 18%. At
    // 1920x1080 that is about 43 units from the top; at 1080x1920 it is about 346.
    rolagem->set_anchors(0, tela.x > tela.y ? 0.04f : 0.18f, 1, 1);
    auto* col = rolagem->add<eng::VBox>("Coluna");
    col->set_alignment(eng::Align::Center);
    col->set_spacing(18);
    col->set_mouse_filter(eng::MouseFilter::Ignore);
    // The ranked and cash panels are inserted into this column later, at places worked out from
    // the subtitle and the play button.
    p.fim_coluna = *col;

    auto* icone = col->add_child(hud::icone(venceu ? "crown" : "flag", 150, venceu ? OURO : VERMELHO_FIM));
    icone->set_name("Resultado");
    p.fim_icone = *icone;
    // The title is translated before it is put in capitals, because a key in capitals would no
    // longer match. For the same reason the label's own translation is switched off.
    auto* t =
        col->add_child(Estilo::rotulo(hud::maiusculas(hud::traduzir(*this, titulo)), 86, venceu ? OURO : ROSA_FIM));
    t->set_auto_translate(false);
    t->set_name("Titulo");
    // A long title comes down in size to fit the screen's width.
    t->set_h_size_flags(eng::Fill);
    t->set_h_align(eng::TextAlign::Center);
    t->set_overrun(eng::Overrun::Clip);
    Estilo::caber(*t, 86, 40);
    auto* s = col->add_child(Estilo::rotulo(sub, 30));
    s->set_name("Sub");
    s->set_wrap(true);
    s->set_h_align(eng::TextAlign::Center);
    // Keeps a 24 unit gap on each side of a narrow screen: a width of 500 gives 452, while 1080
    // gives the full 600. The buttons and panels follow the same rule with their own maximum.
    s->set_custom_minimum_size({std::min(600.0f, tela.x - 48), 0});
    s->set_h_size_flags(eng::ShrinkCenter);
    p.fim_sub = *s;
    // The button is made even when its text is empty, and is then just hidden. fim_botao can show
    // it later, and fim_cash needs its index to know where to insert the cash panel.
    auto* b = col->add_child(Estilo::botao(botao, "rotate-ccw", "BotaoVerde", 92, 32));
    b->set_name("JogarDeNovo");
    b->set_custom_minimum_size({std::min(420.0f, tela.x - 48), 92});
    b->set_h_size_flags(eng::ShrinkCenter);
    b->set_visible(!botao.empty());
    b->pressed.connect([this] { jogar_de_novo.emit(); });
    p.fim_botao = *b;
    auto* m = col->add_child(Estilo::botao("partida.menu", "home", "BotaoAzul", 84, 30));
    m->set_name("Menu");
    m->set_custom_minimum_size({std::min(420.0f, tela.x - 48), 84});
    m->set_h_size_flags(eng::ShrinkCenter);
    m->pressed.connect([this] { voltar_menu.emit(); });
    p.fim_menu = *m;

    // The order here is the order of appearance, which is also the order in the column.
    eng::Control* entradas[] = {icone, t, s, b, m};
    for (size_t i = 0; i < std::size(entradas); ++i) {
        eng::Control* e = entradas[i];
        // Transparent rather than hidden, so each item already takes up its place and the column
        // doesn't shift as they appear.
        e->set_modulate(eng::colors::white.with_alpha(0));
        hud::pivo_centro(*e);
        auto a = e->create_tween();
        // Staggers the entries by 0.12 seconds: the icon starts at 0.25, the title at 0.37 and the
        // menu button at 0.73.
        a->interval(0.25 + 0.12 * double(i));
        // The jump to 0.4 waits for the item's turn, when it is still fully transparent, so it
        // isn't seen.
        a->callback([e] { e->set_scale({0.4f, 0.4f}); });
        hud::opacidade(*a, *e, 1.0f, 0.12);
        // Joins the next step to the fade, so the item grows while it becomes visible. The fade is
        // over after 0.12 seconds and the growth after 0.45.
        a->parallel();
        hud::escala(*a, *e, {1, 1}, 0.45);
        a->trans(eng::Trans::Back).ease(eng::Ease::Out);
        if (e == icone) {
            // Then it breathes for as long as the overlay lives.
            a->callback([icone] {
                // Started from the end of the entry animation, so that two tweens don't set the
                // icon's scale at once. A round lasts 2.2 seconds: 1.2 at rest, 0.5 growing and
                // 0.5 shrinking.
                auto pulso = icone->create_tween();
                pulso->interval(1.2);
                hud::escala(*pulso, *icone, {1.08f, 1.08f}, 0.5);
                pulso->trans(eng::Trans::Sine);
                hud::escala(*pulso, *icone, {1, 1}, 0.5);
                pulso->trans(eng::Trans::Sine);
                pulso->loops(0);
            });
        }
    }
}

// Guards the methods that change the overlay. _construido is tested first so that _p isn't read
// before the HUD is built.
bool HudDuelo::tem_fim() const {
    return _construido && _p->fim.get() != nullptr;
}

// Undoes fim: removes the overlay and brings the HUD's margin back.
void HudDuelo::limpar_fim() {
    if (!_construido) return;
    Partes& p = *_p;
    if (auto* f = p.fim.get()) f->queue_free();
    // Emptied right away, so tem_fim is false from this point and doesn't depend on when the
    // queued deletion happens.
    p.fim = {};
    p.margem->show();
}

void HudDuelo::fim_sub(std::string_view texto) {
    if (!tem_fim()) return;
    if (auto* s = _p->fim_sub.get()) s->set_text(texto);
}

// An empty text hides the button and any other text shows it. With ativo false a button with text
// stays in view but can't be pressed, which suits a state of waiting.
void HudDuelo::fim_botao(std::string_view texto, bool ativo) {
    if (!tem_fim()) return;
    if (auto* b = _p->fim_botao.get()) {
        b->set_text(texto);
        b->set_visible(!texto.empty());
        b->set_disabled(!ativo);
    }
}

// Changes the look of the menu button alone; pressing it still emits voltar_menu.
void HudDuelo::fim_menu(std::string_view texto, std::string_view icone) {
    if (!tem_fim()) return;
    if (auto* m = _p->fim_menu.get()) {
        m->set_text(texto);
        m->set_icon(Estilo::icone(icone));
    }
}

// Adds the rank celebration to an open overlay, recolouring its rays to the rank's colour. Without
// an overlay there is nothing to celebrate on, so the call is dropped.
void HudDuelo::festa_vitoria(int elo) {
    if (!tem_fim()) return;
    if (auto* raios = _p->fim_raios.get()) raios->set_self_modulate(RanqueUI::cor(elo).with_alpha(0.6f));
    const eng::Vec2 tela = _raiz->size();
    RanqueUI::festa_vitoria(*_p->fim.get(), elo, {tela.x * 0.5f, tela.y * 0.36f});
}

// Ranked panel.

void HudDuelo::fim_ranque(const base::Json& d) {
    // Meant to be called more than once: an empty d shows the "checking" text, and a later call
    // with data replaces that panel with the result.
    if (!tem_fim()) return;
    Partes& p = *_p;
    eng::Control* sub = p.fim_sub.get();
    eng::VBox* col = p.fim_coluna.get();
    if (!sub || !col) return;
    if (auto* velho = p.fim_ranque.get()) velho->queue_free();
    // Placed by the subtitle's index, whatever else is in the column. Icon, title and subtitle are
    // 0, 1 and 2, so the panel goes in at 3 and the buttons move down.
    auto* painel = col->insert<eng::PanelContainer>(size_t(sub->index() + 1), "Ranque");
    painel->set_theme_type_variation("Painel");
    painel->set_custom_minimum_size({std::min(560.0f, _raiz->size().x - 48), 0});
    painel->set_h_size_flags(eng::ShrinkCenter);
    p.fim_ranque = *painel;
    // No result yet, so the panel holds one line of text and skips the entry animation.
    if (!d.is_object() || d.empty()) {
        auto* l = painel->add_child(Estilo::rotulo("partida.conferindo_resultado", 24, Estilo::COR_MUTED, false));
        l->set_h_align(eng::TextAlign::Center);
        return;
    }
    auto* linha = painel->add<eng::HBox>();
    linha->set_spacing(14);
    const int elo = int(base::inteiro(d, "elo", 0, INT_MIN, INT_MAX));
    const bool placing = RanqueUI::classificando(d);
    // The emblem may be missing, and the row then holds the text alone. During placement it is
    // drawn at 35% opacity.
    if (auto emblema = RanqueUI::emblema_rect(elo, 110)) {
        if (placing) emblema->set_modulate(eng::colors::white.with_alpha(0.35f));
        emblema->set_v_size_flags(eng::ShrinkCenter);
        linha->add_child(std::move(emblema));
    }
    auto* dados = linha->add<eng::VBox>();
    dados->set_h_size_flags(eng::Fill | eng::Expand);
    const std::string evento = base::texto(d, "evento", "");
    // Events for which the points won or lost are left out. A missing event reads as an empty
    // string, which isn't in this list, so the points are shown.
    static constexpr std::string_view SEM_PONTOS[] = {"classificando", "classificado", "serie_partida", "sobe_elo",
                                                      "serie_perdeu"};
    if (std::find(std::begin(SEM_PONTOS), std::end(SEM_PONTOS), evento) == std::end(SEM_PONTOS)) {
        const int lp = int(base::inteiro(d, "lp_partida", 0, INT_MIN, INT_MAX));
        // Green for a gain, red for a loss and white for exactly zero, which is also what a
        // missing "lp_partida" gives.
        const eng::Color cor = lp > 0 ? RanqueUI::VERDE : lp < 0 ? RanqueUI::VERMELHO : eng::colors::white;
        rotulo_em(*dados, RanqueUI::texto_lp(lp), 48, cor)->set_auto_translate(false);
    }
    const base::Json* serie = base::campo(d, "serie");
    std::string nome = RanqueUI::nome(d);
    // The points total is joined to the rank name outside placement and outside a series. A
    // "serie" that is present but null counts as no series. With lp 45 the name ends in "  ·  45
    // LP".
    if (!placing && (!serie || serie->is_null()))
        nome += Textos::preencher("  ·  {{lp}} LP", {{"lp", base::inteiro(d, "lp", 0)}});
    rotulo_em(*dados, nome, 32, OURO)->set_auto_translate(false);
    const std::string ev = RanqueUI::texto_evento(d);
    if (!ev.empty()) {
        auto* l = rotulo_em(*dados, ev, 24, eng::colors::white, false);
        l->set_auto_translate(false);
        l->set_wrap(true);
    }
    // The boxes need the series as a string; another JSON type leaves them out, though it still
    // suppressed the points total above.
    if (serie && serie->is_string()) {
        auto caixas = RanqueUI::caixas_serie(serie->get<std::string>());
        caixas->set_h_size_flags(eng::ShrinkBegin);
        dados->add_child(std::move(caixas));
    }
    // Pops in from 60% around its centre. The Back curve overshoots slightly before settling at
    // full size.
    hud::pivo_centro(*painel);
    painel->set_scale({0.6f, 0.6f});
    auto t = painel->create_tween();
    hud::escala(*t, *painel, {1, 1}, 0.35);
    t->trans(eng::Trans::Back).ease(eng::Ease::Out);
}

// Cash panel.

void HudDuelo::fim_cash(std::string_view estado, const base::Json& g, int saldo) {
    // Builds either a one-line notice or the full earnings list, and can be called again as the
    // state moves from checking to paid. saldo is the balance after the earnings; the notice
    // doesn't use it.
    if (!tem_fim()) return;
    Partes& p = *_p;
    eng::VBox* col = p.fim_coluna.get();
    BotaoToque* botao = p.fim_botao.get();
    if (!p.fim_sub.get() || !botao || !col) return;
    if (auto* velho = p.fim_cash.get()) velho->queue_free();
    // Drops the text builders tied to the former panel's labels. The rows below register new ones.
    p.compostos.clear();
    // The icon goes from 150 to 100 and the spacing from 18 to 12, which makes height for the new
    // panel.
    if (auto* ic = p.fim_icone.get()) ic->set_custom_minimum_size({100, 100});
    col->set_spacing(12);

    // Inserting at the button's index pushes the button down, so the panel lands just above it and
    // below any ranked panel. With a ranked panel at 3 and the button at 4, cash takes 4 and the
    // button becomes 5.
    auto* painel = col->insert<eng::PanelContainer>(size_t(botao->index()), "Cash");
    painel->set_theme_type_variation("PainelOuro");
    painel->set_custom_minimum_size({std::min(560.0f, _raiz->size().x - 48), 0});
    painel->set_h_size_flags(eng::ShrinkCenter);
    p.fim_cash = *painel;
    VisualCash::reflexo(*painel, 3.2f, 0.6f, 0.3f);
    auto* lin = painel->add<eng::VBox>();
    lin->set_spacing(6);

    // "ganho" without data isn't enough. It matches no entry of CASH_AVISO either, so it ends up
    // showing the "conferindo" notice.
    const bool ganho = estado == "ganho" && g.is_object() && !g.empty();
    if (!ganho) {
        const AvisoCash* aviso = &CASH_AVISO[0];
        for (const auto& a : CASH_AVISO)
            if (a.estado == estado) aviso = &a;
        auto* row = lin->add<eng::HBox>("Aviso");
        row->set_spacing(10);
        row->add_child(VisualCash::moeda(44));
        auto* texto =
            rotulo_em(*row, aviso->chave, 24, aviso == &CASH_AVISO[0] ? APAGADO_OURO : eng::colors::white, false);
        texto->set_wrap(true);
        texto->set_h_size_flags(eng::Fill | eng::Expand);
        auto* ic = row->add_child(hud::icone(aviso->icone, 34, APAGADO_OURO));
        // The loader icon turns once every 1.2 seconds. The other notices are final states and
        // stay still.
        if (aviso == &CASH_AVISO[0]) {
            hud::pivo_centro(*ic);
            auto giro = ic->create_tween();
            giro->method<float>([ic](float a) { ic->set_rotation(a); }, 0.0f, 2 * std::numbers::pi_v<float>, 1.2);
            giro->loops(0);
        }
        return;
    }

    const int total = int(base::inteiro(g, "total", 0, INT_MIN, INT_MAX));
    auto* cab = lin->add<eng::HBox>("Cabecalho");
    cab->set_spacing(10);
    cab->set_alignment(eng::Align::Center);
    cab->add_child(VisualCash::moeda(50));
    rotulo_em(*cab, "partida.cash", 34, CASH_OURO);
    // Starts at zero because _cash_animar counts it up. When nothing was gained it reads "0" from
    // the start, without a plus sign.
    auto* figura = rotulo_em(*cab, total > 0 ? "+0" : "0", 40, total > 0 ? hud::VERDE_OK : eng::colors::white);
    figura->set_name("Total");
    figura->set_auto_translate(false);

    // Collects what is to be revealed, in order. Each explanation goes in right after its own row.
    std::vector<eng::Control*> surgem;
    if (const base::Json* linhas = base::lista(g, "linhas")) {
        size_t mostradas = 0;
        for (const base::Json& l : *linhas) {
            if (!l.is_object()) continue;
            // Counted after the type check, so entries that aren't objects don't use up the limit.
            // Going over it stops the list, but total still comes from its own field.
            if (++mostradas > CASH_LINHAS_MAX) break;
            const std::string texto = base::texto(l, "texto", "");
            const int valor = int(base::inteiro(l, "valor", 0, INT_MIN, INT_MAX));
            auto* row = lin->add<eng::HBox>("Linha");
            row->set_spacing(8);
            auto* motivo = rotulo_em(*row, cash_linha(texto), 24, eng::colors::white, false);
            motivo->set_auto_translate(false);
            // The label holds finished text, so the builder is kept to compose it again. It
            // captures texto by value because the JSON and this loop are gone by then.
            p.compostos.emplace_back(*motivo, [texto] { return cash_linha(texto); });
            motivo->set_h_size_flags(eng::Fill | eng::Expand);
            // Zero and negative amounts both read "0" in the muted colour; a minus sign is not
            // shown.
            auto* v =
                rotulo_em(*row, valor > 0 ? "+" + cash_txt(valor) : "0", 26, valor > 0 ? CASH_OURO : APAGADO_OURO);
            v->set_auto_translate(false);
            auto* moeda = row->add_child(hud::icone("moeda", 24, valor > 0 ? CASH_OURO : APAGADO_OURO));
            (void)moeda;
            surgem.push_back(row);
            const std::string porque = cash_porque(texto, valor);
            if (!porque.empty()) {
                auto* ex = lin->add_child(Estilo::rotulo(porque, 18, APAGADO_OURO, false));
                ex->set_auto_translate(false);
                p.compostos.emplace_back(*ex, [texto, valor] { return cash_porque(texto, valor); });
                ex->set_wrap(true);
                surgem.push_back(ex);
            }
        }
    }
    if (base::booleano(g, "cheio", false)) {
        // One builder serves for the text shown now and for the one registered in p.compostos, so
        // the two can't drift apart.
        auto cheio_txt = [] { return Textos::t("partida.cash_saldo_cheio", {{"max", cash_txt(CASH_SALDO_MAX)}}); };
        auto* cheio = lin->add_child(Estilo::rotulo(cheio_txt(), 20, CASH_OURO, false));
        cheio->set_auto_translate(false);
        p.compostos.emplace_back(*cheio, cheio_txt);
        cheio->set_wrap(true);
        surgem.push_back(cheio);
    }
    auto* saldo_row = lin->add<eng::HBox>("Saldo");
    saldo_row->set_spacing(8);
    saldo_row->set_alignment(eng::Align::End);
    rotulo_em(*saldo_row, "partida.cash_saldo", 24, APAGADO_OURO, false);
    // The balance before the earnings, where the count starts: a balance of 500 with a total of
    // 120 starts at 380. A total above the balance starts at 0 rather than below it.
    const int antes = std::max(0, saldo - total);
    auto* fig_saldo = rotulo_em(*saldo_row, cash_txt(antes), 28, eng::colors::white);
    fig_saldo->set_name("FiguraSaldo");
    fig_saldo->set_auto_translate(false);
    auto* moeda_saldo = saldo_row->add_child(hud::icone("moeda", 30, CASH_OURO));
    moeda_saldo->set_name("MoedaSaldo");
    surgem.push_back(saldo_row);
    // Transparent items keep their space, so the panel has its final size before the reveal
    // begins.
    for (auto* c : surgem) c->set_modulate(eng::colors::white.with_alpha(0));
    if (total > 0) VisualCash::faiscas(*painel, 2.2f);

    // The animation outlives this call, so the panel and the figures travel as node references it
    // can test after each wait.
    eng::spawn(_cash_animar(*painel, std::move(surgem), *figura, *fig_saldo, *moeda_saldo, total, saldo));
}

// Runs in three stages: the panel pops in and its rows appear, coins fly from the total to the
// balance, then both figures count up. Every wait may outlast the panel, so nodes are fetched from
// their references again afterwards. The raw pointers in surgem are read just before the first
// wait.
eng::Task<> HudDuelo::_cash_animar(eng::NodeRef<eng::Control> painel_ref, std::vector<eng::Control*> surgem,
                                   eng::NodeRef<eng::Label> figura_ref, eng::NodeRef<eng::Label> saldo_ref,
                                   eng::NodeRef<eng::ImageRect> moeda_ref, int total, int saldo) {
    // The chain is owned by the HUD but works on the panel: it stops when the panel goes.
    eng::Control* painel = painel_ref.get();
    if (!painel) co_return;
    painel->set_pivot(painel->size() * 0.5f);
    hud::pivo_centro(*painel);
    painel->set_scale({0.7f, 0.7f});
    {
        auto t = painel->create_tween();
        hud::escala(*t, *painel, {1, 1}, 0.3);
        t->trans(eng::Trans::Back).ease(eng::Ease::Out);
        // The fades run one after the other once the panel has grown, so five items take 0.3 + 5 x
        // 0.14, or one second.
        for (auto* c : surgem) hud::opacidade(*t, *c, 1.0f, 0.14);
        co_await *t;
    }
    painel = painel_ref.get();
    eng::Label* figura = figura_ref.get();
    eng::Label* fig_saldo = saldo_ref.get();
    eng::ImageRect* moeda = moeda_ref.get();
    // One missing node ends the chain, since the count needs both figures and the coins need their
    // target.
    if (!painel || !figura || !fig_saldo || !moeda) co_return;
    if (total > 0) {
        Som::tocar("moeda");
        // Coins are drawn on the overlay while it exists, and on the HUD's root otherwise.
        eng::Control* camada = _p->fim.get() ? _p->fim.get() : _raiz;
        const eng::Vec2 de = figura->to_global(figura->size() * 0.5f);
        const eng::Vec2 para = moeda->to_global(moeda->size() * 0.5f);
        VisualCash::estouro(*camada, de, 30);
        // Scales the number of coins with the gain, within 5 to 12: a total of 30 gives 5, 100
        // gives 8 and 500 gives 12.
        const int n = std::clamp(total / 12, 5, 12);
        VisualCash::chuva(
            *camada, de, para, n,
            [moeda_ref, saldo_ref](int i) {
                // Coins arrive later than this code runs, so both targets are looked up again and
                // skipped if gone.
                if (auto* m = moeda_ref.get()) VisualCash::pulo(m, 1.35f);
                if (auto* s = saldo_ref.get()) VisualCash::pulo(s, 1.12f);
                // The sound is tied to three indices rather than to each coin, so a large rain
                // doesn't repeat it twelve times.
                if (i == 3 || i == 7 || i == 11) Som::tocar("moeda");
            },
            36);
    }
    // Must be the same formula as in fim_cash, or the balance would jump when the count starts.
    const int antes = std::max(0, saldo - total);
    auto conta = figura->create_tween();
    // x goes from 0 to 1 and drives both figures. With a total of 120 and a balance of 500, x =
    // 0.5 shows "+60" and 440, and x = 1 shows "+120" and 500. A total of zero makes antes equal
    // to saldo, so the balance stands still.
    conta->method<float>(
        [figura_ref, saldo_ref, total, saldo, antes](float x) {
            if (auto* f = figura_ref.get())
                f->set_text(total > 0 ? "+" + cash_txt(int(std::lround(x * float(total)))) : "0");
            if (auto* s = saldo_ref.get()) s->set_text(cash_txt(antes + int(std::lround(x * float(saldo - antes)))));
        },
        0.0f, 1.0f, 1.3);
    conta->trans(eng::Trans::Quad).ease(eng::Ease::Out);
    co_await *conta;
    if (auto* f = figura_ref.get()) hud::pulsar(*f, 1.15f, 0.1, 0.2, eng::Trans::Linear, eng::Ease::InOut);
}

// Tutorial-complete modal.

void HudDuelo::aviso_tutorial(int valor, bool logado) {
    // Shows the reward and the next steps after the tutorial. logado decides whether the sign-in
    // offer is part of it; valor is the amount of cash displayed.
    if (!_construido) return;
    Partes& p = *_p;
    eng::Control* modal = Estilo::modal(*_raiz, eng::Color{0, 0, 0, 0}, 0.72f, 0.25);
    modal->set_name("Tutorial");
    auto* centro = modal->add<eng::CenterContainer>();
    centro->fill_parent();
    centro->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* painel = centro->add<eng::PanelContainer>("Painel");
    painel->set_theme_type_variation("Painel");
    painel->set_custom_minimum_size({std::min(640.0f, _raiz->size().x - 48), 0});
    auto* col = painel->add<eng::VBox>();
    col->set_spacing(12);

    auto* cab = col->add<eng::HBox>();
    cab->set_spacing(10);
    cab->set_alignment(eng::Align::Center);
    cab->add_child(hud::icone("check", 44, hud::VERDE_OK));
    rotulo_em(*cab, "partida.tutorial_completo", 36, eng::colors::white);

    auto* ouro = col->add<eng::PanelContainer>("Premio");
    ouro->set_theme_type_variation("PainelOuro");
    VisualCash::reflexo(*ouro, 2.8f, 0.5f, 0.32f);
    auto* oc = ouro->add<eng::VBox>();
    oc->set_spacing(8);
    auto* linha = oc->add<eng::HBox>();
    linha->set_spacing(12);
    auto* moeda = linha->add_child(VisualCash::moeda(72));
    auto* tx = linha->add<eng::VBox>();
    tx->set_h_size_flags(eng::Fill | eng::Expand);
    tx->set_v_size_flags(eng::ShrinkCenter);
    auto* v =
        tx->add_child(Estilo::rotulo(Textos::t("partida.tut_cash_valor", {{"v", cash_txt(valor)}}), 34, CASH_OURO));
    v->set_auto_translate(false);
    tx->add_child(Estilo::rotulo("partida.tut_cash_txt", 22, eng::colors::white, false))->set_wrap(true);

    // Forgets an offer from an earlier modal, so that conta_atualizada acts on the one built here.
    _tut_google.clear();
    if (!logado) {
        auto* oferta = oc->add<eng::VBox>("Oferta");
        oferta->set_spacing(8);
        oferta->add_child(Estilo::rotulo("partida.tut_google_txt", 21, eng::colors::white, false))->set_wrap(true);
        auto* entrar = oferta->add_child(Estilo::botao("partida.entrar_google", "google", "BotaoCinza", 72, 26));
        // Asks for the sign-in without closing the modal; conta_atualizada takes the offer away
        // once an account is in.
        entrar->pressed.connect([this] { pedir_conta.emit(); });
        _tut_google.emplace_back(*oferta);
    }

    auto* treino = col->add<eng::PanelContainer>("Passos");
    treino->set_theme_type_variation("PainelEscuro");
    auto* tc = treino->add<eng::VBox>();
    tc->set_spacing(8);
    auto* tcab = tc->add<eng::HBox>();
    tcab->set_spacing(8);
    tcab->add_child(hud::icone("play", 32, OURO));
    rotulo_em(*tcab, "partida.treino_titulo", 28, eng::colors::white);
    tc->add_child(Estilo::rotulo("partida.treino_txt", 21, eng::colors::white, false))->set_wrap(true);
    // Icon and text key of each step, numbered from 1 in the order given here.
    constexpr std::pair<std::string_view, std::string_view> passos[] = {{"home", "partida.menu"},
                                                                        {"layers", "partida.passo_montar_deck"},
                                                                        {"hand", "partida.passo_toque_peca"},
                                                                        {"play", "partida.passo_ver_acao"}};
    for (size_t i = 0; i < std::size(passos); ++i) {
        auto* row = tc->add<eng::HBox>();
        row->set_spacing(10);
        auto* num = rotulo_em(*row, std::to_string(i + 1), 26, eng::colors::white);
        num->set_auto_translate(false);
        num->set_custom_minimum_size({24, 0});
        row->add_child(hud::icone(passos[i].first, 28, OURO));
        auto* l = rotulo_em(*row, passos[i].second, 22, OURO, false);
        l->set_wrap(true);
        l->set_h_size_flags(eng::Fill | eng::Expand);
    }
    auto* ver = tc->add_child(Estilo::botao("partida.ver_pecas", "layers", "BotaoAzul", 72, 26));
    ver->set_name("VerPecas");
    // Both buttons use this reference, so a press that comes after the modal is gone skips the
    // closing step.
    eng::NodeRef<eng::Control> ref_modal(*modal);
    ver->pressed.connect([this, ref_modal] {
        // Closed before the signal goes out, so a listener that opens another screen no longer
        // finds this modal holding the back key.
        if (auto* m = ref_modal.get()) fechar_tutorial_modal(m);
        abrir_pecas.emit();
    });
    auto* jogar = col->add_child(Estilo::botao("partida.fechar_jogar", "swords", "BotaoVerde", 88, 30));
    jogar->set_name("FecharJogar");
    jogar->pressed.connect([this, ref_modal] {
        if (auto* m = ref_modal.get()) fechar_tutorial_modal(m);
        jogar_de_novo.emit();
    });
    // The back key presses this button, so leaving that way closes the modal and emits
    // jogar_de_novo just as a touch does.
    _modal_voltar = *jogar;

    Som::tocar("moeda");
    painel->set_modulate(eng::colors::white.with_alpha(0));
    hud::pivo_centro(*painel);
    painel->set_scale({0.9f, 0.9f});
    auto t = painel->create_tween();
    hud::opacidade(*t, *painel, 1.0f, 0.15);
    t->parallel();
    hud::escala(*t, *painel, {1, 1}, 0.3);
    t->trans(eng::Trans::Back).ease(eng::Ease::Out);

    eng::NodeRef<eng::Control> ref_moeda(*moeda);
    // At 0.35 seconds the 0.3 second entry animation is over, so the coin's position is measured
    // at rest. The coin may have gone or been hidden in the meantime, and then neither sound nor
    // burst is played.
    modal->call_after(0.35, [this, ref_moeda] {
        eng::Control* m = ref_moeda.get();
        if (!m || !m->is_visible_in_tree()) return;
        Som::tocar("moeda");
        VisualCash::estouro(*_raiz, m->to_global(m->size() * 0.5f), 30);
        VisualCash::pulo(m, 1.3f);
    });
    (void)p;
}

// Clears the back target and the offer list before queueing the deletion, so neither points into a
// modal that is on its way out.
void HudDuelo::fechar_tutorial_modal(eng::Control* modal) {
    _modal_voltar = {};
    _tut_google.clear();
    modal->queue_free();
}

// Removes the sign-in offer once the player is logged in and leaves the rest of the modal open.
// While logged out it changes nothing, and a second call finds the list empty.
void HudDuelo::conta_atualizada() {
    if (!Cash::logado()) return;
    for (auto& ref : _tut_google)
        if (auto* c = ref.get()) c->queue_free();
    _tut_google.clear();
}

// Back key.

bool HudDuelo::tratar_voltar() {
    // Each path returns true, so the key counts as handled even before the HUD is built. The tests
    // go from the topmost layer down and the first match wins, so one press closes one layer.
    if (!_construido) return true;
    Partes& p = *_p;
    // A button already queued for deletion is skipped, so a quick second press goes on to the next
    // layer instead of pressing it again.
    if (auto* b = _modal_voltar.get(); b && !b->is_queued_for_deletion()) {
        b->press();
        return true;
    }
    if (p.folha) {
        fechar_historico();
        return true;
    }
    if (aviso_bioma_aberto()) {
        fechar_aviso_bioma(true);
        return true;
    }
    // With the result showing there is no match left to resign, so back leads to the menu.
    if (tem_fim()) {
        voltar_menu.emit();
        return true;
    }
    if (pede_desistir) {
        abrir_desistir();
        return true;
    }
    // An optional callback: when one is set it replaces the ordinary exit dialog below.
    if (sair_tutorial) {
        sair_tutorial();
        return true;
    }
    abrir_sair();
    return true;
}
