// The frame of the HUD: construction and layout, the top bar with the tower
// pills and the turn pill, the icon buttons, the hand, the pass and power
// buttons and the message pill.
#include "game/ui/duelo/hud/hud_duelo.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/image_rect.hpp"
#include "engine/ui/ui.hpp"
#include "game/regras/ajustes.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/som.hpp"
#include "game/ui/duelo/hud/carta_ui.hpp"
#include "game/ui/duelo/hud/hud_duelo_partes.hpp"
#include "game/ui/duelo/hud/hud_duelo_servicos.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/margem_segura.hpp"

namespace hud {

// Moves each channel the fraction f of its way to white and keeps alpha: 0.2 with f = 0.25 becomes
// 0.4.
eng::Color clarear(eng::Color c, float f) {
    return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

// Starts with an empty texture and lets pintar_icone fill it, so a new icon and a repainted one
// follow the same path. Ignoring the mouse keeps the icon from taking taps meant for what it sits
// on.
std::unique_ptr<eng::ImageRect> icone(std::string_view nome, float lado, eng::Color cor) {
    auto img = std::make_unique<eng::ImageRect>(eng::Texture{}, "Icone");
    img->set_stretch(eng::Stretch::KeepAspectCentered);
    img->set_custom_minimum_size({lado, lado});
    img->set_h_size_flags(eng::ShrinkCenter);
    img->set_v_size_flags(eng::ShrinkCenter);
    img->set_mouse_filter(eng::MouseFilter::Ignore);
    pintar_icone(*img, nome, cor);
    return img;
}

// The tint goes to self_modulate while opacidade animates modulate, so fading an icon does not
// overwrite its colour.
void pintar_icone(eng::ImageRect& img, std::string_view nome, eng::Color cor) {
    img.set_texture(Estilo::icone(nome));
    img.set_self_modulate(Estilo::tinta(nome, cor));
}

// Runs the layout at once, so that sizes read on the next line are current. A control that is not
// in a Ui is left alone.
void assentar(const eng::Control& c) {
    if (eng::Ui* u = c.ui()) u->layout();
}

// Sets the pivot now and again on each resize. Every call adds another connection, so once per
// control is enough.
void pivo_centro(eng::Control& c) {
    eng::Control* p = &c;
    p->set_pivot(p->size() * 0.5f);
    p->resized.connect([p] { p->set_pivot(p->size() * 0.5f); });
}

// Adds one step to the tween. The lambdas keep a raw pointer, so the tween must not outlive the
// control; the callers here create it from that same control.
void escala(eng::Tween& t, eng::Control& c, eng::Vec2 alvo, double seg) {
    eng::Control* p = &c;
    t.to([p] { return p->scale(); }, [p](const eng::Vec2& s) { p->set_scale(s); }, alvo, seg);
}

void opacidade(eng::Tween& t, eng::Control& c, float alvo, double seg) {
    eng::Control* p = &c;
    t.to([p] { return p->modulate().a; }, [p](float a) { p->set_modulate(p->modulate().with_alpha(a)); }, alvo, seg);
}

void posicao(eng::Tween& t, eng::Control& c, eng::Vec2 alvo, double seg) {
    eng::Control* p = &c;
    t.to([p] { return p->position(); }, [p](const eng::Vec2& v) { p->set_position(v); }, alvo, seg);
}

// Grows to pico and comes back to scale 1, whatever the scale was before. The pivot is taken from
// the size at the time of the call, so the control should already be laid out. The curve arguments
// are set after the second step and shape the way back.
std::shared_ptr<eng::Tween> pulsar(eng::Control& c, float pico, double subida, double descida, eng::Trans volta,
                                   eng::Ease ease) {
    c.set_pivot(c.size() * 0.5f);
    auto t = c.create_tween();
    escala(*t, c, {pico, pico}, subida);
    escala(*t, c, {1, 1}, descida);
    t->trans(volta).ease(ease);
    return t;
}

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "ação" has 6 bytes and gives
// 4.
size_t letras(std::string_view s) {
    size_t n = 0;
    for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
    return n;
}

std::string maiusculas(std::string_view s) {
    // ASCII and the Latin-1 letters of Portuguese (two-byte forms U+00E0..U+00FE).
    std::string r(s);
    for (size_t i = 0; i < r.size(); ++i) {
        unsigned char ch = static_cast<unsigned char>(r[i]);
        if (ch >= 'a' && ch <= 'z') {
            r[i] = char(ch - 32);
        } else if (ch == 0xC3 && i + 1 < r.size()) {
            unsigned char nx = static_cast<unsigned char>(r[i + 1]);
            // In this block a capital sits 0x20 below its small letter: é is C3 A9 and É is C3 89.
            // B7 is the division sign, which has no capital, and BF (ÿ) is left out because its
            // capital lies outside the block.
            if (nx >= 0xA0 && nx <= 0xBE && nx != 0xB7) r[i + 1] = char(nx - 0x20);
            // Steps over the second byte, which has been dealt with here.
            ++i;
        }
    }
    return r;
}

std::string hex(eng::Color c) {
    // The clamp keeps each channel to two hex digits, so "#", six digits and the terminator fill
    // buf exactly. 0.5 gives 128, written 80. Alpha is dropped.
    auto canal = [](float v) { return std::clamp(int(std::lround(v * 255)), 0, 255); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", canal(c.r), canal(c.g), canal(c.b));
    return buf;
}

std::string traduzir(const eng::Control& c, std::string_view texto) {
    return c.translate(texto);
}

// True when a finger lifts or when mouse button 1 is released; releases of other mouse buttons do
// not count.
bool soltou(const eng::InputEvent& e) {
    return e.type == eng::InputType::Release && (e.touch || e.button == 1);
}

}  // namespace hud

namespace {

// Marks the icon buttons whose width follows the touch target.
constexpr std::string_view LARGURA_TOQUE = "largura_toque";

// A container laid over the screen that takes no input itself.
template <class T>
T* passivo(T* c) {
    // Hands the same pointer back so that a creation call can be wrapped in place.
    c->set_mouse_filter(eng::MouseFilter::Ignore);
    return c;
}

}  // namespace

HudDuelo::HudDuelo() : eng::Control("HudDuelo"), _p(std::make_unique<Partes>()) {
    set_mouse_filter(eng::MouseFilter::Ignore);
    set_process(false);  // the online clock turns it on
}

HudDuelo::~HudDuelo() = default;

void HudDuelo::on_entered_tree() {
    fill_parent();
    set_layer(CAMADA);
    add_to_group("voltar");
    // The HUD can leave the tree and enter it again; the flag keeps the controls from being built
    // twice.
    if (!_construido) construir();
}

void HudDuelo::on_exiting_tree() {
    // Coroutines waiting on a frame or a timer compare their saved number with these counters, so
    // raising them makes those steps give up when they resume.
    ++_geracao_mao;
    ++_geracao_aviso;
}

void HudDuelo::construir() {
    _construido = true;
    Partes& p = *_p;
    _raiz = passivo(add<eng::Control>("Raiz"));
    _raiz->set_theme(Estilo::tema());
    // Gives the root its size and scale before anything is put in it. The icon buttons and panels
    // do not exist yet, which is why the call is repeated once the column is complete.
    encaixar_raiz();

    p.margem = _raiz->add_child(MargemSegura::cheia({12, 0, 12, 0}));
    p.coluna = passivo(p.margem->add<eng::VBox>("Coluna"));
    p.coluna->set_spacing(6);
    construir_topo(*p.coluna);
    p.meio = passivo(p.coluna->add<eng::Control>("Meio"));
    p.meio->set_v_size_flags(eng::Fill | eng::Expand);
    p.base = passivo(p.coluna->add<eng::VBox>("Base"));
    p.base->set_spacing(6);
    construir_base(*p.base);
    encaixar_raiz();

    p.camada_banner = passivo(_raiz->add<eng::Control>("Banners"));
    p.camada_banner->fill_parent();
    construir_coach();
}

// The HUD is laid out for a screen at least LARGURA_MIN wide and ALTURA_MIN
// tall; a smaller one shows it scaled down whole, as a phone shows a game
// drawn for its width. On a wide screen the piece panel and the log keep
// the width of a portrait screen, centred.
void HudDuelo::encaixar_raiz() {
    // A resize can arrive before construir has made the root, since on_entered_tree calls
    // fill_parent first.
    if (!_raiz) return;
    const eng::Vec2 t = size();
    // The tighter side decides and the scale does not go above 1. A 540 x 1170 screen gives min(1,
    // 0.75, 1.22) = 0.75, so the root is laid out at 720 x 1560 and drawn at 0.75, which covers
    // the screen again. A size still at zero counts as scale 1.
    const float s = (t.x > 0 && t.y > 0) ? std::min({1.0f, t.x / LARGURA_MIN, t.y / ALTURA_MIN}) : 1.0f;
    if (s >= 1.0f) {
        _raiz->set_scale({1, 1});
        _raiz->fill_parent();
    } else {
        // With all anchors at zero the offsets are plain sizes, and the pivot in the corner makes
        // the scaled root start at the top left instead of shrinking towards its middle.
        _raiz->set_anchors(0, 0, 0, 0);
        _raiz->set_offsets(0, 0, t.x / s, t.y / s);
        _raiz->set_pivot({0, 0});
        _raiz->set_scale({s, s});
    }
    // The icon buttons reach the touch target at the root's new scale.
    const std::function<void(eng::Node&)> alargar = [&](eng::Node& n) {
        // The mark picks out the buttons made by botao_icone; other touch buttons keep their own
        // width. The height is passed back unchanged.
        if (auto* b = dynamic_cast<BotaoToque*>(&n); b && b->has_meta(LARGURA_TOQUE))
            b->set_custom_minimum_size({Estilo::largura_toque(b, 8, 62), b->custom_minimum_size().y});
        for (size_t i = 0; i < n.child_count(); ++i) alargar(*n.child(i));
    };
    alargar(*_raiz);
    // t.x / s is the width in the root's own units. On a 1280 x 720 screen s is 0.75 and the width
    // about 1707, above 760, so the panels are held to 696 and centred. From 720 to 760 they still
    // fill the column.
    const bool larga = t.x / s > LARGURA_MIN + 40;
    for (eng::Control* c : {static_cast<eng::Control*>(_p->info), static_cast<eng::Control*>(_p->pilula_log)}) {
        // Either panel can be absent, as during the first call from construir.
        if (!c) continue;
        c->set_h_size_flags(larga ? eng::ShrinkCenter : eng::Fill);
        c->set_custom_minimum_size({larga ? LARGURA_MIN - 24 : 0, c->custom_minimum_size().y});
    }
}

void HudDuelo::on_resized() {
    encaixar_raiz();
}

BotaoToque* HudDuelo::botao_icone(eng::BoxContainer& fila, std::string_view icone, std::string_view estilo) {
    auto* b = fila.add_child(Estilo::botao("", icone, estilo, 58, 20));
    b->set_meta(LARGURA_TOQUE, true);
    // encaixar_raiz works this width out again with the same 8 and 62 on every resize, so the
    // numbers must change in both places.
    b->set_custom_minimum_size({Estilo::largura_toque(b, 8, 62), 58});
    b->set_icon_max_width(34);
    return b;
}

void HudDuelo::construir_topo(eng::VBox& coluna) {
    Partes& p = *_p;
    auto* topo = passivo(coluna.add<eng::VBox>("Topo"));
    topo->set_spacing(8);

    auto* fila1 = passivo(topo->add<eng::HBox>("Fila1"));
    fila1->set_spacing(8);
    // o is the side, 0 or 1, and indexes the styles and the arrays in Partes. The lambda is called
    // once before the turn pill and once after it, because the order of adding is the order in the
    // row.
    auto pilula_torre = [&](int o) {
        auto* pil = passivo(fila1->add<eng::PanelContainer>(o == 0 ? "TorreAzul" : "TorreVermelha"));
        pil->set_theme_type_variation(Estilo::PILULA_TIME[size_t(o)]);
        pil->set_custom_minimum_size({140, 58});
        auto* linha = passivo(pil->add<eng::HBox>());
        linha->set_alignment(eng::Align::Center);
        linha->set_spacing(6);
        linha->add_child(hud::icone("castle", 38, Estilo::COR_TIME_ESCURA[size_t(o)]));
        // Shows the starting life from the settings until vida_torres brings another value.
        auto* vida = linha->add_child(Estilo::rotulo(std::to_string(Ajustes::atual()->vida_de(DadosDuelo::TORRE)), 34));
        // The label holds a number, not a text key, so it must not go through translation.
        vida->set_auto_translate(false);
        vida->set_v_size_flags(eng::ShrinkCenter);
        auto* estado = linha->add_child(hud::icone("moon", 28, eng::colors::white.with_alpha(0.85f)));
        hud::pivo_centro(*estado);
        p.pilula_torre[size_t(o)] = pil;
        p.vida[size_t(o)] = vida;
        p.icone_estado[size_t(o)] = estado;
    };
    pilula_torre(0);

    p.pilula_vez = passivo(fila1->add<eng::PanelContainer>("Vez"));
    p.pilula_vez->set_theme_type_variation("Pilula");
    // Expanding takes all the width the two tower pills leave, which keeps them at the ends of the
    // row.
    p.pilula_vez->set_h_size_flags(eng::Fill | eng::Expand);
    p.pilula_vez->set_custom_minimum_size({0, 58});
    auto* vez = passivo(p.pilula_vez->add<eng::HBox>());
    vez->set_alignment(eng::Align::Center);
    vez->set_spacing(8);
    p.icone_vez = vez->add_child(hud::icone("swords", 32, hud::clarear(Estilo::COR_TIME[0], 0.25f)));
    hud::pivo_centro(*p.icone_vez);
    p.texto_vez = vez->add_child(Estilo::rotulo(_vez_texto, 28, hud::clarear(Estilo::COR_TIME[0], 0.25f)));
    p.texto_vez->set_v_size_flags(eng::ShrinkCenter);
    // A long nickname takes a smaller size instead of pushing the towers off
    // a narrow screen; past the smallest size it is cut.
    p.texto_vez->set_overrun(eng::Overrun::Ellipsis);
    p.texto_vez->set_h_size_flags(eng::Fill | eng::Expand);
    p.texto_vez->set_h_align(eng::TextAlign::Center);
    Estilo::caber(*p.texto_vez, 28, 18);
    auto* pontos = passivo(vez->add<eng::HBox>("Pontos"));
    pontos->set_spacing(5);
    pontos->set_v_size_flags(eng::ShrinkCenter);
    // The loop variable is a reference to the pointer, so this fills the array in Partes. The dots
    // stay hidden until pensando shows them.
    for (auto*& ponto : p.pontos) {
        ponto = passivo(pontos->add<eng::ColorRect>(eng::colors::white, "Ponto"));
        ponto->set_custom_minimum_size({10, 10});
        ponto->set_radius(eng::CornerRadii::all(5));
        ponto->set_v_size_flags(eng::ShrinkCenter);
        ponto->hide();
    }
    p.caixa_relogio = passivo(vez->add<eng::HBox>("Relogio"));
    p.caixa_relogio->set_spacing(4);
    p.caixa_relogio->set_v_size_flags(eng::ShrinkCenter);
    p.ampulheta = p.caixa_relogio->add_child(hud::icone("hourglass", 26));
    p.texto_relogio = p.caixa_relogio->add_child(Estilo::rotulo("0:40", 28));
    p.texto_relogio->set_auto_translate(false);
    // A fixed minimum width keeps the pill's contents from shifting as the digits change.
    p.texto_relogio->set_custom_minimum_size({62, 0});
    p.texto_relogio->set_v_size_flags(eng::ShrinkCenter);
    p.caixa_relogio->hide();

    pilula_torre(1);

    auto* fila2 = passivo(topo->add<eng::HBox>("Fila2"));
    fila2->set_spacing(8);
    p.botao_bioma = fila2->add_child(Estilo::botao("", "map", "BotaoCinza", 58, 22));
    p.botao_bioma->set_name("Bioma");
    p.botao_bioma->set_h_size_flags(eng::Fill | eng::Expand);
    p.botao_bioma->set_icon_max_width(30);
    p.botao_bioma->set_overrun(eng::Overrun::Ellipsis);
    p.botao_bioma->pressed.connect([this] { alternar_detalhe_bioma(); });
    // Outside a team account this button is not created, so code that uses botao_historico has to
    // allow for its absence.
    if (da_equipe(this)) {
        p.botao_historico = botao_icone(*fila2, "history", "BotaoRoxo");
        p.botao_historico->set_name("Historico");
        p.botao_historico->pressed.connect([this] { abrir_historico(); });
    }
    p.botao_som = botao_icone(*fila2, "settings", "BotaoAzul");
    p.botao_som->set_name("Som");
    p.botao_som->pressed.connect([this] { alternar_som.emit(); });
    p.botao_ajuda = botao_icone(*fila2, "circle-help", "BotaoVerde");
    p.botao_ajuda->set_name("Ajuda");
    p.botao_ajuda->pressed.connect([this] { abrir_ajuda.emit(); });
    p.botao_casa = botao_icone(*fila2, "home", "BotaoCinza");
    p.botao_casa->set_name("Casa");
    // The fields are read at the press, so they may be set after the HUD is built. Resigning goes
    // before the guides' exit, and once the end overlay is up both are passed over and the button
    // simply asks for the menu.
    p.botao_casa->pressed.connect([this] {
        if (pede_desistir && !tem_fim())
            abrir_desistir();
        else if (sair_tutorial && !tem_fim())
            sair_tutorial();
        else
            voltar_menu.emit();
    });

    construir_detalhe_bioma(*topo);
}

void HudDuelo::construir_base(eng::VBox& base) {
    Partes& p = *_p;
    construir_info(base);
    if (da_equipe(this)) construir_log(base);

    p.pilula_msg = passivo(base.add<eng::PanelContainer>("Mensagem"));
    p.pilula_msg->set_theme_type_variation("Pilula");
    p.pilula_msg->set_h_size_flags(eng::ShrinkCenter);
    p.msg = p.pilula_msg->add_child(Estilo::rotulo("", 24, eng::colors::white, false));
    p.msg->set_h_align(eng::TextAlign::Center);
    p.pilula_msg->hide();

    p.area_mao = passivo(base.add<eng::Control>("Mao"));
    // The 8 extra pixels leave 4 above the cards, which are placed at y = 4, and 4 below.
    p.area_mao->set_custom_minimum_size({0, ALTURA_CARTA + 8});
    p.area_mao->hide();

    p.fila_botoes = passivo(base.add<eng::HBox>("Botoes"));
    p.fila_botoes->set_alignment(eng::Align::Center);
    p.fila_botoes->set_spacing(10);
    p.botao_poder = p.fila_botoes->add_child(Estilo::botao("partida.construir_torre", "hammer", "BotaoAzul", 92, 26));
    p.botao_poder->set_name("Poder");
    p.botao_poder->set_custom_minimum_size({290, 92});
    p.botao_poder->pressed.connect([this] { construir_torre.emit(); });
    p.botao_poder->hide();
    p.botao_passar =
        p.fila_botoes->add_child(Estilo::botao("partida.passar_turno", "skip-forward", "BotaoAzul", 92, 30));
    p.botao_passar->set_name("Passar");
    p.botao_passar->set_custom_minimum_size({340, 92});
    p.botao_passar->pressed.connect([this] { passar_turno.emit(); });
}

// Tower lives.

void HudDuelo::vida_torres(int hp0, int hp1) {
    if (!_construido) return;
    const int vidas[2] = {hp0, hp1};
    for (size_t o = 0; o < 2; ++o) {
        const std::string texto = std::to_string(std::max(0, vidas[o]));
        // Compares what is shown, after the clamp at zero, so the pill pulses only when the
        // visible number changes: going from 0 to -3 does nothing.
        if (_p->vida[o]->text() == texto) continue;
        _p->vida[o]->set_text(texto);
        hud::pulsar(*_p->pilula_torre[o], 1.18f, 0.08, 0.35);
    }
}

// Turn pill.

void HudDuelo::vez(std::string_view texto, int time) {
    _vez_texto = std::string(texto);  // `texto` may be the old one: read only the copy from here on
    _vez_time = time;
    // While the thinking text is up, or before the build, the new turn is only stored;
    // pensando(false) shows it later.
    if (_pensando || !_construido) return;
    const eng::Color cor = hud::clarear(Estilo::cor_time(time), 0.25f);
    _p->texto_vez->set_text(_vez_texto);
    // The fitted size depends on the text, so it has to be worked out again after every change.
    Estilo::caber(*_p->texto_vez, 28, 18);
    _p->texto_vez->add_color_override("font_color", cor);
    hud::pintar_icone(*_p->icone_vez, "swords", cor);
    hud::pulsar(*_p->pilula_vez, 1.08f, 0.1, 0.3, eng::Trans::Back, eng::Ease::InOut);
}

void HudDuelo::pensando(bool sim, std::string_view texto, std::string_view icone, int time) {
    if (!_construido) return;
    Partes& p = *_p;
    // Clamped because it indexes the two team styles.
    const size_t lado = size_t(std::clamp(time, 0, 1));
    // Already thinking: only the text, icon and pill colour change, and the running animation goes
    // on without a restart.
    if (sim && _pensando) {
        p.texto_vez->set_text(texto);
        Estilo::caber(*p.texto_vez, 28, 18);
        hud::pintar_icone(*p.icone_vez, icone, eng::colors::white);
        p.pilula_vez->set_theme_type_variation(Estilo::PILULA_TIME[lado]);
        return;
    }
    if (sim == _pensando) return;
    // Must change before the call to vez below, which returns early while _pensando is true.
    _pensando = sim;
    // These tweens loop, so they have to be killed; the rotation is then reset because a kill can
    // catch the icon in mid-swing.
    for (auto& t : _anim_pensando)
        if (t) t->kill();
    _anim_pensando.clear();
    p.icone_vez->set_rotation(0);
    // While the online clock is active the dots stay hidden.
    for (auto* ponto : p.pontos) ponto->set_visible(sim && !_rel_ativo);
    if (!sim) {
        p.pilula_vez->set_theme_type_variation("Pilula");
        vez(_vez_texto, _vez_time);
        return;
    }
    // Both are hidden because botao_construir shows the row whenever it finds the pass button
    // visible. Leaving the thinking state does not bring them back; pode_passar does.
    p.botao_passar->hide();
    p.fila_botoes->hide();
    p.pilula_vez->set_theme_type_variation(Estilo::PILULA_TIME[lado]);
    p.texto_vez->set_text(texto);
    Estilo::caber(*p.texto_vez, 28, 18);
    p.texto_vez->add_color_override("font_color", eng::colors::white);
    hud::pintar_icone(*p.icone_vez, icone, eng::colors::white);
    hud::pulsar(*p.pilula_vez, 1.1f, 0.1, 0.35);

    eng::ImageRect* ic = p.icone_vez;
    // One swing lasts 0.25 + 0.5 + 0.25 = 1 s and ends at the angle it started from, so the loop
    // has no jump.
    auto balanco = ic->create_tween();
    auto girar = [ic, &balanco](float r, double s) {
        balanco->to([ic] { return ic->rotation(); }, [ic](float v) { ic->set_rotation(v); }, r, s)
            .trans(eng::Trans::Sine);
    };
    girar(0.25f, 0.25);
    girar(-0.25f, 0.5);
    girar(0.0f, 0.25);
    balanco->loops(0);
    _anim_pensando.push_back(balanco);
    for (size_t i = 0; i < p.pontos.size(); ++i) {
        eng::ColorRect* ponto = p.pontos[i];
        ponto->set_modulate(eng::colors::white.with_alpha(0.3f));
        auto t = ponto->create_tween();
        // Dot i waits 0.18 * i, fades for 0.48 and rests for 0.36 - 0.18 * i, which makes 0.84 s
        // for each of the first three. Equal periods keep the wave in step over the loops; a
        // fourth dot would need new numbers.
        if (i > 0) t->interval(0.18 * double(i));
        hud::opacidade(*t, *ponto, 1.0f, 0.18);
        hud::opacidade(*t, *ponto, 0.3f, 0.3);
        if (i < 2) t->interval(0.36 - 0.18 * double(i));
        t->loops(0);
        _anim_pensando.push_back(t);
    }
}

// The hand.

void HudDuelo::mostrar_mao(const std::vector<ItemMao>& cartas) {
    if (!_construido) return;
    // The coroutine takes the list by value, because it goes on after the caller's reference may
    // be gone.
    eng::spawn(_mostrar_mao(cartas));
}

void HudDuelo::relinguar_mao(const std::vector<ItemMao>& cartas) {
    // Marks the entries already used, so two cards with the same id take the first and the second
    // match instead of both taking the first. A card without a match keeps its texts.
    std::vector<bool> feita(cartas.size(), false);
    for (const auto& ref : _mao) {
        CartaUI* c = ref.get();
        if (!c) continue;
        for (size_t i = 0; i < cartas.size(); ++i)
            if (!feita[i] && cartas[i].id == c->id) {
                feita[i] = true;
                c->textos(cartas[i].desc, cartas[i].restam, cartas[i].alvo);
                break;
            }
    }
}

// Deals in three stages with a frame between them: clear and show the area, create the cards
// unseen, then measure and place them. After each wait the generation is checked, so a hand
// replaced meanwhile stops here.
eng::Task<> HudDuelo::_mostrar_mao(std::vector<ItemMao> cartas) {
    Partes& p = *_p;
    esconder_mao(false);
    // Read after esconder_mao, which raises the counter; a value taken earlier would end this deal
    // at its first check.
    const int g = _geracao_mao;
    p.area_mao->show();
    p.botao_passar->hide();
    p.fila_botoes->hide();

    co_await eng::next_frame();
    hud::assentar(*this);
    if (g != _geracao_mao) co_return;
    const float largura = std::max(p.area_mao->size().x, _raiz->size().x - 24);
    const size_t n = cartas.size();
    // Cards stand 218 apart while they fit and overlap when they don't. With a width of 696, three
    // cards take min(218, 245) = 218 and start at x = 27; five take 490 / 4 = 122.5 and start at
    // 0. A single card has step 0 and is centred.
    const float passo =
        n > 1 ? std::min(LARGURA_CARTA + VAO_CARTAS, (largura - LARGURA_CARTA) / float(std::max<size_t>(1, n - 1)))
              : 0.0f;
    const float x0 = (largura - (LARGURA_CARTA + passo * float(n > 0 ? n - 1 : 0))) / 2;
    _mao_travada = false;
    for (const ItemMao& item : cartas) {
        auto* carta = p.area_mao->add<CartaUI>();
        // Transparent until distribuir, since the card has neither its final height nor its place
        // yet.
        carta->set_modulate(eng::colors::white.with_alpha(0));
        carta->montar(item.id, item.nome, item.desc, item.icone, item.restam, item.alvo);
        carta->escolhida.connect([this](CartaUI* c) { eng::spawn(_escolher_carta(c)); });
        _mao.emplace_back(*carta);
    }

    // The new cards need a layout pass before altura_natural can be read.
    co_await eng::next_frame();
    hud::assentar(*this);
    if (g != _geracao_mao) co_return;
    // The tallest card sets the height of all, with 296 as the floor. A card of 320 gives an area
    // of 328 and mao_extra = 24.
    float altura = ALTURA_CARTA;
    for (auto& c : _mao)
        if (c) altura = std::max(altura, c->altura_natural());
    p.area_mao->set_custom_minimum_size({0, altura + 8});
    mao_extra = altura - ALTURA_CARTA;
    // Sent once the area and mao_extra are set but before the cards are placed, so receivers can
    // adjust to the new height first.
    mao_medida.emit();
    if (g != _geracao_mao) co_return;  // a receiver replaced the hand
    for (size_t i = 0; i < _mao.size(); ++i) {
        CartaUI* c = _mao[i].get();
        if (!c) continue;
        c->igualar_altura(altura);
        c->set_position({x0 + passo * float(i), 4});
        // Each card starts 0.1 s after the one before: 0.08, 0.18, 0.28.
        c->distribuir(0.08 + 0.1 * double(i));
    }
    aplicar_guia_cartas();
}

eng::Task<> HudDuelo::_escolher_carta(CartaUI* escolhida) {
    if (_mao_travada) co_return;
    // Locks the hand for the whole wait, so a second tap on any card is ignored. esconder_mao and
    // the next deal unlock it.
    _mao_travada = true;
    parar_pulsos();
    Som::tocar("carta");
    // Copied now because the card is queued for deletion before the signal goes out.
    const std::string id = escolhida->id;
    for (auto& ref : _mao) {
        CartaUI* c = ref.get();
        if (!c) continue;
        if (c == escolhida)
            c->escolher();
        else
            c->descartar();
    }
    const int g = _geracao_mao;
    co_await eng::wait(ESPERA_CARTA);
    // If the hand was hidden or replaced during the wait, the choice is dropped and no signal is
    // sent.
    if (g != _geracao_mao) co_return;
    // Hidden before the signal, so a receiver that deals a new hand at once does not have it
    // cleared afterwards.
    esconder_mao(false);
    carta_escolhida.emit(id);
}

void HudDuelo::esconder_mao(bool animar) {
    if (!_construido) return;
    if (animar)
        eng::spawn(_esconder_mao(true));
    else
        eng::spawn(_esconder_mao(false));
}

eng::Task<> HudDuelo::_esconder_mao(bool animar) {
    const int g = ++_geracao_mao;
    // The old cards move to a local list, which leaves _mao free for a new hand while these are
    // still animating out.
    std::vector<eng::NodeRef<CartaUI>> velhas = std::move(_mao);
    _mao.clear();
    _mao_travada = false;
    parar_pulsos();
    for (auto& ref : velhas) {
        CartaUI* c = ref.get();
        if (!c) continue;
        if (animar)
            c->descartar();
        else
            c->queue_free();
    }
    if (animar) {
        co_await eng::wait(0.3);
        // The old cards are freed even when a new hand has arrived; only hiding the area, which
        // that hand now uses, depends on the generation. A reference whose card is already gone
        // gives null.
        for (auto& ref : velhas)
            if (CartaUI* c = ref.get()) c->queue_free();
        if (g != _geracao_mao) co_return;
    }
    _p->area_mao->hide();
}

void HudDuelo::chamar_mao() {
    for (auto& ref : _mao) {
        CartaUI* c = ref.get();
        if (!c) continue;
        // The card returns to the position it has at the moment of the call, after rising 18
        // pixels.
        const eng::Vec2 base = c->position();
        auto t = c->create_tween();
        hud::posicao(*t, *c, base - eng::Vec2{0, 18}, 0.09);
        t->trans(eng::Trans::Sine).ease(eng::Ease::Out);
        hud::posicao(*t, *c, base, 0.16);
        t->trans(eng::Trans::Back).ease(eng::Ease::Out);
    }
}

// Buttons and the message.

void HudDuelo::pode_passar(bool sim, std::string_view texto, std::string_view icone) {
    if (!_construido) return;
    Partes& p = *_p;
    // The text stands for the pair: a call with the text already shown leaves the icon as it is.
    if (p.botao_passar->text() != texto) {
        p.botao_passar->set_text(texto);
        p.botao_passar->set_icon(Estilo::icone(icone));
    }
    p.botao_passar->set_visible(sim);
    p.botao_passar->set_disabled(!sim);
    // The row holds the power button too, so with sim false that button goes out of view as well,
    // until botao_construir shows the row again.
    p.fila_botoes->set_visible(sim);
}

void HudDuelo::botao_construir(int estado, std::string_view texto, std::string_view icone) {
    if (!_construido) return;
    Partes& p = *_p;
    p.botao_poder->set_visible(estado > 0);
    if (estado == 1) {
        p.botao_poder->set_text(texto);
        p.botao_poder->set_icon(Estilo::icone(icone));
    } else if (estado >= 2) {
        p.botao_poder->set_text("partida.voltar_mover");
        p.botao_poder->set_icon(Estilo::icone("undo-2"));
    }
    // With the power button beside it the pass button narrows to the same 290: with the gap of 10
    // the pair takes 590. Alone it goes back to 340.
    p.botao_passar->set_custom_minimum_size({estado > 0 ? 290.0f : 340.0f, 92});
    // The row stays up as long as one of its two buttons has to be seen.
    p.fila_botoes->set_visible(p.botao_passar->is_visible() || estado > 0);
}

void HudDuelo::mensagem(std::string_view t) {
    if (!_construido) return;
    Partes& p = *_p;
    p.msg->set_text(t);
    // Counted on the translated text, since t may be a key whose length says nothing. Letters are
    // counted instead of bytes, so accents do not push a short message into wrapping.
    const bool longa = hud::letras(hud::traduzir(*p.msg, t)) > 34;
    p.msg->set_wrap(longa);
    // Never wider than the column: a narrow phone still gets the whole text.
    const float largura = std::min(560.0f, std::max(0.0f, p.base->size().x - 28));
    // A short text gets no minimum and the pill shrinks to it. A long one gets 560 in a base of
    // 696, or 372 in one of 400; before the first layout the base has no width and 560 is used.
    p.msg->set_custom_minimum_size({longa ? (p.base->size().x > 0 ? largura : 560.0f) : 0.0f, 0});
    p.pilula_msg->set_visible(!t.empty());
}

void HudDuelo::som_icone() {
    if (!_construido) return;
    // Puts back the icon and style that construir_topo gave the button; no sound state is read
    // here.
    _p->botao_som->set_icon(Estilo::icone("settings"));
    _p->botao_som->set_theme_type_variation("BotaoAzul");
}
