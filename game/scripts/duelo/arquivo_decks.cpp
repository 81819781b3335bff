/*
 * Handles the player's decks as one Estado value: _ler parses the file leniently, a method changes
 * its copy, and _gravar cleans that copy and writes it all back. Stored counts may hold anything,
 * so they go through limpo, and mostly bem_formado, before use. Local changes are stamped with the
 * time and announced to the connection, while importar does neither. configurar has to run first,
 * because without a folder reads give empty slots and writes are dropped; it also publishes these
 * operations to the deck sync and the online screens.
 */
#include "game/scripts/duelo/arquivo_decks.hpp"

#include <algorithm>

#include "base/config.hpp"
#include "base/log.hpp"
#include "base/relogio.hpp"
#include "game/comum/decks_online.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/duelo/conexao_cash.hpp"
#include "game/scripts/online/decks_rede.hpp"
#include "game/scripts/textos.hpp"

namespace {
base::Armazem* usuario = nullptr;
const base::Relogio* relogio = nullptr;

constexpr std::string_view SECAO = "decks";

// Makes any number usable as an array index: -3 gives 0 and 12 gives 4. The clamp is done in 64
// bits, so a huge stored value is not narrowed first.
int prender(int64_t i) {
    return static_cast<int>(std::clamp<int64_t>(i, 0, ArquivoDecks::SLOTS - 1));
}

// Two of class a and one of b become {"a": 2, "b": 1}. An empty count becomes {}, which is how an
// empty slot is stored.
base::Json como_json(const Contagem& c) {
    base::Json j = base::Json::object();
    for (auto [k, n] : c) j[std::string(1, k)] = n;
    return j;
}

Contagem limpo(const base::Json& v) {
    return DeckDuelo::so_conhecidas(v);
}
bool tem_deck(const base::Json& v) {
    return DeckDuelo::bem_formado(limpo(v));
}

// The first `n` characters of a UTF-8 text (a character is a lead byte and
// its continuation bytes).
std::string cortar(std::string_view s, size_t n) {
    // Stops at the lead byte of character n + 1, so a character is never split. For "ação" and n =
    // 2 the loop breaks at byte 3, the start of "ã", and "aç" is kept.
    size_t vistos = 0, i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (vistos == n) break;
            ++vistos;
        }
    }
    return std::string(s.substr(0, i));
}

std::string aparar(std::string_view s) {
    // Comparing with fixed ASCII characters leaves UTF-8 bytes alone; std::isspace depends on the
    // locale and is undefined for negative char values.
    auto branco = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && branco(s.front())) s.remove_prefix(1);
    while (!s.empty() && branco(s.back())) s.remove_suffix(1);
    return std::string(s);
}

std::string texto_de(const base::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    return base::to_text(v);
}

// Removes a file that no longer holds anything; one that does not parse is
// moved aside instead, so a damaged file of decks is never thrown away.
void remover(std::string_view nome) {
    if (!usuario || !usuario->existe(nome)) return;
    base::Config prova;
    if (prova.carregar(*usuario, nome) == base::Carga::Ilegivel) {
        const std::string lado = base::lado_livre(*usuario, nome);
        if (usuario->renomear(nome, lado)) base::aviso("decks", "arquivo ilegível movido para " + lado);
        return;
    }
    usuario->remover(nome);
}

int64_t agora() {
    return (relogio ? *relogio : base::relogio_real()).unix_s();
}
}  // namespace

void ArquivoDecks::configurar(base::Armazem* u, const base::Relogio* r) {
    usuario = u;
    relogio = r;
    // The connection's deck sync goes through the store from now on.
    DecksRede& d = DecksRede::atuais();
    // Takes the deck as a text of letters or as an array of one-letter texts. Any other shape
    // leaves letras empty.
    d.formacao_para_jogar = [](const base::Json& deck) {
        std::string letras;
        if (deck.is_string()) letras = deck.get<std::string>();
        if (deck.is_array())
            for (const auto& e : deck)
                if (e.is_string() && e.get_ref<const std::string&>().size() == 1) letras += e.get<std::string>();
        return formacao_para_jogar(letras);
    };
    d.exportar = [] { return exportar(); };
    d.em = [] { return em(); };
    d.rev = [] { return rev(); };
    d.importar = [](const base::Json& dados, int64_t quando, int64_t revisao) { importar(dados, quando, revisao); };
    d.apagar_tudo = [] { apagar_tudo(); };
    // And the online screens read it.
    DecksOnline& o = DecksOnline::atuais();
    o.carregar = [] { return carregar(); };
    // A slot without a usable deck is passed on as {}, so positions in the list still match slot
    // numbers.
    o.slots = [] {
        std::vector<base::Json> todos;
        for (const Contagem& c : slots()) todos.push_back(como_json(c));
        return todos;
    };
    o.ativo = [] { return ativo(); };
    o.escolher = [](int i) { return escolher(i); };
    o.nome = [](int i) { return nome(i); };
    o.aviso_bloqueadas = [](std::string_view letras) { return aviso_bloqueadas(letras); };
}

void ArquivoDecks::limpar_rascunho() {
    _rascunho.clear();
    // The slot has to be reset together with the deck, since tem_rascunho() answers true while
    // either one is set.
    _rascunho_slot = -1;
    _rascunho_esc.clear();
    _rascunho_var = 0;
    _rascunho_forma.clear();
}

// Has no failure result: with no folder, or a file that does not load, it answers five empty
// slots, active slot 0 and zero for both em and rev. It repairs and writes nothing, so a caller
// that changes the state must pass it to _gravar.
ArquivoDecks::Estado ArquivoDecks::_ler() {
    Estado e;
    for (auto& s : e.slots) s = base::Json::object();
    if (!usuario) return e;
    base::Config cfg;
    if (cfg.carregar(*usuario, ARQUIVO) != base::Carga::Ok) return e;
    const base::Json* slots = cfg.valor(SECAO, "slots");
    if (slots && slots->is_array()) {
        e.ativo = prender(cfg.inteiro(SECAO, "ativo", 0));
        // A longer list is cut at SLOTS and a shorter one leaves the remaining slots as {}. The
        // entries are copied unchecked; limpo deals with them later.
        for (int i = 0; i < SLOTS && i < static_cast<int>(slots->size()); ++i) e.slots[i] = (*slots)[i];
    } else if (const base::Json* cnt = cfg.valor("deck", "cnt"); cnt && !cfg.tem(SECAO, "slots")) {
        // A file with a single deck under "deck"/"cnt" is read as slot 0, but only when it has no
        // "slots" key. The legado mark makes carregar() rewrite it in the five-slot layout.
        e.slots[0] = *cnt;
        e.legado = true;
    }
    if (const base::Json* nomes = cfg.valor(SECAO, "nomes"); nomes && nomes->is_array())
        for (int i = 0; i < SLOTS && i < static_cast<int>(nomes->size()); ++i) e.nomes[i] = texto_de((*nomes)[i]);
    if (const base::Json* formas = cfg.valor(SECAO, "formas"); formas && formas->is_array())
        for (int i = 0; i < SLOTS && i < static_cast<int>(formas->size()); ++i)
            if ((*formas)[i].is_string()) e.formas[i] = (*formas)[i].get<std::string>();
    e.em = cfg.inteiro(SECAO, "em", 0);
    e.rev = cfg.inteiro(SECAO, "rev", 0);
    return e;
}

// Takes the state by value, so cleaning it does not touch the caller's copy. A slot whose deck is
// not well formed is written empty, though its name is kept. With local false, em stays as given.
void ArquivoDecks::_gravar(Estado e, bool local) {
    if (local) e.em = agora();
    std::array<Contagem, SLOTS> decks;
    int primeiro = -1;
    for (int i = 0; i < SLOTS; ++i) {
        Contagem c = limpo(e.slots[i]);
        if (DeckDuelo::bem_formado(c)) {
            decks[i] = std::move(c);
            if (primeiro < 0) primeiro = i;
        }
    }
    if (primeiro < 0) {
        // With no usable deck in any slot the file itself goes, and with it the names, the time
        // and the revision. The next _ler then answers its defaults.
        remover(ARQUIVO);
        return;
    }
    // An active slot without a deck gives way to the first slot that has one: with decks in 2 and
    // 4 and e.ativo 0, 2 is written. primeiro is a valid index here because the case of no decks
    // has already returned.
    const int ativo = decks[prender(e.ativo)].empty() ? primeiro : prender(e.ativo);
    base::Json slots = base::Json::array(), nomes = base::Json::array(), formas = base::Json::array();
    for (int i = 0; i < SLOTS; ++i) {
        slots.push_back(como_json(decks[i]));
        nomes.push_back(e.nomes[i]);
        // The formation is worked out again from the letters being saved, because the deck may
        // have changed since e.formas was stored. An empty slot gets an empty text.
        formas.push_back(decks[i].empty() ? std::string()
                                          : DeckDuelo::formacao_para(DeckDuelo::para_lista(decks[i]), e.formas[i]));
    }
    if (!usuario) return;
    base::Config cfg;
    cfg.definir(SECAO, "ativo", ativo);
    cfg.definir(SECAO, "slots", std::move(slots));
    cfg.definir(SECAO, "nomes", std::move(nomes));
    cfg.definir(SECAO, "formas", std::move(formas));
    cfg.definir(SECAO, "em", e.em);
    cfg.definir(SECAO, "rev", e.rev);
    if (!cfg.salvar(*usuario, ARQUIVO)) {
        base::aviso("decks", "não foi possível gravar " + std::string(ARQUIVO));
        return;
    }
    // Reached only after a successful save: exportar() reads the file, so it must hold the new
    // decks before the connection is told. An import skips this step, so a set received from the
    // account is not announced back as a local change.
    if (local)
        if (ConexaoCash* c = ConexaoCash::existente()) c->enviar_decks();
}

Contagem ArquivoDecks::carregar() {
    Estado e = _ler();
    const int a = e.ativo;
    const base::Json v = e.slots[a];
    Contagem c = limpo(v);
    if (DeckDuelo::bem_formado(c)) {
        // Saves again when cleaning changed the slot's shape: the single-deck layout, a value that
        // is not an object, or dropped keys. If 6 keys are stored and 5 classes survive limpo, the
        // sizes differ and the slot is rewritten.
        if (e.legado || !v.is_object() || v.size() != c.size()) {
            e.slots[a] = como_json(c);
            _gravar(e);
        }
        return c;
    }
    // An empty slot is a normal state and not damage, so the default deck is answered without a
    // log entry or a write.
    if (v.is_null() || (v.is_object() && v.empty())) return DeckDuelo::deck_equilibrado();
    base::aviso("decks", "deck salvo inválido descartado: " + cortar(base::to_text(v), 200));
    e.slots[a] = base::Json::object();
    _gravar(e);
    // The recognised pieces of the rejected deck are parked as a draft for the builder. A draft
    // that is already waiting is left as it is.
    if (!tem_rascunho() && !c.empty()) {
        limpar_rascunho();
        _rascunho = c;
        _rascunho_slot = a;
    }
    // Read again because _gravar may have moved the active slot to another deck or removed the
    // file. In the second case the state is empty and the balanced deck is answered.
    Estado depois = _ler();
    Contagem d = limpo(depois.slots[depois.ativo]);
    return DeckDuelo::bem_formado(d) ? d : DeckDuelo::deck_equilibrado();
}

void ArquivoDecks::salvar(const Contagem& deck) {
    salvar_slot(ativo(), deck);
}

// An out-of-range slot is clamped here, while escolher() refuses it. A deck that is not well
// formed leaves the slot empty once written, and if that slot was the active one, _gravar picks
// another.
void ArquivoDecks::salvar_slot(int slot, const Contagem& deck, bool ativar, const std::string* forma) {
    Estado e = _ler();
    const int i = prender(slot);
    e.slots[i] = como_json(DeckDuelo::so_conhecidas(deck));
    if (forma) e.formas[i] = *forma;
    if (ativar) e.ativo = i;
    _gravar(e);
}

std::array<Contagem, ArquivoDecks::SLOTS> ArquivoDecks::slots() {
    return slots_de(_ler());
}

// Positions stay tied to slot numbers: a slot without a usable deck is an empty Contagem, not a
// missing entry.
std::array<Contagem, ArquivoDecks::SLOTS> ArquivoDecks::slots_de(const Estado& e) {
    std::array<Contagem, SLOTS> r;
    for (int i = 0; i < SLOTS; ++i)
        if (Contagem c = limpo(e.slots[i]); DeckDuelo::bem_formado(c)) r[i] = std::move(c);
    return r;
}

int ArquivoDecks::ativo() {
    return _ler().ativo;
}

std::string ArquivoDecks::formacao(int slot) {
    Estado e = _ler();
    const int i = prender(slot);
    Contagem c = limpo(e.slots[i]);
    // Only a full deck of nine pieces has a formation; any other total answers an empty text.
    if (DeckDuelo::total(c) != 9) return "";
    return DeckDuelo::formacao_para(DeckDuelo::para_lista(c), e.formas[i]);
}

// The list need not be the active slot's deck, so the stored formation is handed over together
// with the letters instead of being returned as it is.
std::string ArquivoDecks::formacao_para_jogar(std::string_view lista) {
    return DeckDuelo::formacao_para(lista, formacao(ativo()));
}

bool ArquivoDecks::escolher(int slot) {
    if (slot < 0 || slot >= SLOTS) return false;
    Estado e = _ler();
    // A slot without a deck has to be refused here. _gravar would otherwise switch to the first
    // usable slot while the caller was told that its choice succeeded.
    if (!tem_deck(e.slots[slot])) return false;
    e.ativo = slot;
    e.legado = false;
    _gravar(e);
    return true;
}

std::string ArquivoDecks::nome_salvo(int slot) {
    return _ler().nomes[prender(slot)];
}

std::string ArquivoDecks::nome(int slot) {
    return nome_de(_ler(), slot);
}

// An unnamed slot gets a numbered default that counts from 1, so slot 0 is shown with n = 1.
std::string ArquivoDecks::nome_de(const Estado& e, int slot) {
    const std::string& n = e.nomes[prender(slot)];
    return n.empty() ? Textos::t("regras.deck_padrao", {{"n", prender(slot) + 1}}) : n;
}

void ArquivoDecks::renomear(int slot, std::string_view texto) {
    Estado e = _ler();
    // Trimming comes before cutting, so leading blanks do not use up the NOME_MAX characters. A
    // text of blanks alone is stored as empty, which brings the default name back.
    e.nomes[prender(slot)] = cortar(aparar(texto), NOME_MAX);
    _gravar(e);
}

ConjuntoDecks ArquivoDecks::exportar() {
    Estado e = _ler();
    base::Json slots = base::Json::array();
    for (int i = 0; i < SLOTS; ++i) {
        Contagem c = limpo(e.slots[i]);
        if (!DeckDuelo::bem_formado(c)) {
            // null holds the slot's place, since importar matches entries to slots by position.
            slots.push_back(nullptr);
            continue;
        }
        const std::string letras = DeckDuelo::para_lista(c);
        base::Json s = {{"nome", e.nomes[i]}, {"deck", letras}};
        if (std::string pos = DeckDuelo::formacao_para(letras, e.formas[i]); !pos.empty()) s["pos"] = pos;
        slots.push_back(std::move(s));
    }
    return {{"ativo", e.ativo}, {"slots", std::move(slots)}};
}

// Starts from an empty state and not from the file, so a slot that is missing or null in conjunto
// ends up empty here too. The received set replaces the stored one; nothing is merged.
void ArquivoDecks::importar(const ConjuntoDecks& conjunto, int64_t em_, int64_t rev_) {
    Estado e;
    for (auto& s : e.slots) s = base::Json::object();
    e.ativo = prender(base::inteiro(conjunto, "ativo", 0, -1000000, 1000000));
    e.em = em_;
    // A negative revision means that the caller gave none. The stored one is read now, before
    // _gravar replaces the file that holds it.
    e.rev = rev_ >= 0 ? rev_ : rev();
    const base::Json* slots = base::lista(conjunto, "slots");
    for (int i = 0; i < SLOTS; ++i) {
        const base::Json* s = slots && i < static_cast<int>(slots->size()) ? &(*slots)[i] : nullptr;
        if (!s || !s->is_object()) continue;
        const std::string letras = base::texto(*s, "deck");
        Contagem c = DeckDuelo::contar(letras);
        e.slots[i] = como_json(c);
        e.nomes[i] = cortar(base::texto(*s, "nome"), NOME_MAX);
        const base::Json* pos = base::campo(*s, "pos");
        // A formation that does not fit these letters is dropped; _gravar then derives one from
        // the deck alone.
        if (pos && DeckDuelo::formacao_valida(letras, *pos)) e.formas[i] = pos->get<std::string>();
    }
    _gravar(e, false);
}

int64_t ArquivoDecks::em() {
    return _ler().em;
}

int64_t ArquivoDecks::rev() {
    return _ler().rev;
}

// Clears the parked draft as well as the files' decks and pins. The auto-fill switch in the second
// file is kept, because only its "escolhidas" section is deleted.
void ArquivoDecks::apagar_tudo() {
    limpar_rascunho();
    if (!usuario) return;
    if (usuario->existe(ARQUIVO)) usuario->remover(ARQUIVO);
    if (usuario->existe(ARQUIVO_AUTO))
        base::editar_config(*usuario, ARQUIVO_AUTO, [](base::Config& c) { c.apagar_secao("escolhidas"); });
}

bool ArquivoDecks::auto_ligado() {
    if (!usuario) return true;
    // A missing or non-boolean value counts as on.
    base::Json v = base::ler_config(*usuario, ARQUIVO_AUTO, "auto", "ligado", true);
    return v.is_boolean() ? v.get<bool>() : true;
}

void ArquivoDecks::_gravar_auto_ligado(bool ligado) {
    if (!usuario) return;
    base::editar_config(*usuario, ARQUIVO_AUTO, [&](base::Config& c) { c.definir("auto", "ligado", ligado); });
}

void ArquivoDecks::_gravar_escolhidas(int slot, const Contagem& esc, int var) {
    if (!usuario) return;
    // Slot 2 is stored under "s2". Both readers below build the same key, so the three places must
    // change together.
    const std::string chave = "s" + std::to_string(prender(slot));
    base::Json v = {{"esc", como_json(DeckDuelo::so_conhecidas(esc))}, {"var", var}};
    base::editar_config(*usuario, ARQUIVO_AUTO, [&](base::Config& c) { c.definir("escolhidas", chave, v); });
}

Contagem ArquivoDecks::escolhidas_salvas(int slot) {
    if (!usuario) return {};
    base::Json v = base::ler_config(*usuario, ARQUIVO_AUTO, "escolhidas", "s" + std::to_string(prender(slot)));
    if (!v.is_object()) return {};
    const base::Json* esc = base::campo(v, "esc");
    return esc ? limpo(*esc) : Contagem{};
}

// Finds the pins and variant that explain the given deck. Saved pins are used only if completing
// them with the classes unlocked now gives this same deck. If it was edited, or the unlocked
// classes lead to another result, the whole deck is answered as pinned, with variant 0.
std::pair<Contagem, int> ArquivoDecks::escolhidas_de(int slot, const Contagem& deck) {
    if (deck.empty()) return {{}, 0};
    if (usuario) {
        base::Json v = base::ler_config(*usuario, ARQUIVO_AUTO, "escolhidas", "s" + std::to_string(prender(slot)));
        if (v.is_object()) {
            const base::Json* e = base::campo(v, "esc");
            Contagem esc = e ? limpo(*e) : Contagem{};
            const int var = static_cast<int>(base::inteiro(v, "var", 0, -1000000, 1000000));
            ResultadoCompletar r = DeckDuelo::completar(esc, Cash::liberadas(), var);
            if (r.ok && DeckDuelo::na_ordem(r.deck) == DeckDuelo::na_ordem(DeckDuelo::so_conhecidas(deck)))
                return {esc, var};
        }
    }
    return {DeckDuelo::so_conhecidas(deck), 0};
}

std::string ArquivoDecks::aviso_bloqueadas(std::string_view letras) {
    std::string lista;
    for (char k : letras) {
        if (!lista.empty()) lista += ", ";
        lista += DadosDuelo::nome_classe(k);
    }
    return Textos::t("regras.deck_bloqueada_jogar", {{"lista", lista}});
}
