// The ranked screen's upper half: the closed-queue warning, the tier hero
// with its LP bar, the numbers row and the locked state.
#include <algorithm>

#include "engine/ui/container.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/comum/opcoes_partida.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/online/palco_ranque.hpp"
#include "game/ui/duelo/online/ranque_cores.hpp"
#include "game/ui/duelo/online/ranque_fx.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "game/ui/duelo/online/tela_ranqueada.hpp"
#include "game/ui/duelo/online/tela_ranqueada_partes.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"

using namespace ranque_cores;
using namespace tela_ranqueada;

namespace {

// A rounded bar filled from the left to `fracao`, with a lighter top edge.
eng::Control* barra(eng::Control& pai, float fracao, eng::Color cor, float alto, eng::Control** enchimento = nullptr) {
    // The fill is a child anchored from 0 to `fracao` of the track's width, so it follows the
    // track through a resize without new sums: 0.4 on a track 300 wide fills 120.
    auto* fundo = pai.add<eng::Panel>("Barra");
    fundo->add_style_override("panel",
                              eng::StyleBox::flat({.fill = misturar(FUNDO, eng::colors::black, 0.35f),
                                                   .radius = eng::CornerRadii::all(alto / 2),
                                                   .border = eng::Sides::all(2),
                                                   .border_color = misturar(FUNDO, eng::colors::white, 0.15f)}));
    fundo->set_custom_minimum_size({0, alto});
    fundo->set_mouse_filter(eng::MouseFilter::Ignore);
    // Callers pass plain quotients, so the range is enforced here; the anchor below then never
    // reaches past the track.
    fracao = std::clamp(fracao, 0.0f, 1.0f);
    auto* cheio = fundo->add<eng::Panel>("Enchimento");
    cheio->add_style_override("panel", eng::StyleBox::flat({.fill = cor,
                                                            .radius = eng::CornerRadii::all(alto / 2),
                                                            .border = {0, alto / 4, 0, 0},
                                                            .border_color = clarear(cor, 0.45f)}));
    cheio->set_mouse_filter(eng::MouseFilter::Ignore);
    cheio->set_anchors(0, 0, fracao, 1);
    // At zero the fill is hidden instead of being left as a panel with no width.
    cheio->set_visible(fracao > 0);
    // `_barra_lp` asks for the fill to put the shine on it; a caller that needs only the track
    // leaves the pointer null.
    if (enchimento) *enchimento = cheio;
    return fundo;
}

}  // namespace

// `tempo_bloqueio` turns `s` into the finished sentence, so the label takes it with translation
// off.
void TelaRanqueada::_aviso_bloqueio(int64_t s) {
    auto* p = _corpo->add_child(RanqueFX::painel(RanqueUI::VERMELHO, 0.3f, 18, 3));
    p->set_name("FilaFechada");
    auto* f = fila(*p, 10, eng::Align::Center);
    icone(*f, "lock", 34, RanqueUI::VERMELHO);
    auto* l = quebra(*f, tempo_bloqueio(s), 24, eng::colors::white, false);
    l->set_name("TextoBloqueio");
}

// Rebuilds the hero from the server's `d`. Emblem, name and colour come first, then one of five
// states: loading, placement, series, LP pill or LP bar. The requalification line, the reward row
// and the protection pill follow as independent extras. A missing `elo` reads as 0, so an emblem
// and a colour exist even before data arrives.
void TelaRanqueada::_heroi(const base::Json& d) {
    const bool placing = RanqueUI::classificando(d);
    const int elo = inteiro(d, "elo", 0);
    const eng::Color cor = placing ? AZUL : RanqueUI::cor(elo);
    // 16.5% of the view height, held between 150 and 270: a view 1200 high gives 198, one 800 high
    // would give 132 and gets 150.
    const float lado = std::clamp(_altura_vista() * 0.165f, 150.0f, 270.0f);
    auto* heroi = coluna(*_corpo, 8);
    heroi->set_name("Heroi");
    auto* palco = heroi->add_child(RanqueFX::palco(RanqueUI::emblema(elo), lado, cor,
                                                   placing ? eng::colors::white.with_alpha(0.45f) : eng::colors::white,
                                                   placing ? 0.14f : 0.3f, 1.02f * lado, _luzes));
    // `_estreou` is only read here; once it is set, rebuilding the hero no longer replays the
    // burst.
    if (!_estreou) RanqueFX::estourar(*palco);
    auto* nome = texto(*heroi, RanqueUI::nome(d), 44, placing ? eng::colors::white : clarear(cor, 0.15f), false);
    nome->set_name("NomeElo");
    nome->set_h_align(eng::TextAlign::Center);

    // The order of these tests matters. Empty data goes first so that it shows the loading line
    // and not values made of defaults; placement hides a series or LP that `d` may also carry, and
    // a series hides the LP.
    if (d.empty()) {
        quebra(*heroi, "online.ranq.carregando", 24, Estilo::COR_MUTED, true)->set_name("Carregando");
    } else if (placing) {
        // `classif` counts down, so 2 gives n = 3 of 5. The ceiling of 5 and the floor of zero in
        // `contagem` keep n between 0 and 5.
        quebra(*heroi, Textos::t("online.ranq.classificacao_de", {{"n", 5 - contagem(d, "classif", 5)}, {"total", 5}}),
               24, AZUL, false)
            ->set_name("Classificacao");
        heroi->add_child(RanqueUI::pontos_classif(d));
    } else if (const base::Json* s = base::campo(d, "serie"); s && s->is_string()) {
        // The condition admits only a string, which is what `get_ref` needs; a null or missing
        // `serie` goes on to the LP branches.
        heroi->add_child(RanqueFX::pilula("online.ranq.serie_venca", OURO, 24, "move-up"))->set_name("Serie");
        heroi->add_child(RanqueUI::caixas_serie(s->get_ref<const std::string&>()));
    } else if (inteiro(d, "pos", 0) >= RanqueUI::POS_MESTRE) {
        // From `POS_MESTRE` up there is no bar, and the count is read without the ceiling of 100
        // that `_barra_lp` sets: 340 LP shows as 340.
        auto* p = heroi->add_child(
            RanqueFX::pilula(Textos::t("online.ranq.lp", {{"n", contagem(d, "lp")}}), cor, 26, "gem"));
        p->set_name("PilulaLP");
        // The pill's text is already composed, number included, so it must not be looked up again
        // as a translation key.
        if (auto* l = p->find<eng::Label>("Texto")) l->set_auto_translate(false);
    } else {
        _barra_lp(*heroi, d, cor);
    }
    // `r` is what is still to go. Its ceiling of `RECLASS` keeps the n shown from falling below
    // zero, and the line disappears when `r` reaches zero.
    if (const int r = contagem(d, "reclass", RanqueUI::RECLASS); r > 0 && !placing)
        quebra(*heroi, Textos::t("online.ranq.reclassificacao", {{"n", RanqueUI::RECLASS - r}, {"total", 3}}), 22, AZUL,
               false)
            ->set_name("Reclassificacao");
    // `d` is const, so indexing it cannot create a missing key; the field is tested first, and
    // without it `rec` stays a null value that the reads below get.
    const base::Json rec = base::campo(d, "recompensa") ? d["recompensa"] : base::Json();
    const bool part = base::booleano(rec, "participacao", false);
    if (RanqueUI::tem_recompensa(rec) || part) {
        // Made only when at least one item will go in, so no empty row takes up the column's
        // spacing. The pill and the calendar icon can appear together.
        auto* f = fila(*heroi, 10, eng::Align::Center);
        f->set_name("Recompensa");
        if (RanqueUI::tem_recompensa(rec)) {
            auto* p = f->add_child(
                RanqueFX::pilula(RanqueUI::titulo(rec), RanqueUI::cor(inteiro(rec, "elo", 0)), 22, "award"));
            if (auto* l = p->find<eng::Label>("Texto")) l->set_auto_translate(false);
        }
        if (part) icone(*f, "calendar-check", 34, AZUL);
    }
    // A missing field reads as 0 and adds nothing.
    if (const int p = inteiro(d, "protecao", 0); p > 0) {
        auto* pl = heroi->add_child(
            RanqueFX::pilula(Textos::n("online.ranq.protegido", p), RanqueUI::VERDE, 22, "shield-check"));
        pl->set_name("Protecao");
        if (auto* l = pl->find<eng::Label>("Texto")) l->set_auto_translate(false);
    }
}

void TelaRanqueada::_barra_lp(eng::VBox& col, const base::Json& d, eng::Color cor) {
    // One capped value feeds both the bar and the text, so they agree: 37 fills 0.37 of the track,
    // and anything above 100 shows as a full bar.
    const int lp = contagem(d, "lp", 100);
    auto* m = col.add<eng::MarginContainer>("BarraLP");
    m->set_margins(24, 0, 24, 0);
    m->set_mouse_filter(eng::MouseFilter::Ignore);
    eng::Control* cheio = nullptr;
    auto* b = barra(*m, float(lp) / 100.0f, cor, 46, &cheio);
    if (cheio) RanqueFX::reflexo(*cheio, 0.45f, 2.8f, 0.7f);
    auto* l = texto(*b, Textos::t("online.ranq.lp_de_100", {{"n", lp}}), 26, eng::colors::white, false);
    l->set_name("TextoLP");
    // The label spreads over the whole track and not just the fill, so the number stays centred
    // whatever the LP.
    l->fill_parent();
    l->set_h_align(eng::TextAlign::Center);
    l->set_v_align(eng::Align::Center);
}

void TelaRanqueada::_numeros(const base::Json& d) {
    auto* f = fila(*_corpo, 12, eng::Align::Center);
    f->set_name("Numeros");
    // One row of the table below. `campo` serves twice, as the key read from `d` and as the name
    // of the number's label, so renaming it changes both.
    struct N {
        const char* icone;
        const char* chave;
        const char* campo;
        eng::Color cor;
    };
    for (const N& n : {N{"trophy", "online.ranq.vitorias", "vitorias", RanqueUI::VERDE},
                       N{"flag", "online.ranq.derrotas", "derrotas", RanqueUI::VERMELHO},
                       N{"flame", "online.ranq.sequencia", "seq", OURO}}) {
        auto* p = f->add_child(RanqueFX::painel(n.cor, 0.14f, 20, 2));
        // All three panels expand, so they share the row's width.
        p->set_h_size_flags(eng::Fill | eng::Expand);
        auto* c = coluna(*p, 2);
        auto* l1 = fila(*c, 8, eng::Align::Center);
        icone(*l1, n.icone, 32, n.cor);
        texto(*l1, std::to_string(contagem(d, n.campo)), 40, eng::colors::white, false)->set_name(n.campo);
        auto* r = texto(*c, n.chave, 20, Estilo::COR_MUTED, true, false);
        r->set_h_align(eng::TextAlign::Center);
        r->set_overrun(eng::Overrun::Ellipsis);
        // With no minimum width and an ellipsis, a long translation is cut short instead of
        // widening its panel.
        r->set_custom_minimum_size({0, 0});
    }
}

// Builds the body for a player who has not unlocked the ranked queue: a lock, the two requirements
// with their progress, and a preview of the tiers. It also turns the main button, if there is one,
// towards a match against the AI.
void TelaRanqueada::_bloqueada() {
    if (_principal) {
        _principal->set_text("online.ranq.jogar_ia");
        _principal->set_icon(Estilo::icone("bot"));
    }
    auto* c = coluna(*_corpo, 12);
    c->set_name("Bloqueada");
    c->set_v_size_flags(eng::Fill | eng::Expand);
    const float lado = std::clamp(_altura_vista() * 0.12f, 110.0f, 200.0f);
    auto* palco = c->add_child(RanqueFX::palco(Estilo::icone("lock"), lado, OURO, OURO, 0.18f, 1.15f * lado, _luzes));
    palco->set_v_size_flags(eng::Fill | eng::Expand);
    if (!_estreou) RanqueFX::estourar(*palco);
    texto(*c, "online.ranq.bloqueada", 40, eng::colors::white, true)->set_h_align(eng::TextAlign::Center);
    quebra(*c, "online.ranq.bloqueada_sub", 22, Estilo::COR_MUTED, true);

    const bool tutorial = OpcoesPartida::tutorial_visto();
    // Wins past the requirement are cut off, so the count never reads above its total and the bar
    // stops at full.
    const int v = std::min(RanqueUI::vitorias_ia(), RanqueUI::VITORIAS_LIBERA);
    // Adds one requirement card to `c`. Captures by reference are fine because the lambda is only
    // called inside this method. The outcome is also stored as the `feito` meta, readable without
    // looking at colours or icons.
    const auto cartao = [&](const char* nome, const char* chave, bool feito, bool com_barra) {
        const eng::Color cor = feito ? RanqueUI::VERDE : CINZA_MEDALHA;
        auto* p = c->add_child(RanqueFX::painel(cor, feito ? 0.22f : 0.12f, 20, 2));
        p->set_name(nome);
        p->set_meta("feito", feito);
        auto* f = fila(*p, 12, eng::Align::Begin);
        auto* selo = f->add<eng::PanelContainer>();
        selo->add_style_override(
            "panel", eng::StyleBox::flat({.fill = escurecer(cor, 0.3f), .radius = eng::CornerRadii::all(28)}));
        // A square of 56 with corners of radius 28 draws as a circle.
        selo->set_custom_minimum_size({56, 56});
        selo->set_v_size_flags(eng::ShrinkCenter);
        auto* cc = selo->add<eng::CenterContainer>();
        cc->add_child(RanqueUI::icone_rect(feito ? "check" : "lock", 30, eng::colors::white));
        auto* col = coluna(*f, 6);
        col->set_h_size_flags(eng::Fill | eng::Expand);
        auto* l = texto(*col, chave, 24, eng::colors::white, true, false);
        l->set_wrap(true);
        // The tutorial is a yes or no and ends here; only the wins card goes on to the bar and the
        // count.
        if (!com_barra) return;
        const eng::Color cb = v >= RanqueUI::VITORIAS_LIBERA ? RanqueUI::VERDE : OURO;
        auto* linha = fila(*col, 10, eng::Align::Begin);
        auto* b = barra(*linha, float(v) / float(RanqueUI::VITORIAS_LIBERA), cb, 18);
        b->set_h_size_flags(eng::Fill | eng::Expand);
        b->set_v_size_flags(eng::ShrinkCenter);
        auto* n = texto(*linha, Textos::t("online.ranq.n_de", {{"n", v}, {"total", RanqueUI::VITORIAS_LIBERA}}), 22, cb,
                        false);
        n->set_name("Contagem");
    };
    cartao("ReqTutorial", "online.ranq.req_tutorial", tutorial, false);
    cartao("ReqVitorias", "online.ranq.req_vencer_ia", RanqueUI::vitorias_ia() >= RanqueUI::VITORIAS_LIBERA, true);

    auto* sec = fila(*c, 8, eng::Align::Center);
    icone(*sec, "trophy", 30, OURO);
    texto(*sec, "online.ranq.espera_voce", 28, OURO, true);
    auto* grade = c->add<eng::GridContainer>(4, "Elos");
    // Eight tiers in four columns make two rows.
    grade->set_columns(4);
    grade->set_mouse_filter(eng::MouseFilter::Ignore);
    const float e = std::clamp(_altura_vista() * 0.08f, 84.0f, 128.0f);
    // `i` is the tier number for the colour, the emblem and the name alike, so `ELOS` needs at
    // least eight entries in that same order. Tiers 6 and 7 alone get a non-zero last argument for
    // their panel.
    for (int i = 0; i < 8; ++i) {
        auto* p = grade->add_child(RanqueFX::painel(RanqueUI::cor(i), 0.12f, 16, 2, i >= 6 ? 0.55f : 0.0f));
        p->set_h_size_flags(eng::Fill | eng::Expand);
        auto* col = coluna(*p, 2);
        auto* em = col->add_child(RanqueUI::emblema_rect(i, e));
        em->set_h_size_flags(eng::ShrinkCenter);
        // The key is built from the tier's id and translated by the label, so a new id needs its
        // own `online.elo.` text.
        auto* l = texto(*col, "online.elo." + std::string(RanqueUI::ELOS[size_t(i)]), 18, RanqueUI::cor(i), true);
        l->set_h_align(eng::TextAlign::Center);
        l->set_overrun(eng::Overrun::Ellipsis);
        l->set_custom_minimum_size({0, 0});
    }
}
