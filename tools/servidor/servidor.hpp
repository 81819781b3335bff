#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "falhas.hpp"

#include "escada.hpp"
#include "game/regras/estado_duelo.hpp"

struct Veredito;

// The local game server's logic, apart from its sockets: accounts and
// sessions, the casual and ranked queues, private rooms, matches judged move
// by move with the rules engine, the turn clock with its server moves,
// reconnection by token, and a small ranked ladder. The transport hands it
// each connection's frames and gives it the time; it answers through `envio`.
class Servidor {
public:
    struct Opcoes {
        std::string dados;            // folder of the account file and the balance table; "" keeps nothing
        bool equipe = false;          // every account is a team account
        bool aceitar_teste = true;    // test identities ("teste:" and 10 hex digits) may sign in
        double tempo_vez = 40.0;      // seconds of one turn
        double reserva = 120.0;       // each side's reserve
        double espera_volta = 120.0;  // how long a dropped player's place is kept
        Falhas::Taxas falhas;         // faults on every match's relay (none by default)
        uint64_t semente_falhas = 0;  // 0 draws the faults from entropy

        int64_t relogio = 0;          // Unix time at start; 0 takes the machine's
        int64_t temporada = 28 * 86400;  // season length in seconds
        int64_t temporada_inicio = 1767225600;  // Unix time season 1 began
        std::vector<std::string> testadores;  // identities or nicknames of tester accounts
        std::vector<std::string> nicks_proibidos;  // words a nickname may not hold
        double espera_nick_h = 24.0;  // hours between nickname changes
        int64_t gold_inicial = 1000;  // gold of a new team account
        std::string catalogo;         // the shop catalogue; "" is the packaged one
    };
    using Envio = std::function<void(int64_t conexao, const std::string& texto)>;

    Servidor(Opcoes opcoes, Envio envio);
    ~Servidor();

    void conectou(int64_t id);
    void recebeu(int64_t id, std::string_view texto, double agora);
    void caiu(int64_t id, double agora);
    void tick(double agora);
    // How the transport drops a connection (a fault of a match).
    void ao_fechar(std::function<void(int64_t conexao)> f) { _fechar = std::move(f); }

    // For tests and logs.
    size_t partidas() const { return _partidas.size(); }
    size_t esperando() const { return _esperas.size(); }

    struct Conta {
        std::string id;  // the sign-in identity
        std::string nick;
        int64_t cash = 0;
        std::string liberadas;
        bool tutorial = false;
        std::vector<std::string> pagos;  // ids of paid results against the computer
        Ranque ranque;
        std::string avatar;
        int64_t nick_em = 0;                      // Unix time of the last nickname change
        base::Json aviso_nick;                    // {"antigo", "novo"} until acknowledged
        base::Json hoje = base::Json::object();   // today's counts: dia, partidas, vitorias, contra
        base::Json conquistas = base::Json::object();
        int64_t gold = -1;                        // -1 until the first shop visit
        base::Json skins = base::Json::object();  // skin id -> owned model files
        base::Json equipadas = base::Json::object();
        base::Json packs = base::Json::array();
        base::Json decks = base::Json::object();
        int64_t decks_rev = 0, decks_em = 0;
    };

private:
    struct Espera {
        std::string token;
        int64_t conexao = -1;
        std::string tipo;  // "entrar", "ranqueada", "sala"
        base::Json entrar;
        std::string codigo, nome;
        bool publica = false;
        double caiu_em = -1;
    };
    struct Partida {
        int id = 0;
        std::array<std::string, 2> tokens;
        std::array<int64_t, 2> conexoes{-1, -1};
        std::array<std::string, 2> contas;  // account ids, "" for guests
        std::array<std::string, 2> nicks, avatares;
        std::array<std::string, 2> decks, formas;
        std::array<double, 2> caiu_em{-1, -1};
        std::array<bool, 2> revanche{false, false};
        int64_t semente = 1;
        bool ranq = false;
        std::string nome;
        base::Json balanco;
        std::unique_ptr<EstadoDuelo> e;
        base::Json jogadas = base::Json::array();
        int vez = -1;
        double vez_desde = 0;
        std::array<double, 2> reserva{0, 0};
        bool acabou = false;
        FalhasPartida falhas;

        std::array<bool, 2> abandonou{false, false};  // left or dropped for good
        // Each side's cash result waits for its "fim": the client takes a
        // gain only once its own duel has ended.
        std::array<bool, 2> fim_visto{false, false};
        std::array<base::Json, 2> cash{};
    };
    struct Conexao {
        std::string conta;  // account id, "" when signed out
        std::string token;  // of its queue, room or match
    };

    void _mandar(int64_t id, const base::Json& m);
    void _erro(int64_t id, std::string_view codigo, std::string_view msg, base::Json extra = base::Json::object());
    void _tratar(int64_t id, const base::Json& m, double agora);

    // Accounts.
    Conta* _conta(int64_t id);
    void _msg_conta(int64_t id, const Conta& c);
    base::Json _msg_conta_de(const Conta& c) const;
    bool _nick_proibido(const std::string& n) const;
    void _conferir_nick(Conta& c);
    void _msg_cash(int64_t id, Conta& c, base::Json extra = base::Json::object());
    base::Json _dados_ranque(const Conta& c) const;
    bool _testador(const Conta& c) const;
    base::Json _enfeite(const Conta& c) const;
    static bool _niveis_diferentes(const base::Json& a, const base::Json& b);
    int64_t _unix() const;
    void _ranque(int64_t id, const Conta& c, std::string_view teste_msg = {});
    void _lendas(int64_t id);
    void _teste(int64_t id, Conta& c, const base::Json& m);
    void _temporada(bool forcar);
    void _hoje(Conta& c);
    base::Json _ganho_online(Conta& c, const Partida& p, int lado, int fim);
    void _loja(int64_t id, Conta& c, const std::string& t, const base::Json& m);
    void _msg_loja(int64_t id, Conta& c, std::string_view ok, int64_t tenho = 1 << 30);
    base::Json _eventos() const;
    int64_t _preco_pack(const Conta& c, const base::Json& pack) const;
    void _ladder_fim(Partida& p, const Veredito& v);
    void _sessao(int64_t id, const base::Json& m);
    void _login(int64_t id, const base::Json& m);
    void _nick(int64_t id, const base::Json& m);
    void _decks(int64_t id, const base::Json& m);
    void _economia(int64_t id, const std::string& t, const base::Json& m);
    void _carregar();
    void _gravar();

    // Queues, rooms and matches.
    void _juntar(int64_t id, const base::Json& m, double agora);
    void _voltar(int64_t id, const base::Json& m, double agora);
    void _sair(int64_t id, double agora);
    void _parear(const std::string& tipo, double agora);
    void _comecar(Espera a, Espera b, double agora, bool ranq);
    base::Json _inicio(const Partida& p, int lado, double agora) const;
    base::Json _relogio(const Partida& p, double agora) const;
    void _jogada(int64_t id, const base::Json& m, double agora);
    void _servidor_joga(Partida& p, int lado, std::string_view k, double agora);
    void _depois_da_jogada(Partida& p, int vez_antes, double agora);
    void _acabar(Partida& p);
    void _fim_visto(int64_t id);
    void _revanche(int64_t id, double agora);
    Partida* _partida_de(int64_t id, int& lado);
    std::string _novo_token(std::string_view prefixo);
    std::string _codigo_sala();
    std::string _nick_de(int64_t id, const std::string& token) const;

    // Faults on the relay of moves.
    void _repassar(Partida& p, int para, base::Json msg, double agora);
    void _entregar(Partida& p, int para, const base::Json& msg, double agora);
    void _soltar_retidas(Partida& p, int para, double agora, bool todas);
    std::optional<Falhas::Tipo> _sortear(Partida& p, int para);
    void _anotar(const Partida& p, Falhas::Tipo t, int para, int64_t n);
    bool _recusa_volta(const Partida& p, double agora) const;
    void _falhas_msg(int64_t id, const base::Json& m);

    Opcoes _op;
    Envio _envio;
    std::map<int64_t, Conexao> _conexoes;
    std::map<std::string, Conta> _contas;         // by identity
    std::map<std::string, std::string> _sessoes;  // session token -> identity
    std::map<std::string, Espera> _esperas;       // by token
    std::map<int, std::unique_ptr<Partida>> _partidas;
    std::map<std::string, std::pair<int, int>> _tokens_partida;  // token -> match, side
    base::Json _balanco = base::Json::object();
    base::Json _catalogo = base::Json::object();
    double _agora = 0;       // the last time the transport gave
    int64_t _relogio0 = 0;   // Unix time at _agora 0
    int _temporada_n = 1;    // the running season
    int64_t _temporada_fim = 0;
    int _proxima_partida = 1;
    uint64_t _sorte = 0;
    std::function<void(int64_t)> _fechar;
    uint64_t _sorte_falhas = 0;
    std::array<int64_t, Falhas::N> _injetadas{};
    base::Json _anotadas = base::Json::array();  // every fault put on a relay, in order
};
