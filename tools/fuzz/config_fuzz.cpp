// Any text read as a settings file: a refused text leaves the settings as
// they were, a read text saves to a text that reads back the same, and a
// writer over the file keeps every key it read, or moves an unreadable file
// aside byte for byte before it writes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/config.hpp"
#include "base/log.hpp"
#include "tools/fuzz/comum_fuzz.hpp"

using fuzz::exigir;

namespace {

constexpr std::string_view ANTES = "[textos]\nlingua=\"en\"\n[tutorial]\nvisto=true\n";

// Every key of `a` is in `b` with the same value.
bool contido(const base::Config& a, const base::Config& b) {
    for (const std::string& s : a.secoes())
        for (const std::string& k : a.chaves(s)) {
            const base::Json* x = a.valor(s, k);
            const base::Json* y = b.valor(s, k);
            if (!x || !y || *x != *y) return false;
        }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    base::set_log_sink([](base::Nivel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    const std::string_view texto(reinterpret_cast<const char*>(dados), n);

    base::Config c;
    exigir(c.ler_texto(ANTES) == base::Carga::Ok, "os ajustes de partida se leem");
    const std::string texto_antes = c.texto();
    const bool lido = c.ler_texto(texto) == base::Carga::Ok;
    if (!lido) {
        exigir(c.texto() == texto_antes, "um texto recusado não muda os ajustes");
    } else {
        const std::string salvo = c.texto();
        base::Config d;
        exigir(d.ler_texto(salvo) == base::Carga::Ok, "o texto salvo se lê");
        exigir(d.texto() == salvo, "o texto salvo se lê igual");
        exigir(contido(c, d) && contido(d, c), "o texto salvo tem as mesmas chaves e valores");
        for (const std::string& s : c.secoes()) {
            exigir(c.tem_secao(s), "cada seção listada existe");
            for (const std::string& k : c.chaves(s)) {
                exigir(c.tem(s, k), "cada chave listada existe");
                c.inteiro(s, k, 0);
                c.real(s, k, 0);
                c.booleano(s, k, false);
                c.texto(s, k);
            }
        }
    }

    // A writer over the file: it keeps what it read, or sets the file aside.
    fuzz::ArmazemMemoria armazem;
    armazem.arquivos["opcoes.cfg"] = std::string(texto);
    base::Config lida;
    const base::Carga carga = lida.carregar(armazem, "opcoes.cfg");
    exigir((carga == base::Carga::Ok) == lido, "ler o arquivo e ler o texto dão o mesmo");
    const bool salvou =
        base::editar_config(armazem, "opcoes.cfg", [](base::Config& x) { x.definir("fuzz", "marca", 7); });
    exigir(salvou, "o escritor salva");
    base::Config depois;
    exigir(depois.carregar(armazem, "opcoes.cfg") == base::Carga::Ok, "o arquivo salvo se lê");
    exigir(depois.inteiro("fuzz", "marca", 0) == 7, "a chave escrita está no arquivo");
    if (lido) {
        lida.definir("fuzz", "marca", 7);
        exigir(contido(lida, depois) && contido(depois, lida), "o escritor guarda todas as chaves lidas");
    } else {
        bool guardado = false;
        for (const auto& [nome, bytes] : armazem.arquivos)
            if (nome != "opcoes.cfg" && bytes == texto) guardado = true;
        exigir(guardado, "o arquivo ilegível fica guardado ao lado, byte a byte");
    }
    return 0;
}
