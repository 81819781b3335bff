/*
 * Builds a sound and settings sheet that slides up from the bottom edge over a dimming veil, then
 * removes its own node once closed. Entering the tree builds the veil and the panel, and a
 * deferred _colocar places the panel and plays its entrance. Controls write straight to Som,
 * Graficos, DecoracaoEvento, HudDuelo or Textos, and the rows are then repainted from the
 * resulting state. A new viewport size discards the panel and builds another, while the veil
 * stays. The flags colocado_, entrando_ and fechando_ decide which layout calls may move the
 * panel.
 */
#include "game/ui/duelo/menu/painel_som.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/images.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/style_box.hpp"
#include "engine/ui/ui.hpp"
#include "game/scripts/graficos.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/decoracao_evento.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

// Uses of this colour take only its r, g and b; the alpha comes from the animation or from
// OPACIDADE_VEU.
constexpr eng::Color COR_VEU{0.02f, 0.03f, 0.07f, 1};
constexpr float OPACIDADE_VEU = 0.55f;
constexpr eng::Color CINZA{0.55f, 0.58f, 0.62f, 1};

// Outside a tree there is no clock, so the time reads as 0.
double agora(const eng::Node& n) {
    return n.tree() ? n.tree()->time() : 0;
}

// An icon button: only its icon, no focus, the press spring at 0.9.
std::unique_ptr<BotaoToque> botao_icone(std::string_view icone, std::string_view variacao, float lado) {
    // The icon is capped at 55% of the button's side: a 40 px button gets an icon of at most 22
    // px.
    auto b = std::make_unique<BotaoToque>();
    b->set_theme_type_variation(variacao);
    b->set_icon(Estilo::icone(icone));
    b->set_icon_max_width(lado * 0.55f);
    b->set_custom_minimum_size({lado, lado});
    Estilo::mola(*b, 0.9f);
    return b;
}

}  // namespace

PainelSom::PainelSom() : eng::Control("PainelSom") {}
PainelSom::~PainelSom() = default;

// The parent's tree holds the panel, and fechar ends in queue_free, so the returned pointer must
// not be used after the closing animation.
PainelSom* PainelSom::abrir(eng::Node& pai) {
    return pai.add<PainelSom>();
}

// An unknown name yields a shared empty Canal, whose pointers must be checked before use. It is
// static because a reference is returned. A reference to a real entry stops being valid when
// _remontar clears canais_.
const PainelSom::Canal& PainelSom::canal(std::string_view nome) const {
    static const Canal nada;
    auto it = canais_.find(nome);
    return it == canais_.end() ? nada : it->second;
}

// The pointer changes whenever _remontar builds the sheet again, so callers should ask for it
// afresh instead of keeping it.
eng::Control* PainelSom::painel() const {
    return painel_;
}

void PainelSom::on_entered_tree() {
    // Leaving the tree drops this connection, so it is made again on each entry, whereas the check
    // on painel_ below keeps the contents from being built twice.
    if (!tamanho_.connected())
        if (eng::Ui* ui = this->ui()) tamanho_ = ui->viewport_resized.connect([this] { _remontar(); });
    if (painel_) return;
    add_to_group("voltar");
    set_process_mode(eng::ProcessMode::Always);
    _montar();
}

void PainelSom::_montar() {
    fill_parent();
    set_layer(CAMADA);
    set_theme(Estilo::tema());
    set_mouse_filter(eng::MouseFilter::Ignore);
    // The veil starts fully transparent; the entrance in _colocar raises its alpha to
    // OPACIDADE_VEU.
    veu_ = Estilo::veu(*this, {COR_VEU.r, COR_VEU.g, COR_VEU.b, 0});
    // A press on the veil closes the sheet. Returning true for every event, not just the press,
    // marks them all as handled here.
    veu_->set_input_hook([this](eng::Control&, const eng::InputEvent& e) {
        if (e.type == eng::InputType::Press && e.pressed) fechar();
        return true;
    });
    _montar_painel();
    // Until this deferred call runs, colocado_ is false, so on_resized and the panel's resized
    // handler leave the panel alone and the entrance is played from _colocar's first run.
    call_deferred([this] { _colocar(); });
}

void PainelSom::on_exiting_tree() {
    tamanho_.disconnect();
}

// Sized in dp for the screen it was built on: on another screen size the
// sheet is built again, in place.
void PainelSom::_remontar() {
    eng::Ui* ui = this->ui();
    // tela_ holds the size the panel was built for, so a signal that repeats the same size costs
    // nothing. While closing, the rebuild is refused because the exit tween holds a raw pointer to
    // the present panel.
    if (!painel_ || fechando_ || !ui || ui->viewport_size() == tela_) return;
    remove_child(*painel_);
    painel_ = nullptr;
    // These containers and pointers refer to controls inside the removed panel, so they are
    // emptied before the rebuild. Rows that are conditional may not be built again, and their
    // pointers must then stay null.
    canais_.clear();
    linguas_.clear();
    linha_log_ = linha_leve_ = chave_log_ = chave_leve_ = linha_clima_ = chave_clima_ = nullptr;
    _montar_painel();
    // Before the first placement the deferred _colocar is still to come, and it will place the new
    // panel with its entrance.
    if (!colocado_) return;
    entrando_ = false;  // its entrance went with the old panel
    // The tween that was raising the veil belonged to the old panel, so the veil is set to its
    // final opacity by hand. With colocado_ already true, _colocar then puts the new panel in
    // place without animating.
    veu_->set_color({COR_VEU.r, COR_VEU.g, COR_VEU.b, OPACIDADE_VEU});
    _colocar();
}

void PainelSom::_montar_painel() {
    if (eng::Ui* ui = this->ui()) tela_ = ui->viewport_size();
    const float u = Estilo::px_por_dp(this);
    painel_ = add<eng::PanelContainer>("Painel");
    painel_->set_theme_type_variation("PainelEscuro");
    painel_->set_mouse_filter(eng::MouseFilter::Stop);
    // A row that changes the panel's height puts it back on the base.
    painel_->resized.connect([this] {
        if (colocado_ && !entrando_) _colocar();
    });
    auto* col = painel_->add<eng::VBox>();
    col->set_spacing(8 * u);

    // Top bar.
    auto* topo = col->add<eng::HBox>("Topo");
    topo->set_spacing(8 * u);
    auto* ic = topo->add<eng::ImageRect>(Estilo::icone("settings"));
    ic->set_custom_minimum_size({26 * u, 26 * u});
    ic->set_stretch(eng::Stretch::KeepAspectCentered);
    ic->set_v_size_flags(eng::ShrinkCenter);
    auto* titulo = topo->add_child(Estilo::rotulo("menu.config_titulo", int(22 * u)));
    titulo->set_h_size_flags(eng::Fill | eng::Expand);
    titulo->set_v_align(eng::Align::Center);
    auto* fechar_b = topo->add_child(botao_icone("x", "BotaoCinza", 40 * u));
    fechar_b->set_name("Fechar");
    fechar_b->pressed.connect([this] { fechar(); });

    // Volume rows.
    for (const Linha& l : LINHAS) {
        Canal c;
        auto* linha = col->add<eng::HBox>(std::string("Linha_") + std::string(l.canal));
        linha->set_spacing(10 * u);
        c.linha = linha;
        c.botao = linha->add_child(botao_icone(l.icone, "BotaoAzul", 44 * u));
        c.botao->set_v_size_flags(eng::ShrinkCenter);
        // An owned copy of the name, captured by the handlers below, which run long after this
        // loop has ended.
        const std::string nome(l.canal);
        c.botao->pressed.connect([this, nome] { _botao_canal(nome); });
        auto* dir = linha->add<eng::VBox>();
        dir->set_h_size_flags(eng::Fill | eng::Expand);
        dir->set_spacing(2 * u);
        auto* cab = dir->add<eng::HBox>();
        cab->set_spacing(8 * u);
        auto* t = cab->add_child(Estilo::rotulo(l.titulo, int(16 * u), Estilo::COR_TEXTO, false, 0));
        t->set_h_size_flags(eng::Fill | eng::Expand);
        c.pct = cab->add_child(Estilo::rotulo("", int(16 * u), eng::Color::rgba8(0xFF, 0xD2, 0x3F), false, 0));
        c.pct->set_h_align(eng::TextAlign::Right);
        c.barra = dir->add<eng::Slider>();
        c.barra->set_range(0, 1, 0.01f);
        c.barra->set_custom_minimum_size({0, 30 * u});
        if (eng::Images* im = Estilo::imagens())
            c.barra->add_icon_override("grabber", im->get(std::string(Estilo::PELE) + "gema_ouro.png"));
        c.barra->add_constant_override("grabber_size", 26 * u);
        // Serves as corner radius and as top and bottom margin of the groove. It is rounded to
        // whole pixels: with u = 1.5, 7.5 becomes 8.
        const float meio = std::round(5 * u);
        c.barra->add_style_override("slider",
                                    eng::StyleBox::flat({.fill = eng::Color::rgba8(0x0B, 0x10, 0x1E),
                                                         .radius = eng::CornerRadii::all(meio),
                                                         .border = eng::Sides::all(std::max(1.0f, std::round(u))),
                                                         .border_color = eng::Color{1, 1, 1, 0.1f}},
                                                        {0, meio, 0, meio}));
        c.barra->add_style_override("grabber_area", eng::StyleBox::flat({.fill = eng::Color::rgba8(0x3A, 0x8D, 0xFF),
                                                                         .radius = eng::CornerRadii::all(meio)}));
        auto v = Som::volumes().find(nome);
        c.barra->set_value(float(v == Som::volumes().end() ? 1.0 : v->second), false);
        // Each movement is applied to Som at once through _mexeu, but saving waits for the end of
        // the drag in _soltou.
        c.barra->value_changed.connect([this, nome](float x) { _mexeu(nome, x); });
        c.barra->drag_ended.connect([this] { _soltou(); });
        canais_[nome] = c;
    }

    auto separador = [&] {
        auto* s = col->add<eng::ColorRect>(eng::Color{1, 1, 1, 0.12f});
        // The line keeps at least one pixel, even where u rounds down to 0.
        s->set_custom_minimum_size({0, std::max(1.0f, std::round(u))});
    };
    separador();
    // Without this row chave_log_ stays null; _alternar_log dereferences it and is reached only
    // from the row's own handler.
    if (telas_da_equipe()) {
        log_ = HudDuelo::log_ligado();
        linha_log_ = _linha_chave(
            *col, "history", "menu.log_titulo", "menu.log_sub", log_, [this] { _alternar_log(); }, &chave_log_);
        separador();
    }
    // The state is read from its store on every build. Since _alternar_leve saves on each tap, a
    // rebuild for another screen size shows the latest choice; the log and clima rows work the
    // same way.
    leve_ = Graficos::leve();
    linha_leve_ = _linha_chave(
        *col, "feather", "menu.leve_titulo", "menu.leve_sub", leve_, [this] { _alternar_leve(); }, &chave_leve_);
    separador();
    // The row exists only while DecoracaoEvento reports a theme, and its icon falls back to
    // "sparkles" when the theme gives none.
    if (!DecoracaoEvento::tema().empty()) {
        clima_ = DecoracaoEvento::clima_partida();
        const std::string_view icone = DecoracaoEvento::icone_clima();
        linha_clima_ = _linha_chave(
            *col, icone.empty() ? "sparkles" : icone, "menu.clima_evento_titulo", DecoracaoEvento::sub_clima(), clima_,
            [this] { _alternar_clima(); }, &chave_clima_);
        separador();
    }

    // Languages.
    auto* cab = col->add<eng::HBox>("Lingua");
    cab->set_spacing(8 * u);
    auto* gl = cab->add<eng::ImageRect>(Estilo::icone("globe"));
    gl->set_custom_minimum_size({22 * u, 22 * u});
    gl->set_stretch(eng::Stretch::KeepAspectCentered);
    cab->add_child(Estilo::rotulo("menu.lingua", int(16 * u), Estilo::COR_TEXTO, false, 0));
    auto* linha = col->add<eng::HBox>("Linguas");
    linha->set_spacing(8 * u);
    const base::Fonte* pacote = Estilo::pacote();
    for (const Textos::Lingua& l : Textos::linguas()) {
        std::string minusc = l.codigo;
        // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
        // char. A code "EN" leads to the key "menu.lingua_en".
        for (char& ch : minusc) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        const std::string chave = "menu.lingua_" + minusc;
        auto b = std::make_unique<BotaoToque>();
        // With a translation key the label follows the current language. Otherwise the language's
        // own name, or its code if the name is empty, is shown as literal text with translation
        // switched off.
        if (Textos::tem(chave)) {
            b->set_text(chave);
        } else {
            b->set_auto_translate(false);
            b->set_text(l.nome.empty() ? l.codigo : l.nome);
        }
        const std::string bandeira = "assets/ui/bandeiras/" + l.codigo + ".svg";
        // The flag is optional: a language without a file in the pack gets a button with text
        // alone.
        if (pacote && pacote->existe(bandeira) && Estilo::imagens()) {
            b->set_icon(Estilo::imagens()->get(bandeira));
            b->set_icon_max_width(28 * u);
            for (const char* k :
                 {"icon_normal_color", "icon_hover_color", "icon_pressed_color", "icon_hover_pressed_color"})
                b->add_color_override(k, eng::colors::white);
        }
        b->set_custom_minimum_size({0, 44 * u});
        b->add_font_size_override("font_size", 16 * u);
        b->set_h_size_flags(eng::Fill | eng::Expand);
        b->set_overrun(eng::Overrun::Ellipsis);
        // _pintar_linguas compares this value with the current language to choose the highlighted
        // button.
        b->set_meta("lingua", l.codigo);
        Estilo::mola(*b, 0.92f);
        auto* bb = linha->add_child(std::move(b));
        // The code is copied into the handler because l is a reference that ends with the loop
        // iteration.
        bb->pressed.connect([this, codigo = l.codigo] {
            Textos::trocar(codigo);
            _pintar_linguas();
        });
        linguas_.push_back(bb);
    }
    _pintar_linguas();
    _atualizar();
}

bool PainelSom::telas_da_equipe() {
    return Rede::da_equipe();
}

// Builds one on/off row and returns it, storing the switch's track in *chave for later calls to
// _pintar_chave. The store is unconditional, so chave must not be null. The children use the Pass
// filter so that the whole row, with its Stop filter and input hook, acts as the touch target.
eng::Control* PainelSom::_linha_chave(eng::VBox& pai, std::string_view icone, std::string_view titulo,
                                      std::string_view sub, bool ligado, std::function<void()> ao_tocar,
                                      eng::Control** chave) {
    const float u = Estilo::px_por_dp(this);
    auto* linha = pai.add<eng::HBox>(std::string("Chave_") + std::string(icone));
    linha->set_spacing(10 * u);
    linha->set_mouse_filter(eng::MouseFilter::Stop);
    auto* ic = linha->add<eng::ImageRect>(Estilo::icone(icone));
    ic->set_custom_minimum_size({26 * u, 26 * u});
    ic->set_stretch(eng::Stretch::KeepAspectCentered);
    ic->set_v_size_flags(eng::ShrinkCenter);
    ic->set_mouse_filter(eng::MouseFilter::Pass);
    auto* textos = linha->add<eng::VBox>();
    textos->set_h_size_flags(eng::Fill | eng::Expand);
    textos->set_mouse_filter(eng::MouseFilter::Pass);
    textos->set_spacing(0);
    auto* t = textos->add_child(Estilo::rotulo(titulo, int(16 * u), Estilo::COR_TEXTO, false, 0));
    t->set_overrun(eng::Overrun::Ellipsis);
    t->set_mouse_filter(eng::MouseFilter::Pass);
    if (!sub.empty()) {
        auto* s = textos->add_child(Estilo::rotulo(sub, int(12 * u), Estilo::COR_MUTED, false, 0));
        s->set_overrun(eng::Overrun::Ellipsis);
        s->set_mouse_filter(eng::MouseFilter::Pass);
    }
    // The switch: a track with a round knob (the gold gem).
    auto* trilho = linha->add<eng::Control>("Chave");
    trilho->set_custom_minimum_size({54 * u, 30 * u});
    trilho->set_v_size_flags(eng::ShrinkCenter);
    trilho->set_mouse_filter(eng::MouseFilter::Pass);
    auto* botao = trilho->add<eng::ImageRect>(
        Estilo::imagens() ? Estilo::imagens()->get(std::string(Estilo::PELE) + "gema_ouro.png") : eng::Texture{},
        "Botao");
    botao->set_stretch(eng::Stretch::KeepAspectCentered);
    botao->set_mouse_filter(eng::MouseFilter::Pass);
    *chave = trilho;
    _pintar_chave(*trilho, ligado, false);
    // The toggle happens on release, not on press. Both events of button 1 are reported as
    // handled, while other buttons and other event types are let through.
    linha->set_input_hook([ao_tocar = std::move(ao_tocar)](eng::Control&, const eng::InputEvent& e) {
        if (e.button != 1) return false;
        if (e.type == eng::InputType::Release) ao_tocar();
        return e.type == eng::InputType::Press || e.type == eng::InputType::Release;
    });
    return linha;
}

// Draws the track in the state's colour and moves the knob to its side. In dp, the knob is 26 wide
// in a 54 by 30 track with a gap of 2, so x is 2 when off and 54 - 26 - 2 = 26 when on. This only
// paints; the callers keep and save the state.
void PainelSom::_pintar_chave(eng::Control& chave, bool ligado, bool animar) {
    const float u = Estilo::px_por_dp(this);
    const float lado = 26 * u, w = 54 * u, h = 30 * u;
    const eng::Color trilho = ligado ? eng::Color::rgba8(0x3C, 0xC8, 0x5A) : eng::Color::rgba8(0x2A, 0x31, 0x40);
    // The hook holds the colour by value, so every change of state has to install a new one. A
    // radius of half the height makes the ends round.
    chave.set_draw_hook([trilho](eng::Canvas& tela, const eng::Control& c) {
        eng::StyleBox(eng::FlatBox{.fill = trilho * c.draw_modulate(),
                                   .radius = eng::CornerRadii::all(c.size().y * 0.5f),
                                   .border = eng::Sides::all(2),
                                   .border_color = eng::Color{0, 0, 0, 0.35f}})
            .draw(tela, {0, 0, c.size().x, c.size().y});
    });
    chave.set_meta("ligado", ligado);
    // Relies on the name "Botao" that _linha_chave gives the knob; without such a child only the
    // track is painted.
    auto* botao = dynamic_cast<eng::Control*>(chave.find_child("Botao", false));
    if (!botao) return;
    const float y = (h - lado) * 0.5f;
    const float x = ligado ? w - lado - 2 * u : 2 * u;
    if (!animar) {
        botao->set_anchors(0, 0, 0, 0);
        botao->set_offsets(x, y, x + lado, y + lado);
        return;
    }
    // The slide begins at the knob's present offset rather than at the opposite end, so it does
    // not start with a jump.
    const float de = botao->offsets()[0];
    auto t = chave.create_tween();
    t->method<float>([botao, y, lado](float px) { botao->set_offsets(px, y, px + lado, y + lado); }, de, x, 0.18)
        .trans(eng::Trans::Back)
        .ease(eng::Ease::Out);
}

// The local flag and the switch change first, then the new value is saved at once; the other two
// toggles follow the same order.
void PainelSom::_alternar_leve() {
    Som::tocar("clique");
    leve_ = !leve_;
    _pintar_chave(*chave_leve_, leve_, true);
    Graficos::salvar_leve(leve_);
}

void PainelSom::_alternar_clima() {
    Som::tocar("clique");
    clima_ = !clima_;
    _pintar_chave(*chave_clima_, clima_, true);
    DecoracaoEvento::salvar_clima_partida(clima_);
}

void PainelSom::_alternar_log() {
    Som::tocar("clique");
    log_ = !log_;
    _pintar_chave(*chave_log_, log_, true);
    HudDuelo::_salvar_log_ligado(log_);
}

void PainelSom::_pintar_linguas() {
    const std::string atual = Textos::lingua();
    for (BotaoToque* b : linguas_) {
        // The type is checked before std::get, which would throw if the meta held something other
        // than a string.
        const auto* m = b->meta("lingua");
        const bool esta = m && std::holds_alternative<std::string>(*m) && std::get<std::string>(*m) == atual;
        b->set_theme_type_variation(esta ? "BotaoVerde" : "BotaoCinza");
    }
}

void PainelSom::_mexeu(std::string_view canal, double v) {
    // Raising the master slider while muted also lifts the mute, so the movement has an audible
    // effect. A value at or below CALADO leaves the mute as it is.
    if (canal == "geral" && Som::mudo() && v > CALADO) Som::definir_mudo(false);
    Som::volume(canal, v);
    // A drag sends many changes, so the sample sound plays at most once per INTERVALO_AMOSTRA. It
    // comes after Som::volume, so it is heard at the new level.
    if ((canal == "efeitos" || canal == "geral") && agora(*this) >= amostra_ate_) {
        Som::tocar("moeda");
        amostra_ate_ = agora(*this) + INTERVALO_AMOSTRA;
    }
    _atualizar();
}

void PainelSom::_soltou() {
    Som::salvar();
}

// Tapping a channel's icon toggles its sound in two different ways. The master uses the mute flag
// and keeps its volume, while the other channels go down to 0 and remember the former level in
// antes.
void PainelSom::_botao_canal(std::string_view nome) {
    auto it = canais_.find(nome);
    if (it == canais_.end()) return;
    Canal& c = it->second;
    if (nome == "geral") {
        const double mestre = Som::volumes().at("geral");
        if (Som::mudo() || mestre <= CALADO) {
            // With the master at zero, lifting the mute alone would still give silence, so it goes
            // to full volume. A master at 0.4 is muted by one tap and returns to 0.4 with the
            // next, its volume untouched.
            if (mestre <= CALADO) {
                c.barra->set_value(1.0f, false);
                Som::volume("geral", 1.0);
            }
            Som::definir_mudo(false);
        } else {
            Som::definir_mudo(true);
        }
    } else {
        if (c.barra->value() > CALADO) {
            // A bar at 0.7 is remembered and drops to 0; the next tap brings back 0.7. If nothing
            // was remembered, the channel's entry in Som::PADRAO is used, or 0.6 when the name is
            // not in Som::CANAIS.
            c.antes = c.barra->value();
            c.barra->set_value(0, false);
        } else {
            double padrao = 0.6;
            for (size_t i = 0; i < Som::CANAIS.size(); ++i)
                if (Som::CANAIS[i] == nome) padrao = Som::PADRAO[i];
            c.barra->set_value(float(c.antes.value_or(padrao)), false);
        }
        Som::volume(nome, c.barra->value());
        Som::salvar();
    }
    _atualizar();
}

// Repaints every volume row from Som, not from the sliders, so callers must change Som before
// calling it.
void PainelSom::_atualizar() {
    const bool calado = Som::calado();
    for (auto& [nome, c] : canais_) {
        const auto v = Som::volumes().find(nome);
        const double vol = v == Som::volumes().end() ? 0 : v->second;
        const bool off = vol <= CALADO || (nome == "geral" && Som::mudo());
        if (off) {
            // "comum.mudo" is a key and needs translation, while the percentage is literal text;
            // the flag is therefore switched each time. A volume of 0.456 shows as 46%.
            c.pct->set_auto_translate(true);
            c.pct->set_text("comum.mudo");
        } else {
            c.pct->set_auto_translate(false);
            c.pct->set_text(std::to_string(int(std::lround(vol * 100))) + "%");
        }
        c.botao->set_theme_type_variation(off ? "BotaoCinza" : "BotaoAzul");
        std::string_view icone;
        if (nome == "geral") {
            icone = Som::icone();
        } else {
            icone = "volume-x";
            if (!off)
                for (const Linha& l : LINHAS)
                    if (l.canal == nome) icone = l.icone;
        }
        c.botao->set_icon(Estilo::icone(icone));
        c.botao->set_meta("icone", std::string(icone));
        // When sound is silenced as a whole, the other rows fade, but the master row stays at full
        // strength because it is where sound is brought back.
        if (nome != "geral") c.linha->set_modulate({1, 1, 1, calado ? 0.45f : 1.0f});
        c.barra->set_self_modulate(off ? CINZA : eng::colors::white);
    }
}

void PainelSom::on_resized() {
    if (colocado_) _colocar();
}

// Rests the panel on the bottom margin at its minimum height. The first call plays the entrance;
// later calls set the final position directly, which makes it fit for repeated use after size
// changes.
void PainelSom::_colocar() {
    if (!painel_ || fechando_) return;
    const float u = Estilo::px_por_dp(this);
    // Before layout has given this control a width, the parent's size stands in for it.
    const eng::Vec2 tela = size().x > 0 ? size() : parent_size();
    // On a narrow screen the halved difference is small or negative and the 8 dp margin wins; on a
    // wide one the panel is centred with a width of LARGURA_MAX_DP.
    const float lado = std::max(8 * u, (tela.x - LARGURA_MAX_DP * u) / 2);  // a phone's width at most
    const float alto = painel_->minimum_size().y;
    const float base = tela.y - Estilo::margem_base(this);
    // With all anchors at 0, the offsets below are plain coordinates measured from the top left
    // corner.
    painel_->set_anchors(0, 0, 0, 0);
    const bool primeira = !colocado_;
    colocado_ = true;
    if (!primeira) {
        painel_->set_offsets(lado, base - alto, tela.x - lado, base);
        return;
    }
    // Entrance: from just below the bottom edge, the veil rising with it (the
    // tween goes with the panel when it is built again).
    entrando_ = true;
    painel_->set_offsets(lado, tela.y, tela.x - lado, tela.y + alto);
    auto t = painel_->create_tween();
    t->set_parallel(true);
    eng::ColorRect* veu = veu_;
    t->method<float>(
        [veu](float a) {
            veu->set_color({COR_VEU.r, COR_VEU.g, COR_VEU.b, a});
        },
        0.0f, OPACIDADE_VEU, 0.2);
    eng::PanelContainer* p = painel_;
    t->method<float>([p, lado, tela, alto](float y) { p->set_offsets(lado, y, tela.x - lado, y + alto); }, tela.y,
                     base - alto, 0.35)
        .trans(eng::Trans::Back)
        .ease(eng::Ease::Out);
    t->set_parallel(false);
    // Height changes were ignored by the panel's handler during the entrance, so the position is
    // worked out once more at the end.
    t->callback([this] {
        entrando_ = false;
        _colocar();
    });
}

// Saves the sound settings and emits fechado before the exit animation starts, so listeners hear
// of it while the node still exists. Setting fechando_ first makes repeated calls harmless and
// stops _colocar and _remontar from disturbing the exit.
void PainelSom::fechar() {
    if (fechando_) return;
    fechando_ = true;
    Som::salvar();
    fechado.emit();
    const eng::Vec2 tela = size().x > 0 ? size() : parent_size();
    auto t = create_tween();
    t->set_parallel(true);
    eng::ColorRect* veu = veu_;
    // The fade starts from the veil's current alpha, which may be below OPACIDADE_VEU if the
    // entrance had not finished.
    const float a0 = veu_ ? veu_->color().a : 0;
    t->method<float>([veu](float a) { veu->set_color({COR_VEU.r, COR_VEU.g, COR_VEU.b, a}); }, a0, 0.0f, 0.18);
    eng::PanelContainer* p = painel_;
    const auto o = painel_->offsets();
    // Offsets are ordered left, top, right, bottom, so this is the panel's present height; it is
    // kept constant while the top slides to 4 px below the screen's edge.
    const float alto = o[3] - o[1];
    t->method<float>([p, o, alto](float y) { p->set_offsets(o[0], y, o[2], y + alto); }, o[1], tela.y + 4, 0.22)
        .trans(eng::Trans::Quad)
        .ease(eng::Ease::In);
    t->set_parallel(false);
    t->callback([this] { queue_free(); });
}

// Returns true even when the sheet is already closing, in which case fechar does nothing.
bool PainelSom::tratar_voltar() {
    fechar();
    return true;
}
