/*
 * Finds the text for a server error by trying, in order, the server's own words for Portuguese
 * players, two cases picked by code, the catalogue templates, a generic text for the code and at
 * last the raw message. The templates are built once, by the first message that gets as far as
 * them, and stay in one static state that all calls share. configurar has to come before that
 * message: a reading without a source also counts as done and leaves no templates until configurar
 * runs again.
 */
#include "game/scripts/online/erros_servidor.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

#include "base/arquivos.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/textos.hpp"

namespace {

// The text of nomes[i] stands between pedacos[i] and pedacos[i + 1]: "Oi {{nome}}!" gives the
// pieces "Oi " and "!" and the one name "nome". `chave` is the catalogue key rendered after a
// match.
struct Molde {
    std::vector<std::string> pedacos;  // the literal text around the placeholders, one more than `nomes`
    std::string chave;
    std::vector<std::string> nomes;
};

struct Estado {
    // Borrowed, so it must stay alive until construir has read from it.
    const base::Fonte* pacote = nullptr;
    bool lido = false;
    std::vector<Molde> moldes;
};

Estado& st() {
    static Estado s;
    return s;
}

// The cast matters for the bytes of accented UTF-8 letters: a negative char handed to isalnum is
// undefined behaviour.
bool nome_ok(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A catalogue text cut at its placeholders {{name}}.
Molde molde(std::string_view texto, std::string chave) {
    // Starting with one empty piece keeps back() valid and the pieces one ahead of the names, also
    // for an empty text or one that begins with a placeholder.
    Molde m{{std::string()}, std::move(chave), {}};
    for (size_t i = 0; i < texto.size();) {
        if (texto.compare(i, 2, "{{") == 0) {
            size_t j = i + 2;
            while (j < texto.size() && nome_ok(texto[j])) ++j;
            // An empty or unclosed name is no placeholder: "{{}}" falls through and is copied as
            // literal text, one character at a time. j is at most the size, so compare does not
            // throw at the end of the text.
            if (j > i + 2 && texto.compare(j, 2, "}}") == 0) {
                m.nomes.emplace_back(texto.substr(i + 2, j - i - 2));
                m.pedacos.emplace_back();
                i = j + 2;
                continue;
            }
        }
        m.pedacos.back() += texto[i];
        ++i;
    }
    return m;
}

// The whole message against a template: each placeholder takes at least one
// character, the shortest that lets the rest match. Putting each literal
// piece at its first place leaves the most room for the rest, so searches
// from left to right find that match in one pass over the message.
std::optional<std::vector<std::string>> casar(const Molde& m, std::string_view msg) {
    const std::string& primeiro = m.pedacos.front();
    if (m.nomes.empty()) return msg == primeiro ? std::optional(std::vector<std::string>{}) : std::nullopt;
    const std::string& ultimo = m.pedacos.back();
    // The size test keeps the two ends from sharing characters: with the pieces "ab" and "ba", the
    // message "aba" passes both end tests but has 3 characters where 4 are needed.
    if (msg.size() < primeiro.size() + ultimo.size() || !msg.starts_with(primeiro) || !msg.ends_with(ultimo))
        return std::nullopt;
    const std::string_view meio = msg.substr(primeiro.size(), msg.size() - primeiro.size() - ultimo.size());
    std::vector<std::string> capturas;
    size_t pos = 0;
    for (size_t k = 1; k + 1 < m.pedacos.size(); ++k) {
        // Searching from pos + 1 leaves the placeholder its one character. For "{{a}}-{{b}}" and
        // "--x" the dash is found at 1, so a is "-", pos becomes 2 and b is "x".
        const size_t achou = meio.find(m.pedacos[k], pos + 1);
        if (achou == std::string_view::npos) return std::nullopt;
        capturas.emplace_back(meio.substr(pos, achou - pos));
        pos = achou + m.pedacos[k].size();
    }
    if (pos >= meio.size()) return std::nullopt;
    capturas.emplace_back(meio.substr(pos));
    return capturas;
}

void construir() {
    Estado& s = st();
    if (s.lido) return;
    // Set before the reading, so a missing or malformed catalogue is tried once and not again at
    // each error.
    s.lido = true;
    if (!s.pacote) return;
    auto bruto = s.pacote->ler(ErrosServidor::PT);
    if (!bruto) return;
    auto j = base::parse_json(*bruto);
    if (!j || !j->is_object()) return;
    for (auto it = j->begin(); it != j->end(); ++it) {
        const std::string& k = it.key();
        // Plural forms are not used as templates; texto renders its counted message through
        // Textos::n.
        if (!k.starts_with(ErrosServidor::PREFIXO) || k.ends_with("_one") || k.ends_with("_other")) continue;
        if (!it.value().is_string()) continue;
        // The order of this list is the order of trying, and texto takes the first template that
        // fits.
        s.moldes.push_back(molde(it.value().get<std::string>(), k));
    }
}

}  // namespace

void ErrosServidor::configurar(const base::Fonte* pacote) {
    // A fresh state also clears `lido`, which makes the next construir read from the new source.
    st() = Estado{};
    st().pacote = pacote;
}

std::string ErrosServidor::nome_classe(std::string_view k) {
    if (k.size() == 1 && DadosDuelo::e_classe(k[0])) return DadosDuelo::nome_classe(k[0]);
    return std::string(k);
}

// Three names a, b, c give "a, b", then the catalogue's connector, then "c". No space is added
// around the connector, so it has to carry its own.
std::string ErrosServidor::lista(const std::vector<std::string>& nomes) {
    if (nomes.empty()) return "";
    if (nomes.size() == 1) return nomes[0];
    std::string r;
    for (size_t i = 0; i + 1 < nomes.size(); ++i) {
        if (i) r += ", ";
        r += nomes[i];
    }
    return r + Textos::t("online.srv_aux.lista_e") + nomes.back();
}

// Minutes are rounded up and are at least 1: 61 s gives 2 min, 0 s gives 1. 5400 s gives 1 h 30
// min; from ten hours on the minutes are dropped, so 36060 s (601 min) gives 10 h.
std::string ErrosServidor::espera(int64_t s) {
    int64_t m = std::max<int64_t>((s + 59) / 60, 1);
    if (m < 60) return Textos::t("online.srv_aux.espera_min", {{"m", m}});
    const int64_t h = m / 60;
    m %= 60;
    if (m > 0 && h < 10) return Textos::t("online.srv_aux.espera_h_min", {{"h", h}, {"m", m}});
    return Textos::t("online.srv_aux.espera_h", {{"h", h}});
}

std::string ErrosServidor::texto(const base::Json& m) {
    std::string msg = base::texto(m, "msg");
    while (!msg.empty() && std::isspace(static_cast<unsigned char>(msg.back()))) msg.pop_back();
    size_t a = 0;
    while (a < msg.size() && std::isspace(static_cast<unsigned char>(msg[a]))) ++a;
    msg.erase(0, a);
    const std::string codigo = base::texto(m, "codigo");
    if (msg.empty() && codigo.empty()) return Textos::t("online.srv_aux.erro");
    // With an empty message even Portuguese goes on, since the code alone can still lead to a
    // text.
    if (Textos::lingua().starts_with("pt") && !msg.empty()) return msg;

    const std::string bloqueadas = base::texto(m, "bloqueadas");
    if (codigo == "deck_bloqueado" && !bloqueadas.empty()) {
        std::vector<std::string> nomes;
        // Each character is one class, so the length of the string is also the count that picks
        // the plural form.
        for (char c : bloqueadas) nomes.push_back(nome_classe(std::string(1, c)));
        return Textos::n("online.srv.deck_bloqueado", static_cast<int64_t>(bloqueadas.size()),
                         {{"lista", lista(nomes)}});
    }
    if (codigo == "deck" && base::campo(m, "balanco")) return Textos::t("online.srv.deck_invalido");

    construir();
    for (const Molde& md : st().moldes) {
        const auto r = casar(md, msg);
        if (!r) continue;
        Textos::Vars vars;
        const std::string classe = base::texto(m, "classe");
        for (size_t i = 0; i < md.nomes.size(); ++i) {
            std::string v = (*r)[i];
            // Fields of the message go before the captured words, which are Portuguese: a
            // `bloqueio` of 5400 becomes the player's own wording of 1 h 30 min.
            if (md.nomes[i] == "classe" && !classe.empty()) v = nome_classe(classe);
            if (md.nomes[i] == "tempo" && base::campo(m, "bloqueio")) v = espera(base::inteiro(m, "bloqueio", 0));
            vars.emplace_back(md.nomes[i], Textos::Valor(v));
        }
        return Textos::t(md.chave, vars);
    }
    // Reached when no template fits, for example after the server's wording has changed.
    if (!codigo.empty() && Textos::tem(std::string(GENERICO) + codigo))
        return Textos::t(std::string(GENERICO) + codigo);
    return msg.empty() ? Textos::t("online.srv_aux.erro") : msg;
}
