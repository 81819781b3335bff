#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "base/sinal.hpp"
#include "engine/core/node.hpp"
#include "game/comum/rede_partida.hpp"
#include "game/regras/jogada_online.hpp"
#include "game/scripts/online/registros_rede.hpp"

namespace base {
class Armazem;
class Relogio;
}  // namespace base

class SoqueteRede;

// The one connection to the game server: the node "Rede" under the root,
// alive for the whole run. It opens its WebSocket when a message has to go
// out, holds the first messages of a connection until the socket opens,
// polls the socket each frame while one exists, turns every incoming message
// into one of its signals, reconnects for up to 110 s while a queue, room or
// match is under way and keeps the search and the match in the options file
// so a restart can resume them. It also holds the account (token, nickname,
// team flag, avatar, push token) and the last ranked payload.
//
//   auto* rede = Rede::no();
//   conexoes_ += rede->fila.connect([this](int online, int esperando) { ... });
//   rede->procurar(deck);
//
// Requests go through _mandar (sent now, queued while connecting, or a
// connection is opened for them); messages that only make sense on a live
// connection through _enviar (dropped when the socket is not open). Every
// signal is emitted on the main thread from the per-frame poll.
class Rede : public eng::Node, public RedePartida {
public:
    static constexpr std::string_view NOME = "Rede";
    static constexpr std::string_view OPCOES = "opcoes.cfg";
    static constexpr std::string_view SECAO = "online";
    static constexpr double TEMPO_CONECTAR = 6.0;
    static constexpr double TEMPO_VOLTA = 110.0;
    static constexpr double BUSCA_MAX = 1200.0;
    static constexpr double PARTIDA_MAX = 130.0;
    static constexpr double INTERVALO_VOLTA = 2.0;
    static constexpr double HEARTBEAT = 5.0;
    static constexpr size_t BUFFER = size_t{1} << 19;
    static constexpr int PORTA_IP = 8767;

    // The default server address (a wss:// address with the path "/sala")
    // and the web client id of the sign-in plugin: settings of the build.
    static std::string PADRAO();
    static std::string GOOGLE_CLIENTE_WEB();

    // Where the options file lives; the program sets it at start-up, tests
    // point it at their own folder. `relogio` gives the Unix time of the
    // saved records (the real clock when none).
    static void configurar(base::Armazem* usuario, const base::Relogio* relogio = nullptr);

    // The live node, made when missing (named "Rede", loaded, added under the
    // root at the end of the frame).
    static Rede* no();
    // The live node, or none; never makes one.
    static Rede* existente();
    static std::string servidor_salvo();
    static void usar_balanco_salvo();  // the cached table of the live node's server, else of the saved one
    static std::string normalizar(std::string_view texto);
    static bool numero(const base::Json& v);
    static bool inteiro(const base::Json& v);
    static bool da_equipe();

    Rede();
    // A node on a user data folder of its own (two clients in one test).
    explicit Rede(base::Armazem* arquivos);
    ~Rede() override;

    // ---- public state
    std::string servidor;
    bool em_sala = false;
    bool buscando_ranqueada = false;
    bool ranqueada_atual_ = false;
    std::string sala_codigo, sala_nome;
    // The account.
    std::string sessao, nick;
    bool equipe = false;
    int64_t troca_nick = 0;
    std::vector<std::string> sugestoes_nick;
    base::Json aviso_nick_pendente = base::Json::object();  // {"antigo", "novo"} or {}
    std::string avatar;
    std::string fcm;
    base::Json ranque_dados = base::Json::object();
    base::Json recompensa = base::Json::object();

    // ---- connection, search and match
    bool aberta() const override;
    bool _aberta() const { return aberta(); }
    void conectar();
    void _mandar(const base::Json& m);
    void _enviar(const base::Json& m);
    void salvar();
    bool trocar_servidor(std::string_view s);
    void procurar(const base::Json& deck);
    void procurar_ranqueada(const base::Json& deck);
    void criar_sala(std::string_view nome, bool publica, const base::Json& deck);
    void entrar_sala(std::string_view codigo, const base::Json& deck);
    bool busca_pendente() const;
    bool partida_pendente() const;
    double busca_tempo() const;
    double busca_restante() const;
    void retomar_busca();
    bool ressincronizar();
    void avisar_fim(const EstadoDuelo& e) override;
    void pronto() override;
    void desistir();
    void pedir_revanche();
    void enviar_jogada(int n, const base::Json& j, uint32_t h, int v) override;
    void sair();
    void pedir_salas();
    void pedir_ranque();
    void pedir_lendas();
    bool ranqueada_atual() const override { return ranqueada_atual_; }
    void usar_balanco() override;  // the cached table of this node's server

    // ---- account
    bool logado() const { return !sessao.empty(); }
    void entrar_google();
    void definir_nick(std::string_view n);
    void sair_conta();
    void excluir_conta();
    void confirmar_aviso_nick();
    void enviar_decks();

    // ---- signals: one per incoming kind, plus the connection's state and refusals
    base::Signal<int, int> fila;                     // online, esperando
    base::Signal<Inicio> inicio;                     // the whole "inicio"
    base::Signal<int, Jogada, int64_t, int> jogada;  // n, move, hash, srv (-1 the opponent's own)
    base::Signal<Relogio> relogio;                   // the whole "relogio"
    base::Signal<std::string> oponente;              // "caiu", "voltou", "revanche", "saiu", "anulada"
    base::Signal<std::string> erro;                  // a text for the player
    base::Signal<int> versao_diferente;              // the server's rules version
    base::Signal<std::string> conexao;  // "conectando", "reconectando", "conectado", "caiu", "sem_servidor"
    base::Signal<bool> conta;           // signed in
    base::Signal<std::string, std::string> recusado;    // code, text for the player
    base::Signal<base::Json> salas;                     // list of {"nome", "dono", "avatar", "codigo"}
    base::Signal<base::Json> sala_aberta;               // the whole "sala_aberta"
    base::Signal<bool> conta_excluida;                  // the server had the account
    base::Signal<std::string, std::string> aviso_nick;  // old, new nickname
    base::Signal<base::Json> ranque;                    // the whole "ranque"
    base::Signal<base::Json> pontos;                    // the whole "pontos"
    base::Signal<base::Json, base::Json> lendas;        // lista, temporada
    base::Signal<base::Json> decks_conta;               // recusados
    base::Signal<base::Json> cash;                      // the whole "cash"
    base::Signal<base::Json> cash_erro;                 // the whole "erro" of code "cash"
    base::Signal<base::Json> loja_estado;               // the whole "loja" (team accounts)
    base::Signal<base::Json> loja_erro;                 // the whole "erro" of code "loja"
    base::Signal<base::Json> eventos_estado;            // the whole "eventos" (team accounts)
    base::Signal<int64_t> balanco;                      // the cached table's new version

    // ---- for tests and the start-up
    void _carregar();
    void _despachar(const base::Json& m);
    double _agora() const;  // monotonic seconds
    double _unix() const;
    bool na_fila() const { return _na_fila; }
    const std::string& token() const { return _token; }
    bool reconectando() const { return _volta_ate > 0; }
    const base::Json& busca() const { return _busca; }
    const base::Json& partida_salva() const { return _partida; }
    const std::vector<base::Json>& fila_abertura() const { return _ao_abrir; }

protected:
    void on_enter_tree() override;
    void on_exit_tree() override;
    void on_process(double dt) override;

private:
    enum class Estado { fechado, conectando, aberto };

    void _abrir(std::vector<base::Json> primeiras);
    void _poll();
    void _falhou();
    void _tentar_voltar();
    void _esperar(base::Json m);
    void _mandar_texto(const base::Json& m);
    void _gravar_busca();
    void _esquecer_busca();
    void _gravar_partida();
    void _esquecer_partida();
    void _fim_da_volta();
    void _limpar_conta(bool apagar_decks);
    void _iniciar_push();
    void _pausou();
    void _voltou();
    // The dispatch, by kind.
    void _conta_msg(const base::Json& m);
    void _decks_msg(const base::Json& m);
    void _jogada_msg(const base::Json& m);
    void _ranque_msg(const base::Json& m, bool de_pontos);
    void _erro_msg(const base::Json& m);

    std::unique_ptr<SoqueteRede> _ws;
    Estado _estado = Estado::fechado;
    std::string _token;
    bool _na_fila = false;
    base::Json _entrar = base::Json::object();
    std::vector<base::Json> _ao_abrir;
    double _desde = 0;
    double _volta_ate = 0;
    double _proxima_tentativa = 0;
    bool _saindo = false;
    base::Json _busca = base::Json::object();
    base::Json _partida = base::Json::object();
    bool _aparelho_ok = false;
    bool _google_ligado = false;
    bool _carregado = false;
    base::Armazem* _arquivos = nullptr;
    base::ScopedConnections _conexoes;
    base::ScopedConnections _conexoes_plugin;

    static base::Armazem* _usuario;
    static const base::Relogio* _relogio;
    static Rede* _instancia;
};
