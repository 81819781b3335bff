/*
 * Connects the deck builder, the collection and the deck and wallet services to the navigator
 * through the function table in `TelasNavegador`. The two factories add a screen under the
 * navigator, route its signals back to it and return the screen. Later calls get a plain control
 * and cast it to find out which screen it is. `instalar` must run before the table's entries are
 * used.
 */
#include "game/ui/duelo/telas_decks.hpp"

#include "engine/ui/image_rect.hpp"
#include "game/scenes/navegador.hpp"
#include "game/scenes/telas_navegador.hpp"
#include "game/scripts/duelo/arquivo_decks.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/ui/duelo/arsenal.hpp"
#include "game/ui/duelo/ficha_classe.hpp"
#include "game/ui/duelo/montar_deck.hpp"

namespace {

eng::Control* montador(Navegador& nav) {
    auto* m = nav.add<MontarDeck>();
    // The handlers hold this reference instead of a raw pointer, and each checks it, since it
    // gives null once the navigator is gone.
    eng::NodeRef<Navegador> n(nav);
    // Takes any arguments; `voltar` and `pronto` both end here, and the string `pronto` carries is
    // ignored.
    auto fechar = [n](const auto&...) {
        if (Navegador* x = n.get()) x->fechar_montador();
    };
    m->voltar.connect([fechar] { fechar(); });
    m->pronto.connect([fechar](const std::string&) { fechar(); });
    // Only the first character names the piece, and an empty string does nothing. The inner
    // callback copies that character because `k` is a reference that need not outlive this call.
    m->ver_peca.connect([n](const std::string& k) {
        if (Navegador* x = n.get(); x && !k.empty())
            x->treinar_peca(k[0], [n, c = k[0]] {
                if (Navegador* y = n.get()) y->_reabrir_montador(c);
            });
    });
    m->pedir_conta.connect([n] {
        if (Navegador* x = n.get()) x->abrir_conta("");
    });
    return m;
}

eng::Control* arsenal(Navegador& nav) {
    auto* a = nav.add<Arsenal>();
    eng::NodeRef<Navegador> n(nav);
    a->voltar.connect([n] {
        if (Navegador* x = n.get()) x->fechar_arsenal();
    });
    a->ver_peca.connect([n](const std::string& k) {
        if (Navegador* x = n.get(); x && !k.empty())
            x->treinar_peca(k[0],
                            [n, c = k[0]] {
                                if (Navegador* y = n.get()) y->_reabrir_arsenal(c);
                            },
                            {"regras.guia_voltar_arsenal", "moeda"});
    });
    a->pedir_conta.connect([n] {
        if (Navegador* x = n.get()) x->abrir_conta("");
    });
    return a;
}

}  // namespace

void TelasDecks::instalar() {
    TelasNavegador& t = TelasNavegador::atuais();
    t.montador = montador;
    t.arsenal = arsenal;
    t.avisar = [](eng::Control& c, std::string_view texto) {
        // On any other screen the cast gives null and the notice is dropped.
        if (auto* m = dynamic_cast<MontarDeck*>(&c)) m->avisar(texto);
    };
    t.abrir_ficha = [](eng::Control& c, char k) {
        if (auto* m = dynamic_cast<MontarDeck*>(&c)) m->abrir_ficha(k);
        if (auto* a = dynamic_cast<Arsenal*>(&c)) a->abrir_ficha(k);
    };
    t.atualizar_arsenal = [](eng::Control& c) {
        if (auto* a = dynamic_cast<Arsenal*>(&c)) a->atualizar();
    };
    t.deck_ativo = [] { return DeckDuelo::para_lista(ArquivoDecks::carregar()); };
    t.formacao_para_jogar = [](std::string_view deck) { return ArquivoDecks::formacao_para_jogar(deck); };
    t.bloqueadas = [](std::string_view deck) { return Cash::bloqueadas(deck); };
    t.aviso_bloqueadas = [](std::string_view bloq) { return ArquivoDecks::aviso_bloqueadas(bloq); };
    t.podem_liberar = [] { return Cash::podem_liberar(); };
    t.marcar_retrato = [](eng::ImageRect& r, char k) { Cash::marcar_retrato(r, k); };
    t.cash = [](int64_t n) { return FichaClasse::cash(n); };
}
