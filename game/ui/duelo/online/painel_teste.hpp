#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "base/sinal.hpp"
#include "engine/core/task.hpp"
#include "engine/ui/control.hpp"

namespace base {
class Armazem;
}
namespace eng {
class Label;
}
class BotaoToque;
class HudDuelo;
class LobbyOnline;
class Rede;

// What the tester's match against the computer asks of the navigator: the
// open lobby, building a fresh HUD and match controller, starting that match
// and the way back to the menu. The navigator implements it.
class NavegadorTeste {
public:
    virtual ~NavegadorTeste() = default;
    virtual LobbyOnline* lobby() = 0;
    virtual void largar_lobby() = 0;    // frees the lobby if it still exists and forgets it
    virtual bool montar_partida() = 0;  // false when it cannot build one
    virtual HudDuelo* hud() = 0;
    // Starts the built match with this deck as the tester's ranked match
    // against the computer at the saved level, fed the server's points;
    // false when there is no match.
    virtual bool iniciar_partida(std::string_view deck) = 0;
    virtual void abrir_menu() = 0;
};

// The panel of accounts the server marks as testers: asks the server to
// change the account's ranked and cash state, locks or unlocks ranked play
// on this device and starts a ranked match against the computer whose result
// goes to the server as a tester action. Opens over the ranked screen from
// the hidden button of its top bar.
class PainelTeste : public eng::Control {
public:
    static constexpr std::string_view BOT = "online.teste.bot";
    static constexpr eng::Color ROXO = eng::Color::rgba8(0xb9, 0x8a, 0xff);

    PainelTeste();

    // Sets the match controller's result hook and where the options file is.
    static void configurar(base::Armazem* usuario);

    static BotaoToque* botao_no_topo(eng::Control& barra, eng::Control& tela);
    static void mandar(const eng::Node& qualquer, std::string_view acao,
                       const base::Json& extra = base::Json::object());
    static eng::Task<> jogar_bot(NavegadorTeste& nav);
    // Finds the navigator from any node of the tree; set at start-up.
    static inline std::function<std::unique_ptr<NavegadorTeste>(const eng::Node& qualquer)> navegador;
    // 0 the player won, 1 the computer won, 2 a draw; the biome by index.
    static void mandar_resultado(int resultado, std::string_view deck, int bioma);
    // The fields of the "elo" action for a choice of tier, division step and LP.
    static base::Json campos_elo(int elo, int div, int lp);
    // The local unlock (3) and lock (0).
    void travar(int vitorias);

    void escolher(std::string_view grupo, int valor);
    const std::string& status() const;
    int elo() const { return _elo; }
    int div() const { return _div; }
    int lp() const { return _lp; }

protected:
    void on_entered_tree() override;

private:
    Rede* _rede() const;
    void _montar();
    void _pintar();
    void _status(std::string_view s);
    void _resposta(const base::Json& d);
    BotaoToque* _botao_acao(eng::Control& pai, std::string_view texto, std::string_view icone, std::string_view estilo,
                            std::string_view acao, base::Json extra, bool com_status = true);

    base::ScopedConnections conexoes_;
    int _elo = 3, _div = 2, _lp = 95;
    std::map<std::string, std::vector<std::pair<BotaoToque*, int>>> _escolhas;
    std::string _evento;
    eng::Label* _linha = nullptr;
    bool _montado = false;
};
