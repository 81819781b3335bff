// The lobby's player card: avatar with its frame and the three avatar
// buttons, nickname, reward title, account button, tier emblem, the strip of
// the active deck, and the server button at the bottom of the lobby.
#include <algorithm>

#include "engine/core/tween.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/comum/decks_online.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/ui/duelo/hud/icones_peca.hpp"
#include "game/ui/duelo/online/lobby_online.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "game/scripts/online/texto_linha.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"

// Fills the pointers that the refresh methods and the tap handlers write to later, so the card has
// to be built whole in this one call.
void LobbyOnline::_montar_cartao(eng::VBox& coluna) {
    Rede* r = _rede();
    auto* cartao = coluna.add<eng::VBox>("Cartao");
    cartao->set_spacing(10);
    auto* linha = cartao->add<eng::HBox>();
    linha->set_spacing(14);

    auto* esq = linha->add<eng::VBox>();
    esq->set_spacing(8);
    _moldura = esq->add<eng::PanelContainer>("Moldura");
    _moldura->set_theme_type_variation("CartaOuro");
    _moldura->set_custom_minimum_size({170, 170});
    // Half of the 170 minimum size, so the bounce in _trocar_avatar scales the frame around its
    // centre while it has that size.
    _moldura->set_pivot({85, 85});
    _retrato = _moldura->add<eng::ImageRect>(textura_avatar(r ? r->avatar : std::string()), "Retrato");
    _retrato->set_stretch(eng::Stretch::KeepAspectCentered);
    _retrato->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* trocas = esq->add<eng::HBox>();
    trocas->set_spacing(6);
    trocas->set_alignment(eng::Align::Center);
    const std::array<std::pair<const char*, const char*>, 3> t = {
        {{"chevron-left", "BotaoCinza"}, {"shuffle", "BotaoRoxo"}, {"chevron-right", "BotaoCinza"}}};
    for (int i = 0; i < 3; ++i) {
        auto* b = trocas->add_child(botao("", t[size_t(i)].first, t[size_t(i)].second, 54, 22));
        b->set_name(i == 0 ? "AvatarAnterior" : i == 1 ? "AvatarSorteado" : "AvatarProximo");
        // Buttons 0, 1 and 2 become steps -1, 0 and +1, where 0 asks for a random draw. The step
        // is captured by value because the loop is long over when a tap arrives.
        const int passo = i == 0 ? -1 : i == 1 ? 0 : 1;
        b->pressed.connect([this, passo] { _trocar_avatar(passo); });
        _trocas[size_t(i)] = b;
    }
    // A touch wide with its gap, in the content's scale of the moment (set by
    // the screen's own resize handler, which runs first).
    auto medir = [this] {
        // The 6 taken off is the spacing of the button row, so a button plus its gap makes one
        // touch target: a target of 90 gives 84. Below 60 the floor of 54 applies.
        const float w = std::max(54.0f, Estilo::alvo_toque(_trocas[0]) - 6);
        for (BotaoToque* b : _trocas)
            if (b) b->set_custom_minimum_size({w, 54});
    };
    medir();
    resized.connect(medir);

    auto* meio = linha->add<eng::VBox>();
    meio->set_spacing(6);
    meio->set_h_size_flags(eng::Fill | eng::Expand);
    auto* l1 = meio->add<eng::HBox>();
    l1->set_spacing(6);
    l1->add_child(RanqueUI::icone_rect("user-check", 26, DOURADO))->set_v_size_flags(eng::ShrinkCenter);
    l1->add_child(Estilo::rotulo("online.lobby.voce_joga_como", 20, Estilo::COR_MUTED, false, 3));
    _nick = meio->add_child(Estilo::rotulo(r ? numa_linha(r->nick) : std::string(), 38, eng::colors::white));
    _nick->set_name("Nick");
    // A nickname is the player's own text and must not be looked up as a translation key.
    _nick->set_auto_translate(false);
    _nick->set_overrun(eng::Overrun::Ellipsis);
    _nick->set_custom_minimum_size({0, 0});
    _titulo_conta = meio->add<eng::Control>("TituloConta");
    _titulo_conta->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* l4 = meio->add<eng::HBox>();
    l4->set_spacing(8);
    auto* conta = l4->add_child(botao("online.lobby.conta", "user-pen", "BotaoCinza", 64, 22));
    conta->set_name("Conta");
    conta->pressed.connect([this] {
        // Taps in the other states are dropped, so the account is not asked for in the middle of a
        // search, a room or a found match.
        if (_estado == PRONTO || _estado == ERRO) pedir_conta.emit();
    });
    _participacao = l4->add_child(RanqueUI::icone_rect("calendar-check", 36, RanqueUI::AZUL_CLARO));
    _participacao->set_v_size_flags(eng::ShrinkCenter);
    _participacao->set_name("Participacao");

    _emblema_conta = linha->add_child(RanqueUI::emblema_rect(0, 110));
    _emblema_conta->set_name("EmblemaConta");
    _emblema_conta->set_v_size_flags(eng::ShrinkCenter);

    _deck_cartao = cartao->add<eng::HBox>("DeckCartao");
    _deck_cartao->set_spacing(4);
    _deck_cartao->set_alignment(eng::Align::Center);
    _aviso_deck = cartao->add_child(Estilo::rotulo("online.lobby.deck_nome_filtrado", 20, COR_AVISO, false, 3));
    _aviso_deck->set_name("AvisoDeck");
    _aviso_deck->set_wrap(true);
    _aviso_deck->hide();

    // Has to follow the creation of all the controls above: _mostrar_recompensa tests only
    // _moldura before it writes to the title, the emblem and the participation icon.
    _mostrar_recompensa();
    _mostrar_deck();
}

void LobbyOnline::_trocar_avatar(int passo) {
    Rede* r = _rede();
    if (!r) return;
    const std::string atual = r->avatar;
    std::string novo;
    if (passo == 0) {
        // Draws again until the name differs from the current one, so shuffle never appears to do
        // nothing. AVATARES holds 14 different names, so another one is there to be found.
        do {
            novo = std::string(AVATARES[size_t(sorteio().range(0, int(AVATARES.size()) - 1))]);
        } while (novo == atual);
    } else {
        int i = -1;
        for (size_t k = 0; k < AVATARES.size(); ++k)
            if (AVATARES[k] == atual) i = int(k);
        const int n = int(AVATARES.size());
        // The double modulo wraps at both ends, since % keeps the sign of a negative left side in
        // C++. From index 0, step -1 gives (-1 % 14 + 14) % 14 = 13, the last name; from 13, step
        // +1 gives 0.
        novo = std::string(AVATARES[size_t(((i + passo) % n + n) % n)]);
    }
    r->avatar = novo;
    r->salvar();
    _retrato->set_texture(textura_avatar(novo));
    auto t = _moldura->create_tween();
    t->method<float>(
         [m = _moldura](float s) {
             m->set_scale({s, s});
         },
         0.85f, 1.0f, 0.35)
        .trans(eng::Trans::Back)
        .ease(eng::Ease::Out);
}

// Runs at build time and again on each conta or ranque notification, so it rebuilds from the
// node's current reward. Without a node an empty object takes its place.
void LobbyOnline::_mostrar_recompensa() {
    if (!_moldura) return;
    Rede* r = _rede();
    const base::Json rec = r ? r->recompensa : base::Json::object();
    RanqueUI::moldura(*_moldura, rec);
    // Counts down so that removing a child does not shift the index of those still to go.
    for (size_t i = _titulo_conta->child_count(); i-- > 0;) _titulo_conta->remove_child(*_titulo_conta->child(i));
    auto* t = _titulo_conta->add_child(RanqueUI::titulo_rotulo(rec, 22, false));
    t->fill_parent();
    _titulo_conta->set_custom_minimum_size({0, RanqueUI::tem_recompensa(rec) ? 30.0f : 0.0f});
    const bool tem = RanqueUI::tem_recompensa(rec);
    _emblema_conta->set_visible(tem);
    if (tem) _emblema_conta->set_texture(RanqueUI::emblema(RanqueUI::elo_de(rec)));
    _participacao->set_visible(base::booleano(rec, "participacao", false));
}

void LobbyOnline::_mostrar_deck() {
    if (!_deck_cartao) return;
    // The old portraits are hidden at once because queue_free leaves them among the children for a
    // while; they would otherwise show beside the new ones.
    for (size_t i = 0; i < _deck_cartao->child_count(); ++i)
        if (auto* c = dynamic_cast<eng::Control*>(_deck_cartao->child(i))) {
            c->hide();
            c->queue_free();
        }
    const std::string lista = DecksOnline::lista();
    // Integer division shares 620 among the pieces before the clamp: 8 letters give 77, cut to 58;
    // 12 give 51; 16 give 38, raised to 40. The max with 1 keeps an empty deck from dividing by
    // zero.
    const float lado = std::clamp(float(620 / std::max<int>(1, int(lista.size()))), 40.0f, 58.0f);
    for (char k : lista) {
        auto* i = _deck_cartao->add<eng::ImageRect>(IconesPeca::textura_retrato(k), std::string("Peca_") + k);
        i->set_custom_minimum_size({lado, lado});
        i->set_stretch(eng::Stretch::KeepAspectCentered);
        i->set_mouse_filter(eng::MouseFilter::Ignore);
        DecksOnline::marcar(*i, k);
    }
}

void LobbyOnline::_decks_conta(const base::Json& recusados) {
    _mostrar_deck();
    if (!recusados.is_array() || recusados.empty()) return;
    _aviso_deck->show();
    // Each warning takes a new number, and its timer hides the label only while that number is the
    // latest. A second refusal 5 s after the first therefore keeps the label up until 13 s, not 8.
    const uint64_t g = ++_geracao;
    call_after(8.0, [this, g] {
        if (g == _geracao) _aviso_deck->hide();
    });
}

void LobbyOnline::_atualizar_servidor() {
    if (!_servidor_botao) return;
    Rede* r = _rede();
    std::string url = r ? r->servidor : std::string();
    // The scheme is cut from a copy, for display only; r->servidor keeps the full address.
    for (std::string_view p : {"wss://", "ws://"})
        if (url.starts_with(p)) url = url.substr(p.size());
    _servidor_botao->set_text(Textos::t("online.lobby.servidor_url", {{"url", url}}));
    _servidor_botao->set_visible(r && (r->equipe || r->servidor != r->PADRAO()));
}
