// The real client against the local game server over a loopback WebSocket:
// pairing, a whole match in lockstep between the match controller (with its
// lockstep child and HUD) and a second client, a dropped connection resumed
// in the middle of it, a restart that resumes the saved match, and frames
// the server must shrug off.
#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "engine/net/websocket.hpp"
#include "game/scenes/duelo/controle_online.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/online/soquete_rede.hpp"
#include "jogo/scenes/duelo/partida_fixture.hpp"
#include "jogo/scripts/online/servidor_teste.hpp"
#include "regras/jogadas_aleatorias.hpp"

namespace {

const base::Json DECK = base::Json::array({"G", "G", "L", "L", "A", "A", "C", "M", "S"});

// Lets the server and the sockets work between simulated frames, which would otherwise run far
// ahead of them.
void dormir() {
    std::this_thread::sleep_for(std::chrono::microseconds(300));
}

// The next wire move of a random legal move; a card goes on with its target
// and cell while the duel asks for them.
base::Json escolher(const EstadoDuelo& e, base::Pcg32& rng, std::optional<Lance>& carta) {
    // carta lasts between calls: it is set when a card is chosen, used again while the duel asks
    // for a target or cell, and cleared in any other phase.
    if (carta && (e.fase == Fase::alvo || e.fase == Fase::casa)) return passo_na_rede(e, *carta);
    carta.reset();
    std::vector<Lance> lances;
    lances_legais(e, lances);
    if (lances.empty()) return {{"k", "passar"}};
    // Weighted draw: x loses one weight after another, and the move that takes it below zero is
    // chosen. With weights 2, 1, 3 and x = 2, the first leaves 0 and the second -1, so the second
    // move is played.
    int total = 0;
    for (const auto& l : lances) total += peso_lance(l);
    int64_t x = rng.range(0, total - 1);
    const Lance* l = &lances.back();
    for (const auto& c : lances)
        if ((x -= peso_lance(c)) < 0) {
            l = &c;
            break;
        }
    if (l->tipo == Lance::Tipo::carta) carta = *l;
    return passo_na_rede(e, *l);
}

// The local player's move through the controller's own road.
eng::Task<> jogar_local(Partida& p, base::Json j) {
    // Stays up across the co_await, which may last many frames, and comes down just before the
    // next step is asked for.
    p._ocupado = true;
    // A refused move falls back to a pass; the test fails here if that is refused too.
    if (!p._fazer(j) && !p._fazer({{"k", "passar"}})) ADD_FAILURE() << "jogada recusada: " << j.dump();
    co_await p._processar_eventos();
    p._ocupado = false;
    p._proximo_passo();
}

// A socket the test can cut, as a network that drops under a player.
struct Cortes {
    // Shares ownership of the inner sockets, so a test can still reach one that its Rede has let
    // go. The newest is last.
    std::vector<std::shared_ptr<SoqueteRede>> vivos;
    int voltas = 0;  // "voltar" frames sent
};

// Forwards all calls to a real websocket that it shares with Cortes. Closing that inner socket
// from the test looks to Rede like a lost network, since the wrapper itself was never asked to
// close. The Cortes must outlive the wrapper.
class SoqueteCortavel final : public SoqueteRede {
public:
    SoqueteCortavel(Cortes& c) : w_(SoqueteRede::websocket()), c_(c) { c.vivos.push_back(w_); }
    bool conectar(std::string_view url, double hb, size_t buf) override { return w_->conectar(url, hb, buf); }
    void poll() override { w_->poll(); }
    Estado estado() const override { return w_->estado(); }
    bool enviar(std::string_view t) override {
        // Looks for the exact compact JSON text, so the count relies on frames being written
        // without spaces. An attempt counts even if the send below fails.
        if (t.find("\"t\":\"voltar\"") != std::string_view::npos) ++c_.voltas;
        return w_->enviar(t);
    }
    std::optional<std::string> receber() override { return w_->receber(); }
    void fechar(int c, std::string_view m) override { w_->fechar(c, m); }

private:
    std::shared_ptr<SoqueteRede> w_;
    Cortes& c_;
};

// Steady clock, so times noted by the bot and by the first client can be subtracted from each
// other.
double segundos() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The second player: a connection node in a tree of its own and a duel
// state it keeps in step by hand, playing random legal moves.
struct Bot {
    explicit Bot(const std::string& servidor) : arquivos(pasta.caminho()), rng(11) {
        rede = arvore.root().add_child(std::make_unique<Rede>(&arquivos));
        rede->_carregar();
        // Set after _carregar, so that loading cannot replace the address of the test server.
        rede->servidor = servidor;
        // May fire again after a reconnection: the state is rebuilt from the record, and n goes on
        // from the number of moves it already holds.
        c += rede->inicio.connect([this](const base::Json& d) {
            inicio = d;
            voce = static_cast<int>(base::inteiro(d, "voce", 0));
            e = JogadaOnline::estado_de(d);
            e->eventos.clear();
            n = static_cast<int>(d["jogadas"].size());
        });
        c += rede->jogada.connect([this](int num, const base::Json& j, int64_t h, int srv) {
            // A move whose number is not the next one is dropped, so a repeated or early one
            // cannot touch the state.
            if (!e || num != n) return;
            // srv is the seat when the server made the move itself; below zero, the move is the
            // opponent's, at seat 1 - voce.
            EXPECT_TRUE(JogadaOnline::aplicar(*e, j, srv >= 0 ? srv : 1 - voce, srv >= 0)) << j.dump();
            e->eventos.clear();
            EXPECT_EQ(static_cast<int64_t>(JogadaOnline::hash_estado(*e)), h) << "jogada " << num;
            ++n;
        });
        c += rede->oponente.connect([this](const std::string& s) { oponente.push_back(s); });
    }
    void passo(double dt = 1.0 / 30) {
        arvore.step(dt);
        // Plays at most one move per step, and none while paused, before a match, after its end or
        // out of turn.
        if (!jogando || !e || e->fim >= 0 || JogadaOnline::marca_vez(*e) != voce) return;
        base::Json j = escolher(*e, rng, carta);
        // The move is applied here before it is sent, since the hash and the turn that go with it
        // describe the state after it. A refusal drops the half-played card and tries a pass.
        if (!JogadaOnline::aplicar(*e, j, voce)) {
            carta.reset();
            j = {{"k", "passar"}};
            if (!JogadaOnline::aplicar(*e, j, voce)) return;
        }
        e->eventos.clear();
        // Noted under the same number the move is sent with; n advances in the next line.
        mandou[n] = segundos();
        rede->enviar_jogada(n++, j, JogadaOnline::hash_estado(*e), JogadaOnline::marca_vez(*e));
    }

    PastaTemporaria pasta;
    base::PastaArmazem arquivos;
    eng::SceneTree arvore;
    Rede* rede = nullptr;
    base::Pcg32 rng;
    std::optional<Lance> carta;
    std::optional<EstadoDuelo> e;
    base::Json inicio;
    int voce = -1;
    int n = 0;
    bool jogando = true;
    std::vector<std::string> oponente;
    std::map<int, double> mandou;  // when each own move went out
    // Declared last so that it is destroyed first: the handlers capture this object and must be
    // cut off before the state they write to goes away.
    base::ScopedConnections c;
};

}  // namespace

class OnlineTest : public PartidaTest {
protected:
    OnlineTest() {
        ControleOnline::instalar();
        Rede::configurar(&usuario_);
    }
    // The match leaves the tree before the Rede it talks through. The socket factory captures this
    // fixture, so it cannot be left behind for another test, and the sockets held by Rede refer to
    // cortes_, which is still alive at this point.
    ~OnlineTest() override {
        if (partida) tree_.root().remove_child(*partida);
        partida = nullptr;
        if (rede) tree_.root().remove_child(*rede);
        OnlinePartida::fazer = nullptr;
        SoqueteRede::fazer = nullptr;
        Rede::configurar(nullptr);
    }

    // The first client's node, in the fixture's tree, wired to the match as
    // the navigator wires it.
    Rede& criar_rede() {
        rede = tree_.root().add_child(std::make_unique<Rede>(&usuario_));
        rede->_carregar();
        rede->servidor = servidor.endereco();
        ligar_rede();
        return *rede;
    }
    void ligar_rede() {
        // A test that restarts the game comes here twice; without this, the handlers of the first
        // Rede would stay in the list.
        r_.clear();
        // A start goes straight to a match that is already online, as when a connection is
        // resumed. Otherwise it waits in ultimo_inicio until the test has built the match. inicios
        // counts both kinds.
        r_ += rede->inicio.connect([this](const base::Json& d) {
            ++inicios;
            if (partida && partida->online)
                partida->iniciar_online(d);
            else
                ultimo_inicio = d;
        });
        r_ += rede->jogada.connect([this](int n, const base::Json& j, int64_t h, int srv) {
            // Noted before the controller sees the move, so repeated and disordered arrivals show
            // up here even if it ignores them.
            chegadas.emplace_back(n, segundos());
            if (partida) partida->receber_jogada(n, j, h, srv);
        });
        r_ += rede->relogio.connect([this](const base::Json& d) {
            if (partida) partida->relogio(d);
        });
        r_ += rede->oponente.connect([this](const std::string& s) {
            if (partida) partida->oponente(s);
        });
        r_ += rede->conexao.connect([this](const std::string& s) {
            estados.push_back(s);
            if (partida) partida->conexao(s);
        });
        r_ += rede->erro.connect([this](const std::string& s) {
            if (partida) partida->erro_rede(s);
        });
    }
    // Both clients step; real time passes a little between frames.
    void rodar(const std::function<bool()>& ate, int limite = 20000) {
        for (int i = 0; i < limite && !ate(); ++i) {
            passo();
            if (bot) bot->passo();
            dormir();
        }
    }
    // As rodar, on the real clock: the lockstep's waits measure the server's.
    void rodar_real(const std::function<bool()>& ate, double limite_s) {
        double antes = segundos();
        const double fim = antes + limite_s;
        while (!ate() && segundos() < fim) {
            const double agora = segundos();
            // Kept between 1 and 100 ms: after a stall of 0.3 s the tree still steps by just 0.1
            // s.
            const double dt = std::clamp(agora - antes, 0.001, 0.1);
            antes = agora;
            passo(dt);
            if (bot) bot->passo(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Safe to call in each frame: it does nothing while the match is over or busy, when it is the
    // other player's turn, when remote moves still wait, or when the network is down or syncing. A
    // move made in those states could clash with what the server sends.
    void jogar_se_vez() {
        Partida& p = *partida;
        if (!p.e || p.e->fim >= 0 || !p._livre() || p.e->turno != p.local || p.controle->tem_remotas()) return;
        if (p.controle->sem_rede() || static_cast<ControleOnline*>(p.controle)->sincronizando()) return;
        eng::spawn(jogar_local(p, escolher(*p.e, rng_, carta_)));
    }
    // Both clients paired in the casual queue; the match controller started from the record.
    void comecar() {
        // A failed ASSERT leaves this function alone and the test goes on, which is why callers
        // look at partida afterwards.
        ASSERT_TRUE(servidor.vivo());
        bot = std::make_unique<Bot>(servidor.endereco());
        bot->jogando = false;  // until the first client's match is up
        bot->rede->procurar(DECK);
        // In place before the first client queues, so its sockets can be cut and their "voltar"
        // frames counted.
        SoqueteRede::fazer = [this] { return std::make_unique<SoqueteCortavel>(cortes_); };
        criar_rede().procurar(DECK);
        rodar([&] { return !ultimo_inicio.is_null() && bot->e; }, 3000);
        ASSERT_FALSE(ultimo_inicio.is_null());
        ASSERT_TRUE(bot->e);
        // The seats are 0 and 1, so a sum of 1 means that the two clients sit on opposite sides.
        EXPECT_EQ(base::inteiro(ultimo_inicio, "voce", -1) + bot->voce, 1);
        EXPECT_EQ(ultimo_inicio["semente"], bot->inicio["semente"]);
        criar();
        partida->iniciar_online(ultimo_inicio);
        // Both sides must agree before the first move, or later hash checks would tell nothing
        // about the moves.
        EXPECT_EQ(JogadaOnline::hash_estado(*partida->e), JogadaOnline::hash_estado(*bot->e));
        bot->jogando = true;
    }
    // The shown end is stored as a generation, so one shown for an earlier match does not count
    // for this one.
    bool fim_mostrado() const { return partida->_fim_mostrado == partida->_geracao; }

    // Declared before the bot, so it is destroyed after it and the bot never outlives its server.
    ServidorTeste servidor;
    std::unique_ptr<Bot> bot;
    Rede* rede = nullptr;
    base::Json ultimo_inicio;
    int inicios = 0;
    std::vector<std::string> estados;
    std::vector<std::pair<int, double>> chegadas;  // the moves received, in order, and when
    Cortes cortes_;
    base::Pcg32 rng_{23};
    std::optional<Lance> carta_;
    base::ScopedConnections r_;
};

TEST_F(OnlineTest, PartidaInteiraEmLockstepComQuedaNoMeio) {
    comecar();
    ASSERT_TRUE(partida && partida->controle);
    const int local = partida->local;
    bool cortou = false, voltou = false;
    rodar(
        [&] {
            // The condition also plays: rodar asks it once per frame, so the first client gets at
            // most one move in each.
            jogar_se_vez();
            if (!cortou && partida->_n_jogadas >= 8) {
                cortou = true;
                // Cleared just before the cut, so that the "caiu" expected in first place is the
                // one caused here.
                estados.clear();
                cortes_.vivos.back()->fechar(0, {});  // the network drops under the first client
            }
            if (cortou && !voltou && std::count(estados.begin(), estados.end(), "conectado") > 0) voltou = true;
            return partida->e && partida->e->fim >= 0 && bot->e->fim >= 0 && fim_mostrado();
        },
        60000);
    ASSERT_TRUE(cortou);
    EXPECT_TRUE(voltou) << "a conexão voltou dentro da janela";
    ASSERT_GE(estados.size(), 2u);
    EXPECT_EQ(estados[0], "caiu");
    EXPECT_EQ(std::count(estados.begin(), estados.end(), "caiu"), 1);
    // One start from the pairing and at least one more from the return.
    EXPECT_GE(inicios, 2) << "a volta traz a partida de novo";
    EXPECT_NE(std::find(bot->oponente.begin(), bot->oponente.end(), "caiu"), bot->oponente.end());
    EXPECT_NE(std::find(bot->oponente.begin(), bot->oponente.end(), "voltou"), bot->oponente.end());
    ASSERT_GE(partida->e->fim, 0) << "a partida chegou ao fim";
    EXPECT_EQ(partida->e->fim, bot->e->fim);
    EXPECT_EQ(JogadaOnline::hash_estado(*partida->e), JogadaOnline::hash_estado(*bot->e));
    EXPECT_EQ(partida->_n_jogadas, bot->n);
    // The record that comes with the return must put the player back in the same seat.
    EXPECT_EQ(partida->local, local);
    EXPECT_TRUE(fim_mostrado());
    EXPECT_FALSE(rede->partida_pendente()) << "o fim esquece a partida gravada";
}

TEST_F(OnlineTest, ReinicioRetomaAPartidaGravada) {
    comecar();
    rodar([&] {
        // Waits until both sides hold the same moves, and checks this before playing, so no move
        // is on its way when the game closes. The count taken below can then be compared with the
        // server's record.
        if (partida->_n_jogadas >= 5 && partida->_livre() && bot->n == partida->_n_jogadas) return true;
        jogar_se_vez();
        return false;
    });
    const int feitas = partida->_n_jogadas;
    // The bot must not play while the first client is away, or the record would hold more moves
    // than feitas.
    bot->jogando = false;
    conexoes_.clear();
    tree_.root().remove_child(*partida);
    partida = nullptr;
    tela().remove_child(*hud);
    hud = nullptr;
    tree_.root().remove_child(*rede);  // the game closed
    rede = nullptr;
    // These shared pointers would keep the inner socket alive after its Rede is gone, and the
    // server might not see the player leave.
    cortes_.vivos.clear();
    // Makes the JSON null again, which is what the wait for the new start tests.
    ultimo_inicio = nullptr;
    rodar([&] { return !bot->oponente.empty(); }, 3000);
    EXPECT_EQ(bot->oponente, std::vector<std::string>{"caiu"});

    // A new node over the same store: what the old one saved there is all it knows of the match.
    Rede& r = criar_rede();
    ASSERT_TRUE(r.busca_pendente());
    r.retomar_busca();
    rodar([&] { return !ultimo_inicio.is_null(); }, 3000);
    ASSERT_FALSE(ultimo_inicio.is_null());
    // The record must bring all the moves made before the restart; the hashes below then show that
    // replaying them gives the bot's state.
    EXPECT_EQ(static_cast<int>(ultimo_inicio["jogadas"].size()), feitas);
    EXPECT_TRUE(r.em_sala);
    criar();
    partida->iniciar_online(ultimo_inicio);
    EXPECT_EQ(JogadaOnline::hash_estado(*partida->e), JogadaOnline::hash_estado(*bot->e));
    EXPECT_EQ(partida->_n_jogadas, feitas);
}

TEST_F(OnlineTest, ServidorIgnoraQuadrosRuinsERecusaJogadaForaDeOrdem) {
    ASSERT_TRUE(servidor.vivo());
    eng::WebSocket ws;
    ASSERT_TRUE(ws.connect(servidor.url()));
    for (int i = 0; i < 2000 && ws.state() != eng::WsState::Open; ++i) {
        ws.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(ws.state(), eng::WsState::Open);
    // An empty frame, broken JSON, an array, a type that is no text, a move without a match, a
    // deck that is no list, and 40000 open brackets, which would strain a parser that recurses. Of
    // these, just the bad deck gets an error in reply.
    for (std::string q : {std::string(), std::string("{"), std::string("[1]"), std::string("{\"t\":7}"),
                          std::string("{\"t\":\"jogada\",\"n\":0}"),
                          std::string("{\"t\":\"entrar\",\"deck\":\"x\",\"versao\":24}"), std::string(40000, '[')})
        ws.send_text(q);
    // The deck is good here, so the old version is the sole ground for refusal.
    ws.send_text(R"({"t":"entrar","deck":["G","G","L","L","A","A","C","M","S"],"versao":3})");
    // Asked last, to mark the end: once its answer is in, the server has dealt with the frames
    // before it.
    ws.send_text(R"({"t":"salas"})");
    std::vector<base::Json> respostas;
    for (int i = 0; i < 3000 && (respostas.empty() || base::texto(respostas.back(), "t") != "salas"); ++i) {
        ws.poll();
        while (auto m = ws.receive())
            if (auto j = base::parse_json(*m)) respostas.push_back(*j);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(respostas.empty());
    EXPECT_EQ(base::texto(respostas.back(), "t"), "salas") << "o servidor seguiu de pé";
    std::vector<std::string> codigos;
    for (auto& r : respostas)
        if (base::texto(r, "t") == "erro") codigos.push_back(base::texto(r, "codigo"));
    // An exact list, so an additional error for any of the other frames would fail the test too.
    EXPECT_EQ(codigos, (std::vector<std::string>{"deck", "versao"}));
}

// Each fault the server can put on its relay of moves, forced on the
// opponent's next moves to the first client, heals: the match plays on in
// step. Those that break the lockstep are seen to ask for the match again
// (the refusal of resends costs one more ask); the others leave it alone.
struct CasoFalha {
    enum class Marca { repetida, atrasada, fora_ou_atrasada, queda, recusada, nenhuma };
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* nome;
    // Spent in order, one for each of the opponent's next moves.
    std::vector<std::string> forcar;
    bool pede_partida;  // the match comes again from the server
    Marca marca;        // what else the first client saw of it
};

class FalhaOnlineTest : public OnlineTest, public ::testing::WithParamInterface<CasoFalha> {
protected:
    FalhaOnlineTest() {
        // A short turn clock: a move lost at the end of a turn comes back behind the server's "tempo".
        servidor.iniciar({"--tempo-vez", "8", "--reserva", "0"});
    }
    // In step means at least n moves, the same count on both sides, nothing being synced, the
    // network up and equal hashes. A finished match need not be free, because its end may still be
    // on show.
    bool em_passo_depois(int n) {
        auto* c = static_cast<ControleOnline*>(partida->controle);
        const bool fim = partida->e && partida->e->fim >= 0;
        return partida->e && partida->_n_jogadas >= n && bot->n == partida->_n_jogadas && (fim || partida->_livre()) &&
               !c->sincronizando() && !c->sem_rede() &&
               JogadaOnline::hash_estado(*partida->e) == JogadaOnline::hash_estado(*bot->e);
    }
    // Describes both clients for a failed wait; -9 or a dash stands for a missing state.
    std::string situacao() {
        auto* c = static_cast<ControleOnline*>(partida->controle);
        return "jogadas " + std::to_string(partida->_n_jogadas) + "/" + std::to_string(bot->n) +
               ", livre " + std::to_string(partida->_livre()) + ", sincronizando " +
               std::to_string(c->sincronizando()) + ", sem rede " + std::to_string(c->sem_rede()) + ", fim " +
               std::to_string(partida->e ? partida->e->fim : -9) + ", vez " +
               std::to_string(partida->e ? partida->e->turno : -9) + "/" + std::to_string(partida->local) +
               ", remotas " + std::to_string(c->tem_remotas()) + ", hash " +
               (partida->e ? std::to_string(JogadaOnline::hash_estado(*partida->e)) : "-") + "/" +
               (bot->e ? std::to_string(JogadaOnline::hash_estado(*bot->e)) : "-");
    }
};

TEST_P(FalhaOnlineTest, FalhaInjetadaSeCura) {
    const CasoFalha& caso = GetParam();
    comecar();
    ASSERT_TRUE(partida && partida->controle);
    rodar_real(
        [&] {
            // Stops on the first client's own turn, so the faults are requested before the
            // opponent makes the moves they should hit.
            if (em_passo_depois(4) && partida->e->turno == partida->local) return true;
            jogar_se_vez();
            return false;
        },
        60);
    ASSERT_TRUE(em_passo_depois(4)) << situacao();
    ASSERT_LT(partida->e->fim, 0);
    const int desde = partida->_n_jogadas;
    // The counts so far are kept, because the pairing already gave one start and the checks below
    // are about what the faults add.
    const int voltas = cortes_.voltas, inicios_antes = inicios;
    estados.clear();
    chegadas.clear();
    rede->_mandar({{"t", "falhas"},
                   {"partida", true},
                   {"taxas", {{"atraso", 1.0}, {"recusa", 7.0}}},
                   {"forcar", caso.forcar}});
    // The faults fall on the opponent's next moves: it must have played that
    // many since. The end is looked for before the first client moves: in
    // step and free on its own turn lasts only until it plays.
    auto do_bot = [&] {
        // mandou is sorted by move number, so this counts the bot's moves from desde on. With
        // desde 6 and moves 3, 5, 7 and 9, the answer is 2.
        return static_cast<size_t>(std::distance(bot->mandou.lower_bound(desde), bot->mandou.end()));
    };
    rodar_real(
        [&] {
            // Normally asks for four more moves, with the bot having played enough to use up the
            // faults. A match that ends sooner is accepted after one more move, and the ASSERT on
            // do_bot below still applies.
            if ((em_passo_depois(desde + 4) && do_bot() >= caso.forcar.size()) ||
                (partida->e->fim >= 0 && em_passo_depois(desde + 1)))
                return true;
            jogar_se_vez();
            return false;
        },
        180);
    ASSERT_TRUE(em_passo_depois(desde + 1)) << caso.nome << ": em passo de novo; " << situacao();
    ASSERT_GE(do_bot(), caso.forcar.size()) << caso.nome << ": o oponente jogou depois das falhas";
    EXPECT_EQ(JogadaOnline::hash_estado(*partida->e), JogadaOnline::hash_estado(*bot->e));
    EXPECT_FALSE(fim_mostrado() && partida->e->fim < 0) << "sem fim sem tabuleiro";

    const std::string nome = caso.nome;
    if (caso.pede_partida) {
        // Two signs are needed: the client asked with "voltar" and a new start came back.
        EXPECT_GT(inicios, inicios_antes) << nome << ": a partida veio de novo";
        EXPECT_GT(cortes_.voltas, voltas) << nome;
    } else {
        // Here the client must cope by itself, so a needless request for the match is a failure
        // too.
        EXPECT_EQ(cortes_.voltas, voltas) << nome << ": o lockstep não pediu a partida";
        EXPECT_EQ(inicios, inicios_antes) << nome;
    }
    // What the fault did on the way, as the first client saw it.
    auto repetida = [&] {
        // insert reports false for a number already in the set: arrivals 3, 4, 4 stop at the
        // second 4.
        std::set<int> vistas;
        for (auto& [n, _] : chegadas)
            if (!vistas.insert(n).second) return true;
        return false;
    };
    auto fora_de_ordem = [&] {
        // Comparing neighbours is enough: 5, 7, 6 is caught at the last pair, while a repeated
        // number does not count.
        for (size_t i = 1; i < chegadas.size(); ++i)
            if (chegadas[i].first < chegadas[i - 1].first) return true;
        return false;
    };
    auto atrasada = [&] {
        // Moves that the server made itself are not in mandou and are skipped. The 0.9 s sits a
        // little under the 1.0 requested as `atraso`.
        for (auto& [n, t] : chegadas)
            if (auto m = bot->mandou.find(n); m != bot->mandou.end() && t - m->second >= 0.9) return true;
        return false;
    };
    using M = CasoFalha::Marca;
    switch (caso.marca) {
        case M::repetida:
            EXPECT_TRUE(repetida()) << nome;
            break;
        case M::atrasada:
            EXPECT_TRUE(atrasada()) << nome;
            break;
        case M::fora_ou_atrasada:
            // Either sign will do for a swap: numbers that go down, or a move that comes late.
            EXPECT_TRUE(fora_de_ordem() || atrasada()) << nome;
            break;
        case M::queda:
            EXPECT_NE(std::find(estados.begin(), estados.end(), "caiu"), estados.end());
            EXPECT_NE(std::find(estados.begin(), estados.end(), "conectado"), estados.end());
            break;
        case M::recusada:
            // A refused request has to be made again, so one more "voltar" would not be enough.
            EXPECT_GE(cortes_.voltas, voltas + 2) << "a primeira volta foi recusada";
            break;
        case M::nenhuma:
            break;
    }
}

// `recusar` is paired with `hash` because a refusal needs a request to refuse, and the broken hash
// is what makes the client ask for the match.
INSTANTIATE_TEST_SUITE_P(Falhas, FalhaOnlineTest,
                         ::testing::Values(CasoFalha{"perder", {"perder"}, true, CasoFalha::Marca::nenhuma},
                                           CasoFalha{"duplicar", {"duplicar"}, false, CasoFalha::Marca::repetida},
                                           CasoFalha{"atrasar", {"atrasar"}, false, CasoFalha::Marca::atrasada},
                                           CasoFalha{"trocar", {"trocar"}, false,
                                                     CasoFalha::Marca::fora_ou_atrasada},
                                           CasoFalha{"hash", {"hash"}, true, CasoFalha::Marca::nenhuma},
                                           CasoFalha{"cair", {"cair"}, true, CasoFalha::Marca::queda},
                                           CasoFalha{"recusar", {"recusar", "hash"}, true,
                                                     CasoFalha::Marca::recusada}),
                         [](const auto& i) { return std::string(i.param.nome); });
