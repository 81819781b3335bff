// The search's signature: the nodes the computer counts over fixed positions
// at a fixed depth, on a clock that never moves. A change to the computer
// opponent states the new total, or that it did not change.
//
//   build/tools/assinatura_ia [depth]   (default 5)
#include <cstdio>
#include <cstdlib>

#include "base/relogio.hpp"
#include "game/regras/ia_duelo.hpp"
#include "game/scripts/textos.hpp"
#include "tests/regras/partida_ia.hpp"

int main(int argc, char** argv) {
    int prof = argc > 1 ? std::atoi(argv[1]) : IADuelo::PROF_MAX;
    if (prof < 1 || prof > IADuelo::PROF_MAX) {
        std::fprintf(stderr, "uso: assinatura_ia [profundidade 1..%d]\n", IADuelo::PROF_MAX);
        return 2;
    }
    Textos::set_depuracao(false);
    const base::RelogioVirtual parado;
    int64_t total = 0;
    for (int64_t s = 1; s <= 16; ++s) {
        const EstadoDuelo e = partida_ia::posicao(s, 4 * static_cast<int>(s));
        const InfoPlano info = IADuelo::planejar_info(e, 0, prof, 0.0, nullptr, 0, {.relogio = &parado});
        std::printf("posicao %2llu: profundidade %d, %lld nos\n", static_cast<unsigned long long>(s), info.profundidade,
                    static_cast<long long>(info.nos));
        total += info.nos;
    }
    std::printf("assinatura (profundidade %d): %lld nos\n", prof, static_cast<long long>(total));
    return 0;
}
