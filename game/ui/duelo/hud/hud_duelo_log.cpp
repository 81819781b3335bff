// The action log (ticker and history sheet) with its switch, the banners,
// the toasts and the coach panel.
#include <algorithm>
#include <map>
#include <optional>

#include "base/config.hpp"
#include "engine/gfx/images.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/scroll_area.hpp"
#include "engine/ui/style_box.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"
#include "game/ui/duelo/hud/hud_duelo_partes.hpp"
#include "game/ui/duelo/hud/hud_duelo_servicos.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/margem_segura.hpp"

namespace {

// Keeps the duel's action history and shows it in two places: a two-row ticker and a full sheet
// listing the newest entry first. New entries come in through registrar, and linha_log builds the
// rows for both views. A switch cached for the run and saved in the options decides whether the
// ticker shows; while it is off the history still grows, and _ticker_velho marks the rows for
// rebuilding. The rest places and animates passing banners and toasts and the coach panel. Most of
// these entry points return early until the parts they need have been built.
constexpr std::pair<std::string_view, std::string_view> ICONE_LOG[] = {
    {"mover", "footprints"}, {"ataque", "swords"},       {"cura", "heart-plus"},
    {"carta", "layers"},     {"passar", "skip-forward"}, {"torre", "castle"},
    {"fim", "flag"},         {"construir", "hammer"},    {"reabastecer", "refresh-cw"},
};

// A linear search over the table; a kind that is not listed gets the neutral "circle-dot" icon, so
// a row is never left without one.
std::string_view icone_log(std::string_view tipo) {
    for (auto [k, v] : ICONE_LOG)
        if (k == tipo) return v;
    return "circle-dot";
}

// The log switch of the whole run: not read yet, off or on.
std::optional<bool>& cache_log() {
    static std::optional<bool> c;
    return c;
}

bool digito(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

namespace hud {

// Colours the numbers a log text carries, after turning its square brackets
// into parentheses so no text can carry markup of its own.
std::string realcar_log(std::string_view texto, std::string_view caiu) {
    // The brackets are swapped before any tag is added, so the square brackets in the result come
    // from the colour tags written here and from caiu.
    std::string s(texto);
    std::replace(s.begin(), s.end(), '[', '(');
    std::replace(s.begin(), s.end(), ']', ')');
    std::string r;
    for (size_t i = 0; i < s.size();) {
        // Matches a sign and at least one digit inside parentheses: "(-12)" turns red and "(+3)"
        // green, while "(-)" and "(12)" stay plain. The length test keeps s[i + 2] inside the
        // string.
        if (s[i] == '(' && i + 2 < s.size() && (s[i + 1] == '-' || s[i + 1] == '+') && digito(s[i + 2])) {
            size_t j = i + 2;
            while (j < s.size() && digito(s[j])) ++j;
            // Without the closing parenthesis nothing is coloured, and the scan falls through to
            // copy the "(" as an ordinary character.
            if (j < s.size() && s[j] == ')') {
                const std::string cor = s[i + 1] == '-' ? "#ff7b7b" : "#7dff9b";
                r += "[color=" + cor + "]" + s.substr(i, j + 1 - i) + "[/color]";
                i = j + 1;
                continue;
            }
        }
        // The word is matched only after a space, which is put back in front of the tag. An empty
        // caiu is ruled out first, because comparing zero characters would succeed at every space.
        // At the last character i + 1 equals the length, which compare accepts.
        if (!caiu.empty() && s[i] == ' ' && s.compare(i + 1, caiu.size(), caiu) == 0) {
            r += " [color=#ffd23f]" + std::string(caiu) + "[/color]";
            i += 1 + caiu.size();
            continue;
        }
        r += s[i++];
    }
    return r;
}

}  // namespace hud

// The option.

bool HudDuelo::log_ligado() {
    // This test comes before the cache, so a refusal here is not remembered as the player's
    // choice.
    if (!da_equipe(nullptr)) return false;
    auto& c = cache_log();
    if (!c) {
        base::Config cfg;
        base::Armazem* u = usuario_hud();
        // A missing store or a failed load counts as off, and that answer is cached too. The
        // options are read again only after esquecer_log_hud.
        c = u && cfg.carregar(*u, OPCOES) == base::Carga::Ok && cfg.booleano("hud", "log", false);
    }
    return *c;
}

void HudDuelo::_salvar_log_ligado(bool on) {
    // The cache is set before the store is looked up, so the new choice holds for this run even
    // when there is nowhere to save it.
    cache_log() = on;
    if (base::Armazem* u = usuario_hud())
        base::editar_config(*u, OPCOES, [on](base::Config& cfg) { cfg.definir("hud", "log", on); });
}

// Drops the cached switch so that the next log_ligado reads the options again.
void esquecer_log_hud() {
    cache_log().reset();
}

// Ticker.

void HudDuelo::construir_log(eng::VBox& base) {
    Partes& p = *_p;
    p.pilula_log = base.add<eng::PanelContainer>("Log");
    p.pilula_log->set_theme_type_variation("Pilula");
    p.pilula_log->set_mouse_filter(eng::MouseFilter::Ignore);
    p.pilula_log->hide();
    p.ticker = p.pilula_log->add<eng::VBox>("Ticker");
    p.ticker->set_spacing(6);
    p.ticker->set_mouse_filter(eng::MouseFilter::Ignore);
    // Runs last because it needs both the pill and the ticker; it brings in entries that were
    // recorded before the ticker existed if they were marked stale.
    aplicar_log();
}

// Builds one row: a round badge in the side's colours, then the name in bold and the highlighted
// text. The ticker asks for badge size 32 and the sheet for 40. With folha set, badge and text
// align to the top of the row instead of its centre.
std::unique_ptr<eng::Control> HudDuelo::linha_log(const EntradaHistorico& h, float fonte, float selo, bool folha) {
    // The side indexes the colour tables and the style key, so values outside 0 and 1 are pulled
    // to the nearest one.
    const size_t s = size_t(std::clamp(h.time, 0, 1));
    auto linha = std::make_unique<eng::HBox>("Linha");
    linha->set_spacing(8);
    linha->set_mouse_filter(eng::MouseFilter::Ignore);

    // The disc styles are made once per side and size.
    static std::map<std::pair<size_t, int>, eng::StyleRef> discos;
    // The reference points into the map, so filling an empty entry also stores it for later rows.
    // A radius of half the badge size makes the square a circle.
    eng::StyleRef& disco = discos[{s, int(selo)}];
    if (!disco)
        disco = eng::StyleBox::flat({.fill = Estilo::COR_TIME_ESCURA[s],
                                     .radius = eng::CornerRadii::all(selo / 2),
                                     .border = eng::Sides::all(2),
                                     .border_color = hud::clarear(Estilo::COR_TIME[s], 0.2f)});
    auto* badge = linha->add<eng::PanelContainer>("Selo");
    badge->add_style_override("panel", disco);
    badge->set_custom_minimum_size({selo, selo});
    badge->set_mouse_filter(eng::MouseFilter::Ignore);
    badge->set_v_size_flags(folha ? eng::ShrinkBegin : eng::ShrinkCenter);
    auto* centro = badge->add<eng::CenterContainer>();
    centro->set_mouse_filter(eng::MouseFilter::Ignore);
    centro->add_child(hud::icone(icone_log(h.tipo), selo * 0.6f));

    auto* texto = linha->add<eng::RichText>();
    texto->set_auto_translate(false);
    texto->set_h_size_flags(eng::Fill | eng::Expand);
    texto->set_v_size_flags(folha ? eng::ShrinkBegin : eng::ShrinkCenter);
    texto->add_font_override("normal_font", Estilo::fonte_corpo_forte());
    texto->add_font_override("bold_font", Estilo::fonte_titulo());
    texto->add_font_size_override("font_size", fonte);
    texto->add_font_size_override("bold_font_size", fonte + 1);
    texto->add_color_override("default_color", hud::CINZA_LOG);
    texto->add_constant_override("outline_size", 5);
    texto->add_color_override("font_outline_color", Estilo::COR_CONTORNO);
    // The name goes straight into the markup, so it is escaped here; the entry's text gets its own
    // treatment in realcar_log.
    const std::string quem = eng::RichText::escape(hud::traduzir(*this, h.quem));
    texto->set_text("[b][color=" + hud::hex(hud::clarear(Estilo::COR_TIME[s], 0.35f)) + "]" + quem + "[/color][/b]  " +
                    hud::realcar_log(h.texto, hud::traduzir(*this, "partida.log_caiu")));
    return linha;
}

// Brings the pill in line with the switch and may be called at any time, even before the pill
// exists. Stale rows are rebuilt only when the log is on, so a hidden ticker costs nothing.
void HudDuelo::aplicar_log() {
    Partes& p = *_p;
    if (!p.pilula_log) return;
    const bool on = log_ligado();
    if (_ticker_velho && on) refazer_ticker();
    // Read after the rebuild, since the row count decides whether there is anything to show.
    p.pilula_log->set_visible(on && p.ticker->child_count() > 0);
}

void HudDuelo::refazer_ticker() {
    Partes& p = *_p;
    _ticker_velho = false;
    while (p.ticker->child_count() > 0) p.ticker->remove_child(*p.ticker->child(0));
    const auto& hist = p.historico;
    // Takes the last two entries, newest first: with five in the history, indexes 4 and 3 become
    // the rows, and the second is dimmed.
    for (size_t k = 0; k < std::min<size_t>(2, hist.size()); ++k) {
        auto* l = p.ticker->add_child(linha_log(hist[hist.size() - 1 - k], 20, 32, false));
        if (k > 0) l->set_modulate(eng::colors::white.with_alpha(0.55f));
    }
}

void HudDuelo::registrar(const EntradaHistorico& h) {
    Partes& p = *_p;
    p.historico.push_back(h);
    // The oldest entry sits at the front, so dropping it keeps the newest HISTORICO_MAX.
    if (p.historico.size() > HISTORICO_MAX) p.historico.erase(p.historico.begin());
    // The entry is already stored at this point, so the history is complete even before the ticker
    // is built.
    if (!p.ticker) return;
    // With the log off, the entry only marks the ticker stale. With it on but stale, aplicar_log
    // rebuilds the rows from the history, which already holds this entry; inserting it as well
    // would show it twice.
    if (!log_ligado() || _ticker_velho) {
        _ticker_velho = true;
        aplicar_log();
        return;
    }
    // The usual path adds just the new row on top. With rows B, A and a new C, the ticker becomes
    // C, B, A, then A is removed and B is dimmed.
    auto* l = p.ticker->insert_child(0, linha_log(h, 20, 32, false));
    // The first row makes the count positive, so this is where a hidden pill appears.
    aplicar_log();
    if (auto* c = dynamic_cast<eng::Control*>(l)) {
        c->set_modulate(eng::colors::white.with_alpha(0));
        auto t = c->create_tween();
        hud::opacidade(*t, *c, 1.0f, 0.25);
    }
    while (p.ticker->child_count() > 2) p.ticker->remove_child(*p.ticker->child(p.ticker->child_count() - 1));
    for (size_t i = 1; i < p.ticker->child_count(); ++i)
        if (auto* c = dynamic_cast<eng::Control*>(p.ticker->child(i)))
            c->set_modulate(eng::colors::white.with_alpha(0.55f));
}

void HudDuelo::atualizar_log() {
    if (_construido) aplicar_log();
}

// Oldest entry first. The reference is to the live list, which registrar and relinguar_textos
// change.
const std::vector<EntradaHistorico>& HudDuelo::historico() const {
    return _p->historico;
}

// History sheet.

void HudDuelo::abrir_historico() {
    Partes& p = *_p;
    // An open sheet blocks a second one; fechar_historico clears the handle and so allows the
    // next.
    if (p.folha || !da_equipe(this)) return;
    eng::Control* folha = Estilo::modal(*_raiz, hud::AZUL_VEU.with_alpha(0.72f));
    folha->set_name("FolhaHistorico");
    p.folha = *folha;
    if (auto* veu = dynamic_cast<eng::Control*>(folha->child(0)))
        veu->set_input_hook([this](eng::Control&, const eng::InputEvent& e) {
            // Closing waits for the release, but the hook returns true for every event on the
            // veil.
            if (hud::soltou(e)) fechar_historico();
            return true;
        });
    const eng::Sides m = p.margem->margins();
    auto* moldura = folha->add<eng::MarginContainer>("Moldura");
    moldura->fill_parent();
    moldura->set_mouse_filter(eng::MouseFilter::Ignore);
    // The screen margins are added to the fixed ones: a top margin of 30 puts the panel 100 from
    // the top.
    moldura->set_margins(16, m.top + 70, 16, m.bottom + 40);
    auto* painel = moldura->add<eng::PanelContainer>("Painel");
    painel->set_theme_type_variation("PainelEscuro");
    auto* col = painel->add<eng::VBox>();
    col->set_spacing(10);

    auto* cab = col->add<eng::HBox>();
    cab->set_spacing(10);
    cab->add_child(hud::icone("history", 40, OURO));
    auto* titulo = cab->add_child(Estilo::rotulo("partida.historico", 40, OURO));
    titulo->set_h_size_flags(eng::Fill | eng::Expand);
    titulo->set_v_size_flags(eng::ShrinkCenter);
    auto* fechar = botao_icone(*cab, "x", "BotaoVermelho");
    fechar->set_name("Fechar");
    fechar->pressed.connect([this] { fechar_historico(); });

    auto* rolagem = col->add<eng::ScrollArea>();
    rolagem->set_v_size_flags(eng::Fill | eng::Expand);
    auto* lista = rolagem->add<eng::VBox>("Lista");
    lista->set_spacing(6);
    p.lista_historico = *lista;
    encher_historico(*lista);

    // Made without text or icon because pintar_resumo gives it both, and that needs the pointer
    // stored first.
    p.botao_resumo = col->add_child(Estilo::botao("", "", "BotaoCinza", 72, 24));

    p.botao_resumo->set_name("Resumo");
    pintar_resumo();
    p.botao_resumo->pressed.connect([this] {
        // Saving comes first, since the two calls after it read the switch through log_ligado.
        _salvar_log_ligado(!log_ligado());
        pintar_resumo();
        aplicar_log();
    });

    folha->set_modulate(eng::colors::white.with_alpha(0));
    painel->set_pivot({360, 300});
    painel->set_scale({0.94f, 0.94f});
    auto t = folha->create_tween();
    hud::opacidade(*t, *folha, 1.0f, 0.15);
    // Joins the next step to the fade, so the sheet appears while the panel grows from 94% to full
    // size.
    t->parallel();
    hud::escala(*t, *painel, {1, 1}, 0.25);
    t->trans(eng::Trans::Back).ease(eng::Ease::Out);
}

// Clears and refills the list, so it serves both the first opening and a change of language.
// Entries run newest first with a heading at each change of round: rounds 1, 1, 2 give heading 2,
// one row, heading 1, two rows.
void HudDuelo::encher_historico(eng::VBox& lista_ref) {
    eng::VBox* lista = &lista_ref;
    while (lista->child_count() > 0) lista->remove_child(*lista->child(0));
    const auto& hist = _p->historico;
    if (hist.empty()) {
        auto* vazio = lista->add_child(Estilo::rotulo("partida.historico_vazio", 24, Estilo::COR_MUTED, false));
        vazio->set_h_align(eng::TextAlign::Center);
        vazio->set_wrap(true);
    }
    int rodada_antes = -1;
    // Guarantees a heading above the first row even if its round equals the starting value of -1.
    bool primeira = true;
    for (auto it = hist.rbegin(); it != hist.rend(); ++it) {
        if (primeira || it->rodada != rodada_antes) {
            // The heading takes its colour and name from the newest entry of the round, the first
            // one met in this order.
            const eng::Color cor = hud::clarear(Estilo::cor_time(it->dono_turno), 0.3f);
            auto* sep = lista->add<eng::HBox>("Turno");
            sep->set_spacing(8);
            auto linha = [&] {
                auto* l = sep->add<eng::ColorRect>(cor.with_alpha(0.5f));
                l->set_custom_minimum_size({0, 2});
                l->set_h_size_flags(eng::Fill | eng::Expand);
                l->set_v_size_flags(eng::ShrinkCenter);
                l->set_mouse_filter(eng::MouseFilter::Ignore);
            };
            linha();
            auto* rot = sep->add_child(
                Estilo::rotulo(Textos::t("partida.historico_turno",
                                         {{"n", it->rodada}, {"quem", hud::traduzir(*this, it->quem_turno)}}),
                               20, cor));
            rot->set_auto_translate(false);
            linha();
        }
        primeira = false;
        rodada_antes = it->rodada;
        lista->add_child(linha_log(*it, 22, 40, true));
    }
}

// Recomposes everything already shown after the language changes. Entries that carry phrases get
// their text composed again; those without keep the text they had. Both views are then rebuilt
// from the updated history.
void HudDuelo::relinguar_textos() {
    Partes& p = *_p;
    for (EntradaHistorico& h : p.historico)
        if (!h.frases.empty()) h.texto = traduzir(h.frases);
    if (p.ticker) {
        // Marking the rows stale is what makes aplicar_log rebuild them; if the log is off, the
        // mark waits until it is turned on.
        _ticker_velho = true;
        aplicar_log();
    }
    // The sheet handle is checked as well, because it is cleared as soon as closing starts, while
    // the list may still exist during the fade.
    if (eng::VBox* lista = p.lista_historico.get(); lista && p.folha.get()) encher_historico(*lista);
    for (auto& [rotulo, compor] : p.compostos)
        if (eng::Label* l = rotulo.get()) l->set_text(compor());
}

void HudDuelo::pintar_resumo() {
    BotaoToque* b = _p->botao_resumo;
    // The pointer is null whenever no sheet is open.
    if (!b) return;
    const bool on = log_ligado();
    b->set_text(on ? "partida.resumo_ligado" : "partida.resumo_desligado");
    b->set_icon(Estilo::icone(on ? "eye" : "x"));
    b->set_theme_type_variation(on ? "BotaoVerde" : "BotaoCinza");
}

void HudDuelo::fechar_historico() {
    Partes& p = *_p;
    eng::Control* folha = p.folha.get();
    if (!folha) return;
    // The handles are cleared before the fade, not after it. A second close then does nothing, a
    // new sheet can open meanwhile, and pintar_resumo cannot reach the button of the departing
    // one.
    p.folha = {};
    p.botao_resumo = nullptr;
    auto t = folha->create_tween();
    hud::opacidade(*t, *folha, 0.0f, 0.12);
    t->callback([folha] { folha->queue_free(); });
}

// Banners and toasts.

void HudDuelo::banner(std::string_view texto, std::string_view estilo, std::string_view icone) {
    if (!_construido) return;
    Som::tocar("banner", -8);
    const eng::Vec2 tela = _raiz->size();
    // On a screen 400 wide the banner takes 368; at 720 the cap of 640 applies.
    const float largura = std::min(0.92f * tela.x, 640.0f);
    auto* faixa = _p->camada_banner->add<eng::ImageRect>(
        Estilo::imagens() ? Estilo::imagens()->get(std::string(Estilo::PELE) + "faixa_" + std::string(estilo) + ".png")
                          : eng::Texture{},
        "Banner");
    faixa->set_mouse_filter(eng::MouseFilter::Ignore);
    faixa->set_stretch(eng::Stretch::Scale);
    faixa->set_size({largura, 120});
    faixa->set_custom_minimum_size({largura, 120});
    auto* conteudo = faixa->add<eng::HBox>();
    conteudo->set_mouse_filter(eng::MouseFilter::Ignore);
    conteudo->set_anchors(0, 0, 1, 1);
    conteudo->set_offsets(0, 0, 0, -22);
    conteudo->set_alignment(eng::Align::Center);
    conteudo->set_spacing(10);
    if (!icone.empty()) conteudo->add_child(hud::icone(icone, 48));
    // Translation comes before the capitals, since texto may be a key. The label's own translation
    // is then turned off because the text is final.
    auto* rot = conteudo->add_child(Estilo::rotulo(hud::maiusculas(hud::traduzir(*this, texto)), 44));
    rot->set_auto_translate(false);
    rot->set_v_size_flags(eng::ShrinkCenter);
    rot->set_overrun(eng::Overrun::Ellipsis);
    rot->set_h_size_flags(eng::Fill | eng::Expand);
    rot->set_h_align(eng::TextAlign::Center);

    // Subtracting half the height of 120 puts the banner's centre at 42% of the screen.
    const float y = 0.42f * tela.y - 60;
    faixa->set_position({-largura - 40, y});
    faixa->set_pivot({largura / 2, 60});
    auto t = faixa->create_tween();
    // The steps run one after another: slide in, swell, settle, wait and slide out, about 1.47
    // seconds in all, after which the banner frees itself. Each trans and ease call shapes the
    // step added just before it.
    hud::posicao(*t, *faixa, {(tela.x - largura) / 2, y}, 0.3);
    t->trans(eng::Trans::Back).ease(eng::Ease::Out);
    hud::escala(*t, *faixa, {1.06f, 1.06f}, 0.12);
    hud::escala(*t, *faixa, {1, 1}, 0.2);
    t->interval(0.55);
    hud::posicao(*t, *faixa, {tela.x + 40, y}, 0.3);
    t->trans(eng::Trans::Back).ease(eng::Ease::In);
    t->callback([faixa] { faixa->queue_free(); });
}

void HudDuelo::aviso(std::string_view texto, std::string_view icone, double seg) {
    if (!_construido) return;
    Partes& p = *_p;
    // Only one toast stands at a time, so a new one removes the old without waiting for its fade.
    if (auto* velho = p.toast.get()) velho->queue_free();
    auto* pil = p.camada_banner->add<eng::PanelContainer>("Toast");
    pil->set_theme_type_variation("Pilula");
    pil->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* linha = pil->add<eng::HBox>();
    linha->set_spacing(8);
    linha->set_mouse_filter(eng::MouseFilter::Ignore);
    if (!icone.empty()) linha->add_child(hud::icone(icone, 30, OURO));
    linha->add_child(Estilo::rotulo(texto, 22))->set_v_size_flags(eng::ShrinkCenter);
    pil->set_modulate(eng::colors::white.with_alpha(0));
    p.toast = *pil;

    // Where a toast stands: above the hand, or where a hand would be.
    eng::Control* camada = p.camada_banner;
    // The lower edge of p.meio, converted through global coordinates because it and the toast have
    // different parents.
    float base = camada->to_local(p.meio->to_global({0, p.meio->size().y})).y;
    if (!p.area_mao->is_visible()) {
        // The top of the button row, or where it stands when it shows.
        const float botoes = p.fila_botoes->is_visible()
                                 ? camada->to_local(p.fila_botoes->to_global({0, 0})).y
                                 : camada->to_local(p.base->to_global({0, p.base->size().y})).y -
                                       p.botao_passar->custom_minimum_size().y;
        // The smaller y wins, so the toast can only move up. With the buttons at 1000, the base is
        // at most 1000 less the card height and 16.
        base = std::min(base, botoes - (ALTURA_CARTA + 16));
    }
    const eng::Vec2 tam = pil->minimum_size();
    // Starts 12 below its resting place and rises into it. With base 900 and a height of 50 it
    // goes from 852 to 840, leaving its lower edge 10 above the base.
    const eng::Vec2 de{(_raiz->size().x - tam.x) / 2, base - 10 - tam.y + 12};
    pil->set_position(de);
    auto t = pil->create_tween();
    hud::opacidade(*t, *pil, 1.0f, 0.2);
    t->parallel();
    hud::posicao(*t, *pil, de - eng::Vec2{0, 12}, 0.25);
    t->ease(eng::Ease::Out);
    // seg counts only the time at full view; the 0.25 entrance and the 0.35 fade come on top.
    t->interval(seg);
    hud::opacidade(*t, *pil, 0.0f, 0.35);
    t->callback([pil] { pil->queue_free(); });
}

// Coach panel.

void HudDuelo::construir_coach() {
    Partes& p = *_p;
    p.coach = _raiz->add<eng::PanelContainer>("Coach");
    p.coach->set_theme_type_variation("PainelCreme");
    p.coach->hide();
    auto* col = p.coach->add<eng::VBox>();
    col->set_spacing(8);
    p.texto_coach = col->add<eng::Label>("", "Texto");
    p.texto_coach->set_theme_type_variation("CorpoEscuro");
    p.texto_coach->add_font_override("font", Estilo::fonte_corpo_forte());
    p.texto_coach->add_font_size_override("font_size", 23);
    p.texto_coach->set_wrap(true);
    p.texto_coach->set_custom_minimum_size({std::min(600.0f, 600.0f), 0});
    p.botao_coach = col->add_child(Estilo::botao("partida.pular_tutorial", "", "BotaoCinza", 72, 24));
    p.botao_coach->set_name("Botao");
    p.botao_coach->set_custom_minimum_size({260, 72});
    p.botao_coach->set_h_size_flags(eng::ShrinkEnd);
    // The button emits the same signal whatever label coach gives it.
    p.botao_coach->pressed.connect([this] { pular_tutorial.emit(); });
}

// Shows, updates or hides the panel; an empty text hides it. Placement is left to _coach_entrar,
// which runs a frame later.
void HudDuelo::coach(std::string_view texto, std::string_view botao) {
    if (!_construido) return;
    Partes& p = *_p;
    if (texto.empty()) {
        p.coach->hide();
        return;
    }
    // Must be worked out before the text is set and the panel shown, or it would always be false.
    // Repeating the same text on a visible panel does not replay the entrance.
    const bool novo = !p.coach->is_visible() || p.texto_coach->text() != texto;
    // Narrow screens: the text keeps a margin on both sides.
    p.texto_coach->set_custom_minimum_size({std::min(600.0f, std::max(200.0f, _raiz->size().x - 80)), 0});
    p.texto_coach->set_text(texto);
    p.botao_coach->set_text(botao);
    p.coach->show();
    eng::spawn(_coach_entrar(novo));
}

eng::Task<> HudDuelo::_coach_entrar(bool novo) {
    // The wait and the layout pass come before size() is read, so the centring uses the panel's
    // size with its new text.
    co_await eng::next_frame();
    hud::assentar(*this);
    Partes& p = *_p;
    // A coach call with empty text may have hidden the panel during the wait.
    if (!p.coach->is_visible()) co_return;
    const eng::Vec2 tela = _raiz->size();
    // Done for repeated texts too, because the screen or the button label may have changed the
    // size; only the growth from 85% is kept for new ones.
    p.coach->set_position({(tela.x - p.coach->size().x) / 2, tela.y * 0.2f});
    if (!novo) co_return;
    p.coach->set_pivot(p.coach->size() * 0.5f);
    p.coach->set_scale({0.85f, 0.85f});
    auto t = p.coach->create_tween();
    hud::escala(*t, *p.coach, {1, 1}, 0.3);
    t->trans(eng::Trans::Back).ease(eng::Ease::Out);
}
