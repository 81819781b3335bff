// The lobby's modal dialogs: create a room, join by code, choose the server.
#include <algorithm>

#include "engine/os/display.hpp"
#include "engine/os/shell.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/text_field.hpp"
#include "engine/ui/ui.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/som.hpp"
#include "game/ui/duelo/online/escala_online.hpp"
#include "game/ui/duelo/online/lobby_online.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

// The early return covers text that is empty or all blanks, where there is no first character to
// cut from. For "  ab " the first kept index is 2 and the last is 3, so the length is 3 - 2 + 1 =
// 2.
std::string aparado(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return "";
    return std::string(s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1));
}

// Continuation bytes have the form 10xxxxxx and are not counted, so an accented letter counts
// once: "São" takes 4 bytes and gives 3. The length limits of the dialogs rest on this, not on
// size().
size_t letras(std::string_view s) {  // code points of a UTF-8 text
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

// Closes the current dialog first, so there is at most one, then returns the empty column for the
// caller to fill. _dialogo is already set on return, and the callers rely on that to tag it at
// once.
eng::VBox* LobbyOnline::_abrir_dialogo(std::string_view icone, std::string_view titulo) {
    _fechar_dialogo();
    auto* m = Estilo::modal(*_conteudo, eng::Color{0.02f, 0.03f, 0.07f, 0.0f}, 0.8f, 0.2);
    m->set_name("Dialogo");
    _dialogo = *m;
    if (auto* veu = m->find<eng::Control>("Veu", false)) {
        veu->set_input_hook([this](eng::Control&, const eng::InputEvent& e) {
            // The veil belongs to the dialog being closed, so the closing waits until its own
            // input event has been dealt with.
            if (e.type == eng::InputType::Press) call_deferred([this] { _fechar_dialogo(); });
            return true;
        });
    }
    auto* centro = m->add<eng::CenterContainer>("Centro");
    centro->fill_parent();
    // The centring container covers the whole veil, so it has to ignore the pointer for a tap
    // outside the panel to reach the veil. The panel itself stops the pointer, so a tap on it does
    // not close the dialog.
    centro->set_mouse_filter(eng::MouseFilter::Ignore);
    _dialogo_centro = centro;
    // The new container starts without an offset. A value kept from an earlier dialog could equal
    // the next target and make _erguer_teclado skip the move.
    _teclado = 0;
    auto* painel = centro->add<eng::PanelContainer>("Painel");
    painel->set_theme_type_variation("PainelEscuro");
    painel->set_custom_minimum_size({620, 0});
    painel->set_mouse_filter(eng::MouseFilter::Stop);
    auto* col = painel->add<eng::VBox>();
    col->set_spacing(14);
    auto* cab = col->add<eng::HBox>();
    cab->set_spacing(10);
    auto* ic = cab->add<eng::ImageRect>(Estilo::icone(icone));
    ic->set_custom_minimum_size({40, 40});
    ic->set_stretch(eng::Stretch::KeepAspectCentered);
    ic->set_modulate(Estilo::tinta(icone, DOURADO));
    ic->set_v_size_flags(eng::ShrinkCenter);
    ic->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* t = cab->add_child(Estilo::rotulo(titulo, 34, eng::colors::white));
    t->set_v_size_flags(eng::ShrinkCenter);
    _atualizar_processo();
    return col;
}

// Null when no dialog is open and also in the server dialog, which has no such label; callers must
// test the result.
eng::Label* LobbyOnline::_aviso_dialogo() {
    return _dialogo ? _dialogo->find<eng::Label>("Aviso") : nullptr;
}

// Harmless to call with nothing open. The node is hidden now and freed later, so the reference is
// emptied by hand: _dialogo has to read as closed from this moment on.
void LobbyOnline::_fechar_dialogo() {
    if (eng::Control* d = _dialogo.get()) {
        d->hide();
        d->queue_free();
        eng::hide_virtual_keyboard();
    }
    _dialogo = {};
    _dialogo_centro = nullptr;
    _atualizar_processo();
}

void LobbyOnline::_erguer_teclado() {
    if (!_dialogo_centro) return;
    const Estilo::Tela t = Estilo::tela(this);
    const int k = eng::virtual_keyboard_height();
    float alvo = 0;
    // Turns the keyboard's height from screen pixels into the visible area's units, then into the
    // content's own scale. With a keyboard of 900 on a screen 2400 high, a visible height of 1600
    // and a factor of 1.2, that is 900 * 1600 / 2400 / 1.2 = 500.
    if (k > 0 && t.altura > 0) alvo = float(k) * (t.visivel.y / float(t.altura)) / escala_online::fator(size());
    if (alvo == _teclado) return;
    _teclado = alvo;
    // Only the bottom edge moves up, so the centred panel rises by half of alvo. An alvo of 0,
    // once the keyboard is gone, puts it back.
    _dialogo_centro->set_offsets(0, 0, 0, -alvo);
}

namespace {

eng::Label* aviso(eng::VBox& col) {
    auto* a = col.add_child(Estilo::rotulo("", 22, LobbyOnline::COR_AVISO, false, 3));
    // _aviso_dialogo finds the label by this name, which is how a refusal from the server gets
    // written into an open dialog.
    a->set_name("Aviso");
    a->set_wrap(true);
    a->set_h_align(eng::TextAlign::Center);
    a->hide();
    return a;
}

void avisar(eng::Label* a, std::string_view chave) {
    if (!a) return;
    // _on_recusado turns translation off on this same label to show a server message; without this
    // line a later key would appear untranslated.
    a->set_auto_translate(true);
    a->set_text(chave);
    a->show();
    Som::tocar("negado");
}

eng::Label* dica(eng::VBox& col, std::string_view chave) {
    auto* d = col.add_child(Estilo::rotulo(chave, 20, Estilo::COR_MUTED, false, 3));
    d->set_wrap(true);
    d->set_h_align(eng::TextAlign::Center);
    return d;
}

}  // namespace

void LobbyOnline::_dialogo_criar() {
    if (_estado != PRONTO) return;
    eng::VBox* col = _abrir_dialogo("plus", "online.lobby.criar_sala");
    _dialogo->set_meta("tipo", std::string("criar"));
    auto* nome = col->add_child(campo("", "online.lobby.nome_sala"));
    nome->set_name("NomeSala");
    nome->set_max_length(20);
    dica(*col, "online.lobby.nome_sala_dica");
    auto* par = col->add<eng::HBox>();
    par->set_spacing(12);
    auto* pub = par->add_child(botao("online.lobby.publica", "users", "BotaoVerde", 80, 26));
    pub->set_name("Publica");
    pub->set_h_size_flags(eng::Fill | eng::Expand);
    auto* pri = par->add_child(botao("online.lobby.privada", "lock", "BotaoCinza", 80, 26));
    pri->set_name("Privada");
    pri->set_h_size_flags(eng::Fill | eng::Expand);
    auto* linha = dica(*col, "online.lobby.publica_dica");
    linha->set_name("DicaVisibilidade");
    // Matches the colours and the hint the controls have just been given, as the choice of an
    // earlier dialog may still be stored here.
    _publica = true;
    const auto escolher = [this, pub, pri, linha](bool publica) {
        _publica = publica;
        pub->set_theme_type_variation(publica ? "BotaoVerde" : "BotaoCinza");
        pri->set_theme_type_variation(publica ? "BotaoCinza" : "BotaoVerde");
        linha->set_text(publica ? "online.lobby.publica_dica" : "online.lobby.privada_dica");
    };
    pub->pressed.connect([escolher] { escolher(true); });
    pri->pressed.connect([escolher] { escolher(false); });
    eng::Label* a = aviso(*col);
    // A blank name is accepted and sent as empty; one or two letters are refused. The dialog stays
    // open after the request: _on_sala_aberta closes it, and a "sala" refusal is shown inside it.
    const auto criar = [this, nome, a] {
        const std::string n = aparado(nome->text());
        if (!n.empty() && letras(n) < 3) {
            avisar(a, "online.lobby.nome_curto");
            return;
        }
        a->hide();
        _mudar(CONECTANDO);
        if (Rede* r = _rede()) r->criar_sala(n, _publica, _deck());
    };
    auto* ok = col->add_child(botao("online.lobby.criar_esperar", "door-open", "Botao", 88, 28));
    ok->set_name("Criar");
    ok->pressed.connect(criar);
    nome->submitted.connect([criar](const std::string&) { criar(); });
    auto* cancelar = col->add_child(botao("online.lobby.cancelar", "x", "BotaoCinza", 80, 26));
    cancelar->set_name("Cancelar");
    cancelar->pressed.connect([this] { call_deferred([this] { _fechar_dialogo(); }); });
}

void LobbyOnline::_dialogo_entrar() {
    if (_estado != PRONTO) return;
    eng::VBox* col = _abrir_dialogo("hash", "online.lobby.entrar_codigo");
    _dialogo->set_meta("tipo", std::string("entrar"));
    auto* c = col->add_child(campo("", "AB3CD"));
    c->set_name("CodigoSala");
    c->set_max_length(5);
    c->set_uppercase(true);
    c->add_font_size_override("font_size", 56);
    c->set_custom_minimum_size({0, 104});
    dica(*col, "online.lobby.codigo_dica");
    eng::Label* a = aviso(*col);
    auto* colar = col->add_child(botao("online.lobby.colar_codigo", "clipboard-paste", "BotaoCinza", 80, 26));
    colar->set_name("Colar");
    // The code is picked out of whatever text was copied, such as a whole invitation. The field is
    // left alone when there is none.
    colar->pressed.connect([c, a] {
        const std::string codigo = codigo_do_texto(eng::clipboard_text());
        if (codigo.empty()) {
            avisar(a, "online.lobby.sem_codigo_copiado");
            return;
        }
        a->hide();
        c->set_text(codigo);
        c->set_caret(int(codigo.size()));
    });
    const auto entrar = [this, c, a] {
        const std::string codigo = aparado(c->text());
        // The field takes 5 characters at most, so this catches codes that are too short or were
        // padded with blanks.
        if (letras(codigo) != 5) {
            avisar(a, "online.lobby.codigo_5");
            return;
        }
        // Closing frees the field and the button whose handler is running, so it is deferred, and
        // the code travels as a copy. With the dialog gone, a "sala" refusal ends in the error
        // state instead of in a warning here.
        call_deferred([this, codigo] {
            _fechar_dialogo();
            _mudar(CONECTANDO);
            if (Rede* r = _rede()) r->entrar_sala(codigo, _deck());
        });
    };
    auto* ok = col->add_child(botao("online.lobby.entrar_sala", "door-open", "Botao", 88, 28));
    ok->set_name("EntrarSala");
    ok->pressed.connect(entrar);
    c->submitted.connect([entrar](const std::string&) { entrar(); });
    auto* cancelar = col->add_child(botao("online.lobby.cancelar", "x", "BotaoCinza", 80, 26));
    cancelar->set_name("Cancelar");
    cancelar->pressed.connect([this] { call_deferred([this] { _fechar_dialogo(); }); });
    call_deferred([c] { c->grab_focus(); });
}

void LobbyOnline::_dialogo_servidor() {
    Rede* r = _rede();
    eng::VBox* col = _abrir_dialogo("server", "online.lobby.servidor");
    _dialogo->set_meta("tipo", std::string("servidor"));
    auto* c = col->add_child(campo(r ? r->servidor : std::string(), r ? r->PADRAO() : std::string()));
    c->set_name("Endereco");
    auto* d = dica(*col, Textos::t("online.lobby.servidor_dica", {{"ip", IP_EXEMPLO}}));
    // The text has already been translated, with the example address put in, so it is no longer a
    // key.
    d->set_auto_translate(false);
    auto* ok = col->add_child(botao("online.lobby.conectar", "check", "Botao", 88, 28));
    ok->set_name("Conectar");
    ok->pressed.connect([this, c] { _usar_servidor(c->text()); });
    c->submitted.connect([this](const std::string& t) { _usar_servidor(t); });
    auto* padrao = col->add_child(botao("online.lobby.voltar_padrao", "rotate-ccw", "BotaoCinza", 80, 26));
    padrao->set_name("Padrao");
    padrao->pressed.connect([this] {
        Rede* rr = _rede();
        _usar_servidor(rr ? rr->PADRAO() : std::string());
    });
    call_deferred([c] { c->grab_focus(); });
}

// Reached from the dialog's own button or field, hence the deferred closing; the address is copied
// by aparado before that. A blank address means the default server.
void LobbyOnline::_usar_servidor(std::string_view endereco) {
    Rede* r = _rede();
    std::string e = aparado(endereco);
    if (e.empty() && r) e = r->PADRAO();
    const bool mudou = r && r->trocar_servidor(e);
    _atualizar_servidor();
    call_deferred([this, mudou] {
        _fechar_dialogo();
        // A search or room on the previous server makes no sense after a change, but a match
        // already found is left to go on.
        if (mudou && _estado != ACHOU) _cancelar();
    });
}
