// The local game server: a WebSocket server on a port of this machine that
// speaks the game's play protocol, for two clients to play each other.
//
//   build/tools/servidor --porta 8767 --dados /tmp/servidor
//   build/duelo --user-data=A --sonda/servidor=127.0.0.1
//   build/duelo --user-data=B --sonda/servidor=127.0.0.1
//
// --porta 0 takes a free port; the first line on standard output is always
// "porta N". --host picks the address to listen on (127.0.0.1 by default).
// --falhas puts faults on every match's relay of moves (see falhas.hpp); a
// control message {"t": "falhas"} sets them for the server or one match.

//
// --wss ARQUIVO serves wss:// instead, with a key and a self-signed
// certificate for localhost and 127.0.0.1 made at start; only the
// certificate is written to ARQUIVO, for a client told to trust it
// (build/duelo --sonda/certificado=ARQUIVO). --temporada and --relogio set
// the season's length and the clock, so a test can reach a season's end.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/scripts/textos.hpp"
#include "rede_servidor.hpp"

namespace {

bool valor(int argc, char** argv, int& i, std::string_view nome, std::string& saida) {
    std::string_view a = argv[i];
    if (a == nome && i + 1 < argc) {
        saida = argv[++i];
        return true;
    }
    if (a.starts_with(nome) && a.size() > nome.size() && a[nome.size()] == '=') {
        saida = std::string(a.substr(nome.size() + 1));
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // The referee's log sentences are never shown here: no catalogue, no warning per key.
    Textos::set_depuracao(false);
    Servidor::Opcoes op;
    std::string host = "127.0.0.1";
    int porta = 8767;
    std::string certificado;
    for (int i = 1; i < argc; ++i) {
        std::string v;
        const std::string_view a = argv[i];
        if (valor(argc, argv, i, "--porta", v)) {
            porta = std::atoi(v.c_str());
        } else if (valor(argc, argv, i, "--host", v)) {
            host = v;
        } else if (valor(argc, argv, i, "--dados", v)) {
            op.dados = v;
        } else if (valor(argc, argv, i, "--tempo-vez", v)) {
            op.tempo_vez = std::atof(v.c_str());
        } else if (valor(argc, argv, i, "--reserva", v)) {
            op.reserva = std::atof(v.c_str());
        } else if (valor(argc, argv, i, "--espera-volta", v)) {
            op.espera_volta = std::atof(v.c_str());
        } else if (valor(argc, argv, i, "--falhas", v)) {
            auto f = Falhas::ler(v);
            if (!f) {
                std::fprintf(stderr, "falhas inválidas: %s\n", v.c_str());
                return 2;
            }
            op.falhas = *f;
        } else if (valor(argc, argv, i, "--semente-falhas", v)) {
            op.semente_falhas = std::strtoull(v.c_str(), nullptr, 10);

        } else if (valor(argc, argv, i, "--temporada", v)) {
            op.temporada = std::max<int64_t>(1, std::atoll(v.c_str()));
        } else if (valor(argc, argv, i, "--temporada-inicio", v)) {
            op.temporada_inicio = std::atoll(v.c_str());
        } else if (valor(argc, argv, i, "--relogio", v)) {
            op.relogio = std::atoll(v.c_str());
        } else if (valor(argc, argv, i, "--testador", v)) {
            op.testadores.push_back(v);
        } else if (valor(argc, argv, i, "--nick-proibido", v)) {
            op.nicks_proibidos.push_back(v);
        } else if (valor(argc, argv, i, "--espera-nick", v)) {
            op.espera_nick_h = std::atof(v.c_str());
        } else if (valor(argc, argv, i, "--gold", v)) {
            op.gold_inicial = std::max<int64_t>(0, std::atoll(v.c_str()));
        } else if (valor(argc, argv, i, "--catalogo", v)) {
            op.catalogo = v;
        } else if (valor(argc, argv, i, "--wss", v)) {
            certificado = v;
        } else if (a == "--equipe") {
            op.equipe = true;
        } else if (a == "--sem-teste") {
            op.aceitar_teste = false;
        } else {
            std::fprintf(stderr,
                         "uso: servidor [--porta N] [--host IP] [--dados PASTA] [--equipe] [--sem-teste]\n"
                         "               [--tempo-vez S] [--reserva S] [--espera-volta S]\n"
                         "               [--falhas perder=P,duplicar=P,atrasar=P,trocar=P,hash=P,cair=P,recusar=P,\n"
                         "                         atraso=S,recusa=S] [--semente-falhas N]\n"
                         "               [--temporada S] [--temporada-inicio UNIX] [--relogio UNIX]\n"
                         "               [--testador ID|NICK]... [--nick-proibido PALAVRA]... [--espera-nick H]\n"
                         "               [--gold N] [--catalogo ARQUIVO] [--wss CERTIFICADO]\n");
            return 2;
        }
    }
    if (porta < 0 || porta > 65535) {
        std::fprintf(stderr, "porta inválida\n");
        return 2;
    }
    return rodar_servidor(host, static_cast<uint16_t>(porta), op, certificado);
}
