// Plays random duels in memory and prints what each seed did and the rules
// signature: the legal moves summed over every position reached.
//
//   partida_aleatoria                 the signature's seeds
//   partida_aleatoria 7 100           100 seeds from 7
//   partida_aleatoria --eventos 7 1   also every rule event of seed 7, as JSON
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "base/json.hpp"
#include "game/scripts/textos.hpp"
#include "tests/regras/partida_aleatoria.hpp"

int main(int argc, char** argv) {
    bool eventos = false;
    int64_t primeira = ASSINATURA_PRIMEIRA;
    int64_t quantas = ASSINATURA_SEMENTES;
    int posicional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--eventos") {
            eventos = true;
            continue;
        }
        char* fim = nullptr;
        const long long v = std::strtoll(argv[i], &fim, 10);
        if (a.empty() || *fim != '\0' || v < 0 || posicional > 1) {
            std::fprintf(stderr, "uso: partida_aleatoria [--eventos] [primeira_semente [quantas]]\n");
            return 2;
        }
        (posicional++ == 0 ? primeira : quantas) = v;
    }
    // The rules compose their log from texts; the keys alone will do here.
    Textos::set_depuracao(false);

    int64_t total = 0;
    bool falhou = false;
    for (int64_t s = primeira; s < primeira + quantas; ++s) {
        ObservarLance mostrar;
        if (eventos)
            mostrar = [](const EstadoDuelo&, const Lance&, const std::vector<EventoDuelo>& evs) {
                for (const auto& ev : evs) std::printf("%s\n", ev.para_json().dump().c_str());
            };
        const ResultadoPartida r = jogar_partida(s, mostrar);
        total += r.legais;
        falhou = falhou || r.recusado || r.fim < 0;
        std::printf("semente %lld: fim %d, rodadas %d, lances %d, legais %lld%s\n", static_cast<long long>(s), r.fim,
                    r.rodadas, r.lances, static_cast<long long>(r.legais), r.recusado ? ", LANCE RECUSADO" : "");
    }
    std::printf("assinatura: %lld\n", static_cast<long long>(total));
    return falhou ? 1 : 0;
}
