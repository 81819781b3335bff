#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "base/json.hpp"
#include "game/regras/deck_duelo.hpp"

namespace base {
class Armazem;
class Relogio;
}  // namespace base

// The deck set exchanged with the account: {"ativo": 0..4, "slots": five
// entries, null or {"nome", "deck": the 9 letters, "pos"?: formation}}.
using ConjuntoDecks = base::Json;

// The player's five deck slots with their names and formations, the active
// slot, the time of the last local change and the account revision, in
// "deck.cfg"; beside it "deck_auto.cfg" keeps the builder's auto-fill mode and
// each slot's pins. Static operations with no cache: every call reads the
// file again and every change writes the whole file atomically. A file that
// does not parse is moved aside before anything new is written, so a
// player's decks are never silently replaced. The deck builder (MontarDeck)
// inherits these, so MontarDeck::carregar() is the same call.
class ArquivoDecks {
public:
    static constexpr int SLOTS = 5;
    static constexpr int NOME_MAX = 16;
    static constexpr std::string_view ARQUIVO = "deck.cfg";
    static constexpr std::string_view ARQUIVO_AUTO = "deck_auto.cfg";

    // The user data folder and the clock of "em" (the real clock when none
    // is given). Set at start-up; tests set their own.
    static void configurar(base::Armazem* usuario, const base::Relogio* relogio = nullptr);

    // The deck to play: the active slot's, repaired; the balanced deck when
    // there is none.
    static Contagem carregar();
    static void salvar(const Contagem& deck);
    // `forma` nullptr keeps the stored formation.
    static void salvar_slot(int slot, const Contagem& deck, bool ativar = true, const std::string* forma = nullptr);
    static std::array<Contagem, SLOTS> slots();
    static int ativo();
    static std::string formacao(int slot);
    static std::string formacao_para_jogar(std::string_view lista);
    static bool escolher(int slot);
    static std::string nome(int slot);
    static std::string nome_salvo(int slot);  // "" when the player never named it
    static void renomear(int slot, std::string_view texto);
    static ConjuntoDecks exportar();
    static void importar(const ConjuntoDecks& conjunto, int64_t em, int64_t rev = -1);
    static int64_t em();
    static int64_t rev();
    static void apagar_tudo();

    static bool auto_ligado();
    static void _gravar_auto_ligado(bool ligado);
    static void _gravar_escolhidas(int slot, const Contagem& esc, int var);
    static std::pair<Contagem, int> escolhidas_de(int slot, const Contagem& deck);
    static Contagem escolhidas_salvas(int slot);
    // "regras.deck_bloqueada_jogar" naming the classes.
    static std::string aviso_bloqueadas(std::string_view letras);

    // The parked edit, handed from one builder to the next across piece
    // training: empty deck and slot -1 mean none.
    static inline Contagem _rascunho;
    static inline int _rascunho_slot = -1;
    static inline Contagem _rascunho_esc;
    static inline int _rascunho_var = 0;
    static inline std::string _rascunho_forma;
    static bool tem_rascunho() { return !_rascunho.empty() || _rascunho_slot >= 0; }
    static void limpar_rascunho();

    // What the file holds, read leniently.
    struct Estado {
        int ativo = 0;
        std::array<base::Json, SLOTS> slots;  // as stored: counts objects (or anything)
        std::array<std::string, SLOTS> nomes;
        std::array<std::string, SLOTS> formas;
        int64_t em = 0;
        int64_t rev = 0;
        bool legado = false;
    };
    static Estado _ler();
    // What slots() and nome() answer, from a state already read.
    static std::array<Contagem, SLOTS> slots_de(const Estado& e);
    static std::string nome_de(const Estado& e, int slot);
    static void _gravar(Estado estado, bool local = true);
};
