// The versus presentation of a found match.
#include "engine/core/tween.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/som.hpp"
#include "game/ui/duelo/online/lobby_online.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "game/scripts/online/texto_linha.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

// Yields "" when the list is absent, too short or holds a non-string at `lado`, so a partial
// message still gives a card. A string found there goes through numa_linha before it is returned.
// Only the upper bound is tested, so `lado` must not be negative.
std::string entrada(const base::Json& d, std::string_view chave, int lado) {
    const base::Json* l = base::lista(d, chave);
    if (!l || lado >= int(l->size()) || !(*l)[size_t(lado)].is_string()) return "";
    return numa_linha((*l)[size_t(lado)].get<std::string>());
}

// The same lookup for object entries. The result points into the list inside `d` and is not a
// copy, so use it only while `d` is alive and unchanged.
const base::Json* registro(const base::Json& d, std::string_view chave, int lado) {
    const base::Json* l = base::lista(d, chave);
    if (!l || lado >= int(l->size()) || !(*l)[size_t(lado)].is_object()) return nullptr;
    return &(*l)[size_t(lado)];
}

// Pops an item in after `atraso`: fades in while its scale returns to 1.
void entrar(eng::Control& c, double atraso, float escala) {
    // Made transparent at once, before the tween starts, so the item stays unseen while `atraso`
    // runs.
    c.set_modulate(eng::colors::white.with_alpha(0));
    auto t = c.create_tween();
    t->interval(atraso);
    // The pivot is taken here and not on entry because the control has only just been added then;
    // by the end of the delay its size can be read to find the middle.
    t->callback([&c, escala] {
        c.set_pivot(c.size() * 0.5f);
        c.set_scale({escala, escala});
    });
    // The 0.12 s fade and the 0.4 s scale start together. Back with Out overshoots before it
    // settles: from 0.5 the scale goes a little above 1, from 2.4 a little below it.
    t->method<float>([&c](float a) { c.set_modulate(eng::colors::white.with_alpha(a)); }, 0.0f, 1.0f, 0.12);
    t->parallel()
        .method<float>(
            [&c](float s) {
                c.set_scale({s, s});
            },
            escala, 1.0f, 0.4)
        .trans(eng::Trans::Back)
        .ease(eng::Ease::Out);
}

}  // namespace

// Builds one side's card from the entries at index `lado`, while `meu` picks the styling and
// captions. The player's own avatar comes from Rede and the opponent's from the message. The card
// is returned unattached, and the caller adds it to `_vs`.
std::unique_ptr<eng::Control> LobbyOnline::_cartao_vs(const base::Json& d, int lado, bool meu) {
    auto c = std::make_unique<eng::VBox>(meu ? "CartaoVoce" : "CartaoOponente");
    c->set_spacing(8);
    c->set_alignment(eng::Align::Center);
    c->set_mouse_filter(eng::MouseFilter::Ignore);
    Rede* r = _rede();
    const std::string avatar = meu ? (r ? r->avatar : std::string()) : entrada(d, "avatares", lado);
    auto* moldura = c->add<eng::PanelContainer>("MolduraVs");
    moldura->set_theme_type_variation(meu ? "CartaOuro" : "Carta");
    moldura->set_custom_minimum_size({220, 220});
    moldura->set_h_size_flags(eng::ShrinkCenter);
    // Red stays at 1 while green and blue drop to 0.85, which gives the opponent's frame a faint
    // red tint.
    if (!meu) moldura->set_self_modulate({1.0f, 0.85f, 0.85f, 1.0f});
    auto* img = moldura->add<eng::ImageRect>(textura_avatar(avatar), "AvatarVs");
    img->set_stretch(eng::Stretch::KeepAspectCentered);
    img->set_mouse_filter(eng::MouseFilter::Ignore);
    img->set_meta("avatar", avatar);
    if (const base::Json* e = registro(d, "enfeites", lado)) {
        RanqueUI::moldura(*moldura, *e);
        RanqueUI::selo_moldura(*moldura, *e, 64);
    }
    // The pill follows the side, not `meu`: a player on side 1 gets entry 1. Any value other than
    // 1 becomes 0, which keeps the index within the first two entries.
    const int lado_cor = lado == 1 ? 1 : 0;
    auto* pilula = c->add<eng::PanelContainer>("PilulaVs");
    pilula->set_theme_type_variation(Estilo::PILULA_TIME[size_t(lado_cor)]);
    pilula->set_h_size_flags(eng::ShrinkCenter);
    auto* nick = pilula->add_child(Estilo::rotulo(entrada(d, "nicks", lado), 30, eng::colors::white));
    nick->set_name("NickVs");
    nick->set_auto_translate(false);
    nick->set_overrun(eng::Overrun::Ellipsis);
    nick->set_custom_minimum_size({196, 0});
    nick->set_h_align(eng::TextAlign::Center);
    Estilo::caber(*nick, 30, 20);
    auto* quem = c->add_child(
        Estilo::rotulo(meu ? "online.lobby.vs_voce" : "online.lobby.vs_adversario", 22, Estilo::COR_MUTED, false, 3));
    quem->set_h_align(eng::TextAlign::Center);
    // The rank row is left out altogether when the message has no record for this side.
    if (const base::Json* e = registro(d, "elos", lado)) {
        auto* f = c->add<eng::HBox>("EloVs");
        f->set_spacing(6);
        f->set_alignment(eng::Align::Center);
        const int elo = RanqueUI::elo_de(*e);
        auto* em = f->add_child(RanqueUI::emblema_rect(elo, 52));
        if (RanqueUI::classificando(*e)) em->set_modulate(eng::colors::white.with_alpha(0.35f));
        auto* n = f->add_child(Estilo::rotulo(RanqueUI::nome(*e), 24, RanqueUI::cor(elo)));
        n->set_auto_translate(false);
        n->set_v_size_flags(eng::ShrinkCenter);
        n->set_overrun(eng::Overrun::Ellipsis);
        n->set_h_size_flags(eng::Fill | eng::Expand);
        n->set_h_align(eng::TextAlign::Center);
    }
    return c;
}

// `d` is taken by value, so the coroutine owns its data whatever the caller does with the
// original. The coroutine finishes only after the wait at the end, so a caller that awaits it
// continues once the presentation time is over.
eng::Task<> LobbyOnline::mostrar_vs(base::Json d) {
    _fechar_dialogo();
    _fechar_ranqueada();
    _mudar(ACHOU);
    const std::string nome = base::texto(d, "nome");
    if (!nome.empty()) {
        // The name arrives as finished text and is not a text key, so translation is turned off
        // before it is set.
        _titulo_l->set_auto_translate(false);
        _titulo_l->set_text(nome);
    }
    if (base::booleano(d, "ranq", false)) {
        _titulo("online.lobby.ranqueada");
        if (base::texto(d, "aviso") == "nivel") _subtitulo("online.lobby.nivel_diferente");
    }
    // Clears the cards of an earlier match. Freeing is queued, so hiding them first keeps old and
    // new cards from showing together.
    for (size_t i = 0; i < _vs->child_count(); ++i)
        if (auto* c = dynamic_cast<eng::Control*>(_vs->child(i))) {
            c->hide();
            c->queue_free();
        }
    // `voce` is the player's index in the message's lists. With 1, the player's card reads entry 1
    // and the opponent's reads entry 1 - 1 = 0.
    const int voce = int(base::inteiro(d, "voce", 0, 0, 1));
    auto* meu = _vs->add_child(_cartao_vs(d, voce, true));
    auto* vs = _vs->add_child(Estilo::rotulo("VS", 72, DOURADO));
    vs->set_name("VS");
    vs->set_auto_translate(false);
    vs->set_v_size_flags(eng::ShrinkCenter);
    auto* outro = _vs->add_child(_cartao_vs(d, 1 - voce, false));
    Som::tocar("turno");
    // Staggered entrances: own card, opponent, then the "VS", which shrinks from 2.4 and comes to
    // rest at 0.6 + 0.4 = 1.0 s.
    entrar(*meu, 0.05, 0.5f);
    entrar(*outro, 0.3, 0.5f);
    entrar(*vs, 0.6, 2.4f);
    // The wait starts along with the entrances, so DURACAO_VS includes their time.
    co_await eng::wait(DURACAO_VS);
}
