#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "base/arquivos.hpp"

namespace eng {
class Audio;
}

// The sound of the whole program: static operations over one node "Som"
// under the root, made on first use and kept for the run. Effects play by
// name on a pool of players taken in turn, with a slight random pitch; the
// music and ambience loops run while asked for and not muted. Four channels
// (master, music, ambience, effects), each on its own bus, and the master
// mute are kept in section [som] of the options file.
//
//   Som::tocar("clique");
//   Som::tocar("golpe", -3.0f, 1.2f);   // 3 dB softer, higher
//   Som::musica(true);
class Som {
public:
    static constexpr std::string_view PASTA = "assets/audio/duelo/";
    static constexpr std::string_view OPCOES = "opcoes.cfg";
    static constexpr std::string_view NOME_NO = "Som";
    static constexpr float GANHO_EFEITOS = -6.0f;  // every effect is played this much below its level
    static constexpr int VERSAO_OPCOES = 2;
    static constexpr int JOGADORES_EFEITOS = 10;
    static constexpr float VOLUME_MUSICA_DB = 0.0f;
    static constexpr float VOLUME_AMBIENTE_DB = -4.0f;

    // Channels, their buses and default volumes, in the same order.
    static constexpr std::array<std::string_view, 4> CANAIS = {"geral", "musica", "ambiente", "efeitos"};
    static constexpr std::array<std::string_view, 4> BARRAMENTOS = {"Master", "Musica", "Ambiente", "Efeitos"};
    static constexpr std::array<double, 4> PADRAO = {1.0, 0.7, 0.6, 0.6};

    // The vocabulary of tocar.
    static constexpr std::array<std::string_view, 24> EFEITOS = {
        "banner",     "carta",  "clique", "converter", "corte", "cura",     "derrota", "distribuir",
        "explosao",   "flecha", "golpe",  "magia",     "moeda", "morte",    "mover",   "negado",
        "selecionar", "tremor", "turno",  "vitoria",   "vento", "protecao", "raizes",  "maldicao"};

    // The sound output, the packaged sounds and the options' folder. Set at
    // start-up (tests point them at their own); resets the service, so the
    // next call makes a new node.
    static void configurar(eng::Audio* audio, const base::Fonte* pacote, base::Armazem* usuario);

    // One effect at `volume_db` (minus GANHO_EFEITOS) and pitch `tom` times
    // 0.97..1.03. Nothing for an empty or unknown name, while muted or
    // closing, or in the frame that made the node.
    static void tocar(std::string_view nome, float volume_db = 0.0f, float tom = 1.0f);
    // Starts or stops the music and ambience loops; remembered across mute.
    static void musica(bool ligar = true);
    // Sets and applies a channel's linear volume (0..1); the caller saves.
    static void volume(std::string_view canal, double v);
    // Sets the master mute, starts or stops the loops and saves.
    static void definir_mudo(bool sim);
    static void salvar();
    static bool calado();             // muted, or the master volume at 0.001 or less
    static std::string_view icone();  // "volume-x", "volume-1" or "volume-2"
    static void precarregar();        // loads every effect into the cache

    static const std::map<std::string, double, std::less<>>& volumes();
    static bool mudo();
};
