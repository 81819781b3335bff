/*
 * Turns ranked payloads into tier indexes, colours and translated sentences, and keeps the count
 * of wins against the computer that opens ranked play. Numbers are read with a default and bounds,
 * then clamped where they index the tier tables. The store pointer set by configurar is the only
 * state held here: while it is null the count reads 0 and writes are dropped. Nothing else is
 * cached, so a changed count is seen by the next call to liberada.
 */
#include "game/ui/duelo/online/ranque_ui.hpp"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

#include "base/config.hpp"
#include "game/comum/fachadas_partida.hpp"
#include "game/comum/opcoes_partida.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/textos.hpp"

namespace {

// Borrowed, not owned: nothing here frees it, so the store must outlive every later read or write
// of the count.
base::Armazem* armazem = nullptr;

std::string minusculas(std::string_view s) {
    std::string r(s);
    // The cast matters because std::tolower is undefined for negative values, and a plain char can
    // be negative for the bytes of accented UTF-8 letters.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// Stream extraction skips runs of whitespace, so a blank name gives an empty vector; nome_elo
// tests for that before it touches p[0].
std::vector<std::string> palavras(std::string_view s) {
    std::vector<std::string> r;
    std::istringstream in{std::string(s)};
    for (std::string p; in >> p;) r.push_back(p);
    return r;
}

int inteiro(const base::Json& d, std::string_view chave, int padrao) {
    // Both bounds fit a 32-bit int, so the narrowing cast loses nothing.
    return static_cast<int>(base::inteiro(d, chave, padrao, -1000000000, 1000000000));
}

}  // namespace

void RanqueUI::configurar(base::Armazem* u) {
    armazem = u;
    // The hook is set and cleared together with the pointer, so configuring with null also
    // detaches the match controller from the counter.
    FachadasPartida::atuais().somar_vitoria_ia = u ? std::function<void(int)>(&RanqueUI::somar_vitoria_ia) : nullptr;
}

base::Armazem* RanqueUI::usuario() {
    return armazem;
}

int RanqueUI::elo_valido(int elo) {
    return std::clamp(elo, 0, 7);
}

int RanqueUI::elo_de(const base::Json& r) {
    return elo_valido(inteiro(r, "elo", 0));
}

std::string_view RanqueUI::id_elo(int elo) {
    return ELOS[elo_valido(elo)];
}

std::string RanqueUI::caminho_emblema(int elo) {
    return std::string(EMBLEMAS) + std::string(id_elo(elo)) + ".png";
}

eng::Color RanqueUI::cor(int elo) {
    return CORES[elo_valido(elo)];
}

bool RanqueUI::classificando(const base::Json& d) {
    // The default is CLASSIF, so a payload without "classif" counts as still in placement.
    return inteiro(d, "classif", CLASSIF) > 0;
}

std::string RanqueUI::nome(const base::Json& d) {
    if (classificando(d)) return Textos::t("online.elo.sem_elo");
    return nome_elo(base::texto(d, "nome"), inteiro(d, "elo", -1));
}

// A tier index within 0..7 decides the name; otherwise the first word of the server's name is
// matched against the ids. "Prata II" with elo -1 becomes "prata", index 2, and the translated
// name then gets " II" back. A name that matches no id is returned unchanged.
std::string RanqueUI::nome_elo(std::string_view nome_servidor, int elo) {
    const std::vector<std::string> p = palavras(nome_servidor);
    if (elo < 0 || elo > 7) {
        elo = -1;
        if (!p.empty()) {
            const std::string w = minusculas(p[0]);
            for (int i = 0; i < 8; ++i)
                if (ELOS[i] == w) elo = i;
        }
    }
    if (elo < 0) return std::string(nome_servidor);
    std::string r = Textos::t("online.elo." + std::string(ELOS[elo]));
    // Indexes 6 and 7 have no divisions, so a second word is dropped there. With an empty server
    // name, as titulo passes, the result is the tier alone.
    if (elo < 6 && p.size() >= 2) r += " " + p[1];
    return r;
}

std::string RanqueUI::nome_bioma(std::string_view bioma) {
    for (const Bioma& b : DadosDuelo::BIOMAS)
        if (b.nome == bioma) return DadosDuelo::nome_bioma(b);
    return std::string(bioma);
}

int RanqueUI::vitorias_ia() {
    if (!armazem) return 0;
    base::Config c;
    // A file that fails to load counts as zero wins, which keeps ranked play closed.
    if (c.carregar(*armazem, OPCOES) != base::Carga::Ok) return 0;
    return static_cast<int>(c.inteiro("ranqueada", "vitorias_ia", 0));
}

void RanqueUI::somar_vitoria_ia(int nivel) {
    if (nivel < NIVEL_LIBERA || !armazem) return;
    base::editar_config(*armazem, OPCOES, [](base::Config& c) {
        c.definir("ranqueada", "vitorias_ia", c.inteiro("ranqueada", "vitorias_ia", 0) + 1);
    });
}

void RanqueUI::definir_vitorias_ia(int n) {
    if (!armazem) return;
    base::editar_config(*armazem, OPCOES, [n](base::Config& c) { c.definir("ranqueada", "vitorias_ia", n); });
}

bool RanqueUI::liberada() {
    // The options file is read for the count only once the tutorial flag is true.
    return OpcoesPartida::tutorial_visto() && vitorias_ia() >= VITORIAS_LIBERA;
}

std::string RanqueUI::texto_evento(const base::Json& d) {
    const std::string ev = base::texto(d, "evento");
    // A lambda, so the tier name is worked out only for the events whose sentence needs it.
    const auto elo = [&] { return Textos::Vars{{"elo", nome_elo(base::texto(d, "nome"), inteiro(d, "elo", -1))}}; };
    // "classif" counts the placement matches left, while the sentence wants those played: 2 left
    // gives 5 - 2 = 3 of 5. The clamp keeps n within 0..5.
    if (ev == "classificando")
        return Textos::t("online.ranq.ev_classificando",
                         {{"n", CLASSIF - std::clamp(inteiro(d, "classif", 0), 0, CLASSIF)}, {"total", CLASSIF}});
    if (ev == "classificado") return Textos::t("online.ranq.ev_classificado", elo());
    if (ev == "sobe_div" || ev == "sobe_elo") return Textos::t("online.ranq.ev_subiu", elo());
    if (ev == "serie") return Textos::t("online.ranq.ev_serie");
    if (ev == "serie_partida") return Textos::t("online.ranq.ev_serie_partida");
    if (ev == "serie_perdeu") return Textos::t("online.ranq.ev_serie_perdeu");
    if (ev == "cai_div" || ev == "cai_elo") return Textos::t("online.ranq.ev_caiu", elo());
    if (ev == "protegido") return Textos::t("online.ranq.ev_protegido");
    if (ev == "quase_cai") return Textos::t("online.ranq.ev_quase_cai");
    return "";
}

std::string RanqueUI::texto_lp(int lp) {
    return Textos::t(lp > 0 ? "online.ranq.lp_mais" : "online.ranq.lp", {{"n", lp}});
}

bool RanqueUI::tem_recompensa(const base::Json& r) {
    // The default of -1 makes a missing tier mean no reward. elo_de would read the same object as
    // tier 0, so test here before using it.
    return r.is_object() && inteiro(r, "elo", -1) >= 0;
}

// Tries the exact language first, then the first key with the same part before the underscore:
// "pt_PT" accepts "pt_BR". An exact entry that is blank or not a string gives an empty name
// without trying the others.
std::string RanqueUI::nome_temporada(const base::Json& t) {
    const base::Json* nomes = t.is_object() ? base::objeto(t, "nome") : nullptr;
    if (!nomes) return "";
    const auto aparado = [](const base::Json& v) {
        if (!v.is_string()) return std::string();
        const std::string& s = v.get_ref<const std::string&>();
        const size_t a = s.find_first_not_of(" \t\r\n");
        if (a == std::string::npos) return std::string();
        return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
    };
    const std::string lingua = Textos::lingua();
    if (auto it = nomes->find(lingua); it != nomes->end()) return aparado(*it);
    const std::string base_lingua = lingua.substr(0, lingua.find('_'));
    for (auto it = nomes->begin(); it != nomes->end(); ++it)
        if (it.key().substr(0, it.key().find('_')) == base_lingua) return aparado(it.value());
    return "";
}

std::string RanqueUI::texto_temporada(const base::Json& t) {
    if (!t.is_object() || t.empty()) return "";
    const int64_t resta = base::inteiro(t, "resta", 0);
    std::string quando;
    // Divisions truncate: 200000 s shows 2 days, and 100000 s shows one day and (100000 - 86400) /
    // 3600 = 3 hours. A missing or negative "resta" ends in the under-an-hour text.
    if (resta >= 2 * 86400)
        quando = Textos::t("online.ranq.dias", {{"n", resta / 86400}});
    else if (resta >= 86400)
        quando = Textos::t("online.ranq.dia_e_horas", {{"h", (resta - 86400) / 3600}});
    else if (resta >= 3600)
        quando = Textos::t("online.ranq.horas", {{"h", resta / 3600}});
    else
        quando = Textos::t("online.ranq.menos_1h");
    const int n = std::max(1, inteiro(t, "numero", 1));
    const std::string nome = nome_temporada(t);
    if (!nome.empty())
        return Textos::t("online.ranq.temporada_nome_termina", {{"n", n}, {"nome", nome}, {"quando", quando}});
    return Textos::t("online.ranq.temporada_termina", {{"n", n}, {"quando", quando}});
}

std::string RanqueUI::titulo(const base::Json& r) {
    const int elo = inteiro(r, "elo", -1);
    const int temporada = inteiro(r, "temporada", 0);
    if (elo < 0 || temporada <= 0) return base::texto(r, "titulo");
    // The clamp is needed because nome_elo with an empty name and an index above 7 would have no
    // word to match and return an empty string.
    return Textos::t("online.ranq.titulo_temporada", {{"elo", nome_elo("", elo_valido(elo))}, {"n", temporada}});
}
