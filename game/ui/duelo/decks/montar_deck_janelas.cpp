/*
 * Opens the deck builder's windows: notices, slot name, balance warning, formation, class sheet
 * and help. There is one window at a time, since each is built through _nova_janela, which closes
 * the one before. Buttons that close a window do so in a deferred call, so it is not torn down
 * inside the signal of its own button. Their results go into the shared editing state or the slot
 * store, and _atualizar repaints when the deck is affected.
 */
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_area.hpp"
#include "engine/ui/text_field.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/decks/ficha_classe.hpp"
#include "game/ui/duelo/decks/montar_deck.hpp"
#include "game/ui/duelo/decks/tabuleiro_formacao.hpp"
#include "game/ui/duelo/hud/icones_peca.hpp"
#include "game/ui/duelo/hud/mini_tabuleiro.hpp"
#include "game/ui/duelo/online/lobby_online.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

constexpr eng::Color AZUL_DICA = eng::Color::rgba8(0x9f, 0xd3, 0xff);
constexpr eng::Color LILAS = eng::Color::rgba8(0xc9, 0xa8, 0xff);

// The parent owns the button; the returned pointer serves to name and connect it. It stretches
// with its row, and a text that does not fit ends in an ellipsis.
BotaoToque* botao(eng::Control& pai, std::string_view texto, std::string_view icone, std::string_view estilo,
                  float alto, int fonte) {
    auto* b = pai.add_child(Estilo::botao(texto, icone, estilo, alto, fonte));
    b->set_h_size_flags(eng::Fill | eng::Expand);
    b->set_overrun(eng::Overrun::Ellipsis);
    return b;
}

eng::Label* texto(eng::Control& pai, std::string_view s, int fonte, eng::Color cor = eng::colors::white) {
    auto* l = pai.add_child(IconesPeca::texto(s, fonte));
    l->set_h_size_flags(eng::Fill | eng::Expand);
    l->add_color_override("font_color", cor);
    return l;
}

// A line with an icon before a wrapping text.
void linha_icone(eng::Control& pai, std::string_view icone, eng::Color cor, std::string_view s, int fonte) {
    auto* f = pai.add<eng::HBox>();
    f->set_spacing(10);
    f->set_h_size_flags(eng::Fill);
    auto* i = f->add<eng::ImageRect>(Estilo::icone(icone));
    i->set_custom_minimum_size({34, 34});
    i->set_stretch(eng::Stretch::KeepAspectCentered);
    i->set_modulate(cor);
    // Keeps the icon level with the first line when the text wraps over several.
    i->set_v_size_flags(eng::ShrinkBegin);
    texto(*f, s, fonte);
}

}  // namespace

// Pointers into an earlier window must not be used after this call. The returned column belongs to
// the new window and lasts only as long as it does.
eng::VBox* MontarDeck::_nova_janela(std::string_view titulo, bool justa) {
    _fechar_janela();
    auto j = FichaClasse::nova_janela(*palco_, titulo, justa, [this] { call_deferred([this] { _fechar_janela(); }); });
    _janela = j.janela;
    _rodape = j.rodape;
    return j.conteudo;
}

// queue_free releases the node later, so the pointers are cleared now and other methods see at
// once that no window is open. The footer and the formation board belong to the window and are
// dropped with it. With no window open it only resets the pointers.
void MontarDeck::_fechar_janela() {
    if (_janela) _janela->queue_free();
    _janela = nullptr;
    _rodape = nullptr;
    _tab_forma = nullptr;
}

void MontarDeck::avisar(std::string_view t) {
    eng::VBox* c = _nova_janela("regras.deck_troque", true);
    linha_icone(*c, "lock", FichaClasse::COR_CASH, t, 24);
    auto* ok = botao(*c, "regras.entendi", "check", "BotaoVerde", 88, 30);
    ok->set_name("Entendi");
    ok->pressed.connect([this] { call_deferred([this] { _fechar_janela(); }); });
}

void MontarDeck::_abrir_nome() {
    // Saving a name also saves the deck, so a deck that is not valid gets no name window.
    if (!DeckDuelo::valido(cnt_)) return;
    eng::VBox* c = _nova_janela("regras.deck_nome_titulo", true);
    // Held in the upper half of the stage, clear of the keyboard, at every stage size.
    if (auto* m = _janela->find<eng::MarginContainer>("Margem", false)) {
        // The margins are worked out each time from the first values in s, so repeated resizes do
        // not add up. A window 1000 high with a bottom margin of 20 gets 520. The direct call sets
        // the first position, and the signal handles later changes of size.
        auto erguer = [m, s = m->margins(), j = _janela] {
            m->set_margins(s.left, s.top, s.right, s.bottom + j->size().y / 2);
        };
        erguer();
        _janela->resized.connect(erguer);
    }
    auto* campo =
        c->add_child(LobbyOnline::campo(nome_salvo(_slot), Textos::t("regras.deck_padrao", {{"n", _slot + 1}})));
    campo->set_h_size_flags(eng::Fill);
    campo->set_max_length(NOME_MAX);
    campo->set_auto_translate(false);
    auto* regra = texto(*c, Textos::t("regras.deck_nome_regra", {{"n", NOME_MAX}}), 21, Estilo::COR_MUTED);
    regra->set_name("Regra");
    auto* salvar = botao(*c, "regras.salvar", "check", "BotaoVerde", 88, 32);
    salvar->set_name("Salvar");
    eng::NodeRef<eng::TextField> ref(*campo);
    // The text is read now and carried as a copy, because _salvar_nome closes the window that owns
    // the field.
    salvar->pressed.connect([this, ref] {
        if (!ref) return;
        std::string t = ref->text();
        call_deferred([this, t] { _salvar_nome(t); });
    });
    campo->submitted.connect([this](const std::string& t) { call_deferred([this, t] { _salvar_nome(t); }); });
    // Focus is asked for after the window has been built, and ref covers the case that the field
    // is gone by then.
    campo->call_deferred([ref] {
        if (ref) ref->grab_focus();
    });
}

// Naming also stores the edits on screen: deck first, then picks, then the name. t must not point
// into the window, which is closed before the repaint; both callers pass a string held by their
// deferred lambda.
void MontarDeck::_salvar_nome(std::string_view t) {
    salvar_slot(_slot, cnt_, false);
    if (_auto)
        _gravar_escolhidas(_slot, _esc, _var);
    else
        _gravar_escolhidas(_slot, cnt_, 0);
    renomear(_slot, t);
    _fechar_janela();
    _abas();
    _atualizar(false);
}

// Does nothing while the screen is hidden. Otherwise tabs and cards are refreshed whatever the
// argument holds, and the notice opens only for an array with entries.
void MontarDeck::_nome_recusado(const base::Json& recusados) {
    if (!is_visible_in_tree()) return;
    _abas();
    _atualizar(false);
    if (!recusados.is_array() || recusados.empty()) return;
    eng::VBox* c = _nova_janela("regras.deck_nome_recusado", true);
    texto(*c, "regras.deck_nome_recusado_texto", 23);
}

void MontarDeck::_conferir_balanco() {
    const std::string motivo = DeckDuelo::motivo_fora(cnt_);
    // An open window is left alone, so the warning does not replace what the player is reading.
    if (motivo.empty() || _janela) return;
    eng::VBox* c = _nova_janela("menu.deck_balanco_titulo", true);
    linha_icone(*c, "scale", FichaClasse::COR_FALTA, Textos::t("menu.deck_balanco_texto", {{"motivo", motivo}}), 23);
    auto* completar = botao(*c, "menu.deck_balanco_completar", "wand-sparkles", "BotaoVerde", 88, 30);
    completar->set_name("Completar");
    completar->pressed.connect([this] {
        call_deferred([this] {
            _fechar_janela();
            _recompletar();
        });
    });
    auto* eu = botao(*c, "menu.deck_balanco_eu", "pencil", "BotaoCinza", 72, 26);
    eu->set_name("EuArrumo");
    eu->pressed.connect([this] { call_deferred([this] { _fechar_janela(); }); });
}

void MontarDeck::_recompletar() {
    Som::tocar("moeda");
    // Starts from the picks in the store, not from those on screen. The trial run shows whether
    // they can still be completed; if not, they are dropped and auto-fill chooses the whole deck.
    Contagem pinos = escolhidas_salvas(_slot);
    if (!DeckDuelo::completar(pinos, Cash::liberadas(), 0).ok) pinos.clear();
    // The mode is set here instead of through _alternar_auto, which would turn the whole current
    // deck into picks.
    if (!_auto) {
        _auto = true;
        _gravar_auto_ligado(true);
        for (auto& [k, l] : _linhas) l.chave_auto.clear();
    }
    _esc = pinos;
    _var = 0;
    _atualizar(true);
}

void MontarDeck::abrir_posicoes() {
    const std::string letras = DeckDuelo::para_lista(cnt_);
    // The formation helpers work on the list of letters, so its length is checked as well as the
    // total. Anything but nine ends in the notice.
    if (DeckDuelo::total(cnt_) != 9 || letras.size() != 9) {
        // Not the locked-deck notice: nothing needs changing, only completing.
        eng::VBox* c = _nova_janela("menu.posicoes_titulo", true);
        linha_icone(*c, "move", eng::Color::hex(COR_SECAO), Textos::t("menu.posicoes_deck_incompleto", {{"n", 9}}), 24);
        auto* ok = botao(*c, "regras.entendi", "check", "BotaoVerde", 88, 30);
        ok->set_name("Entendi");
        ok->pressed.connect([this] {
            Som::tocar("clique");
            call_deferred([this] { _fechar_janela(); });
        });
        return;
    }
    eng::VBox* c = _nova_janela("menu.posicoes_titulo", true);
    auto* dica = texto(*c, "menu.posicoes_dica", 21, eng::Color::hex("#9fb6d6"));
    dica->set_h_align(eng::TextAlign::Center);
    const std::string automatica = DeckDuelo::formacao_auto(letras);
    // An empty _forma stands for the automatic formation. formacao_para can come back empty, and
    // the automatic one is then used for the board.
    const std::string inicio = DeckDuelo::formacao_para(letras, _forma.empty() ? automatica : _forma);
    auto* tab = c->add<TabuleiroFormacao>(inicio.empty() ? automatica : inicio);
    tab->set_custom_minimum_size({0, 300});
    tab->set_h_size_flags(eng::Fill);
    _tab_forma = tab;
    auto* estado = texto(*c, "", 21, FichaClasse::COR_CASH);
    estado->set_name("Estado");
    estado->set_auto_translate(true);
    estado->set_h_align(eng::TextAlign::Center);
    // Kept by the mudou signal after this method returns, so it holds copies. It is called once by
    // hand because the first text needs no change on the board.
    auto pintar = [estado, tab, automatica] {
        estado->set_text(tab->forma() == automatica ? "menu.posicoes_auto" : "menu.posicoes_sua");
    };
    pintar();
    tab->mudou.connect(pintar);
    auto* fila = c->add<eng::HBox>("Botoes");
    fila->set_spacing(10);
    auto* a = botao(*fila, "menu.posicoes_automatico", "wand-sparkles", "BotaoRoxo", 88, 24);
    a->set_name("Automatico");
    a->pressed.connect([tab, automatica] { tab->definir(automatica); });
    auto* ok = botao(*fila, "regras.deck_pronto", "check", "BotaoVerde", 88, 24);
    ok->set_name("FormaPronta");
    ok->pressed.connect([this, tab, automatica] {
        // The automatic arrangement is stored as an empty string, so the next opening works it out
        // again for the letters of that moment. The board is read before the deferred close, as it
        // belongs to the window.
        _forma = tab->forma() == automatica ? std::string() : tab->forma();
        call_deferred([this] { _fechar_janela(); });
    });
}

void MontarDeck::abrir_ficha(char k) {
    eng::VBox* c = _nova_janela(DadosDuelo::nome_classe(k), true);
    FichaClasse::Partes partes = FichaClasse::preencher(*c, k);
    // The button can be missing for a class, and the sheet then goes without it.
    if (auto b = FichaClasse::botao_ver_em_acao(k)) {
        b->pressed.connect([this, k] {
            // Deck, slot, picks, variant and formation are copied as one set before ver_peca goes
            // out, so the draft is complete when a listener acts on it. The old draft is cleared
            // first.
            limpar_rascunho();
            _rascunho = cnt_;
            _rascunho_slot = _slot;
            _rascunho_esc = _esc;
            _rascunho_var = _var;
            _rascunho_forma = _forma;
            ver_peca.emit(std::string(1, k));
        });
        c->add_child(std::move(b));
    }
    // The footer is filled and shown only for a locked class that e_invocado does not exclude.
    // Once it is unlocked, the repaint moves its card to the free grid and updates the buttons.
    if (!DadosDuelo::e_invocado(k) && !Cash::liberada(k)) {
        auto* d = _rodape->add<FichaClasse::Desbloqueio>(k, partes);
        d->pedir_conta.connect([this] { pedir_conta.emit(); });
        d->liberou.connect([this](const std::string&) { _atualizar(false); });
        _rodape->show();
    }
}

void MontarDeck::_abrir_ajuda() {
    eng::VBox* c = _nova_janela("regras.ajuda_titulo", false);
    // This lambda and the two after it append to the same column, so the order of the calls below
    // is the reading order.
    auto icone = [&](std::string_view i, std::string_view selo, eng::Color cor, std::string_view t) {
        c->add_child(IconesPeca::legenda_icone(i, selo, cor, t));
    };
    auto cor = [&](eng::Color k, std::string_view t) { c->add_child(IconesPeca::legenda_cor(k, t)); };
    auto titulo = [&](std::string_view t) { c->add_child(Estilo::rotulo(t, 30)); };
    icone("info", "", AZUL_DICA, "regras.ajuda_bolinha");
    icone("wand-sparkles", "", AZUL_DICA, "menu.deck_auto_dica");
    icone("eraser", "", AZUL_DICA, "menu.deck_ajuda_limpar");
    icone("refresh-cw", "", LILAS, "menu.deck_ajuda_trocar");
    icone("scale", "", AZUL_DICA, "menu.deck_ajuda_equil");
    icone("shuffle", "", LILAS, "menu.deck_ajuda_aleat");
    texto(*c, Textos::t("regras.ajuda_montar", {{"n", Ajustes::atual()->ORCAMENTO}}), 23);
    auto* custo = c->add<eng::HBox>();
    custo->set_spacing(10);
    custo->add_child(IconesPeca::atributo_gema("", 34));
    texto(*custo, "regras.ajuda_custo", 22);
    icone("heart", "", IconesPeca::COR_VIDA, "regras.ajuda_vida");
    icone("sword", "", IconesPeca::COR_DANO, "regras.ajuda_dano");
    icone("lock", Textos::t("regras.ajuda_max_selo"), IconesPeca::COR_OURO, "regras.ajuda_max");
    icone("pin", "", IconesPeca::COR_OURO, "menu.deck_ajuda_pin");
    icone("wand-sparkles", Textos::t("menu.deck_auto_selo"), AZUL_DICA, "menu.deck_ajuda_auto");
    icone("move", "", AZUL_DICA, "menu.posicoes_ajuda");
    titulo("regras.ajuda_mini");
    cor(MiniTabuleiro::COR_PECA, "regras.ajuda_peca");
    cor(MiniTabuleiro::COR_ANDA, "regras.ajuda_anda");
    cor(MiniTabuleiro::COR_ATACA, "regras.ajuda_ataca");
    cor(MiniTabuleiro::COR_CURA, "regras.ajuda_cura");
    cor(MiniTabuleiro::COR_CONVERTE, "regras.ajuda_converte");
    texto(*c, "regras.ajuda_miolo", 21);
    titulo("regras.ajuda_especiais");
    // Collects the classes that have each special, in display order. primeira marks that one was
    // found and also supplies the value on the badge: if the second and fifth classes have it,
    // both are listed and the value is that of the second. A special that no listed class has gets
    // no row.
    for (const Especial& e : DadosDuelo::ESPECIAIS) {
        std::string lista;
        char primeira = 0;
        for (char k : DadosDuelo::ORDEM_CLASSES)
            for (std::string_view id : DadosDuelo::especiais_classe(k))
                if (id == e.id) {
                    if (!primeira) primeira = k;
                    lista += (lista.empty() ? "" : ", ") + DadosDuelo::nome_classe(k);
                }
        if (!primeira) continue;
        icone(e.icone, DadosDuelo::valor_especial(primeira, e.id), IconesPeca::cor_especial(e.id),
              Textos::t("regras.ajuda_especial_quem", {{"texto", DadosDuelo::texto_especial(e.id)}, {"lista", lista}}));
    }
}
