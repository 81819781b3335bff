/*
 * Turns taps and button presses into changes of the working deck and repaints the deck builder
 * from the result. The shared state is cnt_, the deck on screen, with _esc and _var, the player's
 * picks and the variant from which auto-fill mode recomputes cnt_. Edits run through _somar or a
 * button handler into _atualizar, which settles the deck first, then paints texts and cards and,
 * last, the hand. _mao_lista keeps the hand as last painted, and both the animations and the taps
 * on the hand rely on it. Switching slots parks unsaved work in the _trab maps, and _pronto writes
 * the valid decks to the store.
 */
#include <algorithm>
#include <cmath>

#include "base/pcg32.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/progress_track.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/decks/animar_ui.hpp"
#include "game/ui/duelo/decks/ficha_classe.hpp"
#include "game/ui/duelo/decks/montar_deck.hpp"
#include "game/ui/duelo/decks/montar_deck_interno.hpp"
#include "game/ui/duelo/hud/icones_peca.hpp"
#include "game/ui/duelo/hud/visual_cash.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"

using namespace montar_deck_interno;

namespace {

constexpr eng::Color OURO = eng::Color::rgba8(0xff, 0xd2, 0x3f);
constexpr eng::Color PRATA = eng::Color::rgba8(0xc9, 0xd3, 0xe3);

// Drops entries with a count of zero or less and keeps the order of the rest, so that a class at
// zero leaves no entry when a deck is listed or taken over as picks.
Contagem sem_zeros(const Contagem& c) {
    Contagem r;
    for (auto [k, n] : c)
        if (n > 0) r.emplace_back(k, n);
    return r;
}

void tremer(eng::Control* c) {
    if (!c) return;
    auto t = c->create_tween();
    // The steps sum to zero (-8 + 16 - 13 + 5), so as relative moves they bring the control back
    // to where it began. Changing one step means rebalancing the others.
    for (float dx : {-8.0f, 16.0f, -13.0f, 5.0f}) animar_ui::deslocar(*t, c, {dx, 0}, 0.04);
}

void balancar(eng::Control* c) {
    if (!c) return;
    animar_ui::centrar_pivo(c);
    auto t = c->create_tween();
    // The angles are in degrees and become radians here (7 degrees is about 0.122). The last one
    // is 0, so the control ends upright.
    for (float graus : {-7.0f, 7.0f, -4.0f, 0.0f}) animar_ui::rotacao(*t, c, graus * 3.14159265f / 180, 0.05);
}

void pular(eng::Control* c, float de = 0.4f) {
    if (!c) return;
    animar_ui::centrar_pivo(c);
    // Set before the tween starts, so the control grows from this size. Back with ease out
    // overshoots 1.0 a little before it settles.
    c->set_scale({de, de});
    auto t = c->create_tween();
    animar_ui::escala(*t, c, 1.0f, 0.3).trans(eng::Trans::Back).ease(eng::Ease::Out);
}

}  // namespace

// An open window takes the back action first and is only closed; without one, voltar goes out. The
// result is true either way.
bool MontarDeck::tratar_voltar() {
    if (_janela) {
        _fechar_janela();
        return true;
    }
    Som::tocar("clique");
    voltar.emit();
    return true;
}

// Looks at the deck being edited, then at parked work, then at the store. The order matters: when
// the player returns to a slot, its old entry stays in _trab, so for the current slot only cnt_ is
// up to date.
Contagem MontarDeck::deck_de(int slot) const {
    if (slot == _slot) return cnt_;
    if (auto it = _trab.find(slot); it != _trab.end()) return it->second;
    return slots()[slot];
}

// The tabs and the title, from one read of the deck store.
void MontarDeck::_abas() {
    const Estado e = _ler();
    const auto guardados = slots_de(e);
    // Follows the lookup order of deck_de. The reference points into cnt_, _trab or guardados,
    // none of which changes while the loop runs.
    auto deck = [&](int i) -> const Contagem& {
        if (i == _slot) return cnt_;
        if (auto it = _trab.find(i); it != _trab.end()) return it->second;
        return guardados[i];
    };
    if (titulo_) titulo_->set_text(nome_de(e, _slot));
    for (int i = 0; i < SLOTS; ++i) {
        BotaoToque* b = abas_[i];
        if (!b) continue;
        b->set_text(nome_de(e, i));
        // A slot counts as used if it has a stored deck or parked edits, so a new deck that was
        // left unsaved still gets the blue tab.
        const bool tem = !guardados[i].empty() || _trab.count(i);
        b->set_theme_type_variation(i == _slot ? "Botao" : tem ? "BotaoAzul" : "BotaoCinza");
        std::string_view icone;
        // The lock wins over the plus, and the current tab shows neither.
        if (i != _slot && !Cash::bloqueadas(deck(i)).empty() && (tem || i == _slot))
            icone = "lock";
        else if (i != _slot && !tem)
            icone = "plus";
        b->set_icon(icone.empty() ? eng::Texture{} : Estilo::icone(icone));
    }
}

// The lock check applies to adding only, so copies of a locked class can still be taken out of a
// deck.
bool MontarDeck::_pode_somar(char k, int delta) const {
    if (delta > 0 && !Cash::liberada(k)) return false;
    // Auto-fill mode is judged on the picks, not on cnt_: a filled deck already has nine cards and
    // would refuse each new pick. With three picks, adding one gives a total of 4, which passes if
    // the class limit allows it. Removing from a class without picks gives n = -1 and is refused.
    if (_auto) {
        const int n = DeckDuelo::copias(_esc, k) + delta;
        return n >= 0 && n <= DeckDuelo::limite(k) && DeckDuelo::total(_esc) + delta <= 9;
    }
    return DeckDuelo::pode_somar(cnt_, k, delta);
}

// Has to run after each change of deck, picks or mode. In auto-fill mode callers change only _esc
// and _var, and cnt_ is derived here; in manual mode cnt_ is the input. It returns at once while
// montado_ is false, because the widget pointers below are used unchecked.
void MontarDeck::_atualizar(bool animar) {
    if (!montado_) return;
    if (_auto) {
        // cnt_ takes the result even when _res.ok is false. _aviso_auto then explains the failure,
        // and the validity test further down decides which buttons can be pressed.
        _res = DeckDuelo::completar(_esc, Cash::liberadas(), _var);
        cnt_ = _res.deck;
    }
    modo_->set_text(_auto ? "menu.deck_auto_on" : "menu.deck_auto_off");
    modo_->set_theme_type_variation(_auto ? "BotaoVerde" : "BotaoCinza");
    b_equil_->set_visible(!_auto);
    b_aleat_->set_visible(!_auto);
    b_limpar_->set_visible(_auto);
    b_var_->set_visible(_auto);
    b_limpar_->set_disabled(DeckDuelo::total(_esc) == 0);
    // Another variant needs at least one card chosen by auto-fill; when the picks alone make up
    // the deck there is nothing to vary.
    b_var_->set_disabled(!_res.ok || DeckDuelo::total(_res.automatico) == 0);
    _aviso_auto();

    const int custo = DeckDuelo::custo(cnt_);
    const int orcamento = Ajustes::atual()->ORCAMENTO;
    pontos_->set_text(Textos::t("regras.deck_pontos", {{"n", custo}, {"total", orcamento}}));
    barra_->set_range(0, static_cast<float>(orcamento));
    // Capped, so the bar stops at full while the text shows the real cost. With a budget of 30 and
    // a cost of 34, the text says 34 and the bar goes to 30.
    const float alvo = static_cast<float>(std::min(custo, orcamento));
    if (animar) {
        // The NodeRef is tested at each step, so a step that comes after the bar is gone does
        // nothing.
        eng::NodeRef<eng::ProgressTrack> b(*barra_);
        const float de = barra_->value();
        barra_->create_tween()
            ->method<float>(
                [b](float v) {
                    if (b) b->set_value(v);
                },
                de, alvo, 0.25)
            .trans(eng::Trans::Cubic);
    } else {
        barra_->set_value(alvo);
    }

    int i = 0;
    for (char k : DadosDuelo::ORDEM_CLASSES) _pintar_cartao(k, i++);

    // One letter for each locked class in the deck. The same string fills the notice and, below,
    // holds back b_pronto_.
    const std::string bloq = Cash::bloqueadas(cnt_);
    std::string nomes;
    for (char k : bloq) nomes += (nomes.empty() ? "" : ", ") + DadosDuelo::nome_classe(k);
    aviso_bloq_->set_text(bloq.empty() ? "" : Textos::t("regras.deck_bloqueada", {{"lista", nomes}}));
    aviso_bloq_->set_visible(!bloq.empty());

    const bool valido = DeckDuelo::valido(cnt_);
    // _pronto repeats the first test before saving. The pencil needs only a valid deck, the same
    // condition _abrir_nome checks.
    b_pronto_->set_disabled(!valido || !bloq.empty());
    lapis_->set_disabled(!valido);

    // Cards into the grid their lock asks for, in display order.
    bool alguma_bloqueada = false;
    // One running index per grid, 0 for unlocked and 1 for locked. If the first and third classes
    // are unlocked and the second is not, they get places 0 and 1 in the free grid and 0 in the
    // locked one, so both grids keep display order even after a card changes grid.
    std::array<int, 2> pos{0, 0};
    for (char k : DadosDuelo::ORDEM_CLASSES) {
        Linha& l = _linhas[k];
        const bool livre = Cash::liberada(k);
        alguma_bloqueada |= !livre;
        eng::GridContainer* g = livre ? grade_livre_ : grade_bloq_;
        if (l.painel->parent() != g) l.painel->reparent(*g);
        l.painel->move_to(static_cast<size_t>(pos[livre ? 0 : 1]++));
    }
    secao_bloq_->set_visible(alguma_bloqueada);
    // Comes after the deck and _res are settled. It also replaces _mao_lista, which _somar
    // compares right after this call.
    _pintar_mao(animar);
}

// Text is cleared as well as hidden when there is nothing to report, so an old reason cannot
// linger after the picks are mended or the mode changes.
void MontarDeck::_aviso_auto() {
    if (!_auto || _res.ok) {
        aviso_auto_->set_text("");
        aviso_auto_->hide();
        return;
    }
    std::string texto;
    if (_res.motivo == "classes") {
        texto = Textos::t("menu.deck_sem_classes", {{"n", 9}});
    } else {
        std::string itens;
        // tirar holds one letter per card and contar groups them. Three letters, two of them
        // alike, give two items: one with its number and one as a bare name.
        for (auto [k, n] : DeckDuelo::contar(_res.tirar)) {
            if (!itens.empty()) itens += ", ";
            itens += n == 1 ? DadosDuelo::nome_classe(k)
                            : Textos::t("menu.deck_item", {{"n", n}, {"nome", DadosDuelo::nome_classe(k)}});
        }
        // A reason other than these two falls back to the points message.
        std::string_view chave = _res.motivo == "limite"  ? "menu.deck_tirar_limite"
                                 : _res.motivo == "pecas" ? "menu.deck_tirar_pecas"
                                                          : "menu.deck_tirar_pontos";
        texto = Textos::t(chave, {{"lista", itens}, {"n", Ajustes::atual()->ORCAMENTO}});
    }
    aviso_auto_->set_text(texto);
    aviso_auto_->show();
}

// Reads cnt_, _esc and _res without changing them, so it has to run after _atualizar has refreshed
// all three.
void MontarDeck::_pintar_cartao(char k, int i) {
    Linha& l = _linhas[k];
    const bool livre = Cash::liberada(k);
    const int n = DeckDuelo::copias(cnt_, k);
    // n is what the deck holds, auto_n what auto-fill added and pinos what the player picked. One
    // pick with two added copies gives 3, 2 and 1: so_auto is false and the card turns gold. With
    // no pick and two added copies, n and auto_n are both 2, so the card keeps the plain style
    // with a fainter glow.
    const int auto_n = _auto && _res.ok ? DeckDuelo::copias(_res.automatico, k) : 0;
    const int pinos = _auto ? DeckDuelo::copias(_esc, k) : 0;
    // _res is refreshed only in auto-fill mode, so the mode is tested too; otherwise an old
    // failure could still colour cards in manual mode.
    const bool tirar = _res.tirar.find(k) != std::string::npos && _auto;
    const bool so_auto = n > 0 && auto_n >= n;
    const bool pode = _pode_somar(k, 1);

    std::string_view estilo = "Carta";
    eng::Color brilho{0.45f, 0.6f, 1.0f, 0.22f};
    eng::Color retrato = eng::colors::white;
    if (!livre) {
        retrato = {0.4f, 0.4f, 0.48f, 1};
    } else if (n > 0 && !so_auto) {
        estilo = "CartaOuro";
        brilho = {1, 0.82f, 0.35f, 0.55f};
    } else if (so_auto) {
        brilho = {1, 0.82f, 0.35f, 0.22f};
        retrato = {0.78f, 0.8f, 0.88f, 0.85f};
    }
    l.painel->set_theme_type_variation(estilo);
    l.brilho->set_modulate(brilho);
    l.retrato->set_modulate(retrato);
    l.pilula->set_visible(livre && n > 0);
    l.qtd->set_text("x" + std::to_string(n));
    l.qtd->add_color_override("font_color", tirar ? FichaClasse::COR_FALTA : so_auto ? PRATA : OURO);
    l.pino->set_visible(pinos > 0);
    // A class already in the deck stays bright at its limit; an unlocked one is dimmed only if it
    // has no copy and none can be added.
    const bool apagado = !livre || (n == 0 && !pode);
    // On the card's column: the card's own tint belongs to its fade-in.
    if (auto* col = dynamic_cast<eng::Control*>(l.painel->child(0)))
        col->set_modulate(apagado ? eng::Color{0.6f, 0.6f, 0.65f, 1} : eng::colors::white);
    l.gema->set_visible(livre);
    l.mais->set_visible(pode);
    l.cadeado->set_visible(!livre);
    while (l.preco->child_count() > 0) l.preco->remove_child(*l.preco->child(0));
    if (!livre) l.preco->add_child(FichaClasse::selo_preco(k, 20));

    // The badge is rebuilt only when this key changes. One pick and two added copies give "1/2/"
    // plus the language. An empty chave_auto never matches such a key, so clearing it forces a
    // rebuild.
    const std::string chave = std::to_string(pinos) + "/" + std::to_string(auto_n) + "/" + Textos::lingua();
    if (chave != l.chave_auto) {
        l.chave_auto = chave;
        while (l.selo_auto->child_count() > 0) l.selo_auto->remove_child(*l.selo_auto->child(0));
        if (auto_n > 0) {
            // The wand stands alone when auto-fill chose all the copies; next to picks it also
            // carries the number added, such as +2.
            auto s =
                FichaClasse::selo(IconesPeca::atributo("wand-sparkles", pinos > 0 ? "+" + std::to_string(auto_n) : "",
                                                       eng::Color::hex("#9fd3ff"), 20, eng::colors::white, 18));
            s->set_position({0, 0});
            l.selo_auto->add_child(std::move(s));
        }
    }

    const bool brilha = !livre && Cash::logado() && Cash::falta(k) == 0;
    // The effects are made once and kept across repaints. Both pointers are cleared when the nodes
    // are released, so a later repaint can create new ones and does not release the old ones
    // twice.
    if (brilha && !l.fx_reflexo) {
        l.fx_reflexo = VisualCash::reflexo(*l.painel, 2.6f, 0.23f * static_cast<float>(i), 0.45f);
        l.fx_faiscas = VisualCash::faiscas(*l.painel, 1.4f);
    } else if (!brilha && l.fx_reflexo) {
        l.fx_reflexo->queue_free();
        if (l.fx_faiscas) l.fx_faiscas->queue_free();
        l.fx_reflexo = nullptr;
        l.fx_faiscas = nullptr;
    }
}

// Gives each of the nine places one letter of the deck and compares with the previous hand to find
// new cards. The old letters must be copied first, because _mao_lista is overwritten at the end.
void MontarDeck::_pintar_mao(bool animar) {
    const std::string antes = _mao_lista;
    const Contagem deck = sem_zeros(cnt_);
    std::string letras = DeckDuelo::para_lista(deck);
    letras.resize(std::min<size_t>(letras.size(), 9));
    // True only on the step from fewer than nine cards to nine, so the wave does not repeat when a
    // full hand is repainted.
    const bool cheia_agora = letras.size() == 9 && antes.size() < 9;
    // Each old letter is struck once as it is matched, which makes duplicates count. From "xy" to
    // "xxy", the first x and the y find a match and only the second place pops.
    std::string sobra = antes;
    for (int i = 0; i < 9; ++i) {
        eng::Control* lugar = lugares_[i];
        auto* ret = lugar->find<eng::ImageRect>("Retrato", false);
        auto* menos = lugar->find<eng::Control>("Menos", false);
        if (i >= static_cast<int>(letras.size())) {
            ret->set_texture(Estilo::icone("plus"));
            ret->set_offsets(24, 24, -24, -24);
            ret->set_modulate(eng::colors::white.with_alpha(0.14f));
            menos->hide();
            lugar->set_draw_hook([](eng::Canvas& cv, const eng::Control& c) {
                eng::BoxStyle s;
                s.fill = eng::Color{0.04f, 0.07f, 0.12f, 0.7f};
                s.radius = {10, 10, 10, 10};
                s.border = eng::Sides::all(2);
                s.border_color = eng::Color::hex("#2b3a52");
                cv.box({0, 0, c.size().x, c.size().y}, s);
            });
            continue;
        }
        const char k = letras[i];
        const int n = DeckDuelo::copias(deck, k);
        // Counts the copies from auto-fill, which take the last places of the class's run of equal
        // letters. With n = 3 and f = 2, only the first place of the run is the player's own. In
        // manual mode f is 0 and each card is. The test relies on para_lista keeping equal letters
        // together.
        const int f = _auto && _res.ok ? std::min(n, DeckDuelo::copias(_res.automatico, k)) : 0;
        const int primeiro = static_cast<int>(letras.find(k));
        const bool meu = i - primeiro < n - f;
        const bool bloq = !Cash::liberada(k);
        ret->set_texture(IconesPeca::textura_retrato_minha(k));
        ret->set_offsets(4, 4, -4, -4);
        eng::Color tinta = bloq  ? eng::Color{0.55f, 0.55f, 0.62f, 1}
                           : meu ? eng::colors::white
                                 : eng::colors::white.with_alpha(0.85f);
        // The place a flying portrait is heading for stays transparent until it lands, or the card
        // would be seen twice.
        if (i == _mao_chega) tinta = tinta.with_alpha(0);
        ret->set_modulate(tinta);
        const eng::Color borda = bloq  ? FichaClasse::COR_FALTA
                                 : meu ? eng::Color::hex("#ffd23f")
                                       : eng::Color::hex("#aeb9cc");
        const eng::Color fundo = meu ? eng::Color::hex("#3a2a10") : eng::Color::hex("#1d2a44");
        // The hook runs at draw time, after this loop has ended, so the colours are captured by
        // value.
        lugar->set_draw_hook([borda, fundo](eng::Canvas& cv, const eng::Control& c) {
            eng::BoxStyle s;
            s.fill = fundo;
            s.radius = {10, 10, 10, 10};
            s.border = eng::Sides::all(3);
            s.border_color = borda;
            cv.box({0, 0, c.size().x, c.size().y}, s);
        });
        // Must agree with the test in _tocar_mao, so that the minus appears only where a tap would
        // take a card away.
        const bool remove = meu && i != _mao_chega && (_auto ? DeckDuelo::copias(_esc, k) > 0 : _pode_somar(k, -1));
        menos->set_visible(remove);
        // While _somar adds a card, _mao_voando holds back the pop, which the flight gives on
        // landing. The letter is still struck from sobra in that case.
        if (animar && !_mao_voando && i != _mao_chega) {
            if (size_t p = sobra.find(k); p != std::string::npos)
                sobra.erase(p, 1);
            else
                pular(lugar);
        } else if (size_t p = sobra.find(k); p != std::string::npos) {
            sobra.erase(p, 1);
        }
    }
    if (animar && cheia_agora) {
        for (int i = 0; i < 9; ++i) {
            eng::Control* lugar = lugares_[i];
            animar_ui::centrar_pivo(lugar);
            auto t = lugar->create_tween();
            // Each place waits 0.05 s longer than the one before, so the flash runs along the hand
            // and reaches the ninth place after 0.4 s.
            t->interval(0.05 * i);
            animar_ui::tinta(*t, lugar, {1.6f, 1.45f, 0.9f, 1}, 0.1);
            t->parallel();
            animar_ui::escala(*t, lugar, 1.12f, 0.1);
            animar_ui::tinta(*t, lugar, eng::colors::white, 0.3);
            t->parallel();
            animar_ui::escala(*t, lugar, 1.0f, 0.3);
        }
    }
    _mao_lista = letras;
}

// Handles both press and release. The press stores the position, and the release counts as a tap
// only if the pointer moved less than TOQUE_MAX, so a drag adds no card. A move of 3 across and 4
// down counts as 5.
void MontarDeck::_tocar_cartao(char k, bool soltou, eng::Vec2 global) {
    if (!soltou) {
        toque_ini_ = global;
        return;
    }
    toque_k_ = 0;
    const eng::Vec2 d = global - toque_ini_;
    if (std::hypot(d.x, d.y) >= TOQUE_MAX || _janela) return;
    if (Cash::liberada(k)) {
        // Deferred, because the change repaints the cards and may move them in the tree, which
        // should not happen while one of them is handling input.
        call_deferred([this, k] { _somar(k, 1); });
    } else {
        Som::tocar("clique");
        call_deferred([this, k] { abrir_ficha(k); });
    }
}

void MontarDeck::_somar(char k, int delta) {
    if (!_pode_somar(k, delta)) {
        Som::tocar("negado");
        tremer(_linhas[k].painel);
        return;
    }
    // Counted in the painted hand before and after the repaint. In auto-fill mode a new pick may
    // only take over a copy that auto-fill had placed; the count then stays the same and nothing
    // flies.
    const int antes = static_cast<int>(std::count(_mao_lista.begin(), _mao_lista.end(), k));
    if (_auto) {
        const int n = DeckDuelo::copias(_esc, k) + delta;
        auto it = std::find_if(_esc.begin(), _esc.end(), [k](const auto& e) { return e.first == k; });
        if (it != _esc.end()) {
            // _esc keeps no entry at zero: a class that loses its last pick is erased, and one
            // picked for the first time is appended.
            if (n <= 0)
                _esc.erase(it);
            else
                it->second = n;
        } else if (n > 0) {
            _esc.emplace_back(k, n);
        }
    } else {
        DeckDuelo::somar(cnt_, k, delta);
    }
    Som::tocar(delta > 0 ? "moeda" : "clique");
    if (eng::Label* q = _linhas[k].qtd) {
        animar_ui::centrar_pivo(q);
        auto t = q->create_tween();
        animar_ui::escala(*t, q, 1.4f, 0.06);
        animar_ui::escala(*t, q, 1.0f, 0.25).trans(eng::Trans::Elastic).ease(eng::Ease::Out);
    }
    // Raised only around this repaint, so later ones pop new cards as usual.
    _mao_voando = delta > 0;
    _atualizar(true);
    _mao_voando = false;
    const int depois = static_cast<int>(std::count(_mao_lista.begin(), _mao_lista.end(), k));
    // rfind gives the last place of the class's run: for x in "xxy" that is index 1.
    if (delta > 0 && depois > antes) _voar(k, static_cast<int>(_mao_lista.rfind(k)));
}

void MontarDeck::_voar(char k, int lugar) {
    if (lugar < 0 || lugar >= 9) return;
    Linha& l = _linhas[k];
    const eng::Rect de = l.retrato->global_rect();
    const eng::Rect para = lugares_[lugar]->global_rect();
    // The hand was painted before this index was set, so the portrait and the minus are hidden
    // directly here; later repaints read _mao_chega and keep them hidden.
    _mao_chega = lugar;
    if (auto* r = lugares_[lugar]->find<eng::ImageRect>("Retrato", false)) r->set_modulate(r->modulate().with_alpha(0));
    if (auto* m = lugares_[lugar]->find<eng::Control>("Menos", false)) m->hide();
    auto* copia = add<eng::ImageRect>(l.retrato->texture(), "Voando");
    copia->set_stretch(eng::Stretch::KeepAspectCentered);
    copia->set_mouse_filter(eng::MouseFilter::Ignore);
    copia->set_anchors(0, 0, 0, 0);
    // The copy is a child of this control, so the global rectangles are converted to its
    // coordinates.
    const eng::Vec2 o = to_local({de.x, de.y});
    copia->set_offsets(o.x, o.y, o.x + de.w, o.y + de.h);
    const eng::Vec2 p = to_local({para.x, para.y});
    // Left, top, right and bottom of start and target. The target is inset by 4, like the portrait
    // offsets in _pintar_mao, so the copy lands exactly on it. At w = 0.5 each edge is halfway.
    const std::array<float, 4> a{o.x, o.y, o.x + de.w, o.y + de.h},
        b{p.x + 4, p.y + 4, p.x + para.w - 4, p.y + para.h - 4};
    eng::NodeRef<eng::ImageRect> c(*copia);
    auto t = copia->create_tween();
    t->method<float>(
         [c, a, b](float w) {
             if (c)
                 c->set_offsets(a[0] + (b[0] - a[0]) * w, a[1] + (b[1] - a[1]) * w, a[2] + (b[2] - a[2]) * w,
                                a[3] + (b[3] - a[3]) * w);
         },
         0.0f, 1.0f, 0.32)
        .trans(eng::Trans::Cubic)
        .ease(eng::Ease::InOut);
    t->callback([this, c, lugar] {
        if (c) c->queue_free();
        // A newer flight may have taken _mao_chega, so only the one still named there clears it.
        // The hand may also have shrunk on the way, and a place past its end is already painted
        // empty.
        if (_mao_chega == lugar) _mao_chega = -1;
        if (lugar < static_cast<int>(_mao_lista.size())) {
            _pintar_mao(false);
            pular(lugares_[lugar]);
        }
    });
}

// The letter comes from the painted hand, so the index matches what the player sees. Empty places
// lie past its end and are ignored.
void MontarDeck::_tocar_mao(int lugar) {
    if (lugar < 0 || lugar >= static_cast<int>(_mao_lista.size())) return;
    const char k = _mao_lista[lugar];
    // In auto-fill mode a place of a class without pins gives nothing back.
    const bool pode = _auto ? DeckDuelo::copias(_esc, k) > 0 : _pode_somar(k, -1);
    if (!pode) {
        Som::tocar("negado");
        balancar(lugares_[lugar]);
        return;
    }
    // The copy has to be made before _somar, which repaints the place at once and may put another
    // card there.
    if (auto* r = lugares_[lugar]->find<eng::ImageRect>("Retrato", false)) {
        const eng::Rect g = r->global_rect();
        auto* copia = add<eng::ImageRect>(r->texture(), "Saindo");
        copia->set_stretch(eng::Stretch::KeepAspectCentered);
        copia->set_mouse_filter(eng::MouseFilter::Ignore);
        const eng::Vec2 o = to_local({g.x, g.y});
        copia->set_offsets(o.x, o.y, o.x + g.w, o.y + g.h);
        copia->set_pivot({g.w / 2, g.h / 2});
        auto t = copia->create_tween();
        animar_ui::escala(*t, copia, 0.2f, 0.22);
        t->parallel();
        animar_ui::tinta(*t, copia, eng::colors::white.with_alpha(0), 0.22);
        t->callback([c = eng::NodeRef<eng::ImageRect>(*copia)] {
            if (c) c->queue_free();
        });
    }
    _somar(k, -1);
}

// Parks the deck, the picks with their variant and the formation, then loads the same parts for
// slot i. Parking must come before _slot changes, or the work would be filed under the wrong slot.
void MontarDeck::_trocar_slot(int i) {
    if (i < 0 || i >= SLOTS || i == _slot) return;
    _trab[_slot] = cnt_;
    _trab_auto[_slot] = {_esc, _var};
    _trab_forma[_slot] = _forma;
    _slot = i;
    const Contagem guardado = slots()[i];
    _forma = _trab_forma.count(i) ? _trab_forma[i] : formacao(i);
    // Parked edits win over the store. A slot with neither starts from the balanced deck instead
    // of an empty one.
    if (_trab.count(i))
        cnt_ = _trab[i];
    else
        cnt_ = guardado.empty() ? DeckDuelo::deck_equilibrado() : guardado;
    if (_trab_auto.count(i))
        std::tie(_esc, _var) = _trab_auto[i];
    else
        std::tie(_esc, _var) = escolhidas_de(i, guardado);
    _abas();
    _atualizar(true);
    // Last, because it judges cnt_ as _atualizar left it.
    _conferir_balanco();
}

// Switching on turns the deck on screen into picks, after so_conhecidas has filtered it; switching
// off keeps the last filled deck as a manual one. The mode is recorded at once, without waiting
// for _pronto.
void MontarDeck::_alternar_auto() {
    _auto = !_auto;
    _gravar_auto_ligado(_auto);
    if (_auto) {
        _esc = DeckDuelo::so_conhecidas(sem_zeros(cnt_));
        _var = 0;
    } else {
        cnt_ = sem_zeros(cnt_);
    }
    for (auto& [k, l] : _linhas) l.chave_auto.clear();
    _atualizar(true);
}

// Without picks, _atualizar lets auto-fill choose the whole deck, starting again from variant 0.
void MontarDeck::_limpar_escolhidas() {
    _esc.clear();
    _var = 0;
    _atualizar(true);
}

void MontarDeck::_outra_variante() {
    _var = DeckDuelo::outra_variante(_esc, Cash::liberadas(), _var);
    _atualizar(true);
}

// Writes cnt_ directly, which lasts only in manual mode: with auto-fill on, _atualizar would
// overwrite it. The same holds for _aleatorio, and _atualizar hides both buttons in that mode.
void MontarDeck::_equilibrado() {
    cnt_ = DeckDuelo::deck_equilibrado();
    _atualizar(true);
}

void MontarDeck::_aleatorio() {
    base::Pcg32 g;
    g.randomize();
    cnt_ = DeckDuelo::contar(DeckDuelo::aleatorio_liberado(g, Cash::liberadas()));
    _atualizar(true);
}

// Saves the parked slots, then the current one, and only then emits pronto with the deck as
// letters.
void MontarDeck::_pronto() {
    if (!DeckDuelo::valido(cnt_) || !Cash::bloqueadas(cnt_).empty()) return;
    for (auto& [i, deck] : _trab) {
        // The current slot may have an outdated entry here from an earlier visit, so it is saved
        // from cnt_ below. A parked deck that is not valid is skipped, and the store keeps what it
        // had.
        if (i == _slot || !DeckDuelo::valido(deck)) continue;
        const std::string forma = _trab_forma.count(i) ? _trab_forma[i] : formacao(i);
        salvar_slot(i, deck, false, &forma);
        // _trocar_slot fills _trab and _trab_auto together, so a slot parked there has its picks
        // here.
        const auto& [esc, var] = _trab_auto[i];
        _gravar_escolhidas(i, esc, var);
    }
    salvar_slot(_slot, cnt_, true, &_forma);
    // In manual mode the whole deck is stored as picks with variant 0, much as _alternar_auto
    // would take it over.
    if (_auto)
        _gravar_escolhidas(_slot, _esc, _var);
    else
        _gravar_escolhidas(_slot, sem_zeros(cnt_), 0);
    pronto.emit(DeckDuelo::para_lista(sem_zeros(cnt_)));
}
