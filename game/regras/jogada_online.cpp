/*
 * Checks the shape of JSON moves, applies them to a duel and reads deck letters and formations out
 * of JSON lists. forma_ok compares a move with the CAMPOS table and knows nothing of the duel;
 * aplicar then reads the fields leniently, checks side, phase and piece, and leaves the rest to
 * EstadoDuelo. The two belong together in that order, because aplicar alone would not notice
 * surplus fields. The helpers on top share one idea of a whole number, JogadaOnline::inteiro.
 */
#include "game/regras/jogada_online.hpp"

#include <cmath>
#include <limits>

#include "base/json.hpp"

namespace {

// Characters of a UTF-8 text (the parser has already checked the encoding).
size_t caracteres(std::string_view s) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so "ção" is 5 bytes but counts 3.
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

const JogadaOnline::Tipo* tipo_de(std::string_view k) {
    for (const auto& t : JogadaOnline::CAMPOS)
        if (t.k == k) return &t;
    return nullptr;
}

bool e_da_sala(std::string_view k) {
    for (auto s : JogadaOnline::JOGADAS_SALA)
        if (s == k) return true;
    return false;
}

// A number field in [MIN_CAMPO, MAX_CAMPO], compared in the type it was parsed
// as, so that neither a huge unsigned nor 1e300 is ever narrowed.
bool campo_numerico_ok(const base::Json& v) {
    if (!JogadaOnline::inteiro(v)) return false;
    // Must come before the signed branch, since is_number_integer also holds for unsigned values
    // and 2^64 - 1 read as int64_t would be -1, which passes the range.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(JogadaOnline::MAX_CAMPO);
    if (v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        return n >= JogadaOnline::MIN_CAMPO && n <= JogadaOnline::MAX_CAMPO;
    }
    const double d = v.get<double>();
    return d >= JogadaOnline::MIN_CAMPO && d <= JogadaOnline::MAX_CAMPO;
}

// A whole-number field of a move as an int; -1 (no piece, off the board) when
// it is missing, not whole or too large for an int.
int campo(const base::Json& j, std::string_view chave) {
    const base::Json* v = base::campo(j, chave);
    if (!v || !JogadaOnline::inteiro(*v)) return -1;
    return static_cast<int>(
        base::inteiro(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()).value_or(-1));
}

}  // namespace

bool JogadaOnline::inteiro(const base::Json& v) {
    if (v.is_number_integer()) return true;  // signed and unsigned alike
    if (!v.is_number_float()) return false;
    const double d = v.get<double>();
    // Infinity equals its own trunc, so isfinite has to rule it out. 3.0 passes and 3.5 does not.
    return std::isfinite(d) && std::trunc(d) == d;
}

bool JogadaOnline::forma_ok(const Jogada& j, bool servidor) {
    const base::Json* k = base::campo(j, "k");
    if (!k || !k->is_string()) return false;
    const std::string& kind = k->get_ref<const std::string&>();
    if (servidor) return e_da_sala(kind) && j.size() == 1;
    const Tipo* t = tipo_de(kind);
    // The exact entry count plus the search for each named field leaves no room for extras:
    // "mover" needs 4 entries, "k" and its three fields.
    if (!t || j.size() != static_cast<size_t>(t->n) + 1) return false;
    for (int i = 0; i < t->n; ++i) {
        const std::string_view nome = t->campos[static_cast<size_t>(i)];
        const base::Json* v = base::campo(j, nome);
        if (!v) return false;
        // "id" is the one text field in the table; its length is measured in characters, not
        // bytes.
        if (nome == "id") {
            if (!v->is_string()) return false;
            const size_t n = caracteres(v->get_ref<const std::string&>());
            if (n < 1 || n > static_cast<size_t>(MAX_ID_CARTA)) return false;
        } else if (!campo_numerico_ok(*v)) {
            return false;
        }
    }
    return true;
}

int JogadaOnline::marca_vez(const EstadoDuelo& e) {
    // A draw has fim 2 and so gives -1 too.
    return e.fim >= 0 ? -1 : e.turno;
}

bool JogadaOnline::aplicar(EstadoDuelo& e, const Jogada& j, int de, bool servidor) {
    if (e.fim >= 0) return false;
    const base::Json* kv = base::campo(j, "k");
    if (!kv || !kv->is_string()) return false;
    const std::string& k = kv->get_ref<const std::string&>();

    // The two server kinds come before the turn check because a side may resign during the other's
    // turn. A timeout, however, must name the side to move. Sent without servidor, both are
    // refused.
    if (k == "desistir") return servidor && e.desistir(de);
    if (k == "tempo") return servidor && de == e.turno && e.tempo_esgotado();
    // A side other than -1, 0 and 1 would skip the turn check.
    if (servidor || de < -1 || de > 1 || (de >= 0 && de != e.turno)) return false;

    const Fase f = e.fase;
    if (k == "carta") {
        const base::Json* id = base::campo(j, "id");
        if (f != Fase::carta || !id || !id->is_string()) return false;
        const int c = DadosDuelo::indice_carta(id->get_ref<const std::string&>());
        // The negative index is refused before the narrowing, so an unknown id is never looked up
        // in the hand.
        if (c < 0 || !e.mao.contem(static_cast<int8_t>(c))) return false;
        e.escolher_carta(c);
        return true;
    }
    if (k == "nao_atacar") return e.nao_atacar();
    if (k == "passar") return f == Fase::acao && e.passar_turno();

    // Kinds without "x" and "y" get (-1, -1) here, and none of them uses casa below.
    const Casa casa{campo(j, "x"), campo(j, "y")};
    if (k == "casa") return f == Fase::casa && e.jogar_carta_na_casa(casa);
    // The kinds from here on name an acting or targeted piece; an id that finds none refuses the
    // move.
    PecaDuelo* p = e.peca_por_id(campo(j, "p"));
    if (!p) return false;
    if (k == "alvo") return f == Fase::alvo && e.jogar_carta_em(p);
    if (f != Fase::acao) return false;
    if (k == "mover") return e.mover(p, casa);
    if (k == "agir") {
        PecaDuelo* q = e.peca_por_id(campo(j, "q"));
        return q && e.agir(p, q);
    }
    if (k == "quebrar") return e.quebrar(p, casa);
    if (k == "construir") return e.construir(p, casa);
    if (k == "barreira") return e.erguer_barreira(p, casa, Casa{campo(j, "x2"), campo(j, "y2")});
    if (k == "enraizar") return e.enraizar(p);
    return false;
}

std::string JogadaOnline::deck(const base::Json& lista) {
    std::string r;
    if (!lista.is_array()) return r;
    for (const auto& v : lista) {
        if (!v.is_string()) continue;
        const std::string& s = v.get_ref<const std::string&>();
        // Unfit entries are skipped, not reported, so the result can be shorter than the list.
        // Whoever has to refuse such a deck must test the list itself.
        if (s.size() == 1 && DadosDuelo::e_classe_deck(s[0])) r += s[0];
    }
    return r;
}

std::array<std::string, 2> JogadaOnline::formas_rede(const base::Json& v) {
    std::array<std::string, 2> r;
    if (!v.is_array()) return r;
    // A shorter list leaves the missing side at "", and entries after the second are ignored.
    for (size_t i = 0; i < r.size() && i < v.size(); ++i) {
        const base::Json& f = v[i];
        if (f.is_string() && caracteres(f.get_ref<const std::string&>()) <= static_cast<size_t>(MAX_FORMA))
            r[i] = f.get<std::string>();
    }
    return r;
}
