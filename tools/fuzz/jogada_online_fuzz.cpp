// Any text from the wire, read as a move and as a match record: the shape
// test, the application of a move, the replay and the referee never crash,
// a refused move changes nothing, the replay is a function of the record
// (unless its seed asks for a random duel) and every verdict is well formed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/arquivos.hpp"
#include "base/json.hpp"
#include "base/log.hpp"
#include "game/regras/balanco.hpp"
#include "game/regras/jogada_online.hpp"
#include "game/regras/juiz.hpp"
#include "game/regras/semente_registro.hpp"
#include "game/scripts/textos.hpp"
#include "tests/regras/veredito_teste.hpp"

namespace {

void exigir(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static base::PastaFonte fonte{DUELO_RAIZ_FONTE};
    base::set_log_sink([](base::Nivel, const std::string&) {});
    Textos::configurar(&fonte, nullptr);
    Textos::carregar();
    Balanco::configurar(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    const auto j = base::parse_json(std::string_view(reinterpret_cast<const char*>(dados), n));
    if (!j) return 0;

    const bool jogador = JogadaOnline::forma_ok(*j);
    const bool servidor = JogadaOnline::forma_ok(*j, true);
    exigir(!(jogador && servidor));
    static const EstadoDuelo inicio = JogadaOnline::novo_estado("GGLLAACMS", "AAABBBDOO", 3);
    static const std::string texto_inicio = JogadaOnline::texto_canonico(inicio);
    for (int de = -2; de <= 2; ++de)
        for (bool srv : {false, true}) {
            EstadoDuelo e = inicio.clonar();
            if (!JogadaOnline::aplicar(e, *j, de, srv)) exigir(JogadaOnline::texto_canonico(e) == texto_inicio);
        }

    const EstadoDuelo a = JogadaOnline::estado_de(*j);
    const EstadoDuelo b = JogadaOnline::estado_de(*j);
    // A negative seed asks for a random duel, which no replay can repeat;
    // read as the replay reads it (-1e301 is the lowest seed, not 1).
    const base::Json* semente = base::campo(*j, "semente");
    if ((semente ? semente_registro(*semente).value_or(1) : 1) >= 0)
        exigir(JogadaOnline::texto_canonico(a) == JogadaOnline::texto_canonico(b));
    exigir(a.eventos.empty());
    const int marca = JogadaOnline::marca_vez(a);
    exigir(marca >= -1 && marca <= 1);

    Balanco::padrao();
    const TabelaBalanco antes = Balanco::ativo();
    exigir(defeito_veredito(Juiz::julgar(*j)).empty());
    exigir(Balanco::ativo() == antes);
    return 0;
}
