// The shop screen's buy tab: the gold exchange, the skin sets on sale and
// the class packs.
#include <algorithm>
#include <ctime>

#include "engine/ui/container.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/duelo/loja.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/icones_peca.hpp"
#include "game/ui/duelo/loja/tela_loja.hpp"
#include "game/ui/duelo/loja/tela_loja_partes.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"

using namespace tela_loja;

namespace {

// Pads to two digits for the clock: 7 gives "07", 12 stays "12".
std::string dois(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The new panel belongs to `pai`. The pointer returned is only borrowed, for adding content to the
// card.
eng::PanelContainer* cartao(eng::Control& pai, std::string_view estilo) {
    auto* c = pai.add<eng::PanelContainer>("Cartao");
    c->set_theme_type_variation(estilo);
    return c;
}

// Draws the price row that the set card and the pack card share. The label is centred vertically
// so the number lines up with the taller gem icon.
void selo_gold(eng::Control& pai, int64_t n) {
    auto* h = pai.add<eng::HBox>("SeloGold");
    h->set_spacing(6);
    h->add_child(icone("gem", 30, TelaLoja::COR_GOLD));
    texto(*h, TelaLoja::milhar(n), 30, TelaLoja::COR_GOLD, false)->set_v_size_flags(eng::ShrinkCenter);
}

}  // namespace

// tm_mon counts from 0, while the month keys run from loja.mes_1 to loja.mes_12. The clamp comes
// before the + 1, so even an out-of-range month names one of those twelve keys: 0 gives 1, 11
// gives 12 and 15 also gives 12.
std::string TelaLoja::data(const std::tm& quando) {
    const int mes = std::clamp(quando.tm_mon, 0, 11) + 1;
    return Textos::t("loja.data", {{"dia", quando.tm_mday},
                                   {"mes", Textos::t("loja.mes_" + std::to_string(mes))},
                                   {"h", dois(quando.tm_hour)},
                                   {"min", dois(quando.tm_min)}});
}

std::string TelaLoja::data_local(int64_t unix) {
    // The calendar ends somewhere: beyond it the conversion fails and leaves day 0.
    const std::time_t tt = static_cast<std::time_t>(std::clamp<int64_t>(unix, 0, DATA_MAX));
    std::tm local{};
    // localtime_r fills the caller's own struct instead of a shared static one, and converts to
    // the device's time zone, so the sale end date is shown in the player's local time.
    localtime_r(&tt, &local);
    return data(local);
}

// Reads how much cash one gold buys. A result of 0 stands for "no exchange": no shop node, no
// "cambio" object or no rate in it. _aba_comprar relies on that to leave out the whole section.
int TelaLoja::_cambio_taxa() const {
    Loja* loja = no();
    const base::Json* c = loja ? base::objeto(loja->catalogo_em_uso(), "cambio") : nullptr;
    return c ? int(base::inteiro(*c, "cash_por_gold", 0, 0, 1'000'000)) : 0;
}

int TelaLoja::_cambio_minimo() const {
    Loja* loja = no();
    if (!loja) return 1;
    const base::Json* c = base::objeto(loja->catalogo_em_uso(), "cambio");
    // The outer max keeps the minimum at 1 or more, so the steppers cannot reach zero or a
    // negative amount. The upper bound of 1'000'000'000 still fits the int it is cast to.
    return int(std::max<int64_t>(1, c ? base::inteiro(*c, "min_gold", 1, 1, 1'000'000'000) : 1));
}

// Fills the tab from the catalogue in use, top to bottom: exchange, sets, packs. The card builders
// below use the shop node without testing it, so the early return here is their precondition.
void TelaLoja::_aba_comprar(eng::VBox& lista) {
    Loja* loja = no();
    if (!loja) return;
    const base::Json& cat = loja->catalogo_em_uso();
    // A catalogue can carry a "cambio" object and still have a rate of 0. Both are tested so that
    // no exchange section offers a trade worth nothing.
    if (const base::Json* cambio = base::objeto(cat, "cambio"); cambio && _cambio_taxa() > 0)
        _secao_cambio(lista, *cambio);
    _titulo_secao(lista, "loja.sec_packs", "package");
    // Sets are filtered by a_venda, while packs further down are listed whatever their state.
    // Entries that are not objects are skipped in both lists.
    if (const base::Json* skins = base::lista(cat, "skins"))
        for (const base::Json& s : *skins)
            if (s.is_object() && loja->a_venda(base::texto(s, "id"))) _cartao_conjunto(lista, s);
    auto* grade = lista.add<eng::GridContainer>(1, "Packs");
    grade->set_columns(2);
    grade->add_constant_override("h_separation", 14);
    grade->add_constant_override("v_separation", 14);
    if (const base::Json* packs = base::lista(cat, "packs"))
        for (const base::Json& p : *packs)
            if (p.is_object()) _cartao_pack(*grade, p);
}

// Exchange ----------------------------------------------------------------

void TelaLoja::_secao_cambio(eng::VBox& lista, const base::Json&) {
    Loja* loja = no();
    const int r = _cambio_taxa(), m = _cambio_minimo();
    _titulo_secao(lista, "loja.sec_cambio", "arrow-right-left");
    auto* c = cartao(lista, "Carta");
    auto* col = c->add<eng::VBox>("Cambio");
    col->set_spacing(10);
    texto(*col, Textos::t("loja.cambio_taxa", {{"n", milhar(r)}}), 24, COR_TEXTO_FRACO, true);
    // std::clamp requires its low bound not to exceed the high one, hence the inner max. With a
    // minimum of 5 and 3 gold both bounds are 5, so the amount becomes 5 and the shortage line
    // reports 2. The amount chosen earlier survives a rebuild of the tab when it still fits.
    _cambio_qtd = std::clamp(_cambio_qtd, m, std::max(m, loja ? loja->gold() : 0));
    auto* linha = col->add<eng::HBox>("Linha");
    linha->set_spacing(10);
    auto* menos = botao(*linha, "", "minus", "BotaoNeutro", 72, 24);
    menos->set_custom_minimum_size({80, 72});
    menos->pressed.connect([this] { cambio_menos(); });
    auto* valor = texto(*linha, "", 30, COR_GOLD, false);
    valor->set_h_size_flags(eng::Fill | eng::Expand);
    valor->set_h_align(eng::TextAlign::Center);
    valor->set_v_size_flags(eng::ShrinkCenter);
    // The three texts are kept in members so that _pintar_cambio can rewrite them after each tap
    // without rebuilding the section.
    _cambio_valor = *valor;
    auto* mais = botao(*linha, "", "plus", "BotaoNeutro", 72, 24);
    mais->set_custom_minimum_size({80, 72});
    mais->pressed.connect([this] { cambio_mais(); });
    auto* tudo = botao(*linha, "loja.tudo", "coins", "BotaoAzul", 72, 24, 16);
    tudo->set_custom_minimum_size({150, 72});
    tudo->pressed.connect([this] { cambio_tudo(); });
    _cambio_resumo = *texto(*col, "", 26, COR_CASH, true);
    _cambio_falta = *texto(*col, "", 24, COR_FALTA, true);
    auto* trocar = botao(*col, "loja.trocar", "arrow-right-left", "BotaoOuro", 80, 30, 16);
    trocar->pressed.connect([this] { cambio_trocar(); });
    // The labels above were created empty, so this call must come after all three are stored.
    _pintar_cambio();
}

// Rewrites the amount, the summary and the shortage from _cambio_qtd. Each label is tested on its
// own, because the steppers can be called when the section is not on screen.
void TelaLoja::_pintar_cambio() {
    Loja* loja = no();
    const int64_t gold = loja ? loja->gold() : 0;
    if (auto* l = _cambio_valor.get()) l->set_text(Textos::t("loja.gold_qtd", {{"n", milhar(_cambio_qtd)}}));
    // The product is worked out in 64 bits: a rate of 1'000'000 with an amount of 5'000 is already
    // beyond a 32-bit int.
    if (auto* l = _cambio_resumo.get())
        l->set_text(Textos::n("loja.cambio_resumo", _cambio_qtd, {{"gold", milhar(_cambio_qtd)},
                                                                  {"cash", milhar(int64_t(_cambio_qtd) * _cambio_taxa())}}));
    // The amount can exceed the purse when the minimum does, or when gold was spent after the
    // amount was chosen. The text is set only in that case, so a zero or negative shortage is
    // never written.
    if (auto* l = _cambio_falta.get()) {
        l->set_visible(_cambio_qtd > gold);
        if (_cambio_qtd > gold) l->set_text(Textos::n("loja.falta_gold", _cambio_qtd - gold));
    }
}

// Steps by 10 above 10 and by 1 from 10 down, stopping at the minimum: 25, 15, 5, 4, and from 11
// straight to 1.
void TelaLoja::cambio_menos() {
    _cambio_qtd = std::max(_cambio_minimo(), _cambio_qtd > 10 ? _cambio_qtd - 10 : _cambio_qtd - 1);
    _pintar_cambio();
}

// Steps by 1 below 10 and by 10 from there on: 8, 9, 10, 20. The purse is the ceiling, so with 25
// gold the step after 20 lands on 25. If the purse is below the minimum, the minimum becomes the
// ceiling.
void TelaLoja::cambio_mais() {
    const int gold = no() ? no()->gold() : 0;
    _cambio_qtd = std::min(std::max(_cambio_minimo(), gold), _cambio_qtd >= 10 ? _cambio_qtd + 10 : _cambio_qtd + 1);
    _pintar_cambio();
}

// Picks the whole purse, or the minimum if the purse holds less. In the second case cambio_trocar
// refuses the trade.
void TelaLoja::cambio_tudo() {
    _cambio_qtd = std::max(_cambio_minimo(), no() ? no()->gold() : 0);
    _pintar_cambio();
}

void TelaLoja::cambio_trocar() {
    Loja* loja = no();
    // Returns without a message, since _pintar_cambio shows the shortage line for an amount above
    // the purse.
    if (!loja || _cambio_qtd > loja->gold()) return;
    // The amount and its cash value are frozen here and captured by value. The trade requested is
    // then the one named in the confirmation text, even if _cambio_qtd changes meanwhile.
    const int qtd = _cambio_qtd;
    const int64_t cash = int64_t(qtd) * _cambio_taxa();
    confirmar(Textos::t("loja.confirmar_cambio", {{"gold", milhar(qtd)}, {"cash", milhar(cash)}}), qtd,
              [this, qtd, cash] {
                  // Stored before the request goes out, so it is in place by the time an answer
                  // can arrive. The request itself carries only the gold amount, not the cash.
                  _cambio_feito = cash;
                  pedir("loja_cambio", {std::to_string(qtd)});
              });
}

// Skin sets on sale ------------------------------------------------------------

void TelaLoja::_cartao_conjunto(eng::VBox& lista, const base::Json& s) {
    // Not tested for null: _aba_comprar has already returned if there is no shop.
    Loja* loja = no();
    const std::string id = base::texto(s, "id");
    const base::Json* alvos = base::lista(s, "alvos");
    auto* c = cartao(lista, "CartaOuro");
    auto* col = c->add<eng::VBox>("Conjunto");
    col->set_spacing(10);

    auto* titulo = col->add<eng::HBox>("Titulo");
    titulo->set_spacing(10);
    titulo->add_child(icone(icone_skin(id), 34, COR_SKIN));
    texto(*titulo, nome_pack_skin(id), 32, COR_CASH, true)->set_v_size_flags(eng::ShrinkCenter);
    const base::Json ev = loja->evento_ativo();
    // The event adds its badge and its end date only to the set it names; other sets on sale get
    // neither.
    const bool do_evento = base::texto(ev, "skin") == id;
    if (do_evento && base::booleano(ev, "day0", false)) {
        auto* selo = titulo->add<eng::PanelContainer>("Day0");
        selo->set_theme_type_variation("Pilula");
        linha_icone(*selo, "star", Textos::t("loja.day0"), COR_CASH, 22);
    }

    auto* grade = col->add<eng::GridContainer>(1, "Pecas");
    // One column per 66 units: a 60 tile plus the gap of 6. A list 400 wide gets 6 columns, which
    // take 390. Before the first layout the width is 0 and 640 stands in, giving 9. The result
    // stays between 1 and 9, so a very narrow list still has a column.
    grade->set_columns(std::min<int>(9, std::max<int>(1, int((lista.size().x > 0 ? lista.size().x : 640) / 66))));
    grade->add_constant_override("h_separation", 6);
    grade->add_constant_override("v_separation", 6);
    if (alvos)
        for (const base::Json& a : *alvos) {
            if (!a.is_string()) continue;
            const std::string arquivo = a.get<std::string>();
            auto* tile = grade->add_child(retrato_skin(arquivo, id, 60));
            // The file and the set id are captured by value because both the loop variable and
            // this function's locals are gone when the tile is tapped.
            _tocavel(*tile, [this, arquivo, id] { abrir_escolha(arquivo, id); });
        }

    std::string info = Textos::t("loja.pack_skin_info", {{"n", int64_t(alvos ? alvos->size() : 0)}});
    if (do_evento && base::inteiro(ev, "venda_ate", 0) > 0)
        info += "  " + Textos::t("loja.venda_ate", {{"data", data_local(base::inteiro(ev, "venda_ate", 0))}});
    texto(*col, info, 22, COR_TEXTO_FRACO, true);

    // A price of 0 is read as "nothing left to buy" and selects the owned layout below.
    const int p = preco_conjunto(s, *loja);
    // Counts the pieces of this set already owned. It decides only whether the discount line
    // appears; the price itself comes ready from preco_conjunto.
    int o = 0;
    if (alvos)
        for (const base::Json& a : *alvos)
            if (a.is_string() && loja->tem_skin(id, a.get_ref<const std::string&>())) ++o;
    if (p > 0 && o > 0) texto(*col, Textos::n("loja.pack_skin_desconto", o), 22, COR_LIBERADA, true);
    // An owned set swaps the price and the buy button for the apply-to-all control, and must
    // return before the purchase row is built.
    if (p == 0) {
        linha_icone(*col, "circle-check", Textos::t("loja.voce_tem"), COR_LIBERADA, 24);
        _aplicar_todos(*col, s, 72);
        return;
    }
    auto* compra = col->add<eng::HBox>("Compra");
    compra->set_spacing(14);
    selo_gold(*compra, p);
    auto* b = botao(*compra, "loja.comprar_pack", "shopping-bag", "BotaoVerde", 80, 30, 20);
    b->set_h_size_flags(eng::Fill | eng::Expand);
    // The item key for a whole set is "skin:" plus its id. A single piece adds ":" and the file
    // name, as _pintar_escolha does, so the two forms must stay distinct. The price passed on is
    // the one printed on this card.
    b->pressed.connect(
        [this, id, p] { comprar("skin:" + id, nome_pack_skin(id), p, Textos::t("loja.pack_skin_aplica")); });
    // Tells how much is missing: a price of 500 with 320 gold reports 180. The buy button above is
    // built either way.
    if (p > loja->gold()) texto(*col, Textos::n("loja.falta_gold", p - loja->gold()), 22, COR_FALTA, true);
}

// Shared by the set card here and the band in the skins tab. Shows an "in use" line when every
// owned piece of the set already wears it, otherwise a button that equips them all.
void TelaLoja::_aplicar_todos(eng::Control& pai, const base::Json& s, float altura) {
    Loja* loja = no();
    const std::string id = base::texto(s, "id");
    int donos = 0;
    bool todas = true;
    if (const base::Json* alvos = base::lista(s, "alvos"))
        for (const base::Json& a : *alvos) {
            // Pieces not owned are left out of the count, so a player with 5 of 8 pieces, all 5
            // wearing the set, still sees "in use".
            if (!a.is_string() || !loja->tem_skin(id, a.get_ref<const std::string&>())) continue;
            ++donos;
            todas = todas && loja->skin_equipada(a.get_ref<const std::string&>()) == id;
        }
    // `todas` starts true and stays so when nothing is owned, so the count has to be tested as
    // well.
    if (donos > 0 && todas) {
        linha_icone(pai, "check", Textos::t("loja.em_uso_todas"), COR_LIBERADA, 24);
        return;
    }
    auto* b = botao(pai, "loja.aplicar_todos", "wand-sparkles", "BotaoVerde", altura, 24, 18);
    b->set_h_size_flags(eng::Fill | eng::Expand);
    b->pressed.connect([this, id] {
        // Remembers which set was asked for before sending the request; the return to the default
        // look clears this field instead.
        _todos_skin = id;
        pedir("skin_equipar_todos", {id});
    });
}

// Class packs -------------------------------------------------------------------

void TelaLoja::_cartao_pack(eng::Control& grade, const base::Json& p) {
    Loja* loja = no();
    const std::string id = base::texto(p, "id");
    // 0 means the pack has nothing left to sell. It gives the gold card here and ends the method
    // before the buy button further down.
    const int q = loja->preco_pack(id);
    // rfind with position 0 is a "starts with" test, and 5 is the length of "pack_". An id without
    // the prefix is used whole.
    std::string sufixo = id.rfind("pack_", 0) == 0 ? id.substr(5) : id;
    // A pack with no translated name shows its bare suffix instead of a raw key.
    const std::string nome = Textos::tem("loja.pack_" + sufixo) ? Textos::t("loja.pack_" + sufixo) : sufixo;
    auto* c = cartao(grade, q == 0 ? "CartaOuro" : "Carta");
    c->set_h_size_flags(eng::Fill | eng::Expand);
    auto* col = c->add<eng::VBox>("Pack");
    col->set_spacing(8);
    texto(*col, nome, 28, COR_CASH, true);
    auto* linha = col->add<eng::HBox>("Classes");
    linha->set_spacing(6);
    linha->set_alignment(eng::Align::Center);
    // Three portraits share half the grid less 60, held between 56 and 92. A grid 640 wide gives
    // (320 - 60) / 3, about 86.7; one 400 wide gives 46.7, raised to 56. Before layout, 300 / 3 is
    // lowered to 92.
    const float lado = std::min(92.0f, std::max(56.0f, (grade.size().x > 0 ? grade.size().x / 2 - 60 : 300) / 3));
    bool alguma = false;
    // Each character of "classes" is one class letter; letters that are not deck classes are
    // passed over.
    for (char k : base::texto(p, "classes")) {
        if (!DadosDuelo::e_classe_deck(k)) continue;
        const bool liberada = Cash::liberada(k);
        alguma = alguma || liberada;
        auto* cl = linha->add<eng::VBox>("Classe");
        cl->set_spacing(2);
        auto* r = cl->add<eng::Control>("Retrato");
        r->set_custom_minimum_size({lado, lado});
        r->set_h_size_flags(eng::ShrinkCenter);
        auto* img = r->add_child(IconesPeca::retrato(k, int(lado)));
        img->fill_parent();
        if (liberada) {
            auto* ok = r->add_child(icone("circle-check", lado * 0.3f, COR_LIBERADA));
            // All four anchors sit on the portrait's top right corner, and the offsets open a
            // square from there to the left and down.
            ok->set_anchors(1, 0, 1, 0);
            ok->set_offsets(-lado * 0.3f, 0, 0, lado * 0.3f);
        }
        auto* n = texto(*cl, DadosDuelo::nome_classe(k), 18, Estilo::COR_TEXTO, false);
        n->set_h_align(eng::TextAlign::Center);
        n->set_overrun(eng::Overrun::Ellipsis);
        // The fixed minimum width works with the ellipsis: a long class name is cut at the
        // portrait's width instead of widening its column.
        n->set_custom_minimum_size({lado, 0});
        if (liberada) {
            auto* h = cl->add<eng::HBox>("JaTem");
            h->set_spacing(4);
            h->set_h_size_flags(eng::ShrinkCenter);
            h->add_child(icone("circle-check", 18, COR_LIBERADA));
            texto(*h, Textos::t("loja.ja_tem"), 16, COR_LIBERADA, false)->set_v_size_flags(eng::ShrinkCenter);
        } else {
            cl->add_child(FichaClasse::selo_preco(k, 18, 16))->set_h_size_flags(eng::ShrinkCenter);
        }
        _tocavel(*cl, [this, k] { abrir_ficha(std::string(1, k)); });
    }
    if (q == 0) {
        texto(*col, Textos::t("loja.pack_completo"), 22, COR_LIBERADA, true);
        return;
    }
    // Shown when at least one class of the pack is already unlocked, to explain a lower price.
    if (alguma) texto(*col, Textos::t("loja.pack_desconto"), 20, COR_LIBERADA, true);
    if (q > loja->gold()) texto(*col, Textos::n("loja.falta_gold", q - loja->gold()), 20, COR_FALTA, true);
    selo_gold(*col, q);
    auto* b = botao(*col, "loja.comprar", "shopping-bag", "BotaoVerde", 64, 22, 18);
    b->pressed.connect([this, id, nome, q] { comprar("pack:" + id, nome, q); });
}
