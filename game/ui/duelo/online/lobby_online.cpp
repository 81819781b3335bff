/*
 * Runs the online lobby as one screen with a string state, from the open-room list through
 * connecting, queue and room waiting to match found or error. Entering the tree builds the widgets
 * once, and from then on _mudar alone decides which of them show, so it must run after _montar.
 * Buttons move the state first and then ask Rede for the work. While the list, the queue or a
 * dialog is active, on_process polls for rooms, updates the search clock and lifts the layout for
 * the keyboard. Texts built with variables are kept in _compostos so that a language change can
 * compose them again.
 */
#include "game/ui/duelo/online/lobby_online.hpp"

#include <cmath>
#include <cstdio>

#include "base/pcg32.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/images.hpp"
#include "engine/os/shell.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_area.hpp"
#include "engine/ui/text_field.hpp"
#include "game/comum/decks_online.hpp"
#include "game/regras/jogada_online.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/ui/duelo/online/escala_online.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "game/ui/duelo/online/tela_ranqueada.hpp"
#include "game/scripts/online/texto_linha.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/margem_segura.hpp"

namespace {

constexpr float PI = 3.14159265f;
constexpr eng::Color VEU{0.03f, 0.05f, 0.1f, 1.0f};

// Labels ignore the mouse, so a tap on one reaches the control behind it. Pass traduzir as false
// for text that is not a key, such as the clock, a room code or a name typed by a player.
eng::Label* rotulo(eng::Control& pai, std::string_view s, int tamanho, eng::Color cor, bool traduzir = true) {
    auto* l = pai.add_child(Estilo::rotulo(s, tamanho, cor));
    l->set_auto_translate(traduzir);
    l->set_mouse_filter(eng::MouseFilter::Ignore);
    return l;
}

}  // namespace

LobbyOnline::LobbyOnline() : eng::Control("LobbyOnline") {}

// One generator serves all lobby instances. It is seeded on the first call and keeps its sequence
// for the rest of the run.
base::Pcg32& LobbyOnline::sorteio() {
    static base::Pcg32 rng(base::entropy_seed());
    return rng;
}
LobbyOnline::~LobbyOnline() = default;

TelaRanqueada* LobbyOnline::tela_ranqueada() const {
    return _tela_ranq.get();
}

// Factories.

bool LobbyOnline::e_avatar(std::string_view nome) {
    for (std::string_view a : AVATARES)
        if (a == nome) return true;
    return false;
}

// An empty name, a missing package or image store, or a file that is not in the package all end in
// the "user" icon, so callers can pass a name received from the network without checking it first.
eng::Texture LobbyOnline::textura_avatar(std::string_view nome) {
    const std::string caminho = "assets/ui/retratos/" + std::string(nome) + ".png";
    const base::Fonte* p = Estilo::pacote();
    eng::Images* im = Estilo::imagens();
    if (!nome.empty() && p && im && p->existe(caminho)) return im->get(caminho);
    return Estilo::icone("user");
}

std::unique_ptr<BotaoToque> LobbyOnline::botao(std::string_view texto, std::string_view icone,
                                               std::string_view variacao, float alto, int fonte) {
    return Estilo::botao(texto, icone, variacao, alto, fonte, 0.95f);
}

std::unique_ptr<eng::TextField> LobbyOnline::campo(std::string_view texto, std::string_view dica) {
    auto c = std::make_unique<eng::TextField>("Campo");
    BotaoToque::registrar(*c);
    c->set_custom_minimum_size({0, 88});
    c->add_font_override("font", Estilo::fonte_corpo_forte());
    c->add_font_size_override("font_size", 38);
    c->add_color_override("font_color", eng::Color::hex("#1A0F05"));
    c->add_color_override("font_read_only_color", eng::Color::hex("#3A2A15"));
    c->add_color_override("font_placeholder_color", eng::Color{0.1f, 0.06f, 0.02f, 0.45f});
    c->add_color_override("caret_color", eng::Color::hex("#1A0F05"));
    c->set_select_all_on_focus(true);
    const auto caixa = [](float borda, eng::Color cor) {
        return eng::StyleBox::flat({.fill = eng::Color::hex("#FFF4DA"),
                                    .radius = eng::CornerRadii::all(22),
                                    .border = eng::Sides::all(borda),
                                    .border_color = cor},
                                   {22, 8, 22, 8});
    };
    // The three states share fill, corner radius and padding; focus shows only in the border,
    // which goes from 4 to 6 and changes colour. Because the field selects everything on focus,
    // typing replaces the old text.
    c->add_style_override("normal", caixa(4, eng::Color::hex("#B8862B")));
    c->add_style_override("read_only", caixa(4, eng::Color::hex("#B8862B")));
    c->add_style_override("focus", caixa(6, DOURADO));
    c->set_text(texto);
    c->set_placeholder(dica);
    return c;
}

// Finds a room code inside pasted text. Candidates are runs of exactly five ASCII letters or
// digits; any other byte, including those of accented letters, ends a run. "Sala AB12C entre hoje"
// gives the runs "AB12C" and "entre", and the result is "AB12C". With no candidate the result is
// empty.
std::string LobbyOnline::codigo_do_texto(std::string_view texto) {
    std::vector<std::string> runs;
    std::string atual;
    const auto fechar = [&] {
        if (atual.size() == 5) runs.push_back(atual);
        atual.clear();
    };
    for (char ch : texto) {
        const unsigned char u = static_cast<unsigned char>(ch);
        if (u < 128 && std::isalnum(u))
            atual += ch;
        else
            fechar();
    }
    // The last run has no separator after it, so it must be closed here or a code at the very end
    // of the text would be lost.
    fechar();
    const auto maiusculo = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    // The search goes backwards and prefers a run already in capitals, since an ordinary
    // five-letter word may follow the code. Digits count as capitals, so "12345" qualifies. If
    // none does, the last run is raised, and "ab12c" typed alone becomes "AB12C".
    for (auto it = runs.rbegin(); it != runs.rend(); ++it)
        if (*it == maiusculo(*it)) return *it;
    return runs.empty() ? std::string() : maiusculo(runs.back());
}

// Frame.

Rede* LobbyOnline::_rede() const {
    // May return null, so callers test the result before using it.
    return Rede::existente();
}

double LobbyOnline::_agora() const {
    return tree() ? tree()->time() : 0.0;
}

// Turns the deck's characters into one-letter strings, so a list "abc" becomes ["a","b","c"]. It
// is read anew for each request, and a deck swapped in the meantime goes out with the next one.
base::Json LobbyOnline::_deck() const {
    base::Json l = base::Json::array();
    for (char k : DecksOnline::lista()) l.push_back(std::string(1, k));
    return l;
}

void LobbyOnline::on_entered_tree() {
    // _coluna doubles as the "already built" mark: entering the tree again neither rebuilds the
    // widgets nor connects the signals a second time.
    if (_coluna) return;
    add_to_group("voltar");
    set_layer(CAMADA);
    // A stored avatar that is not in AVATARES, for instance an empty one, is replaced by a random
    // one and saved, so the choice stays the same next time.
    if (Rede* r = _rede(); r && !e_avatar(r->avatar)) {
        r->avatar = std::string(AVATARES[size_t(sorteio().range(0, int(AVATARES.size()) - 1))]);
        r->salvar();
    }
    _montar();
    _ligar_rede();
    conexoes_ += Textos::aviso().mudou.connect([this] { on_language_changed(); });
    // _mudar uses the widgets without null checks, hence its place after _montar. Connecting comes
    // last, when the screen can already show what the network reports.
    _mudar(PRONTO);
    if (Rede* r = _rede()) r->conectar();
}

void LobbyOnline::_montar() {
    fill_parent();
    set_theme(Estilo::tema());
    set_mouse_filter(eng::MouseFilter::Stop);
    Estilo::veu(*this, VEU.with_alpha(0), 0.86f, 0.25);
    _conteudo = add<eng::Control>("Raiz");
    _conteudo->set_mouse_filter(eng::MouseFilter::Ignore);
    escala_online::encaixar(*_conteudo, parent_size());
    // The content root is fitted again whenever the lobby changes size. At 360 x 800 the factor is
    // min(1, 0.5, 0.625) = 0.5, so the root is laid out as 720 x 1600 and drawn at half scale.
    resized.connect([this] {
        if (_conteudo) escala_online::encaixar(*_conteudo, size());
    });
    auto* margem = _conteudo->add_child(MargemSegura::cheia({30, 40, 30, 0}));
    _coluna = margem->add<eng::VBox>("Coluna");
    _coluna->set_spacing(16);

    auto* topo = _coluna->add<eng::HBox>("Topo");
    topo->set_spacing(12);
    _voltar_bt = topo->add_child(botao("", "chevron-left", "BotaoAzul", 84, 30));
    _voltar_bt->set_name("Voltar");
    _voltar_bt->set_custom_minimum_size({96, 84});
    // This button leaves the lobby outright, even from the queue or a room, whereas tratar_voltar
    // first steps back to the list. Once a match is found it does nothing.
    _voltar_bt->pressed.connect([this] {
        if (_estado != ACHOU) _sair_para(voltar);
    });
    auto* t = rotulo(*topo, "online.lobby.titulo", 46, DOURADO);
    t->set_v_size_flags(eng::ShrinkCenter);
    t->set_h_size_flags(eng::Fill | eng::Expand);

    _montar_cartao(*_coluna);

    auto* meio = _coluna->add<eng::VBox>("Meio");
    meio->set_v_size_flags(eng::Fill | eng::Expand);
    meio->set_alignment(eng::Align::Center);
    meio->set_spacing(12);

    auto* caixa = meio->add<eng::PanelContainer>("Salas");
    caixa->set_theme_type_variation("PainelEscuro");
    caixa->set_v_size_flags(eng::Fill | eng::Expand);
    _caixa_salas = caixa;
    auto* cs = caixa->add<eng::VBox>();
    cs->set_spacing(8);
    auto* cab = cs->add<eng::HBox>();
    cab->set_spacing(8);
    cab->add_child(RanqueUI::icone_rect("list", 32, DOURADO))->set_v_size_flags(eng::ShrinkCenter);
    rotulo(*cab, "online.lobby.salas_abertas", 28, eng::colors::white);
    auto* rola = cs->add<eng::ScrollArea>("ListaSalas");
    rola->set_v_size_flags(eng::Fill | eng::Expand);
    rola->set_clip_children(true);
    rola->set_custom_minimum_size({0, 120});
    _lista_salas = rola->add<eng::VBox>();
    _lista_salas->set_spacing(8);
    _lista_salas->set_h_size_flags(eng::Fill | eng::Expand);
    _nenhuma_sala = rotulo(*cs, "online.lobby.nenhuma_sala", 24, Estilo::COR_MUTED);
    _nenhuma_sala->set_name("NenhumaSala");
    _nenhuma_sala->set_h_align(eng::TextAlign::Center);
    _nenhuma_sala->hide();

    _palco = meio->add<eng::Control>("Palco");
    _palco->set_custom_minimum_size({260, 260});
    _palco->set_h_size_flags(eng::ShrinkCenter);
    _palco->set_mouse_filter(eng::MouseFilter::Ignore);
    const base::Fonte* pac = Estilo::pacote();
    eng::Images* im = Estilo::imagens();
    _raios = _palco->add<eng::ImageRect>(
        im && pac && pac->existe("assets/ui/pele/raios.png") ? im->get("assets/ui/pele/raios.png") : eng::Texture{},
        "Raios");
    _raios->fill_parent();
    // Rays, ring and emblem must turn and grow around one centre, the point (130, 130) of the 260
    // x 260 stage. Each pivot is therefore half its own size: 130 of 260, 100 of 200 and 70 of
    // 140. Changing an offset means changing its pivot too.
    _raios->set_pivot({130, 130});
    _raios->set_mouse_filter(eng::MouseFilter::Ignore);
    _raios->set_self_modulate({1.0f, 0.82f, 0.25f, 0.32f});
    auto giro = _raios->create_tween();
    giro->method<float>([r = _raios](float a) { r->set_rotation(a); }, 0.0f, 2 * PI, 24.0);
    giro->loops(0);
    _anel = _palco->add<eng::ImageRect>(Estilo::icone("loader-circle"), "Anel");
    _anel->set_offsets(30, 30, 230, 230);
    _anel->set_pivot({100, 100});
    _anel->set_stretch(eng::Stretch::KeepAspectCentered);
    _anel->set_modulate(Estilo::tinta("loader-circle", DOURADO));
    _anel->set_mouse_filter(eng::MouseFilter::Ignore);
    _emblema = _palco->add<eng::ImageRect>(eng::Texture{}, "Emblema");
    _emblema->set_offsets(60, 60, 200, 200);
    _emblema->set_pivot({70, 70});
    _emblema->set_stretch(eng::Stretch::KeepAspectCentered);
    _emblema->set_mouse_filter(eng::MouseFilter::Ignore);

    _relogio = rotulo(*meio, "0:00", 56, eng::colors::white, false);
    _relogio->set_name("Relogio");
    _relogio->set_h_align(eng::TextAlign::Center);
    _codigo = rotulo(*meio, "", 72, DOURADO, false);
    _codigo->set_name("Codigo");
    _codigo->set_h_align(eng::TextAlign::Center);
    _copiar = meio->add_child(botao("online.lobby.copiar_codigo", "copy", "BotaoRoxo", 80, 26));
    _copiar->set_name("Copiar");
    _copiar->set_h_size_flags(eng::ShrinkCenter);
    _copiar->pressed.connect([this] {
        Rede* r = _rede();
        eng::set_clipboard_text(r ? r->sala_codigo : std::string());
        _copiar->set_text("online.lobby.copiado");
        call_after(1.6, [this] { _copiar->set_text("online.lobby.copiar_codigo"); });
    });
    _titulo_l = rotulo(*meio, "", 38, eng::colors::white);
    _titulo_l->set_name("Titulo");
    _titulo_l->set_wrap(true);
    _titulo_l->set_h_align(eng::TextAlign::Center);
    _subtitulo_l = meio->add_child(Estilo::rotulo("", 24, Estilo::COR_MUTED, false, 3));
    _subtitulo_l->set_name("Subtitulo");
    _subtitulo_l->set_wrap(true);
    _subtitulo_l->set_h_align(eng::TextAlign::Center);
    _vs = meio->add<eng::HBox>("Versus");
    _vs->set_alignment(eng::Align::Center);
    _vs->set_spacing(10);

    auto* acoes = _coluna->add<eng::VBox>("Acoes");
    acoes->set_spacing(12);
    _acoes = acoes;
    auto* ranq = acoes->add_child(botao("online.lobby.ranqueada", "trophy", "BotaoVerde", 100, 36));
    ranq->set_name("Ranqueada");
    ranq->pressed.connect([this] { abrir_ranqueada(); });
    auto* par = acoes->add<eng::HBox>();
    par->set_spacing(12);
    auto* criar = par->add_child(botao("online.lobby.criar_sala", "plus", "BotaoRoxo", 88, 28));
    criar->set_name("CriarSala");
    criar->set_h_size_flags(eng::Fill | eng::Expand);
    criar->set_overrun(eng::Overrun::Ellipsis);
    criar->pressed.connect([this] { _dialogo_criar(); });
    auto* codigo = par->add_child(botao("online.lobby.tenho_codigo", "hash", "BotaoAzul", 88, 28));
    codigo->set_name("TenhoCodigo");
    codigo->set_h_size_flags(eng::Fill | eng::Expand);
    codigo->set_overrun(eng::Overrun::Ellipsis);
    codigo->pressed.connect([this] { _dialogo_entrar(); });
    auto* prox = acoes->add_child(botao("online.lobby.proxima_partida", "swords", "Botao", 100, 36));
    prox->set_name("ProximaPartida");
    prox->pressed.connect([this] {
        // Only the idle state may start a search, so a second tap during the change sends no
        // second request.
        if (_estado != PRONTO) return;
        _mudar(CONECTANDO);
        if (Rede* r = _rede()) r->procurar(_deck());
    });

    // One button serves the states outside the list. _botao_acao gives it text, icon and style,
    // and _acao decides from _estado what a press does, so the two must be kept in step.
    _botao = _coluna->add_child(botao("", "", "Botao", 100, 34));
    _botao->set_name("Acao");
    _botao->pressed.connect([this] { _acao(); });
    _jogar_ia = _coluna->add_child(botao("online.lobby.jogar_ia", "bot", "BotaoVerde", 96, 32));
    _jogar_ia->set_name("JogarIA");
    _jogar_ia->pressed.connect([this] { _sair_para(treino); });

    _servidor_botao = _coluna->add_child(botao("", "server", "BotaoNeutro", 48, 20));
    _servidor_botao->set_name("Servidor");
    // The automatic translation is off for this text, so on_language_changed has to refresh it
    // through _atualizar_servidor.
    _servidor_botao->set_auto_translate(false);
    _servidor_botao->set_h_size_flags(eng::ShrinkCenter);
    _servidor_botao->folga_max = {BotaoToque::SEM_LIMITE, 8, BotaoToque::SEM_LIMITE, BotaoToque::SEM_LIMITE};
    _servidor_botao->add_style_override("normal", eng::StyleBox::empty());
    _servidor_botao->add_style_override("hover", eng::StyleBox::empty());
    _servidor_botao->add_style_override("pressed", eng::StyleBox::empty());
    _servidor_botao->add_color_override("font_color", Estilo::COR_MUTED);
    _servidor_botao->pressed.connect([this] { _dialogo_servidor(); });
    _atualizar_servidor();

    // The visible rows fade in one after the other.
    int i = 0;
    for (size_t k = 0; k < _coluna->child_count(); ++k) {
        auto* c = dynamic_cast<eng::Control*>(_coluna->child(k));
        if (!c || !c->is_visible()) continue;
        c->set_modulate(eng::colors::white.with_alpha(0));
        auto fade = c->create_tween();
        // The delay grows only with visible rows: the first starts at 0.05 s, the second at 0.11
        // s, the third at 0.17 s. Hidden rows are skipped and leave no gap in the sequence.
        fade->interval(0.05 + 0.06 * i++);
        fade->method<float>([c](float a) { c->set_modulate(eng::colors::white.with_alpha(a)); }, 0.0f, 1.0f, 0.2);
    }
}

// First clears what the previous state left behind, then sets up the new one. Because titles and
// _erro_deck are reset here, a caller that wants its own message or the deck error must set them
// after this call. _app_velho works the other way round: it is read here, so it must be right
// before VERSAO is entered.
void LobbyOnline::_mudar(std::string_view estado) {
    _estado = std::string(estado);
    _erro_deck = false;
    // Without this, a language change would write the previous state's composed text back into the
    // labels.
    _compostos.clear();
    for (auto& t : _animacoes)
        if (t) t->kill();
    _animacoes.clear();
    _anel->set_rotation(0);
    _anel->hide();
    _emblema->set_scale({1, 1});
    _emblema->show();
    _emblema->set_modulate(eng::colors::white);
    const bool pronto = estado == PRONTO, achou = estado == ACHOU;
    _caixa_salas->set_visible(pronto);
    _acoes->set_visible(pronto);
    _palco->set_visible(!pronto && !achou);
    _botao->set_visible(!pronto);
    _titulo_l->set_visible(!pronto);
    _subtitulo_l->set_visible(!pronto);
    _jogar_ia->hide();
    _relogio->hide();
    _codigo->hide();
    _copiar->hide();
    _vs->hide();
    // These controls work only while no request, queue, room or match is in progress.
    const bool trocas = pronto || estado == ERRO || estado == VERSAO;
    for (BotaoToque* b : _trocas)
        if (b) b->set_disabled(!trocas);
    _titulo("");
    _subtitulo("");
    Rede* r = _rede();
    if (pronto) {
        // A due time of zero makes the next free frame ask for the rooms at once instead of
        // waiting out the old interval.
        _prox_lista = 0;
    } else if (estado == CONECTANDO) {
        _buscando();
        _titulo("online.lobby.conectando");
        _botao_acao("online.lobby.cancelar", "x", "BotaoVermelho");
    } else if (estado == FILA) {
        _buscando();
        _titulo(r && r->buscando_ranqueada ? "online.lobby.procurando_ranqueada"
                                           : "online.lobby.procurando_adversario");
        _botao_acao("online.lobby.cancelar_busca", "x", "BotaoVermelho");
        _relogio->set_text("0:00");
        _relogio->show();
    } else if (estado == SALA) {
        _buscando();
        _titulo(r ? r->sala_nome : std::string());
        // The room name is free text, not a key. This has to follow _titulo, which turns automatic
        // translation on for a text without variables.
        _titulo_l->set_auto_translate(false);
        _subtitulo(r && !r->fcm.empty() ? "online.lobby.sala_passe_aviso" : "online.lobby.sala_passe");
        _botao_acao("online.lobby.fechar_sala", "x", "BotaoVermelho");
        _codigo->set_text(r ? r->sala_codigo : std::string());
        _codigo->show();
        _copiar->show();
    } else if (estado == ERRO) {
        _emblema_icone("wifi-off", COR_ERRO);
        _titulo("online.lobby.sem_conexao");
        _subtitulo("online.lobby.sem_conexao_sub");
        _botao_acao("online.lobby.voltar_salas", "rotate-ccw", "Botao");
    } else if (estado == VERSAO) {
        _emblema_icone("rotate-ccw", DOURADO);
        _titulo(_app_velho ? "online.lobby.versao_nova" : "online.lobby.servidor_velho");
        _subtitulo(_app_velho ? "online.lobby.versao_nova_sub" : "online.lobby.servidor_velho_sub");
        if (_app_velho)
            _botao_acao("online.lobby.fechar_atualizar", "rotate-ccw", "BotaoVerde");
        else
            _botao_acao("online.lobby.tentar_de_novo", "rotate-ccw", "Botao");
    } else if (estado == ACHOU) {
        _titulo("online.lobby.achou");
        _botao_acao("online.lobby.preparando", "swords", "BotaoVerde");
        // Must come after _botao_acao, which enables the button again.
        _botao->set_disabled(true);
        _vs->show();
    }
    _atualizar_processo();
}

// Replaces _animacoes without killing the old tweens, so it relies on _mudar having stopped them
// just before. The ring's turn and the emblem's pulse (0.7 s up, 0.7 s down) both take 1.4 s and
// stay in step.
void LobbyOnline::_buscando() {
    Rede* r = _rede();
    _emblema->set_texture(textura_avatar(r ? r->avatar : std::string()));
    _emblema->set_modulate(eng::colors::white);
    _anel->show();
    auto giro = _anel->create_tween();
    giro->method<float>([a = _anel](float v) { a->set_rotation(v); }, 0.0f, 2 * PI, 1.4);
    giro->loops(0);
    auto pulso = _emblema->create_tween();
    const auto escala = [e = _emblema](float s) { e->set_scale({s, s}); };
    pulso->method<float>(escala, 1.0f, 1.08f, 0.7).trans(eng::Trans::Sine);
    pulso->method<float>(escala, 1.08f, 1.0f, 0.7).trans(eng::Trans::Sine);
    pulso->loops(0);
    _animacoes = {giro, pulso};
}

void LobbyOnline::_emblema_icone(std::string_view icone, eng::Color cor) {
    _emblema->set_texture(Estilo::icone(icone));
    _emblema->set_modulate(Estilo::tinta(icone, cor));
    _emblema->set_meta("icone", std::string(icone));
}

void LobbyOnline::_botao_acao(std::string_view texto, std::string_view icone, std::string_view estilo) {
    _botao->set_text(texto);
    _botao->set_icon(icone.empty() ? eng::Texture{} : Estilo::icone(icone));
    _botao->set_theme_type_variation(estilo);
    _botao->set_disabled(false);
    _acao_atual = std::string(texto);
}

// A rejected deck leads to the deck change and an outdated app quits. The remaining cases, an
// outdated server included, go through _cancelar, which returns to the list and connects again.
void LobbyOnline::_acao() {
    if (_estado == ACHOU) return;
    if (_estado == ERRO && _erro_deck) {
        // The subtitle is copied as shown, already translated, before leaving the network, since a
        // state change would blank it.
        const std::string aviso = _subtitulo_l->shown_text();
        if (Rede* r = _rede()) r->sair();
        trocar_deck.emit(aviso);
        return;
    }
    if (_estado == VERSAO && _app_velho) {
        if (tree()) tree()->quit();
        return;
    }
    _cancelar();
}

void LobbyOnline::_cancelar() {
    Rede* r = _rede();
    if (r) r->sair();
    _mudar(PRONTO);
    if (r) r->conectar();
}

// The signal goes out last, after the network has been left, so nothing here runs after a receiver
// has switched screens.
void LobbyOnline::_sair_para(base::Signal<>& sinal) {
    if (Rede* r = _rede()) r->sair();
    sinal.emit();
}

// A plain key is left to the label, which translates it by itself. A text with variables is
// composed now, with automatic translation off, and remembered with its key and values for
// on_language_changed.
void LobbyOnline::_compor(eng::Label& l, std::string_view chave, const Textos::Vars& vars) {
    l.set_auto_translate(vars.empty());
    l.set_text(vars.empty() ? std::string(chave) : Textos::t(chave, vars));
    if (!vars.empty()) _compostos[&l] = {std::string(chave), vars};
}

void LobbyOnline::_titulo(std::string_view texto, const Textos::Vars& vars) {
    // _compor only adds entries. If the old one stayed, a later plain key would be overwritten by
    // the former composed text at the next language change.
    _compostos.erase(_titulo_l);
    _compor(*_titulo_l, texto, vars);
}

void LobbyOnline::_subtitulo(std::string_view texto, const Textos::Vars& vars) {
    _compostos.erase(_subtitulo_l);
    _compor(*_subtitulo_l, texto, vars);
}

void LobbyOnline::on_language_changed() {
    for (auto& [l, kv] : _compostos) l->set_text(Textos::t(kv.first, kv.second));
    _atualizar_servidor();
}

void LobbyOnline::_atualizar_processo() {
    // Call this whenever _dialogo or _estado changes, otherwise the list, the clock or the
    // keyboard handling stops or keeps running for nothing.
    set_process(_dialogo || _estado == PRONTO || _estado == FILA);
}

void LobbyOnline::on_process(double) {
    if (_dialogo) _erguer_teclado();
    // The list is not polled under an open dialog, while the search clock below runs regardless of
    // one.
    if (_estado == PRONTO && !_dialogo) _pedir_lista();
    if (_estado == FILA) _relogio_busca();
}

void LobbyOnline::_pedir_lista() {
    const double agora = _agora();
    if (agora < _prox_lista) return;
    Rede* r = _rede();
    if (r && r->aberta())
        _tentativas_lista = 0;
    else
        ++_tentativas_lista;
    // While the connection is closed the wait doubles: the first two misses give 1 and 2 times
    // LISTA_A_CADA, the third 4 times, up to LISTA_MAX. An open connection resets the count and
    // returns to the base interval.
    _prox_lista = agora + std::min(LISTA_A_CADA * std::pow(2.0, std::max(0, _tentativas_lista - 1)), LISTA_MAX);
    if (r) r->pedir_salas();
}

// Runs each frame in the queue, so labels other than the clock are set only when their text
// differs. The clock shows minutes and padded seconds: 75 s reads "1:15", and a negative time
// counts as 0.
void LobbyOnline::_relogio_busca() {
    Rede* r = _rede();
    if (!r) return;
    const int s = int(std::max(0.0, r->busca_tempo()));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    const bool ranq = r->buscando_ranqueada;
    const bool push = !r->fcm.empty();
    if (ranq) {
        _relogio->set_text(buf);
        // A ranked search has no time limit here. From RANQ_SOZINHO seconds on it offers a game
        // against the computer while the search goes on.
        const bool sozinho = s >= RANQ_SOZINHO;
        _jogar_ia->set_visible(sozinho);
        const std::string_view t = sozinho ? "online.lobby.ranq_sozinho" : "online.lobby.procurando_ranqueada";
        if (_titulo_l->text() != t) _titulo(t);
        const std::string_view sub = !sozinho ? "online.lobby.procurando_nivel"
                                     : push   ? "online.lobby.ranq_esperar_aviso"
                                              : "online.lobby.ranq_esperar";
        if (_subtitulo_l->text() != sub) _subtitulo(sub);
        return;
    }
    if (r->busca_restante() <= 0) {
        r->sair();
        // The order matters: _mudar(ERRO) writes the general "no connection" texts, and the two
        // lines after it replace them with the real reason.
        _mudar(ERRO);
        _titulo("online.lobby.ninguem_apareceu");
        _subtitulo("online.lobby.busca_dura", {{"n", int(Rede::BUSCA_MAX / 60)}});
        return;
    }
    _relogio->set_text(buf);
    std::string sub =
        _online > 1 ? Textos::n("online.lobby.jogadores_online", _online) : Textos::t("online.lobby.na_fila");
    if (push) sub += "\n" + Textos::t("online.lobby.pode_sair_achar");
    if (_subtitulo_l->text() != sub) {
        // This text is already translated and bypasses _subtitulo, so it is not in _compostos.
        // After a language change the next frame composes a different string and replaces it.
        _subtitulo_l->set_auto_translate(false);
        _subtitulo_l->set_text(sub);
    }
}

void LobbyOnline::_mostrar_salas(const base::Json& lista) {
    const base::Json l = lista.is_array() ? lista : base::Json::array();
    // Polling often brings the same list; keeping the rows then avoids rebuilding them under the
    // player's finger. _lista_mostrada lets the first call through whatever _ultima_lista starts
    // with. Anything that is not an array counts as an empty list.
    if (l == _ultima_lista && _lista_mostrada) return;
    _ultima_lista = l;
    _lista_mostrada = true;
    for (size_t i = 0; i < _lista_salas->child_count(); ++i)
        if (auto* c = dynamic_cast<eng::Control*>(_lista_salas->child(i))) {
            // Old rows are hidden at once because queue_free removes them only later; until then
            // they would stand beside the new ones. The loop by index also depends on that delay.
            c->hide();
            c->queue_free();
        }
    _nenhuma_sala->set_visible(l.empty());
    size_t mostradas = 0;
    for (const base::Json& s : l) {
        if (!s.is_object()) continue;
        // Only objects count towards the limit. With a limit of 3, three rows are drawn and the
        // fourth object ends the loop.
        if (++mostradas > SALAS_MAX) break;
        auto* p = _lista_salas->add<eng::PanelContainer>("LinhaSala");
        p->set_theme_type_variation("Painel");
        auto* f = p->add<eng::HBox>();
        f->set_spacing(10);
        auto* a = f->add<eng::ImageRect>(textura_avatar(base::texto(s, "avatar")));
        a->set_custom_minimum_size({64, 64});
        a->set_stretch(eng::Stretch::KeepAspectCentered);
        a->set_mouse_filter(eng::MouseFilter::Ignore);
        auto* c = f->add<eng::VBox>();
        c->set_h_size_flags(eng::Fill | eng::Expand);
        // Names are shown with translation off, so a room called like a text key still appears as
        // typed.
        auto* nome = rotulo(*c, numa_linha(base::texto(s, "nome")), 26, eng::colors::white, false);
        nome->set_name("Nome");
        nome->set_overrun(eng::Overrun::Ellipsis);
        nome->set_custom_minimum_size({0, 0});
        auto* dono = c->add_child(Estilo::rotulo(numa_linha(base::texto(s, "dono")), 20, Estilo::COR_MUTED, false, 3));
        dono->set_auto_translate(false);
        dono->set_overrun(eng::Overrun::Clip);
        dono->set_custom_minimum_size({0, 0});
        auto* entrar = f->add_child(botao("online.lobby.entrar", "door-open", "BotaoVerde", 72, 24));
        entrar->set_name("Entrar");
        entrar->set_v_size_flags(eng::ShrinkCenter);
        // The code is captured by value because s refers to a list that is gone when the button is
        // pressed. The dialog is closed first so that it does not stay over the connecting state.
        entrar->pressed.connect([this, codigo = base::texto(s, "codigo")] {
            if (_estado != PRONTO) return;
            _fechar_dialogo();
            _mudar(CONECTANDO);
            if (Rede* r = _rede()) r->entrar_sala(codigo, _deck());
        });
    }
}

// Public operations.

void LobbyOnline::retomar_busca() {
    _mudar(CONECTANDO);
    if (Rede* r = _rede()) r->retomar_busca();
}

void LobbyOnline::procurar_ranqueada() {
    // While ranked play is not yet unlocked, the ranked screen opens instead of a search, and the
    // state stays as it was.
    if (!RanqueUI::liberada()) {
        abrir_ranqueada();
        return;
    }
    _mudar(CONECTANDO);
    if (Rede* r = _rede()) r->procurar_ranqueada(_deck());
}

void LobbyOnline::abrir_ranqueada() {
    if (_tela_ranq) return;
    auto* t = add<TelaRanqueada>();
    _tela_ranq = *t;
    // The lobby's content is only hidden, so it returns with its state intact. The true sent here
    // is matched by the false in _fechar_ranqueada.
    _conteudo->hide();
    fundo_coberto.emit(true);
    t->fechar.connect([this] { call_deferred([this] { _fechar_ranqueada(); }); });
    t->deck_trocado.connect([this] { _mostrar_deck(); });
    t->trocar_deck.connect([this](const std::string& aviso) {
        if (Rede* r = _rede()) r->sair();
        trocar_deck.emit(aviso);
    });
    t->procurar.connect([this] {
        // Deferred because the signal comes from the screen about to be removed. Closing must
        // precede the search: procurar_ranqueada may want to open the screen anew, and
        // abrir_ranqueada returns early while one is still held.
        call_deferred([this] {
            _fechar_ranqueada();
            procurar_ranqueada();
        });
    });
    t->treino.connect([this] { _sair_para(treino); });
}

void LobbyOnline::_fechar_ranqueada() {
    if (TelaRanqueada* t = _tela_ranq.get()) {
        t->hide();
        t->queue_free();
    }
    // The reference is dropped now, not when the node is finally freed, so the screen can be
    // opened again straight away.
    _tela_ranq = {};
    if (_conteudo) _conteudo->show();
    fundo_coberto.emit(false);
}

// Closes one layer per press: dialog, then ranked screen, then the current search, room or error,
// and only then the lobby. With a match found the press does nothing, yet it still returns true,
// so it counts as handled.
bool LobbyOnline::tratar_voltar() {
    if (_dialogo) {
        _fechar_dialogo();
    } else if (_tela_ranq) {
        _fechar_ranqueada();
    } else if (_estado == ACHOU) {
    } else if (_estado == FILA || _estado == CONECTANDO || _estado == SALA || _estado == ERRO) {
        _cancelar();
    } else {
        _sair_para(voltar);
    }
    return true;
}
