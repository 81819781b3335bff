/*
 * Runs the account panel as a set of pages, with the current one named in `_estado`. _mostrar
 * empties the column and builds a page; its buttons call Rede, and Rede's signals come back
 * through the handlers connected in on_entered_tree, which choose the next page or show a message.
 * `_ocupado` marks a request in progress, and every page change resets it. The message line
 * belongs to the page, so a message has to be set after _mostrar, not before. _fechar ends the
 * panel once and reports true only when the panel was opened for online play and the account has a
 * nick.
 */
#include "game/ui/duelo/online/painel_conta.hpp"

#include <algorithm>

#include "base/config.hpp"
#include "engine/core/tween.hpp"
#include "engine/io/settings.hpp"
#include "engine/os/display.hpp"
#include "engine/os/shell.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/text_field.hpp"
#include "engine/ui/ui.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/online/escala_online.hpp"
#include "game/ui/duelo/online/lobby_online.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

// mensagem returns a reference, so the empty case needs a string that outlives the call.
const std::string VAZIO;

// Trims spaces, tabs and line breaks at both ends; text made only of these gives "". For "  Ana "
// the first kept index is 2 and the last is 4, so the length is 4 - 2 + 1 = 3.
std::string aparado(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return "";
    return std::string(s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1));
}

// Counts UTF-8 code points by skipping continuation bytes, whose top bits are 10. "João" takes 5
// bytes but counts as 4. A combining accent counts as a separate code point.
size_t letras(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// The look of the phone account's sign-in button: a white pill with a grey outline.
void estilo_google(BotaoToque& b) {
    // Only the fill varies between states; border, shadow and padding are shared, so the button
    // keeps its shape when pressed. The radius of 56 is half of the 112 given when the button is
    // created.
    const auto caixa = [](const char* fundo) {
        return eng::StyleBox::flat(
            {.fill = eng::Color::hex(fundo),
             .radius = eng::CornerRadii::all(56),
             .border = eng::Sides::all(2),
             .border_color = eng::Color::hex("#747775"),
             .shadow = {.color = eng::colors::black.with_alpha(0.3f), .blur = 6, .offset = {0, 3}}},
            {28, 8, 28, 8});
    };
    b.add_style_override("normal", caixa("#ffffff"));
    b.add_style_override("hover", caixa("#f2f2f2"));
    b.add_style_override("pressed", caixa("#e3e3e3"));
    b.add_style_override("hover_pressed", caixa("#e3e3e3"));
    b.add_style_override("disabled", caixa("#cfcfcf"));
    for (const char* c : {"font_color", "font_hover_color", "font_pressed_color", "font_disabled_color"})
        b.add_color_override(c, eng::Color::hex("#1f1f1f"));
    b.add_constant_override("outline_size", 0);
    b.add_color_override("font_outline_color", eng::colors::transparent);
    b.add_constant_override("h_separation", 12);
    // The mark in the text's dark grey: white would vanish on the white face.
    for (const char* c : {"icon_normal_color", "icon_hover_color", "icon_pressed_color", "icon_hover_pressed_color",
                          "icon_disabled_color"})
        b.add_color_override(c, eng::Color::hex("#1f1f1f"));
}

}  // namespace

// _links appends the page name directly to this value, so a configured site has to end with a
// slash.
std::string PainelConta::SITE() {
    return eng::settings().text("online/site", "https://duelo.invalid/");
}

PainelConta::PainelConta() : eng::Control("PainelConta") {}

// May be null, so each use tests the result first.
Rede* PainelConta::_rede() const {
    return Rede::existente();
}

// A hidden message line counts as no message. Don't hold the reference across a page change,
// because _mostrar discards the label.
const std::string& PainelConta::mensagem() const {
    return _msg && _msg->is_visible() ? _msg->text() : VAZIO;
}

void PainelConta::on_entered_tree() {
    // The card exists once the panel is built; a second entry must not build or connect again.
    if (_cartao) return;
    add_to_group("voltar");
    set_layer(CAMADA);
    _montar();
    Rede* r = _rede();
    if (r) {
        conexoes_ += r->conta.connect([this](bool l) { _on_conta(l); });
        conexoes_ += r->recusado.connect([this](const std::string& c, const std::string& m) { _on_recusado(c, m); });
        conexoes_ += r->conta_excluida.connect([this](bool) {
            // The page comes first: _mostrar replaces the message line, so a message set before it
            // would be lost.
            _mostrar("entrar");
            _aviso(Textos::t("online.conta.excluida"), VERDE_OK);
        });
        conexoes_ += r->conexao.connect([this](const std::string& e) {
            // A lost server matters here only while a request is waiting; an idle page stays as it
            // is.
            if (e != "sem_servidor" || !_ocupado) return;
            // The "entrando" page has neither a message line in view nor a button, so the panel
            // goes back to "entrar". Other pages stay, which keeps a nick already typed.
            if (_estado == "entrando") _mostrar("entrar");
            _ocupado = false;
            _aviso(Textos::t("online.conta.sem_conexao"));
        });
    }
    // No session leads to sign-in, a session without a nick to choosing one, and anything else to
    // the account page.
    if (!r || !r->logado())
        _mostrar("entrar");
    else if (r->nick.empty())
        _mostrar("apelido");
    else
        _mostrar("conta");
    // Done last, when the handlers are connected and a page is there to receive whatever the
    // connection reports.
    if (r && r->logado()) r->conectar();
}

// Builds the fixed frame: veil, scaled root and centred card. The pages come and go inside
// `_coluna`.
void PainelConta::_montar() {
    fill_parent();
    set_theme(Estilo::tema());
    set_mouse_filter(eng::MouseFilter::Stop);
    auto* veu = Estilo::veu(*this, eng::Color{0.02f, 0.03f, 0.07f, 0}, 0.88f, 0.2);
    veu->set_input_hook([this](eng::Control&, const eng::InputEvent& e) {
        // A press outside the card closes the panel unless a request is waiting. The close is
        // deferred so that the panel isn't shut down from inside its own input hook.
        if (e.type == eng::InputType::Press && !_ocupado) call_deferred([this] { _fechar(false); });
        return true;
    });
    auto* raiz = add<eng::Control>("Raiz");
    raiz->set_mouse_filter(eng::MouseFilter::Ignore);
    escala_online::encaixar(*raiz, parent_size());
    // Connected before any page exists, so the root already has its new scale when the resize
    // handlers added by _links measure against it.
    resized.connect([this, raiz] { escala_online::encaixar(*raiz, size()); });
    auto* centro = raiz->add<eng::CenterContainer>("Centro");
    centro->fill_parent();
    centro->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* cartao = centro->add<eng::PanelContainer>("Cartao");
    cartao->set_theme_type_variation("PainelEscuro");
    cartao->set_custom_minimum_size({640, 0});
    cartao->set_mouse_filter(eng::MouseFilter::Stop);
    _cartao = cartao;
    _coluna = cartao->add<eng::VBox>("Coluna");
    _coluna->set_spacing(16);
    cartao->set_modulate(eng::colors::white.with_alpha(0));
    // A provisional pivot: 320 is half the minimum width of 640, and the height isn't known yet.
    // The resize handler below replaces it with the true middle, also when pages differ in height.
    cartao->set_pivot({320, 300});
    cartao->set_scale({0.9f, 0.9f});
    auto t = cartao->create_tween();
    t->method<float>([cartao](float a) { cartao->set_modulate(eng::colors::white.with_alpha(a)); }, 0.0f, 1.0f, 0.15);
    t->parallel()
        .method<float>(
            [cartao](float s) {
                cartao->set_scale({s, s});
            },
            0.9f, 1.0f, 0.3)
        .trans(eng::Trans::Back)
        .ease(eng::Ease::Out);
    cartao->resized.connect([cartao] { cartao->set_pivot(cartao->size() * 0.5f); });
}

bool PainelConta::tratar_voltar() {
    if (_voltar_acao) {
        // The action is copied before the call because it usually leads to _mostrar, which clears
        // `_voltar_acao`; calling the member directly would destroy the function while it runs.
        // Without an action, back closes the panel, even on the "entrando" page.
        auto acao = _voltar_acao;
        acao();
    } else {
        _fechar(false);
    }
    return true;
}

// Several paths can ask to close, so `_fechado` lets `fechou` go out only once. It is emitted
// before the free is queued, while the panel is still alive.
void PainelConta::_fechar(bool pronto) {
    if (_fechado) return;
    _fechado = true;
    fechou.emit(pronto);
    queue_free();
}

void PainelConta::_titulo(std::string_view icone, std::string_view texto) {
    auto* f = _coluna->add<eng::HBox>("TituloPagina");
    f->set_spacing(12);
    auto* i = f->add_child(RanqueUI::icone_rect(icone, 44, RanqueUI::OURO));
    i->set_v_size_flags(eng::ShrinkCenter);
    auto* l = f->add_child(Estilo::rotulo(texto, 38, eng::colors::white));
    l->set_name("Titulo");
    l->set_v_size_flags(eng::ShrinkCenter);
    l->set_h_size_flags(eng::Fill | eng::Expand);
    l->set_wrap(true);
}

void PainelConta::_texto(std::string_view chave) {
    auto* l = _coluna->add_child(Estilo::rotulo(chave, 24, Estilo::COR_MUTED, false, 3));
    l->set_name("Texto");
    l->set_wrap(true);
    l->set_h_align(eng::TextAlign::Center);
}

// The line sits wherever the page calls this, and it stays hidden until _aviso fills it.
// Translation is off because _aviso receives finished text. A page that skips this call, such as
// "sair", shows no messages.
void PainelConta::_linha_msg() {
    _msg = _coluna->add_child(Estilo::rotulo("", 22, VERMELHO_CLARO, false, 3));
    _msg->set_name("Mensagem");
    _msg->set_auto_translate(false);
    _msg->set_wrap(true);
    _msg->set_h_align(eng::TextAlign::Center);
    _msg->hide();
}

// An empty text hides the line without a sound, which is how salvar_nick clears an old error. Any
// other text plays the sound, whatever its colour.
void PainelConta::_aviso(std::string_view texto, eng::Color cor) {
    if (!_msg) return;
    _msg->set_text(texto);
    _msg->add_color_override("font_color", cor);
    _msg->set_visible(!texto.empty());
    if (!texto.empty()) Som::tocar("negado");
}

BotaoToque* PainelConta::_botao(std::string_view texto, std::string_view icone, std::string_view estilo,
                                std::function<void()> acao) {
    auto* b = _coluna->add_child(LobbyOnline::botao(texto, icone, estilo, 92, 30));
    b->set_name(std::string(texto));
    // The action runs deferred because it often calls _mostrar, which discards the very button
    // being pressed. The inner lambda holds its own copy of the action, so it doesn't depend on
    // that button.
    b->pressed.connect([this, acao = std::move(acao)] { call_deferred([acao] { acao(); }); });
    return b;
}

// The same action serves the button and the back key, so both do the same thing. An empty one
// means close, shown with an "x" in place of the arrow. Call it after _mostrar has cleared
// `_voltar_acao`.
void PainelConta::_fechar_bt(std::string_view texto, std::function<void()> acao) {
    _voltar_acao = acao;
    if (acao)
        _botao(texto, "chevron-left", "BotaoCinza", acao);
    else
        _botao(texto, "x", "BotaoCinza", [this] { _fechar(false); });
}

void PainelConta::_links() {
    // `resized` belongs to the panel, which outlives its pages, so the handlers for the previous
    // links are dropped here.
    conexoes_links_.clear();
    auto* f = _coluna->add<eng::HBox>("Links");
    f->set_spacing(16);
    f->set_alignment(eng::Align::Center);
    for (const char* pagina : {"termos", "privacidade"}) {
        auto* b = f->add_child(LobbyOnline::botao(std::string("online.conta.") + pagina, "", "BotaoNeutro", 0, 20));
        b->set_name(std::string("Link_") + pagina);
        for (const char* s : {"normal", "hover", "pressed", "hover_pressed"})
            b->add_style_override(s, eng::StyleBox::empty());
        b->add_color_override("font_color", Estilo::COR_MUTED);
        // A touch tall in the root's scale of the moment (set by the panel's
        // own resize handler, which runs first), not the card's entrance scale.
        auto medir = [l = eng::NodeRef<BotaoToque>(*b), c = eng::NodeRef<eng::Control>(*_cartao->parent_control())] {
            // Pages without links don't clear these connections, so a resize can arrive after the
            // button is gone; the references are therefore tested before use.
            if (BotaoToque* v = l.get(); v && c) v->set_custom_minimum_size({0, Estilo::alvo_toque(c.get())});
        };
        // Measured once now, as no resize need follow the building of the page.
        medir();
        conexoes_links_ += resized.connect(medir);
        b->set_draw_hook([](eng::Canvas& c, const eng::Control& ctl) {
            const eng::Vec2 s = ctl.size();
            // An underline inset by 8 on each side and 14 below the middle; draw_modulate makes it
            // fade with the card.
            c.rect({8, s.y * 0.5f + 14, s.x - 16, 2}, Estilo::COR_MUTED * ctl.draw_modulate());
        });
        // `pagina` points to a string literal, which lasts for the whole program, so keeping the
        // pointer is enough.
        b->pressed.connect([pagina] { eng::open_url(SITE() + pagina); });
    }
}

// Switches page in a fixed order: state and pointers are reset, old children hidden and queued for
// freeing, then the new page is built from top to bottom, since the helpers append to the column.
// An unknown name leaves the column empty.
void PainelConta::_mostrar(std::string_view estado) {
    _estado = std::string(estado);
    _ocupado = false;
    _voltar_acao = {};
    // These point into the page about to be freed. Null tells _aviso, salvar_nick and
    // _mostrar_sugestoes that the new page lacks that widget, unless it is created again below.
    _campo_nick = nullptr;
    _sugestoes = nullptr;
    _msg = nullptr;
    for (size_t i = 0; i < _coluna->child_count(); ++i)
        if (auto* c = dynamic_cast<eng::Control*>(_coluna->child(i))) {
            c->hide();
            c->queue_free();
        }
    Rede* r = _rede();
    if (estado == "entrar") {
        _titulo("globe", motivo == "online" ? "online.conta.jogar_online" : "online.conta.sua_conta");
        _texto("online.conta.entrar_texto");
        _linha_msg();
        auto* g = _coluna->add_child(LobbyOnline::botao("comum.entrar_google", "google", "", 112, 32));
        g->set_name("EntrarGoogle");
        estilo_google(*g);
        g->pressed.connect([this] {
            call_deferred([this] {
                // The waiting page goes up before the request, so even an immediate refusal finds
                // `_estado` at "entrando" and returns to "entrar".
                _mostrar("entrando");
                if (Rede* rr = _rede()) rr->entrar_google();
            });
        });
        _links();
        _fechar_bt("online.conta.agora_nao");
    } else if (estado == "entrando") {
        _titulo("loader-circle", "online.conta.entrando");
        _texto("online.conta.entrando_texto");
        _linha_msg();
        // Set here because _mostrar cleared it above. It keeps a press on the veil from closing
        // the panel during sign-in.
        _ocupado = true;
    } else if (estado == "apelido") {
        // One page serves two cases: an existing nick means a change, with a way back to "conta";
        // otherwise it is the first choice, and the last button closes the panel.
        const bool trocando = r && !r->nick.empty();
        _titulo("user-pen", trocando ? "online.conta.trocar_apelido" : "online.conta.escolha_apelido");
        _texto(trocando ? "online.conta.apelido_texto" : "online.conta.apelido_texto_primeira");
        std::string inicial = trocando ? r->nick : std::string();
        // For a first choice, the field is prefilled with the nick kept in the local options, if
        // that value is a string.
        if (!trocando && RanqueUI::usuario())
            if (const base::Json salvo = base::ler_config(*RanqueUI::usuario(), Rede::OPCOES, Rede::SECAO, "nick", "");
                salvo.is_string())
                inicial = salvo.get<std::string>();
        _campo_nick = _coluna->add_child(LobbyOnline::campo(inicial, "online.conta.apelido_dica"));
        _campo_nick->set_name("CampoNick");
        _campo_nick->set_max_length(NICK_MAX);
        _campo_nick->submitted.connect([this](const std::string&) { salvar_nick(); });
        _linha_msg();
        auto* s = _coluna->add<eng::VBox>("Sugestoes");
        s->set_spacing(8);
        s->hide();
        _sugestoes = s;
        _botao("online.conta.salvar_apelido", "check", "BotaoVerde", [this] { salvar_nick(); });
        if (trocando)
            _fechar_bt("online.conta.voltar", [this] { _mostrar("conta"); });
        else
            _fechar_bt("online.conta.agora_nao");
    } else if (estado == "conta") {
        _titulo("user-check", "online.conta.sua_conta");
        auto* f = _coluna->add<eng::HBox>();
        f->set_spacing(16);
        f->set_alignment(eng::Align::Center);
        auto* m = f->add<eng::PanelContainer>("MolduraConta");
        m->set_theme_type_variation("CartaOuro");
        m->set_custom_minimum_size({150, 150});
        auto* img = m->add<eng::ImageRect>(LobbyOnline::textura_avatar(r ? r->avatar : std::string()));
        img->set_stretch(eng::Stretch::KeepAspectCentered);
        auto* col = f->add<eng::VBox>();
        col->set_v_size_flags(eng::ShrinkCenter);
        auto* nick = col->add_child(Estilo::rotulo(r ? r->nick : std::string(), 40, RanqueUI::OURO));
        nick->set_name("Nick");
        nick->set_auto_translate(false);
        col->add_child(Estilo::rotulo("online.conta.google_conectada", 22, Estilo::COR_MUTED, false, 3));
        _linha_msg();
        _botao("online.conta.trocar_apelido", "user-pen", "BotaoAzul", [this] {
            Rede* rr = _rede();
            if (rr && rr->troca_nick > 0) {
                // Whole hours left, rounded down but at least 1: 7200 gives 2, 5400 gives 1, and
                // 1200 would give 0 but shows 1.
                _aviso(Textos::t("online.conta.trocar_em", {{"h", std::max<int64_t>(1, rr->troca_nick / 3600)}}));
                return;
            }
            _mostrar("apelido");
        });
        auto* par = _coluna->add<eng::HBox>();
        par->set_spacing(12);
        auto* sair = par->add_child(LobbyOnline::botao("online.conta.sair", "log-out", "BotaoCinza", 88, 28));
        sair->set_name("online.conta.sair");
        sair->set_h_size_flags(eng::Fill | eng::Expand);
        sair->pressed.connect([this] { call_deferred([this] { _mostrar("sair"); }); });
        auto* exc = par->add_child(LobbyOnline::botao("online.conta.excluir", "trash-2", "BotaoVermelho", 88, 28));
        exc->set_name("online.conta.excluir");
        exc->set_h_size_flags(eng::Fill | eng::Expand);
        exc->pressed.connect([this] { call_deferred([this] { _mostrar("excluir"); }); });
        _links();
        _fechar_bt("online.conta.fechar");
    } else if (estado == "sair") {
        _titulo("log-out", "online.conta.sair_titulo");
        _texto("online.conta.sair_texto");
        _botao("online.conta.sair", "log-out", "BotaoCinza", [this] {
            // The page changes right after this call, without waiting for a signal.
            if (Rede* rr = _rede()) rr->sair_conta();
            _mostrar("entrar");
        });
        _fechar_bt("online.conta.cancelar", [this] { _mostrar("conta"); });
    } else if (estado == "excluir") {
        _titulo("trash-2", "online.conta.excluir_titulo");
        _texto("online.conta.excluir_texto");
        _linha_msg();
        auto* b = _botao("online.conta.excluir_sempre", "trash-2", "BotaoVermelho", [] {});
        // The placeholder action is removed because the real handler needs `b`, which exists only
        // once _botao returns. This handler isn't deferred: it stays on the page, and `_ocupado`
        // with the disabled button stops a second request. The page changes later, through
        // `conta_excluida` or _on_recusado.
        b->pressed.disconnect_all();
        b->pressed.connect([this, b] {
            if (_ocupado) return;
            _ocupado = true;
            b->set_disabled(true);
            if (Rede* rr = _rede()) rr->excluir_conta();
        });
        _fechar_bt("online.conta.cancelar", [this] { _mostrar("conta"); });
    }
}

void PainelConta::salvar_nick() {
    if (!_campo_nick || _ocupado) return;
    const std::string n = aparado(_campo_nick->text());
    // The minimum is in code points, not bytes: "Zé" takes 3 bytes but counts as 2 and is turned
    // down.
    if (letras(n) < 3) {
        _aviso(Textos::t("online.conta.apelido_curto"));
        return;
    }
    if (eng::Ui* u = ui(); u && u->focused() == _campo_nick) u->focus(nullptr);
    eng::hide_virtual_keyboard();
    // From here until Rede answers, further saves and suggestion presses are ignored. The old
    // error and suggestions are cleared first so they don't look like the reply to the new nick.
    _ocupado = true;
    _aviso("");
    _mostrar_sugestoes({});
    if (Rede* r = _rede()) r->definir_nick(n);
}

// Replaces the suggestion buttons; an empty list just hides the box. Does nothing on pages without
// one.
void PainelConta::_mostrar_sugestoes(const std::vector<std::string>& lista) {
    if (!_sugestoes) return;
    for (size_t i = 0; i < _sugestoes->child_count(); ++i)
        if (auto* c = dynamic_cast<eng::Control*>(_sugestoes->child(i))) {
            c->hide();
            c->queue_free();
        }
    _sugestoes->set_visible(!lista.empty());
    for (const std::string& s : lista) {
        auto* b = _sugestoes->add_child(LobbyOnline::botao(s, "user-check", "BotaoAzul", 76, 26));
        b->set_name("Sugestao");
        b->set_auto_translate(false);
        // The string is captured by value because the list isn't ours to keep. salvar_nick clears
        // the suggestions, this button included, but freeing is only queued, so the handler can
        // finish.
        b->pressed.connect([this, s] {
            if (!_campo_nick || _ocupado) return;
            _campo_nick->set_text(s);
            salvar_nick();
        });
    }
}

// Moves to the page that fits the account's state, tested in order: signed out, no nick yet,
// opened for online play, then the plain account page.
void PainelConta::_on_conta(bool logado) {
    Rede* r = _rede();
    if (!logado) {
        // Rebuilding a page already on show would wipe its message.
        if (_estado != "entrar") _mostrar("entrar");
        return;
    }
    if (!r || r->nick.empty()) {
        if (_estado != "apelido")
            _mostrar("apelido");
        else
            _ocupado = false;
        return;
    }
    if (motivo == "online") {
        _fechar(true);
        return;
    }
    // An account update must not pull the user away from the deletion page.
    if (_estado != "excluir") _mostrar("conta");
}

void PainelConta::_on_recusado(const std::string& codigo, const std::string& msg) {
    _ocupado = false;
    // A cancelled sign-in returns to "entrar" without a message.
    if (codigo == "cancelado") {
        _mostrar("entrar");
        return;
    }
    if (_estado == "entrando") _mostrar("entrar");
    // Rebuilding the page brings back an enabled delete button. Both page changes come before
    // _aviso, which needs the new message line.
    if (_estado == "excluir") _mostrar("excluir");
    Rede* r = _rede();
    // When Rede offers alternatives for a refused nick, they are listed under a fixed text in
    // place of `msg`.
    if (codigo == "nick" && _estado == "apelido" && r && !r->sugestoes_nick.empty()) {
        _aviso(Textos::t("online.conta.apelido_sugestoes"));
        _mostrar_sugestoes(r->sugestoes_nick);
        return;
    }
    _aviso(msg);
}
