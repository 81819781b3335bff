// Any "erro" message of the server (or any text as its "msg"), in every
// language of the catalogue: a text always results, never empty, never with
// a placeholder left unfilled unless the server's own words carry one; in
// Portuguese the server's words are shown as they came; the same message
// always gives the same text.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/arquivos.hpp"
#include "base/json.hpp"
#include "base/log.hpp"
#include "game/scripts/online/erros_servidor.hpp"
#include "game/scripts/textos.hpp"
#include "tools/fuzz/comum_fuzz.hpp"

using fuzz::exigir;

namespace {

std::string aparado(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t a = 0;
    while (a < s.size() && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    return s.substr(a);
}

// Whether any text the message carries holds a placeholder of its own.
bool traz_chaves(const base::Json& m) {
    if (!m.is_object()) return false;
    for (const auto& [k, v] : m.items())
        if (v.is_string() && v.get<std::string>().find('{') != std::string::npos) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static base::PastaFonte fonte{DUELO_RAIZ_FONTE};
    base::set_log_sink([](base::Nivel, const std::string&) {});
    Textos::configurar(&fonte, nullptr);
    Textos::carregar();
    ErrosServidor::configurar(&fonte);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    const std::string_view texto(reinterpret_cast<const char*>(dados), n);
    std::optional<base::Json> lido = base::parse_json(texto);
    // A text that is not a message stands for the server's words.
    const base::Json m = lido && lido->is_object() ? *lido : base::Json{{"t", "erro"}, {"msg", std::string(texto)}};
    const std::string msg = aparado(base::texto(m, "msg"));
    const bool chaves = traz_chaves(m);

    for (const Textos::Lingua& l : Textos::linguas()) {
        Textos::trocar(l.codigo);
        const std::string r = ErrosServidor::texto(m);
        exigir(!r.empty(), "toda mensagem de erro dá um texto");
        exigir(chaves || r.find("{{") == std::string::npos, "nenhum marcador fica sem valor");
        if (l.codigo.starts_with("pt") && !msg.empty()) exigir(r == msg, "em português o texto do servidor fica como veio");
        exigir(ErrosServidor::texto(m) == r, "a mesma mensagem dá o mesmo texto");

        const std::string e = ErrosServidor::espera(base::inteiro(m, "bloqueio", 0));
        exigir(!e.empty() && e.find("{{") == std::string::npos, "toda espera dá um texto");
        const std::string k = ErrosServidor::nome_classe(base::texto(m, "classe"));
        exigir(!k.empty() || base::texto(m, "classe").empty(), "o nome de uma classe nunca some");
    }
    return 0;
}
