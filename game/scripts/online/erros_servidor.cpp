#include "game/scripts/online/erros_servidor.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <regex>

#include "base/arquivos.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/textos.hpp"

namespace {

struct Molde {
    std::regex padrao;
    std::string chave;
    std::vector<std::string> nomes;
};

struct Estado {
    const base::Fonte* pacote = nullptr;
    bool lido = false;
    std::vector<Molde> moldes;
};

Estado& st() {
    static Estado s;
    return s;
}

bool nome_ok(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A catalogue text turned into an anchored pattern: each {{name}} a lazy
// capture, every other character literal.
std::optional<Molde> molde(std::string_view texto, std::string chave) {
    static const std::string_view ESPECIAIS = ".^$*+?()[]{}|\\/";
    std::string p = "^";
    std::vector<std::string> nomes;
    for (size_t i = 0; i < texto.size();) {
        if (texto.compare(i, 2, "{{") == 0) {
            size_t j = i + 2;
            while (j < texto.size() && nome_ok(texto[j])) ++j;
            if (j > i + 2 && texto.compare(j, 2, "}}") == 0) {
                nomes.emplace_back(texto.substr(i + 2, j - i - 2));
                p += "(.+?)";
                i = j + 2;
                continue;
            }
        }
        if (ESPECIAIS.find(texto[i]) != std::string_view::npos) p += '\\';
        p += texto[i];
        ++i;
    }
    p += "$";
    try {
        return Molde{std::regex(p), std::move(chave), std::move(nomes)};
    } catch (const std::regex_error&) {
        return std::nullopt;
    }
}

void construir() {
    Estado& s = st();
    if (s.lido) return;
    s.lido = true;
    if (!s.pacote) return;
    auto bruto = s.pacote->ler(ErrosServidor::PT);
    if (!bruto) return;
    auto j = base::parse_json(*bruto);
    if (!j || !j->is_object()) return;
    for (auto it = j->begin(); it != j->end(); ++it) {
        const std::string& k = it.key();
        if (!k.starts_with(ErrosServidor::PREFIXO) || k.ends_with("_one") || k.ends_with("_other")) continue;
        if (!it.value().is_string()) continue;
        if (auto m = molde(it.value().get<std::string>(), k)) s.moldes.push_back(std::move(*m));
    }
}

}  // namespace

void ErrosServidor::configurar(const base::Fonte* pacote) {
    st() = Estado{};
    st().pacote = pacote;
}

std::string ErrosServidor::nome_classe(std::string_view k) {
    if (k.size() == 1 && DadosDuelo::e_classe(k[0])) return DadosDuelo::nome_classe(k[0]);
    return std::string(k);
}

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
    if (Textos::lingua().starts_with("pt") && !msg.empty()) return msg;

    const std::string bloqueadas = base::texto(m, "bloqueadas");
    if (codigo == "deck_bloqueado" && !bloqueadas.empty()) {
        std::vector<std::string> nomes;
        for (char c : bloqueadas) nomes.push_back(nome_classe(std::string(1, c)));
        return Textos::n("online.srv.deck_bloqueado", static_cast<int64_t>(bloqueadas.size()),
                         {{"lista", lista(nomes)}});
    }
    if (codigo == "deck" && base::campo(m, "balanco")) return Textos::t("online.srv.deck_invalido");

    construir();
    for (const Molde& md : st().moldes) {
        std::smatch r;
        if (!std::regex_match(msg, r, md.padrao)) continue;
        Textos::Vars vars;
        const std::string classe = base::texto(m, "classe");
        for (size_t i = 0; i < md.nomes.size(); ++i) {
            std::string v = r[i + 1].str();
            if (md.nomes[i] == "classe" && !classe.empty()) v = nome_classe(classe);
            if (md.nomes[i] == "tempo" && base::campo(m, "bloqueio")) v = espera(base::inteiro(m, "bloqueio", 0));
            vars.emplace_back(md.nomes[i], Textos::Valor(v));
        }
        return Textos::t(md.chave, vars);
    }
    if (!codigo.empty() && Textos::tem(std::string(GENERICO) + codigo))
        return Textos::t(std::string(GENERICO) + codigo);
    return msg.empty() ? Textos::t("online.srv_aux.erro") : msg;
}
