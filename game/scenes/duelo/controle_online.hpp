#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "engine/core/task.hpp"
#include "game/comum/online_partida.hpp"

class Partida;

// The online lockstep of one match, the child "ControleOnline" of the match
// controller. Both devices run the same rules from the same start record;
// the opponent's and the server's moves arrive numbered and are applied
// strictly in number order, each opponent move shown before it is applied
// and its state hash checked. A number missing for 4 s with no progress, a
// refused move, a hash mismatch or a move on the local side's turn asks the
// server for the whole match again (every 6 s until it comes); the navigator
// then builds a fresh match from it. It also shows the opponent's and the
// connection's state and ends the match without a board result when the
// opponent leaves, the match is void or the connection is lost for good.
class ControleOnline : public OnlinePartida {
public:
    static constexpr int LACUNA_MS = 4000;
    static constexpr int VOLTA_MS = 6000;
    static constexpr size_t REMOTAS_MAX = 256;  // moves waiting for their turn

    struct Remota {
        int n = 0;
        base::Json j;
        int64_t h = 0;
        int srv = -1;
    };

    explicit ControleOnline(Partida& p);

    // Sets OnlinePartida::fazer, so every match controller gets one.
    static void instalar();

    void reiniciar() override;
    void receber_jogada(int n, const base::Json& jogada, int64_t hash, int srv) override;
    void drenar() override;
    void oponente(std::string_view estado) override;
    void conexao(std::string_view estado) override;
    void erro_rede(std::string_view mensagem) override;
    void desistir() override;
    void parar_lacuna() override;

    bool sem_rede() const override { return _sem_rede; }
    bool oponente_fora() const override { return _oponente_fora; }
    bool tem_remotas() const override { return !remotas.empty(); }
    bool sincronizando() const { return _sincronizando; }
    int64_t lacuna_desde() const { return _lacuna_desde; }

    std::vector<Remota> remotas;

private:
    eng::Task<> _aplicar_oponente(Remota r);
    eng::Task<> _aplicar_servidor(Remota r);
    void _lacuna();
    void _dessincronizou(const std::string& motivo);
    void _vigiar_volta(int g);
    void _vigiar_conexao(int g);
    void _fim_sem_tabuleiro(std::string_view som, std::string_view titulo, std::string_view sub, bool venceu);
    void _fim_sem_rede(std::string_view msg);
    int64_t _agora_ms() const;
    std::string _nick_outro() const;

    Partida& _p;
    bool _sem_rede = false;
    bool _oponente_fora = false;
    bool _sincronizando = false;
    int64_t _lacuna_desde = -1;
    int _lacuna_id = 0;
};
