/*
 * Builds the main menu and keeps it in step with the account, the shop, the language and the
 * screen size. The first entry into the tree builds everything under one content node and plays
 * the entrance; a change of screen throws that node away and builds it again without the entrance.
 * The member pointers lead into that node, so they are valid only between one build and the next
 * removal. Navigation buttons just emit signals for the owner to act on, while the level buttons
 * save their choice here. Subscriptions to outside sources are gathered in conexoes_ and renewed
 * with each build.
 */
#include "game/ui/duelo/menu/menu_principal.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/images.hpp"
#include "engine/io/settings.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/style_box.hpp"
#include "engine/ui/ui.hpp"
#include "game/comum/modelos_peca.hpp"
#include "game/comum/opcoes_partida.hpp"
#include "game/comum/telas_navegador.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/regras/ia_duelo.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/duelo/loja.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/decks/ficha_classe.hpp"
#include "game/ui/duelo/hud/visual_cash.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/decoracao_evento.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

TelasNavegador& telas() {
    return TelasNavegador::atuais();
}

// A button of the level row and the account seal: no press spring, no focus.
std::unique_ptr<BotaoToque> botao_liso(std::string_view texto, std::string_view variacao, float alto, float fonte) {
    auto b = std::make_unique<BotaoToque>(texto);
    b->set_theme_type_variation(variacao);
    // The minimum width is left at 0 so the row that holds the button decides how wide it gets.
    b->set_custom_minimum_size({0, alto});
    b->add_font_size_override("font_size", fonte);
    b->add_font_override("font", Estilo::fonte_titulo());
    return b;
}

}  // namespace

MenuPrincipal::MenuPrincipal() : eng::Control("MenuPrincipal") {}
MenuPrincipal::~MenuPrincipal() = default;

// Runs on each entry into the tree, but builds once. A later entry only renews the resize
// connection that on_exiting_tree dropped.
void MenuPrincipal::on_entered_tree() {
    if (!tamanho_.connected())
        if (eng::Ui* ui = this->ui()) tamanho_ = ui->viewport_resized.connect([this] { _remontar(); });
    if (montado_) return;
    montado_ = true;
    fill_parent();
    set_layer(CAMADA);
    set_theme(Estilo::tema());
    set_mouse_filter(eng::MouseFilter::Ignore);
    _montar();
    // Has to follow _montar, since it walks the children of the column built there.
    _entrada();
}

void MenuPrincipal::on_exiting_tree() {
    // Outside the tree the menu must not react to a resize. Dropping the link also makes the
    // connected() test pass on the next entry.
    tamanho_.disconnect();
}

// Its sizes are worked out in dp for the screen it was built on: on another
// screen size (a turned phone, a resized window) it is built again.
void MenuPrincipal::_remontar() {
    eng::Ui* ui = this->ui();
    // The covered edges are compared apart from the size, because turning a phone half a circle
    // can swap them while width and height stay equal.
    const eng::Sides r = Estilo::recortes(this);
    const bool mesmos = r.left == recortes_.left && r.top == recortes_.top && r.right == recortes_.right &&
                        r.bottom == recortes_.bottom;
    // Does nothing before the first build, without a Ui, or when both the size and the covered
    // edges are those of the last build.
    if (!conteudo_ || !ui || (ui->viewport_size() == tela_ && mesmos)) return;
    // The connections go first, so that no notice from the account, the shop or the texts reaches
    // widgets that are being taken away.
    conexoes_.clear();
    remove_child(*conteudo_);
    // From here every pointer into the removed content is reset. Several methods use a null
    // pointer as the sign that there is nothing to paint, and _atualizar_loja creates the shop
    // button only while loja_ is null. A new widget member needs its reset here too.
    conteudo_ = nullptr;
    coluna_ = nullptr;
    logo_ = nullptr;
    linha_conta_ = nullptr;
    selo_ = cash_ = loja_ = jogar_ = deck_ = online_ = como_ = arsenal_ = opcoes_ = nullptr;
    retratos_ = nullptr;
    niveis_ = {};
    ajuda_ = nullptr;
    versao_ = nullptr;
    _montar();
    // The endless animations were started on the old content, so they are started again on the new
    // one. The entrance is not replayed on a resize.
    _animar();
}

// Builds the content from top to bottom, then fills it with the current state and subscribes to
// changes. It expects no content to exist, as on the first entry or after the clearing in
// _remontar.
void MenuPrincipal::_montar() {
    // The size and the covered edges used for this build are recorded so that _remontar can tell
    // whether they still hold.
    if (eng::Ui* ui = this->ui()) tela_ = ui->viewport_size();
    recortes_ = Estilo::recortes(this);
    // Pixels per dp: every size below is written in dp and multiplied by it. With u = 3, a height
    // of 40 * u is 120 pixels.
    const float u = Estilo::px_por_dp(this);
    conteudo_ = add<eng::Control>("Conteudo");
    conteudo_->fill_parent();
    conteudo_->set_mouse_filter(eng::MouseFilter::Ignore);
    eng::Control& raiz = *conteudo_;

    // Shade: dense at the top and the bottom, light across the middle.
    auto* sombra = raiz.add<eng::GradientRect>(eng::Gradient{.stops = {{0.0f, eng::Color{0.02f, 0.03f, 0.08f, 0.82f}},
                                                                  {0.3f, eng::Color{0.02f, 0.03f, 0.08f, 0.18f}},
                                                                  {0.55f, eng::Color{0.02f, 0.03f, 0.08f, 0.12f}},
                                                                  {1.0f, eng::Color{0.02f, 0.03f, 0.08f, 0.9f}}},
                                                        .from = {0.5f, 0},
                                                        .to = {0.5f, 1}});
    sombra->fill_parent();
    sombra->set_mouse_filter(eng::MouseFilter::Ignore);

    if (eng::Images* im = Estilo::imagens()) {
        auto* brilho = raiz.add<eng::ImageRect>(im->get(std::string(Estilo::PELE) + "brilho.png"), "Brilho");
        brilho->set_anchors(0.5f, 0, 0.5f, 0);
        brilho->set_offsets(-200 * u, -40 * u, 200 * u, 260 * u);
        brilho->set_modulate({0.55f, 0.5f, 0.7f, 0.55f});
        brilho->set_mouse_filter(eng::MouseFilter::Ignore);
    }

    versao_ = raiz.add<eng::Label>();
    versao_->set_auto_translate(false);
    versao_->set_theme_type_variation("Pequeno");
    versao_->add_font_size_override("font_size", 11 * u);
    versao_->add_color_override("font_color", Estilo::COR_MUTED);
    versao_->set_h_align(eng::TextAlign::Center);
    versao_->set_anchors(0, 1, 1, 1);
    const float base = recortes_.bottom;
    // The line takes the 16 dp that end 2 dp above the covered bottom edge. With u = 2 and a
    // covered edge of 50, it runs from 86 to 54 pixels above the screen's end.
    versao_->set_offsets(0, -base - 18 * u, 0, -base - 2 * u);
    versao_->set_mouse_filter(eng::MouseFilter::Ignore);
    _preencher_versao();

    auto* margem = raiz.add<eng::MarginContainer>();
    margem->fill_parent();
    margem->set_mouse_filter(eng::MouseFilter::Ignore);
    // The buttons end above the version line, which sits over the covered bottom edge.
    // On a wide screen the column keeps a phone's width, in the middle.
    const float lado = std::max(14 * u, (tela_.x - LARGURA_MAX_DP * u) / 2);
    // The bottom margin is tied to the version line, whose top lies 18 dp above the covered edge.
    // With u = 2 and an edge of 30, the margin is max(44, 70) = 70 and the line's top is at 66, so
    // the two do not touch. With no covered edge the 22 dp floor applies.
    const eng::Sides bordas{lado, 10 * u, lado, std::max(22 * u, base + 20 * u)};
    Estilo::encaixar_seguro(*margem, bordas);
    coluna_ = margem->add<eng::VBox>();
    coluna_->set_spacing(9 * u);
    coluna_->set_mouse_filter(eng::MouseFilter::Ignore);

    // Logo.
    auto* logo = coluna_->add<eng::VBox>("Logo");
    logo->set_mouse_filter(eng::MouseFilter::Ignore);
    logo->set_alignment(eng::Align::Center);
    logo->set_spacing(0);
    auto* castelo = logo->add<eng::ImageRect>(Estilo::icone("castle"), "Castelo");
    castelo->set_custom_minimum_size({58 * u, 58 * u});
    castelo->set_h_size_flags(eng::ShrinkCenter);
    castelo->set_stretch(eng::Stretch::KeepAspectCentered);
    castelo->set_self_modulate(eng::Color::rgba8(0xFF, 0xD2, 0x3F));  // not the event's hat on it
    castelo->set_mouse_filter(eng::MouseFilter::Ignore);
    eng::Control* canal = nullptr;
    for (auto [chave, tam] : {std::pair{"comum.logo_1", 40}, {"comum.logo_2", 30}, {"comum.logo_canal", 14}}) {
        auto* l = logo->add_child(Estilo::rotulo(chave, int(tam * u)));
        l->set_h_align(eng::TextAlign::Center);
        l->set_mouse_filter(eng::MouseFilter::Ignore);
        if (tam == 14) l->add_color_override("font_color", eng::Color::rgba8(0xFF, 0xD2, 0x3F));
        // Overwritten on each turn, so after the loop it points to the last label, the channel
        // line, which the short-screen steps below may hide.
        canal = l;
    }
    logo_ = logo;

    // Account row.
    linha_conta_ = coluna_->add<eng::HBox>("Conta");
    linha_conta_->set_alignment(eng::Align::Center);
    linha_conta_->set_spacing(8 * u);
    linha_conta_->set_mouse_filter(eng::MouseFilter::Ignore);
    // The text and icon given here are only a start: atualizar_conta, called at the end of the
    // build, replaces them according to the account.
    selo_ = linha_conta_->add_child(botao_liso("comum.entrar_google", "BotaoCinza", 40 * u, 15 * u));
    selo_->set_icon_max_width(24 * u);
    selo_->set_custom_minimum_size({150 * u, 40 * u});
    Estilo::caber(*selo_, 15 * u, 11 * u);
    selo_->pressed.connect([this] {
        Som::tocar("clique");
        conta.emit();
    });
    cash_ = linha_conta_->add_child(VisualCash::selo(int(40 * u), int(17 * u)));
    // The balance seal and the arsenal button emit the same signal, so both lead to the same
    // place.
    cash_->pressed.connect([this] { arsenal.emit(); });

    auto* vao = coluna_->add<eng::Control>("Vao");
    // Takes up the spare height, pushing the logo and account to the top and the rest to the
    // bottom. _entrada finds this node by its name, "Vao", to skip it.
    vao->set_v_size_flags(eng::Fill | eng::Expand);
    vao->set_mouse_filter(eng::MouseFilter::Ignore);

    // Deck summary.
    auto* pilula = coluna_->add<eng::PanelContainer>("Deck");
    pilula->set_theme_type_variation("Pilula");
    pilula->set_h_size_flags(eng::ShrinkCenter);
    pilula->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* caixa_deck = pilula->add<eng::VBox>();
    caixa_deck->set_spacing(2 * u);
    caixa_deck->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* titulo_deck = caixa_deck->add_child(Estilo::rotulo("menu.seu_deck", int(14 * u)));
    titulo_deck->set_h_align(eng::TextAlign::Center);
    // Left empty here; mostrar_deck fills it near the end of the build.
    retratos_ = caixa_deck->add<eng::HBox>("Retratos");
    retratos_->set_spacing(3 * u);
    retratos_->set_alignment(eng::Align::Center);
    retratos_->set_mouse_filter(eng::MouseFilter::Ignore);

    // Level choice.
    auto* nivel = coluna_->add<eng::VBox>("Nivel");
    nivel->set_spacing(4 * u);
    nivel->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* titulo_nivel = nivel->add_child(Estilo::rotulo("menu.dificuldade", int(15 * u)));
    titulo_nivel->set_h_align(eng::TextAlign::Center);
    auto* linha_nivel = nivel->add<eng::HBox>();
    linha_nivel->set_spacing(6 * u);
    linha_nivel->set_mouse_filter(eng::MouseFilter::Ignore);
    // The limit of 4 matches the loop in _pintar_niveis, which walks four entries of niveis_. With
    // fewer levels the remaining entries stay null and are skipped there.
    for (int i = 0; i < int(IADuelo::NIVEIS.size()) && i < 4; ++i) {
        auto* b = linha_nivel->add_child(botao_liso("menu.nivel_" + std::to_string(i), "BotaoCinza", 40 * u, 15 * u));
        b->set_h_size_flags(eng::Fill | eng::Expand);
        b->set_overrun(eng::Overrun::Ellipsis);
        // The index is captured by value, since the loop variable is gone by the time of the tap.
        // The level is saved and then painted.
        b->pressed.connect([this, i] {
            Som::tocar("clique");
            OpcoesPartida::salvar_nivel(i);
            _pintar_niveis(i);
        });
        niveis_[size_t(i)] = b;
    }
    // Starts as a single space, not an empty text, so the row has a line of text in it even when
    // the level has no help to show.
    ajuda_ = nivel->add_child(Estilo::rotulo(" ", int(12 * u), Estilo::COR_MUTED, false, 0));
    ajuda_->set_h_align(eng::TextAlign::Center);
    ajuda_->set_wrap(true);

    // Play and the other buttons.
    jogar_ = coluna_->add_child(Estilo::botao("menu.jogar", "swords", "Botao", 62 * u, int(28 * u)));
    // The second argument is true while the tutorial has not been seen. The how-to-play button
    // sends true in that place whatever was seen before.
    jogar_->pressed.connect([this] { jogar.emit(true, !OpcoesPartida::tutorial_visto()); });

    // Captures by reference, which holds because it is called only within this method.
    auto linha = [&](const char* nome) {
        auto* h = coluna_->add<eng::HBox>(nome);
        h->set_spacing(8 * u);
        h->set_mouse_filter(eng::MouseFilter::Ignore);
        return h;
    };
    auto* l1 = linha("Linha1");
    deck_ = l1->add_child(Estilo::botao("menu.montar_deck", "layers", "BotaoRoxo", 50 * u, int(18 * u)));
    online_ = l1->add_child(Estilo::botao("menu.online", "lock", "BotaoAzul", 50 * u, int(18 * u)));
    auto* l2 = linha("Linha2");
    como_ = l2->add_child(Estilo::botao("menu.como_jogar", "circle-help", "BotaoVerde", 50 * u, int(18 * u)));
    arsenal_ = l2->add_child(Estilo::botao("menu.arsenal", "moeda", "BotaoOuro", 50 * u, int(18 * u)));
    opcoes_ = l2->add_child(Estilo::botao("", "settings", "BotaoAzul", 50 * u, int(18 * u)));
    opcoes_->set_custom_minimum_size({56 * u, 50 * u});
    // The settings button is left out: it keeps its fixed 56 dp, and the expanding arsenal and
    // how-to-play buttons share what is left of the row.
    for (BotaoToque* b : {deck_, online_, como_, arsenal_}) {
        b->set_h_size_flags(eng::Fill | eng::Expand);
        b->set_overrun(eng::Overrun::Ellipsis);
    }
    deck_->pressed.connect([this] { montar_deck.emit(); });
    online_->pressed.connect([this] { online.emit(); });
    como_->pressed.connect([this] { jogar.emit(true, true); });
    arsenal_->pressed.connect([this] { arsenal.emit(); });
    opcoes_->pressed.connect([this] { alternar_som.emit(); });
    VisualCash::reflexo(*arsenal_, 4.2f, 1.7f, 0.45f);

    // The state is painted only now because these calls write into widgets created above:
    // atualizar_conta alone touches the seal, the balance, the online button and the arsenal
    // button.
    _pintar_niveis(OpcoesPartida::nivel_salvo());
    atualizar_conta();
    _atualizar_loja();
    // These go into conexoes_ so that _remontar can drop them. Otherwise each rebuild would add
    // another set, and after two resizes one change of balance would repaint the account three
    // times.
    conexoes_ += Cash::ligar_mudou([this] { atualizar_conta(); });
    if (Loja* l = Loja::no()) conexoes_ += l->mudou.connect([this] { _atualizar_loja(); });
    // The version line and the account texts that come from code are not translated by their
    // labels, so a change of language has to write them again.
    conexoes_ += Textos::aviso().mudou.connect([this] {
        _preencher_versao();
        atualizar_conta();
    });
    // Draws the deck remembered from the last call, which is how it survives a rebuild and how one
    // given before the first build gets shown.
    mostrar_deck(deck_mostrado_);
    DecoracaoEvento::vestir_menu(raiz, castelo);

    // A short screen (a landscape window, a phone with covered edges) drops
    // the castle, then the channel line, then closes the gaps, so the buttons
    // end above the version line.
    // Measured once laid out, when wrapped texts know their width; each step
    // is resolved by the next layout pass.
    const eng::Sides m = Estilo::margens(this, bordas);
    // The height the column may use once the margins are taken off.
    const float livre = tela_.y - m.top - m.bottom;
    // The list of pending steps is shared with the handler below, which consumes it; it lives as
    // long as that handler does.
    auto passos = std::make_shared<std::vector<std::function<void()>>>(std::vector<std::function<void()>>{
        [castelo] { castelo->hide(); }, [canal] { canal->hide(); }, [this, u] { coluna_->set_spacing(3 * u); }});
    // Each resize of the column runs at most one step and removes it, so later ones run only if
    // the column is still too tall. With u = 1, 600 free and 640 needed, hiding the 58 castle
    // brings it to 582 and the rest stay unused.
    coluna_->resized.connect([this, livre, passos] {
        // The half pixel of tolerance keeps rounding in the layout from triggering a step on a
        // column that fits.
        if (!passos->empty() && coluna_->minimum_size().y > livre + 0.5f) {
            passos->front()();
            passos->erase(passos->begin());
        }
    });
}

// Called on build and on a change of language. Without a version in the settings the line is
// hidden, so no label with a blank number appears.
void MenuPrincipal::_preencher_versao() {
    if (!versao_) return;
    const std::string v = eng::settings().text(eng::Settings::VERSION);
    versao_->set_visible(!v.empty());
    if (!v.empty()) versao_->set_text(Textos::t("comum.versao", {{"v", v}}));
}

void MenuPrincipal::on_language_changed() {
    _preencher_versao();
}

// Brings in the column's children one after another, each growing and fading in, and then starts
// the endless animations.
void MenuPrincipal::_entrada() {
    auto t = conteudo_->create_tween();
    // In parallel mode the delays all count from the same start, which is what makes the cascade
    // below work.
    t->set_parallel(true);
    int k = 0;
    for (size_t i = 0; i < coluna_->child_count(); ++i) {
        auto* c = dynamic_cast<eng::Control*>(coluna_->child(i));
        // The skip comes before k is advanced, so the empty gap leaves no pause in the rhythm.
        if (!c || c->name() == "Vao") continue;
        // Made transparent at once; otherwise the item would be visible at full strength until its
        // delay ran out.
        c->set_modulate({1, 1, 1, 0});
        // The first item waits 0.1 s, the second 0.19 s, the third 0.28 s.
        const double espera = 0.1 + 0.09 * k++;
        t->callback([c] {}).delay(espera);
        t->method<float>(
             [c](float w) {
                 // The pivot is taken again at every step because the size can change with the
                 // layout, and a stale one would scale the item off its centre.
                 c->set_pivot(c->size() * 0.5f);
                 c->set_scale({w, w});
             },
             0.6f, 1.0f, 0.4)
            .trans(eng::Trans::Back)
            .ease(eng::Ease::Out)
            .delay(espera);
        // The fade takes 0.15 s against 0.4 s for the growth, so the item is fully visible while
        // it still springs into size.
        t->method<float>([c](float a) { c->set_modulate({1, 1, 1, a}); }, 0.0f, 1.0f, 0.15).delay(espera);
    }
    _animar();
}

// The logo breathes and the play button pulses, without end.
void MenuPrincipal::_animar() {
    // Both animations are created on conteudo_, not on the menu, and hold raw pointers to widgets
    // under it. They belong to one build, so each new build needs this call.
    auto respira = conteudo_->create_tween();
    eng::Control* logo = logo_;
    // Returns a setter that scales a control around its current centre, used by both loops.
    auto escala = [](eng::Control* c) {
        return [c](float w) {
            c->set_pivot(c->size() * 0.5f);
            c->set_scale({w, w});
        };
    };
    respira->method<float>(escala(logo), 1.0f, 1.04f, 1.6).trans(eng::Trans::Sine).ease(eng::Ease::InOut);
    respira->method<float>(escala(logo), 1.04f, 1.0f, 1.6).trans(eng::Trans::Sine).ease(eng::Ease::InOut);
    // A count of 0 repeats without end. One breath is 1.6 s up and 1.6 s down.
    respira->loops(0);
    auto pulso = conteudo_->create_tween();
    // A rest of 1.4 s comes before each beat, so the button pulses once every 2.1 s.
    pulso->interval(1.4);
    pulso->method<float>(escala(jogar_), 1.0f, 1.05f, 0.35).trans(eng::Trans::Sine).ease(eng::Ease::InOut);
    pulso->method<float>(escala(jogar_), 1.05f, 1.0f, 0.35).trans(eng::Trans::Sine).ease(eng::Ease::InOut);
    pulso->loops(0);
}

// Marks level n in green and the others in grey, and updates the help line. It does not save
// anything; the tap handler does that.
void MenuPrincipal::_pintar_niveis(int n) {
    for (int i = 0; i < 4; ++i)
        if (niveis_[size_t(i)]) niveis_[size_t(i)]->set_theme_type_variation(i == n ? "BotaoVerde" : "BotaoCinza");
    // A saved level outside the table is brought back to its nearest entry, so -1 reads the first
    // level. The buttons compare with the raw n, so none is green in that case.
    const NivelIA& nv = IADuelo::nivel(std::clamp(n, 0, int(IADuelo::NIVEIS.size()) - 1));
    if (ajuda_) {
        // Translation is on only while the text is a key; the blank placeholder is shown as it is.
        ajuda_->set_auto_translate(nv.deck_forte);
        ajuda_->set_text(nv.deck_forte ? "menu.nivel_3_ajuda" : " ");
    }
}

// Repaints all that depends on the account: the online icon, the balance, the arsenal mark and the
// seal. It can be called at any time, since without a built menu it returns at once.
void MenuPrincipal::atualizar_conta() {
    if (!selo_) return;
    Rede* rede = Rede::no();
    const bool logado = rede->logado();
    const std::string nick = rede->nick;
    // A signed-in player without a nick is not ready yet: the balance is shown, but the seal still
    // offers the sign-in and the online button keeps its lock.
    const bool pronto = logado && !nick.empty();
    online_->set_icon(Estilo::icone(pronto ? "globe" : "lock"));

    cash_->set_visible(logado);
    const int saldo = Cash::saldo();
    cash_->set_auto_translate(false);
    cash_->set_text(FichaClasse::cash(saldo));
    // The jump plays only when the number really changed. A negative saldo_ stands for "nothing
    // shown yet", so a first balance appears without it. The new value must be stored after this
    // test.
    if (saldo_ >= 0 && saldo != saldo_) VisualCash::pulo(cash_);
    saldo_ = saldo;

    const int podem = Cash::podem_liberar();
    VisualCash::marcador(*arsenal_, podem);

    // The frame is taken off before either branch, so signing out or losing the reward clears it,
    // and the ready branch puts it back only if there is a reward.
    _moldura(-1);
    if (pronto) {
        // A nick is not a translation key. The other branch turns translation on again, because
        // its text is one.
        selo_->set_auto_translate(false);
        selo_->set_text(nick);
        auto& avatar = telas().textura_avatar;
        // The avatar loader is an optional hook; when none is set, the plain user icon is used.
        selo_->set_icon(avatar ? avatar(rede->avatar) : Estilo::icone("user"));
        if (RanqueUI::tem_recompensa(rede->recompensa))
            _moldura_cor(RanqueUI::cor(RanqueUI::elo_de(rede->recompensa)));
    } else {
        selo_->set_auto_translate(true);
        selo_->set_text("comum.entrar_google");
        selo_->set_icon(Estilo::icone("google"));
    }
}

// Removes the frame, undoing both things that _moldura_cor sets. The argument is not read.
void MenuPrincipal::_moldura(int) {
    if (!selo_) return;
    selo_->remove_meta("moldura");
    selo_->set_draw_hook({});
}

// The tier's frame around the grey skin: a border 5 wide and a glow 8 wide
// at half opacity, in the tier's colour, over every look of the seal.
void MenuPrincipal::_moldura_cor(eng::Color c) {
    selo_->set_meta("moldura", true);
    // The colour is captured by value because the hook runs on later draws, long after this call
    // has returned.
    selo_->set_draw_hook([c](eng::Canvas& tela, const eng::Control& eu) {
        // Multiplying by the seal's own modulate lets the frame fade along with it, instead of
        // staying solid over a transparent button.
        const eng::Color t = eu.draw_modulate();
        eng::StyleBox caixa(
            eng::FlatBox{.draw_fill = false,
                         .radius = eng::CornerRadii::all(14),
                         .border = eng::Sides::all(5),
                         .border_color = c * t,
                         .shadow = {.color = eng::Color{c.r, c.g, c.b, 0.5f} * t, .blur = 8, .spread = 2},
                         .anti_aliased = true});
        caixa.draw(tela, {0, 0, eu.size().x, eu.size().y});
    });
}

// The pointer doubles as the record of whether the button exists, so repeated notices that change
// nothing neither add a second button nor remove one twice.
void MenuPrincipal::_atualizar_loja() {
    const Loja* l = Loja::no();
    const bool aberta = l && l->visivel();
    if (aberta && !loja_) {
        const float u = Estilo::px_por_dp(this);
        loja_ = linha_conta_->add_child(Estilo::botao("loja.botao", "shopping-bag", "BotaoRoxo", 40 * u, int(15 * u)));
        loja_->pressed.connect([this] { loja.emit(); });
    } else if (!aberta && loja_) {
        // queue_free does not delete at once, so the pointer is cleared right here; a later notice
        // could otherwise reach a button that is on its way out.
        loja_->queue_free();
        loja_ = nullptr;
    }
}

void MenuPrincipal::mostrar_deck(std::string_view deck) {
    deck_mostrado_ = std::string(deck);  // `deck` may be the old one: only the copy is read below
    const std::string& lista = deck_mostrado_;
    // The deck is stored before this test, so a call made before the build is not lost: _montar
    // draws it later.
    if (!retratos_) return;
    while (retratos_->child_count() > 0) {
        eng::Node* c = retratos_->child(retratos_->child_count() - 1);
        retratos_->remove_child(*c);
    }
    const float u = Estilo::px_por_dp(this);
    const base::Fonte* pacote = Estilo::pacote();
    for (char k : lista) {
        // The picture is chosen in three steps: the piece's portrait if the package has it, else
        // the class icon, else the help icon for a letter that is no class. The package is asked
        // first, so a missing file is never requested.
        const std::string arquivo(ModelosPeca::arquivo(k));
        const std::string caminho = std::string(RETRATOS) + arquivo + ".png";
        eng::Texture tex;
        if (!arquivo.empty() && pacote && pacote->existe(caminho) && Estilo::imagens())
            tex = Estilo::imagens()->get(caminho);
        else if (const auto* cl = DadosDuelo::classe(k))
            tex = Estilo::icone(cl->icone);
        else
            tex = Estilo::icone(Estilo::ICONE_AJUDA);
        // One portrait is added per letter, so a class repeated in the deck appears as many times,
        // in deck order.
        auto* r = retratos_->add<eng::ImageRect>(tex, std::string("Retrato_") + k);
        r->set_custom_minimum_size({30 * u, 30 * u});
        r->set_stretch(eng::Stretch::KeepAspectCentered);
        r->set_mouse_filter(eng::MouseFilter::Ignore);
        Cash::marcar_retrato(*r, k);
    }
}

void MenuPrincipal::som_icone() {
    if (!opcoes_) return;
    // Sets the same icon and colour each time, without looking at the sound state.
    opcoes_->set_icon(Estilo::icone("settings"));
    opcoes_->set_theme_type_variation("BotaoAzul");
}
