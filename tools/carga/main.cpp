// The soak: N online matches, M at a time, each between two in-process
// players (the real connection node, lockstep and rules, the computer
// moving at its weakest level) through the local game server started here
// with faults on its relay of moves. It prints what was played, what was
// injected and how it healed, and answers 1 when a match was lost or a
// desync or a fault never healed.
//
//   build/tools/carga --partidas 100 --simultaneas 10 --falhas perder=0.02,hash=0.02,cair=0.01
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/arquivos.hpp"
#include "base/log.hpp"
#include "engine/audio/audio.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/io/packaged_files.hpp"
#include "engine/net/websocket.hpp"
#include "game/regras/balanco.hpp"
#include "game/scenes/duelo/controle_online.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scripts/online/aparelho.hpp"
#include "game/scripts/online/erros_servidor.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/online/soquete_rede.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"
#include "game/ui/tema/estilo.hpp"
#include "jogador_carga.hpp"

namespace {

using Agora = std::chrono::steady_clock;

const base::Json DECK = base::Json::array({"G", "G", "L", "L", "A", "A", "C", "M", "S"});

// Wall time rather than the steady clock, because these stamps are compared with the "em" times in
// the report of another process, the server.
int64_t unix_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

struct Opcoes {
    int partidas = 10;
    int simultaneas = 4;
    std::string falhas;
    uint64_t semente = 1;
    double limite = 300;  // seconds one match may take before it counts as lost
    std::string servidor = DUELO_SERVIDOR_BIN;
};

// The socket of the engine, counting what its player sends.
class SoqueteContado final : public SoqueteRede {
public:
    // The player is fixed when the socket is made and may be null, in which case traffic still
    // flows but nothing is counted.
    explicit SoqueteContado(JogadorCarga* j) : w_(SoqueteRede::websocket()), j_(j) {}
    bool conectar(std::string_view url, double hb, size_t buf) override { return w_->conectar(url, hb, buf); }
    void poll() override { w_->poll(); }
    Estado estado() const override { return w_->estado(); }
    bool enviar(std::string_view t) override {
        // Frames count only once the inner socket accepts them. The type is found by plain text
        // search, which depends on the JSON being written without spaces around the colon.
        const bool ok = w_->enviar(t);
        if (ok && j_) {
            if (t.find("\"t\":\"voltar\"") != std::string_view::npos) ++j_->voltas_pedidas;
            if (t.find("\"t\":\"jogada\"") != std::string_view::npos) ++j_->jogadas_enviadas;
        }
        return ok;
    }
    std::optional<std::string> receber() override { return w_->receber(); }
    void fechar(int c, std::string_view m) override { w_->fechar(c, m); }

private:
    std::unique_ptr<SoqueteRede> w_;
    JogadorCarga* j_;
};

// The server as a child process on a free loopback port.
class ServidorFilho {
public:
    // The child's standard output becomes the pipe, and the parent learns the port from the line
    // "porta N" that the server prints. A failed pipe or fork, or a server that could not be run,
    // leaves pid_ or porta_ without a positive value, which vivo reports as false.
    ServidorFilho(const Opcoes& op) {
        int tubo[2];
        if (::pipe(tubo) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::dup2(tubo[1], STDOUT_FILENO);
            ::close(tubo[0]);
            ::close(tubo[1]);
            // A short turn clock: a move lost at the end of a turn comes back
            // behind the server's "tempo" move within seconds.
            std::vector<std::string> args{op.servidor,  "--porta",   "0", "--semente-falhas", std::to_string(op.semente),
                                          "--tempo-vez", "15",        "--reserva", "0"};
            if (!op.falhas.empty()) args.insert(args.end(), {"--falhas", op.falhas});
            // These pointers lead into the strings of args, so args must not change from here
            // until execv.
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(tubo[1]);
        // The read blocks until the server prints its port or its end of the pipe closes. The
        // parent has closed its own copy of the write end, otherwise a child that exits early
        // would leave this waiting forever.
        FILE* f = ::fdopen(tubo[0], "r");
        unsigned p = 0;
        if (f && std::fscanf(f, "porta %u", &p) == 1) porta_ = static_cast<int>(p);
        if (f) std::fclose(f);
    }
    ~ServidorFilho() {
        // The guard matters beyond tidiness: kill with a pid of -1 would signal every process this
        // user may signal.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int st = 0;
        ::waitpid(pid_, &st, 0);
    }
    // Tells whether the start succeeded; it does not ask whether the child is still running.
    bool vivo() const { return pid_ > 0 && porta_ > 0; }
    std::string endereco() const { return "127.0.0.1:" + std::to_string(porta_); }

private:
    pid_t pid_ = -1;
    int porta_ = 0;
};

// The server's report of the faults it injected, over a socket of its own.
std::optional<base::Json> relatorio(const std::string& endereco) {
    // Uses the engine's socket directly rather than the SoqueteRede factory, so this exchange does
    // not enter any player's counts.
    eng::WebSocket ws;
    if (!ws.connect("ws://" + endereco, {.max_message = 64u << 20})) return std::nullopt;
    // Stays false until a send is accepted, so the request is retried on each round and goes out
    // once.
    bool mandou = false;
    const auto ate = Agora::now() + std::chrono::seconds(10);
    while (Agora::now() < ate) {
        ws.poll();
        if (ws.state() == eng::WsState::Closed) return std::nullopt;
        if (ws.state() == eng::WsState::Open && !mandou)
            mandou = ws.send_text(R"({"t":"falhas","lista":true})");
        // Drains what has arrived and skips anything that is not "falhas_ok". A closed socket or
        // ten seconds without the answer gives an empty result, which main treats as a failed run.
        while (auto m = ws.receive()) {
            auto j = base::parse_json(*m, {.max_bytes = 64u << 20, .max_depth = 16});
            if (j && j->is_object() && base::texto(*j, "t") == "falhas_ok") return *j;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::nullopt;
}

// One match of the soak: its two players and when they were last in step.
struct Duelo {
    std::unique_ptr<JogadorCarga> a, b;
    Agora::time_point comeco;
    bool entrou = false;
    // Starts below zero so that the common state before any move, number 0, is recorded as well.
    int ultimo_n = -1;
    // Move numbers rise strictly but may have gaps, since a sample is taken only in a frame where
    // both players match.
    std::vector<std::pair<int64_t, int>> em_passo;  // (unix ms, moves both applied with equal states)
    enum class Fim { nenhum, acabou, perdida } fim = Fim::nenhum;
    std::string motivo;
    int jogadas = 0;
    bool saiu = false;
    double saindo = 0;  // seconds left of the players' goodbye
};

// Sums over finished and lost matches alike. passos_por_semente keeps each match's samples under
// its duel seed, the key by which the server's faults are later matched to them.
struct Totais {
    int acabadas = 0, perdidas = 0, jogadas = 0, voltas = 0;
    int dessincronias = 0, dessincronias_curadas = 0, quedas = 0, quedas_curadas = 0;
    std::vector<int64_t> curas_ms;
    std::map<int64_t, std::vector<std::pair<int64_t, int>>> passos_por_semente;
};

// Called once for each player of a match, just before the match is erased; a second call would
// count the same player twice.
void somar(Totais& t, const JogadorCarga& j) {
    t.voltas += j.voltas_pedidas;
    t.jogadas += j.jogadas_enviadas;
    t.dessincronias += j.dessincronias;
    t.dessincronias_curadas += j.dessincronias_curadas;
    t.quedas += j.quedas;
    t.quedas_curadas += j.quedas_curadas;
    t.curas_ms.insert(t.curas_ms.end(), j.curas_ms.begin(), j.curas_ms.end());
}

// Takes its own copy because it sorts, so the caller's order is kept.
std::string figuras(std::vector<int64_t> v) {
    if (v.empty()) return "-";
    std::sort(v.begin(), v.end());
    // Picks an existing sample without interpolating. For 100, 200, 300 and 400 the median index
    // is 0.5 * 4 = 2, giving 300, and p95 is 3.8 cut to 3, giving 400. The min keeps the index
    // inside the vector.
    auto q = [&](double f) { return v[std::min(v.size() - 1, static_cast<size_t>(f * static_cast<double>(v.size())))]; };
    char buf[128];
    std::snprintf(buf, sizeof buf, "mediana %lld ms, p95 %lld ms, máximo %lld ms (%zu)", static_cast<long long>(q(0.5)),
                  static_cast<long long>(q(0.95)), static_cast<long long>(v.back()), v.size());
    return buf;
}

// An unknown option, or a known one with no value after it, makes the whole parse fail.
bool ler_opcoes(int argc, char** argv, Opcoes& op) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const bool tem = i + 1 < argc;
        if (a == "--partidas" && tem)
            op.partidas = std::atoi(argv[++i]);
        else if (a == "--simultaneas" && tem)
            op.simultaneas = std::atoi(argv[++i]);
        else if (a == "--falhas" && tem)
            op.falhas = argv[++i];
        else if (a == "--semente" && tem)
            op.semente = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--limite" && tem)
            op.limite = std::atof(argv[++i]);
        else if (a == "--servidor" && tem)
            op.servidor = argv[++i];
        else
            return false;
    }
    // atoi and atof give 0 for text that is not a number, so this test also turns away such values
    // for these three options.
    return op.partidas > 0 && op.simultaneas > 0 && op.limite > 0;
}

}  // namespace

// Answers 0 for a good run, 1 for a run with losses or unhealed trouble, and 2 when the soak could
// not start: bad options, no temporary folder or no server.
int main(int argc, char** argv) {
    Opcoes op;
    if (!ler_opcoes(argc, argv, op)) {
        std::fprintf(stderr,
                     "uso: carga [--partidas N] [--simultaneas M] [--falhas TAXAS] [--semente S] [--limite S]\n"
                     "            [--servidor BINÁRIO]\n");
        return 2;
    }
    std::string modelo = (std::filesystem::temp_directory_path() / "duelo_carga_XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in modelo itself, so raiz has to be taken
    // afterwards.
    if (!::mkdtemp(modelo.data())) return 2;
    const std::filesystem::path raiz = modelo;

    // These objects live outside the inner block so that they outlast the players and the server.
    // The configurar calls below receive their addresses, which is why several of them are reset
    // before main returns.
    eng::PackagedFiles pacote(eng::packaged_folders());
    base::PastaArmazem usuario((raiz / "comum").string());
    eng::Device gpu;
    eng::Fonts fontes(gpu, pacote);
    eng::Images imagens(gpu, pacote);
    eng::Audio audio({.backend = eng::AudioBackend::Null});
    Textos::configurar(&pacote, nullptr);
    Som::configurar(&audio, &pacote, nullptr);
    Estilo::configurar(&pacote, &fontes, &imagens);
    Balanco::configurar(&usuario);
    Rede::configurar(&usuario);
    Aparelho::configurar(&usuario);
    ErrosServidor::configurar(&pacote);
    Partida::configurar(&usuario);
    HudDuelo::configurar(&usuario);
    ControleOnline::instalar();
    // Runs whenever the game code opens a socket, and credits it to the player that passo or a
    // room call has marked as atual.
    SoqueteRede::fazer = [] { return std::make_unique<SoqueteContado>(JogadorCarga::atual); };

    int codigo = 1;
    {
        // Declared before the matches, so at the end of the block the players are destroyed first
        // and the server is stopped after them.
        ServidorFilho servidor(op);
        if (!servidor.vivo()) {
            std::fprintf(stderr, "carga: o servidor não subiu (%s)\n", op.servidor.c_str());
            return 2;
        }
        std::printf("carga: %d partidas, %d de cada vez, falhas \"%s\", servidor %s\n", op.partidas,
                    op.simultaneas, op.falhas.c_str(), servidor.endereco().c_str());
        std::fflush(stdout);

        Totais t;
        std::vector<std::unique_ptr<Duelo>> vivos;
        int comecadas = 0, pasta = 0;
        uint64_t semente = op.semente;
        // Each player gets a folder and a seed of its own. With --semente 1 the first match uses
        // folders j0 and j1 with seeds 2 and 3, the next one j2 and j3 with 4 and 5.
        auto comecar = [&] {
            auto d = std::make_unique<Duelo>();
            for (auto* j : {&d->a, &d->b}) {
                const std::filesystem::path p = raiz / ("j" + std::to_string(pasta++));
                std::filesystem::create_directories(p);
                *j = std::make_unique<JogadorCarga>(servidor.endereco(), p.string(), fontes, imagens, ++semente);
            }
            d->comeco = Agora::now();
            // The second player cannot join yet: the room code arrives through a signal in a later
            // frame, and the main loop sends that player in when it sees the code.
            d->a->criar_sala(DECK);
            vivos.push_back(std::move(d));
            ++comecadas;
        };
        auto antes = Agora::now();
        // Runs until the requested number has started and the last match is gone. Each finished
        // match frees a place that is filled at the top of the next round.
        while (!vivos.empty() || comecadas < op.partidas) {
            while (static_cast<int>(vivos.size()) < op.simultaneas && comecadas < op.partidas) comecar();
            const auto agora = Agora::now();
            // The floor keeps time moving in very short rounds, and the ceiling keeps a stall from
            // reaching the players as one huge frame: a pause of 2 s becomes 0.25.
            const double dt = std::clamp(std::chrono::duration<double>(agora - antes).count(), 0.001, 0.25);
            antes = agora;
            for (auto& d : vivos) {
                d->a->passo(dt);
                d->b->passo(dt);
                // Players who have said goodbye are still stepped above, so their last messages
                // can leave, but the match is no longer judged.
                if (d->saiu) {
                    d->saindo -= dt;
                    continue;
                }
                if (!d->entrou && !d->a->codigo_sala.empty()) {
                    d->b->entrar_sala(d->a->codigo_sala, DECK);
                    d->entrou = true;
                }
                Partida* pa = d->a->partida();
                Partida* pb = d->b->partida();
                // A sample needs both boards present, both players in step, equal move counts
                // beyond the last sample, and equal hashes. The pointer tests must come first, as
                // the later ones read through them. While the hashes differ nothing is recorded,
                // and that silence is what later shows how long a fault lasted.
                if (pa && pb && pa->e && pb->e && d->a->em_passo() && d->b->em_passo() &&
                    pa->_n_jogadas == pb->_n_jogadas && pa->_n_jogadas > d->ultimo_n && d->a->hash() == d->b->hash()) {
                    d->ultimo_n = pa->_n_jogadas;
                    d->em_passo.emplace_back(unix_ms(), d->ultimo_n);
                    // The end is accepted only within a matching sample, so both players must hold
                    // the same final state and the same result.
                    if (pa->e->fim >= 0 && pb->e->fim == pa->e->fim) {
                        d->fim = Duelo::Fim::acabou;
                        d->jogadas = d->ultimo_n;
                    }
                }
                // Looked at after the sample, so a match that finishes in the very frame it passes
                // the limit counts as finished. The limit runs on real time from the opening of
                // the room, not on the clamped dt.
                if (d->fim == Duelo::Fim::nenhum) {
                    if (d->a->sem_tabuleiro() || d->b->sem_tabuleiro()) {
                        d->fim = Duelo::Fim::perdida;
                        d->motivo = "acabou sem tabuleiro";
                    } else if (std::chrono::duration<double>(agora - d->comeco).count() > op.limite) {
                        d->fim = Duelo::Fim::perdida;
                        d->motivo = "passou do limite";
                    }
                }
                // Both outcomes leave the same way: each player says goodbye once, then the match
                // stays for 0.3 s of frames before it is removed.
                if (d->fim != Duelo::Fim::nenhum) {
                    d->a->sair();
                    d->b->sair();
                    d->saiu = true;
                    d->saindo = 0.3;
                }
            }
            for (auto it = vivos.begin(); it != vivos.end();) {
                Duelo& d = **it;
                // Removal is kept apart from the loop above, because erasing there would break its
                // iteration.
                if (d.saiu && d.saindo <= 0) {
                    if (d.fim == Duelo::Fim::acabou) {
                        ++t.acabadas;
                    } else {
                        ++t.perdidas;
                        std::printf("carga: partida perdida (%s) na jogada %d\n", d.motivo.c_str(), d.ultimo_n);
                    }
                    somar(t, *d.a);
                    somar(t, *d.b);
                    // The seed comes from the start record and is -1 if none arrived.
                    t.passos_por_semente[d.a->semente] = d.em_passo;
                    it = vivos.erase(it);
                    const int feitas = t.acabadas + t.perdidas;
                    if (feitas % 10 == 0 || feitas == op.partidas) {
                        std::printf("carga: %d de %d partidas\n", feitas, op.partidas);
                        std::fflush(stdout);
                    }
                } else {
                    ++it;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }

        // Each fault heals when both players are next in step past its move.
        const auto rel = relatorio(servidor.endereco());
        std::map<std::string, std::vector<int64_t>> por_tipo;
        std::vector<int64_t> todas;
        int sem_cura = 0, injetadas = 0;
        // Null when the report did not come or holds no list; an empty list is different and
        // simply means no faults.
        const base::Json* lista = rel ? base::lista(*rel, "lista") : nullptr;
        if (lista) {
            for (const base::Json& f : *lista) {
                ++injetadas;
                const auto passos = t.passos_por_semente.find(base::inteiro(f, "semente", -1));
                // A fault whose seed belongs to no match played here stays in the injected count
                // but gets no healing time.
                if (passos == t.passos_por_semente.end()) continue;
                const int64_t em = base::inteiro(f, "em", 0), n = base::inteiro(f, "n", 0);
                // Takes the first sample at or after the fault with a higher move number. For a
                // fault at 1000 ms on move 7, samples (900, 6), (1300, 7) and (1500, 8) give a
                // cure at 1500, so 500 ms. Both tests are needed: a sample on move 7 does not yet
                // show that play went past it.
                auto cura = std::find_if(passos->second.begin(), passos->second.end(),
                                         [&](const auto& p) { return p.first >= em && p.second > n; });
                if (cura == passos->second.end()) {
                    ++sem_cura;
                    continue;
                }
                por_tipo[base::texto(f, "tipo")].push_back(cura->first - em);
                todas.push_back(cura->first - em);
            }
        }
        std::printf("partidas terminadas: %d\n", t.acabadas);
        std::printf("partidas perdidas: %d\n", t.perdidas);
        std::printf("jogadas enviadas: %d\n", t.jogadas);
        std::printf("falhas injetadas: %d%s\n", injetadas, rel ? "" : " (o servidor não mandou o relatório)");
        if (const base::Json* inj = rel ? base::objeto(*rel, "injetadas") : nullptr)
            for (auto it = inj->begin(); it != inj->end(); ++it)
                std::printf("  %-9s %s\n", it.key().c_str(), it.value().dump().c_str());
        std::printf("voltas pedidas: %d\n", t.voltas);
        std::printf("dessincronias detectadas: %d, curadas: %d\n", t.dessincronias, t.dessincronias_curadas);
        std::printf("quedas de conexão: %d, curadas: %d\n", t.quedas, t.quedas_curadas);
        std::printf("da dessincronia à partida de novo: %s\n", figuras(t.curas_ms).c_str());
        std::printf("da falha à cura: %s; sem cura: %d\n", figuras(todas).c_str(), sem_cura);
        for (auto& [tipo, v] : por_tipo) std::printf("  %-9s %s\n", tipo.c_str(), figuras(v).c_str());
        // Every condition must hold, including the arrival of the fault list: without it, healing
        // cannot be judged and the run answers 1.
        const bool bom = lista && t.perdidas == 0 && t.acabadas == op.partidas &&
                         t.dessincronias == t.dessincronias_curadas && t.quedas == t.quedas_curadas && sem_cura == 0;
        codigo = bom ? 0 : 1;
    }
    // Done after the block, when no player is left to open a socket or use these services, and
    // before the objects they were given are destroyed.
    SoqueteRede::fazer = nullptr;
    OnlinePartida::fazer = nullptr;
    Estilo::configurar(nullptr, nullptr, nullptr);
    Som::configurar(nullptr, nullptr, nullptr);
    Textos::configurar(nullptr, nullptr);
    std::error_code ec;
    // With an error code passed in, a folder that cannot be deleted raises no exception and leaves
    // the result as it was.
    std::filesystem::remove_all(raiz, ec);
    return codigo;
}
