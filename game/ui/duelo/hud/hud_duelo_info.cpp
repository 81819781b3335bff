// The piece panel, the biome button with its detail and notice, and the
// tower state icons of the top bar.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/image_rect.hpp"
#include "engine/ui/style_box.hpp"
#include "game/regras/ajustes.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/som.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"
#include "game/ui/duelo/hud/hud_duelo_partes.hpp"
#include "game/ui/duelo/hud/icones_peca.hpp"
#include "game/ui/duelo/hud/mini_tabuleiro.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

// What the HUD shows for one tower state. tinta is used by the top bar's icon; the piece panel
// draws the same icon in OURO.
struct EstadoTorreVisto {
    std::string_view nome, icone, chave;
    eng::Color tinta;
};

// The tower states: the icon and text of each, and its tint in the top bar.
constexpr EstadoTorreVisto ESTADO_TORRE[] = {
    {"dormindo", "moon", "partida.torre_dormindo", {1, 1, 1, 0.7f}},
    {"acordada", "crosshair", "partida.torre_atirando", HudDuelo::OURO},
    {"danificada", "flame", "partida.torre_danificada", hud::LARANJA},
    {"sozinha", "skull", "partida.torre_desmoronando", hud::VERMELHO_LOG},
    {"obra", "hourglass", "partida.torre_em_obras", HudDuelo::OURO},
};

// Finds a state's entry by exact name, or returns null, which callers take as "nothing to show".
// The pointer leads into the constant table, so it stays valid and nobody frees it.
const EstadoTorreVisto* visto_torre(std::string_view nome) {
    for (const auto& e : ESTADO_TORRE)
        if (e.nome == nome) return &e;
    return nullptr;
}

// Negative numbers bring their own sign, so just the plus is added: 3 gives "+3", -2 gives "-2"
// and 0 gives "0".
std::string com_sinal(int v) {
    return (v > 0 ? "+" : "") + std::to_string(v);
}

// The middle of a control in global coordinates; fechar_aviso_bioma aims its flight at it.
eng::Vec2 centro_global(const eng::Control& c) {
    return c.to_global(c.size() * 0.5f);
}

}  // namespace

// Piece panel.

void HudDuelo::construir_info(eng::VBox& base) {
    // Builds the panel once, empty and hidden; info_peca fills it for each piece. The panel and
    // its boxes ignore the mouse so that touches on them reach what lies beneath, while the info
    // button still reacts.
    Partes& p = *_p;
    auto* painel = base.add<eng::PanelContainer>("Info");
    painel->set_theme_type_variation("PainelEscuro");
    painel->set_mouse_filter(eng::MouseFilter::Ignore);
    painel->hide();
    p.info = painel;
    auto* linha = painel->add<eng::HBox>();
    linha->set_mouse_filter(eng::MouseFilter::Ignore);
    linha->set_spacing(10);
    p.retrato = linha->add<eng::ImageRect>(eng::Texture{}, "Retrato");
    p.retrato->set_custom_minimum_size({84, 84});
    p.retrato->set_stretch(eng::Stretch::KeepAspectCentered);
    p.retrato->set_v_size_flags(eng::ShrinkCenter);
    p.retrato->set_mouse_filter(eng::MouseFilter::Ignore);

    auto* col = linha->add<eng::VBox>();
    col->set_mouse_filter(eng::MouseFilter::Ignore);
    col->set_spacing(2);
    col->set_h_size_flags(eng::Fill | eng::Expand);
    auto* titulo = col->add<eng::HBox>();
    titulo->set_mouse_filter(eng::MouseFilter::Ignore);
    titulo->set_spacing(6);
    p.titulo_info = titulo->add_child(Estilo::rotulo("", 30));
    p.titulo_info->set_auto_translate(false);
    p.titulo_info->set_overrun(eng::Overrun::Clip);
    p.titulo_info->set_h_size_flags(eng::Fill | eng::Expand);
    p.titulo_info->set_v_size_flags(eng::ShrinkCenter);
    p.botao_info = titulo->add_child(Estilo::botao("", "info", "BotaoAzul", 56, 20));
    p.botao_info->set_name("BotaoInfo");
    p.botao_info->set_custom_minimum_size({56, 56});
    p.botao_info->set_icon_max_width(30);
    // The description's own visibility is the state, so there is no separate flag to keep in step.
    // The icon shows what the next press does: "x" closes and "info" opens.
    p.botao_info->pressed.connect([this] {
        Partes& q = *_p;
        const bool mostrar = !q.descricao->is_visible();
        q.descricao->set_visible(mostrar);
        q.botao_info->set_icon(Estilo::icone(mostrar ? "x" : "info"));
    });
    p.atributos = col->add<eng::FlowContainer>("Atributos");
    p.atributos->set_mouse_filter(eng::MouseFilter::Ignore);
    p.atributos->add_constant_override("h_separation", 14);
    p.atributos->add_constant_override("v_separation", 2);
    p.dica = col->add_child(Estilo::rotulo("", 19, OURO, false));
    p.dica->set_auto_translate(false);
    p.dica->set_wrap(true);
    p.dica->hide();
    p.descricao = col->add_child(Estilo::rotulo("", 21, eng::colors::white, false));
    p.descricao->set_auto_translate(false);
    p.descricao->set_wrap(true);
    // Starts closed and is opened by the info button. info_peca changes the text but not this
    // visibility, so a description left open stays open when another piece is picked.
    p.descricao->hide();

    p.mini = linha->add<MiniTabuleiro>();
    p.mini->set_custom_minimum_size({96, 96});
    p.mini->set_v_size_flags(eng::ShrinkCenter);
    p.mini->set_mouse_filter(eng::MouseFilter::Ignore);
}

// Refills the panel for one piece and fades it in. It can be called again while the panel is open
// to refresh its numbers.
void HudDuelo::info_peca(const InfoPeca& d) {
    if (!_construido) return;
    Partes& p = *_p;
    const char k = d.classe;
    p.titulo_info->set_text(d.titulo);
    p.titulo_info->add_color_override("font_color", hud::clarear(d.cor, 0.3f));
    p.retrato->set_texture(IconesPeca::textura_retrato(k));

    while (p.atributos->child_count() > 0) p.atributos->remove_child(*p.atributos->child(0));
    auto* at = p.atributos;
    const eng::Color branco = eng::colors::white;
    // Life is white when full and pink as soon as hp differs from the maximum.
    at->add_child(IconesPeca::atributo("heart", std::to_string(d.hp) + "/" + std::to_string(d.mx), IconesPeca::COR_VIDA,
                                       26, d.hp == d.mx ? branco : hud::ROSA, 24));
    if (d.sh > 0)
        at->add_child(IconesPeca::atributo("shield", std::to_string(d.sh), IconesPeca::COR_ESCUDO, 26, branco, 24));
    // The figure is base damage plus the modifier, never below zero, with the modifier in
    // brackets. A base of 3 with +2 reads "5 (+2)" in green; a base of 3 with -5 reads "0 (-5)" in
    // red.
    const int dano = DadosDuelo::dano_base(k);
    // Towers get no damage entry here. A piece without base damage gets one just when a modifier
    // applies.
    if (k != DadosDuelo::TORRE && (dano > 0 || d.ab != 0)) {
        std::string texto = std::to_string(std::max(0, dano + d.ab));
        eng::Color cor = branco;
        if (d.ab != 0) {
            texto += " (" + com_sinal(d.ab) + ")";
            cor = d.ab > 0 ? hud::VERDE : hud::VERMELHO;
        }
        at->add_child(IconesPeca::atributo("sword", texto, IconesPeca::COR_DANO, 26, cor, 24));
    }
    for (const auto& e : IconesPeca::especiais(k))
        at->add_child(IconesPeca::atributo(e.icone, e.valor, e.cor, 26, branco, 22));
    // An empty or unknown state finds no entry, so pieces without a tower state get no extra icon.
    if (const EstadoTorreVisto* e = visto_torre(d.estado))
        at->add_child(IconesPeca::atributo(e->icone, std::string(e->chave), OURO, 26, branco, 22));

    p.dica->set_text(d.dica);
    p.dica->set_visible(!d.dica.empty());
    p.descricao->set_text(d.descricao);
    // A null character stands for no class and is ruled out before the lookup. The small board is
    // shown for characters alone and is given a class just in that case.
    const bool personagem = k != '\0' && DadosDuelo::e_personagem(k);
    p.mini->set_visible(personagem);
    if (personagem) p.mini->set_classe(std::string(1, k));

    // Made transparent just when it was hidden. A panel already on screen keeps its current
    // opacity, so a refresh doesn't flicker and a half-finished fade-out turns around from where
    // it was.
    if (!p.info->is_visible()) p.info->set_modulate(eng::colors::white.with_alpha(0));
    p.info->show();
    // Needed for more than the fade: a running fade-out ends in a callback that hides the panel,
    // and would do so right after this call showed it.
    if (p.fade_info) p.fade_info->kill();
    p.fade_info = p.info->create_tween();
    hud::opacidade(*p.fade_info, *p.info, 1.0f, 0.15);
}

// Fades the panel out and hides it at the end. Until then it still counts as visible, so info_peca
// can cancel the hiding by killing this tween.
void HudDuelo::esconder_info() {
    if (!_construido) return;
    Partes& p = *_p;
    if (!p.info->is_visible()) return;
    if (p.fade_info) p.fade_info->kill();
    p.fade_info = p.info->create_tween();
    hud::opacidade(*p.fade_info, *p.info, 0.0f, 0.12);
    // The description is closed after the fade, so the panel doesn't change height while it is
    // still in view. The next piece then starts with it closed.
    p.fade_info->callback([this] {
        Partes& q = *_p;
        q.info->hide();
        q.descricao->hide();
        q.botao_info->set_icon(Estilo::icone("info"));
    });
}

// Biome button and detail.

void HudDuelo::construir_detalhe_bioma(eng::VBox& topo) {
    // Builds the hidden detail panel; bioma writes its text and alternar_detalhe_bioma shows it.
    Partes& p = *_p;
    p.detalhe_bioma = topo.add<eng::PanelContainer>("DetalheBioma");
    p.detalhe_bioma->set_theme_type_variation("PainelEscuro");
    p.detalhe_bioma->set_mouse_filter(eng::MouseFilter::Ignore);
    p.texto_detalhe = p.detalhe_bioma->add<eng::RichText>();
    // The text is put together from translated pieces and markup, so there is no single key to
    // look up.
    p.texto_detalhe->set_auto_translate(false);
    p.texto_detalhe->add_font_override("normal_font", Estilo::fonte_corpo_forte());
    p.texto_detalhe->add_font_override("bold_font", Estilo::fonte_titulo());
    p.texto_detalhe->add_font_size_override("font_size", 23);
    p.texto_detalhe->add_constant_override("outline_size", 5);
    p.texto_detalhe->add_color_override("font_outline_color", Estilo::COR_CONTORNO);
    p.detalhe_bioma->hide();
}

// Updates the biome button and the text of its detail panel together, whether or not the detail is
// open.
void HudDuelo::bioma(std::string_view nome, std::string_view icone, std::string_view fortes, std::string_view fracos) {
    if (!_construido) return;
    Partes& p = *_p;
    p.botao_bioma->set_text(nome);
    p.botao_bioma->set_icon(Estilo::icone(icone));
    // For a name such as "A · B" the part before the separator, "A", is handed to caber as the
    // short form. Without a separator an empty view is passed.
    const size_t corte = nome.find(" · ");
    Estilo::caber(*p.botao_bioma, 22, 15, corte == std::string_view::npos ? std::string_view{} : nome.substr(0, corte));
    using eng::RichText;
    // Each inserted text is escaped, so a bracket in a name or translation is shown as a character
    // and not read as a markup tag.
    const std::string texto = "[color=#ffd23f]" + RichText::escape(nome) + "[/color]\n[color=#7cfc7c]" +
                              RichText::escape(hud::traduzir(*this, "partida.bioma_mais_fortes")) + "[/color] " +
                              RichText::escape(fortes) + "\n[color=#ff8a8a]" +
                              RichText::escape(hud::traduzir(*this, "partida.bioma_mais_fracos")) + "[/color] " +
                              RichText::escape(fracos);
    p.texto_detalhe->set_text(texto);
}

// Opens the detail panel for five seconds, or closes it at once if it is open. It reads _p without
// a check, so the HUD must be built first.
void HudDuelo::alternar_detalhe_bioma() {
    Partes& p = *_p;
    if (p.detalhe_bioma->is_visible()) {
        p.detalhe_bioma->hide();
        return;
    }
    p.detalhe_bioma->show();
    p.detalhe_bioma->set_modulate(eng::colors::white.with_alpha(0));
    if (p.fade_detalhe) p.fade_detalhe->kill();
    p.fade_detalhe = p.detalhe_bioma->create_tween();
    hud::opacidade(*p.fade_detalhe, *p.detalhe_bioma, 1.0f, 0.15);
    // Numbers each opening so that an old timer can't close a newer one. Opened at 0 s, closed,
    // and opened again at 3 s: the timer due at 5 s finds the count at 2 instead of 1 and does
    // nothing, and the second one closes the panel at 8 s.
    const int n = ++_bioma_aberturas;
    call_after(5.0, [this, n] {
        if (_bioma_aberturas == n) _p->detalhe_bioma->hide();
    });
}

// Biome notice.

eng::Task<> HudDuelo::aviso_bioma(std::string nome, std::string icone, std::vector<ModBioma> fortes,
                                  std::vector<ModBioma> fracos, double seg) {
    // Shows the notice and finishes when it is closed, whether by time, by touch, by the back key
    // or by another notice taking its place. A HUD that isn't built finishes at once.
    if (!_construido) co_return;
    // Ends an earlier notice first, which also wakes whoever was waiting for it.
    fechar_aviso_bioma(false);
    // Taken after the close above, because closing raises the counter too; a number taken earlier
    // would already be out of date.
    const int g = ++_geracao_aviso;
    montar_aviso_bioma(nome, icone, fortes, fracos);
    eng::spawn(_animar_aviso_bioma(g, seg));
    // The animation begins by waiting a frame, so it can't close the notice before this line is
    // listening.
    co_await eng::next(_aviso_fechou);
}

// Builds the notice with its panel transparent and unplaced; _animar_aviso_bioma places it once
// its size is known.
void HudDuelo::montar_aviso_bioma(const std::string& nome, const std::string& icone,
                                  const std::vector<ModBioma>& fortes, const std::vector<ModBioma>& fracos) {
    Partes& p = *_p;
    auto* aviso = _raiz->add<eng::Control>("AvisoBioma");
    aviso->fill_parent();
    aviso->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* veu = aviso->add<eng::ColorRect>(hud::AZUL_VEU.with_alpha(0.55f), "Veu");
    veu->fill_parent();
    // Releasing a touch outside the panel closes the notice. The hook returns true for other
    // events as well, so the veil claims them all while it is up.
    veu->set_input_hook([this](eng::Control&, const eng::InputEvent& e) {
        if (hud::soltou(e)) fechar_aviso_bioma(true);
        return true;
    });
    auto* painel = aviso->add<eng::PanelContainer>("Painel");
    painel->set_theme_type_variation("PainelEscuro");
    painel->set_modulate(eng::colors::white.with_alpha(0));
    // Leaves 20 units on each side of a narrow screen: a width of 480 gives 440, and from 680 up
    // it stays at 640.
    const float largura = std::min(_raiz->size().x - 40, 640.0f);
    painel->set_custom_minimum_size({largura, 0});
    auto* col = painel->add<eng::VBox>();
    col->set_spacing(12);

    auto* cab = col->add<eng::HBox>();
    cab->set_spacing(10);
    cab->add_child(hud::icone(icone, 46, OURO));
    auto* titulo = cab->add_child(Estilo::rotulo(nome, 34, OURO));
    titulo->set_auto_translate(false);
    titulo->set_wrap(true);
    titulo->set_h_size_flags(eng::Fill | eng::Expand);
    titulo->set_v_size_flags(eng::ShrinkCenter);
    auto* fechar = botao_icone(*cab, "x", "BotaoVermelho");
    fechar->set_name("Fechar");
    fechar->set_v_size_flags(eng::ShrinkCenter);
    fechar->pressed.connect([this] { fechar_aviso_bioma(true); });

    auto* texto = col->add_child(Estilo::rotulo("partida.bioma_aviso", 23, eng::colors::white, false));
    texto->set_wrap(true);
    secao_bioma(*col, "partida.bioma_fortes_aqui", "chevron-up", hud::VERDE_BIOMA, fortes);
    secao_bioma(*col, "partida.bioma_fracos_aqui", "chevron-down", hud::VERMELHO, fracos);

    auto* rodape = col->add<eng::HBox>();
    rodape->set_spacing(10);
    rodape->add_child(hud::icone("hourglass", 26, Estilo::COR_MUTED));
    auto* trilho = rodape->add<eng::ColorRect>(eng::Color{0, 0, 0, 0.45f}, "Trilho");
    trilho->set_radius(eng::CornerRadii::all(4));
    trilho->set_custom_minimum_size({0, 8});
    trilho->set_h_size_flags(eng::Fill | eng::Expand);
    trilho->set_v_size_flags(eng::ShrinkCenter);
    trilho->set_mouse_filter(eng::MouseFilter::Ignore);
    // Covers the whole track at first. The animation lowers its right anchor from 1 to 0 to show
    // the time left.
    auto* barra = trilho->add<eng::ColorRect>(OURO, "Barra");
    barra->set_radius(eng::CornerRadii::all(4));
    barra->set_anchors(0, 0, 1, 1);
    barra->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* rever = col->add_child(Estilo::rotulo("partida.bioma_rever", 20, Estilo::COR_MUTED, false));
    rever->set_wrap(true);

    // These references are what the animation and fechar_aviso_bioma work from, and p.aviso is
    // also what aviso_bioma_aberto tests.
    p.aviso = *aviso;
    p.veu_aviso = *veu;
    p.painel_aviso = *painel;
    p.barra_aviso = *barra;
}

// Builds one half of the notice and is called for the strong list and for the weak one. An empty
// list gets a "none" text under its heading instead of a blank gap.
void HudDuelo::secao_bioma(eng::VBox& col, std::string_view titulo, std::string_view icone, eng::Color cor,
                           const std::vector<ModBioma>& lista) {
    auto* cab = col.add<eng::HBox>();
    cab->set_spacing(8);
    cab->add_child(hud::icone(icone, 30, cor));
    cab->add_child(Estilo::rotulo(titulo, 26, cor))->set_v_size_flags(eng::ShrinkCenter);
    auto* bloco = col.add<eng::FlowContainer>();
    bloco->add_constant_override("h_separation", 16);
    bloco->add_constant_override("v_separation", 8);
    if (lista.empty()) {
        bloco->add_child(Estilo::rotulo("partida.bioma_nenhuma", 22, Estilo::COR_MUTED, false));
        return;
    }
    for (const ModBioma& m : lista) {
        const char k = m.classe;
        auto* item = bloco->add<eng::HBox>();
        item->set_spacing(6);
        item->set_mouse_filter(eng::MouseFilter::Ignore);
        auto* retrato = item->add<eng::ImageRect>(IconesPeca::textura_retrato(k), "Retrato");
        retrato->set_custom_minimum_size({54, 54});
        retrato->set_stretch(eng::Stretch::KeepAspectCentered);
        retrato->set_mouse_filter(eng::MouseFilter::Ignore);
        auto* nome = item->add_child(Estilo::rotulo(DadosDuelo::nome_classe(k), 22));
        nome->set_auto_translate(false);
        nome->set_v_size_flags(eng::ShrinkCenter);
        const std::pair<int, std::pair<std::string_view, eng::Color>> partes[] = {
            {m.ataque, {"sword", IconesPeca::COR_DANO}}, {m.vida, {"heart", IconesPeca::COR_VIDA}}};
        // A modifier of zero is left out, so ataque 2 with vida 0 shows just a sword with "+2".
        // The colour follows the sign of each value and not the section it stands in.
        for (const auto& [v, ic] : partes) {
            if (v == 0) continue;
            auto* a = item->add_child(
                IconesPeca::atributo(ic.first, com_sinal(v), ic.second, 24, v > 0 ? hud::VERDE : hud::VERMELHO, 22));
            a->set_v_size_flags(eng::ShrinkCenter);
        }
    }
}

// Places the panel, brings it in, runs the time bar and closes the notice. g is the generation it
// was started for; once the counter has moved on, this run must leave things alone.
eng::Task<> HudDuelo::_animar_aviso_bioma(int g, double seg) {
    // The panel was only just created, so its size can't be relied on until layout has run. The
    // centring below depends on that size.
    co_await eng::next_frame();
    hud::assentar(*this);
    Partes& p = *_p;
    auto* painel = p.painel_aviso.get();
    // The notice may have been closed or replaced during the frame just waited.
    if (g != _geracao_aviso || !painel) co_return;
    const eng::Vec2 tela = _raiz->size();
    // Centred across the screen with its top at 24% of the height: a 640 wide panel on a 720 wide
    // screen sits at x = 40.
    painel->set_position({(tela.x - painel->size().x) / 2, tela.y * 0.24f});
    painel->set_pivot(painel->size() * 0.5f);
    painel->set_scale({0.85f, 0.85f});
    Som::tocar("banner", -10);
    // This tween isn't awaited, so the entry runs alongside the bar and is part of the seg
    // seconds.
    auto t = painel->create_tween();
    hud::opacidade(*t, *painel, 1.0f, 0.15);
    t->parallel();
    hud::escala(*t, *painel, {1, 1}, 0.35);
    t->trans(eng::Trans::Back).ease(eng::Ease::Out);

    // The reference is kept as a plain Control, hence the cast. If the bar can't be had, a plain
    // wait of the same length keeps the timing.
    if (auto* barra = dynamic_cast<eng::ColorRect*>(p.barra_aviso.get())) {
        auto b = barra->create_tween();
        b->method<float>([barra](float k) { barra->set_anchors(0, 0, k, 1); }, 1.0f, 0.0f, seg);
        co_await *b;
    } else {
        co_await eng::wait(seg);
    }
    // If the player closed this notice and a new one opened during the wait, the counter differs
    // from g and the new notice is left open.
    if (g == _geracao_aviso) fechar_aviso_bioma(true);
}

// Turns false as soon as closing begins, not when the flight ends, so a back press during the
// flight goes to the next layer.
bool HudDuelo::aviso_bioma_aberto() const {
    return _construido && _p->aviso.get() != nullptr;
}

// Closes the notice at once, or lets the panel fly into the biome button to show where it can be
// read again. Without an open notice it does nothing.
void HudDuelo::fechar_aviso_bioma(bool animar) {
    if (!_construido) return;
    Partes& p = *_p;
    eng::Control* aviso = p.aviso.get();
    if (!aviso) return;
    eng::Control* painel = p.painel_aviso.get();
    eng::Control* veu = p.veu_aviso.get();
    // Emptied before anything else, so a second call during the flight returns early and
    // _aviso_fechou is emitted once per notice.
    p.aviso = {};
    p.painel_aviso = {};
    p.veu_aviso = {};
    p.barra_aviso = {};
    // Tells a running _animar_aviso_bioma that its notice is over.
    ++_geracao_aviso;
    if (!animar || !painel) {
        aviso->queue_free();
        _aviso_fechou.emit();
        return;
    }

    if (veu) {
        // The veil gives up touches right away, so play isn't blocked while it fades.
        veu->set_mouse_filter(eng::MouseFilter::Ignore);
        auto v = veu->create_tween();
        hud::opacidade(*v, *veu, 0.0f, 0.5);
    }
    // The button's centre is converted to the root's coordinates. The notice fills the root, so
    // the panel's position uses the same ones.
    const eng::Vec2 a = _raiz->to_local(centro_global(*p.botao_bioma));
    const eng::Vec2 c0 = painel->position() + painel->size() * 0.5f;
    // The side the button lies on, -1 for left. With the target at (100, 60) and the panel's
    // centre at (360, 500), p1 is (430, 610) and p2 is (120, 260): the panel first swings down and
    // away, then rises to the button from below.
    const float s = a.x < c0.x ? -1.0f : 1.0f;
    const eng::Vec2 p1 = c0 + eng::Vec2{-70 * s, 110};
    const eng::Vec2 p2{a.x - 20 * s, a.y + 200};
    // The final scale brings the panel to about the button's height: 56 over 400 gives 0.14, held
    // between 0.06 and 0.3. The max with 1 avoids dividing by a height of zero.
    const float f = std::clamp(p.botao_bioma->size().y / std::max(1.0f, painel->size().y), 0.06f, 0.3f);
    const eng::Vec2 metade = painel->size() * 0.5f;
    painel->set_pivot(metade);

    auto t = aviso->create_tween();
    hud::escala(*t, *painel, {1.04f, 1.04f}, 0.06);
    t->trans(eng::Trans::Sine).ease(eng::Ease::Out);
    // Everything is captured by value, because this method has returned long before the flight
    // runs.
    t->method<float>(
        [painel, c0, p1, p2, a, f, s, metade](float k) {
            const float u = 1 - k;
            // A cubic Bézier curve: k = 0 gives c0, k = 1 gives the button's centre, and p1 and p2
            // bend the path between them.
            const eng::Vec2 centro = c0 * (u * u * u) + p1 * (3 * u * u * k) + p2 * (3 * u * k * k) + a * (k * k * k);
            painel->set_position(centro - metade);
            // Starts at 1.04, where the step before ended, so there is no jump, and shrinks
            // towards f. Over the last tenth it is reduced further, down to 40% of that value.
            float esc = 1.04f + (f - 1.04f) * (1 - std::pow(u, 1.8f));
            if (k > 0.9f) esc *= 1 - 0.6f * (k - 0.9f) / 0.1f;
            painel->set_scale({esc, esc});
            // Tilts towards the side of travel. The sine is zero at both ends and peaks halfway at
            // 0.32 radians, about 18 degrees.
            painel->set_rotation(std::sin(k * std::numbers::pi_v<float>) * s * 0.32f);
            // Opaque for nine tenths of the way, then fading out: k = 0.95 gives an opacity of one
            // half.
            painel->set_modulate(eng::colors::white.with_alpha(k <= 0.9f ? 1.0f : std::max(0.0f, (1 - k) / 0.1f)));
        },
        0.0f, 1.0f, 0.38);
    t->trans(eng::Trans::Sine).ease(eng::Ease::In);
    // The signal comes last, so whoever awaits aviso_bioma resumes when the panel has arrived and
    // the button has begun to light up.
    t->callback([this, aviso] {
        aviso->queue_free();
        Som::tocar("selecionar", -6);
        realcar_bioma();
        _aviso_fechou.emit();
    });
}

// Draws the eye to the biome button with a squash and spring back, four flashes of colour and four
// rings that spread out from it.
void HudDuelo::realcar_bioma() {
    BotaoToque* b = _p->botao_bioma;
    b->set_pivot(b->size() * 0.5f);
    auto t = b->create_tween();
    hud::escala(*t, *b, {0.95f, 0.84f}, 0.08);
    t->ease(eng::Ease::Out);
    hud::escala(*t, *b, {1, 1}, 0.55);
    t->trans(eng::Trans::Elastic).ease(eng::Ease::Out);

    auto brilho = b->create_tween();
    const eng::Color claro{1.4f, 1.3f, 0.75f, 1};
    // Each round takes 0.75 seconds, 0.25 up and 0.5 down, so the four last three seconds. w
    // blends from white to claro, whose channels above 1 brighten the button, and each round ends
    // at w = 0, which leaves the normal colour.
    for (int i = 0; i < 4; ++i) {
        brilho->method<float>(
            [b, claro](float w) {
                b->set_self_modulate({1 + (claro.r - 1) * w, 1 + (claro.g - 1) * w, 1 + (claro.b - 1) * w, 1});
            },
            0.0f, 1.0f, 0.25);
        brilho->trans(eng::Trans::Sine);
        brilho->method<float>(
            [b, claro](float w) {
                b->set_self_modulate({1 + (claro.r - 1) * w, 1 + (claro.g - 1) * w, 1 + (claro.b - 1) * w, 1});
            },
            1.0f, 0.0f, 0.5);
        brilho->trans(eng::Trans::Sine);
    }

    // Static, so the rings of every call share one style.
    static const eng::StyleRef aro = eng::StyleBox::flat(
        {.draw_fill = false, .radius = eng::CornerRadii::all(18), .border = eng::Sides::all(4), .border_color = OURO});
    for (int i = 0; i < 4; ++i) {
        auto* anel = b->add<eng::Panel>("Anel");
        anel->add_style_override("panel", aro);
        anel->fill_parent();
        // The rings lie over the button as its children, so they must let touches through to it.
        anel->set_mouse_filter(eng::MouseFilter::Ignore);
        anel->set_modulate(eng::colors::white.with_alpha(0));
        anel->set_pivot(b->size() * 0.5f);
        auto r = anel->create_tween();
        // The rings start at 0.15, 0.9, 1.65 and 2.4 seconds, keeping the 0.75 second rhythm of
        // the flashes.
        r->interval(0.15 + 0.75 * i);
        hud::opacidade(*r, *anel, 1.0f, 0.05);
        hud::escala(*r, *anel, {1.08f, 1.45f}, 0.7);
        r->trans(eng::Trans::Quad).ease(eng::Ease::Out);
        // Makes the ring fade out while it spreads, instead of after it has reached full size.
        r->parallel();
        hud::opacidade(*r, *anel, 0.0f, 0.7);
        // Each ring removes itself, so repeated calls don't pile up children on the button.
        r->callback([anel] { anel->queue_free(); });
    }
}

// Tower states.

void HudDuelo::estado_torres(const std::array<std::string, 2>& estados) {
    // Updates the two tower icons of the top bar and can be called with the same states over and
    // over, since an unchanged one is skipped.
    if (!_construido) return;
    for (size_t o = 0; o < 2; ++o) {
        const std::string& s = estados[o];
        // "obra" is passed over without being remembered, so the icon keeps its former state;
        // going from "dormindo" to "obra" and back repaints nothing.
        if (s == _estado_torre[o] || s == "obra") continue;
        const EstadoTorreVisto* e = visto_torre(s);
        if (!e) continue;
        // The first state a tower gets is painted without a pulse, as nothing has changed yet from
        // the player's point of view.
        const bool primeiro = _estado_torre[o].empty();
        // Stored after the lookup, so an unknown name leaves both the icon and the remembered
        // state as they were.
        _estado_torre[o] = s;
        eng::ImageRect* ic = _p->icone_estado[o];
        hud::pintar_icone(*ic, e->icone, e->tinta);
        if (!primeiro) hud::pulsar(*ic, 1.8f, 0.12, 0.4);
    }
}
