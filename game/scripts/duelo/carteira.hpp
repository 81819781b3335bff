#pragma once
#include <concepts>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "base/pcg32.hpp"
#include "base/sinal.hpp"
#include "engine/core/node.hpp"
#include "game/comum/carteira_partida.hpp"

namespace base {
class Armazem;
class Relogio;
}  // namespace base

class ConexaoCash;

// The wallet: one long-lived node "Carteira" under the root, the client's
// copy of the account's cash. It holds the balance, the unlocked classes and
// the computer-match results the server has not yet confirmed, keeps them in
// "carteira.cfg", talks to the server through the connection and announces
// every change. It never decides a price or a credit: every balance and
// unlock comes from the server. Screens reach it through Cash.
class Carteira : public eng::Node, public CarteiraPartida {
public:
    static constexpr std::string_view NOME = "Carteira";
    static constexpr std::string_view ARQUIVO = "carteira.cfg";
    static constexpr std::string_view OPCOES = "opcoes.cfg";
    static constexpr int PENDENTES_MAX = 12;

    // The user data folder and the clock of the pending ids (the real clock
    // when none is given). Set at start-up; tests set their own.
    static void configurar(base::Armazem* usuario, const base::Relogio* relogio = nullptr);
    // The draws of the pending ids, seedable for tests.
    static base::Pcg32& sorteio();

    Carteira();

    // State.
    int saldo() const override { return saldo_; }
    const std::string& liberadas() const { return liberadas_; }
    const base::Json& conquistas() const { return conquistas_; }
    const base::Json& hoje() const { return hoje_; }
    const Ganho& ultimo_ganho() const { return ultimo_ganho_; }
    const base::Json& pendentes() const { return pendentes_; }  // array, oldest first
    bool tutorial_pendente() const override { return tutorial_pendente_; }

    // Questions.
    bool liberada(char k) const;
    static int preco(char k);  // CASH_PRECO, 0 for a class without a price
    int falta(char k) const;   // 0 when unlocked, else what the balance lacks
    // The locked classes of a deck, each once, in ORDEM_CLASSES order; only
    // the 17 deck classes are ever reported. The Json form takes counts by
    // letter or an array of letters (anything else gives none).
    std::string bloqueadas(std::string_view letras) const;
    template <class J>
    requires std::same_as<J, base::Json> std::string bloqueadas(const J& deck)
    const { return bloqueadas(letras_json(deck)); }
    // The letters of a deck given as counts (above 0) or as an array of letters.
    static std::string letras_json(const base::Json& deck);
    bool logado() const override;

    // Requests.
    void atualizar();  // asks for the cash state when signed in
    void desbloquear(char k);
    void resultado_ia(std::string_view resultado, int rodada, int nivel) override;
    void tutorial_concluido() override;

    // mudou and ganho come from CarteiraPartida. The outcome of an unlock:
    // class, now unlocked, the text to show on failure.
    base::Signal<const std::string&, bool, const std::string&> desbloqueio;

    // The handlers of the connection's notifications (public for tests).
    void _ao_cash(const base::Json& msg);
    void _ao_cash_erro(const base::Json& erro);
    void _ao_conta(bool logado);

protected:
    void on_enter_tree() override;
    void on_process(double dt) override;

private:
    void carregar();
    void salvar() const;
    void enviar_pendentes();
    void mandar(const base::Json& msg);
    void ligar(ConexaoCash* c);

    int saldo_ = 0;
    std::string liberadas_;
    base::Json conquistas_ = base::Json::object();
    base::Json hoje_ = base::Json::object();
    Ganho ultimo_ganho_ = base::Json::object();
    base::Json pendentes_ = base::Json::array();
    bool tutorial_pendente_ = false;
    ConexaoCash* ligada_ = nullptr;
    base::ScopedConnections conexoes_;
};
