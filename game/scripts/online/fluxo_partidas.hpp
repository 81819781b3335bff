#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.hpp"
#include "engine/core/node.hpp"

namespace base {
class Armazem;
class Relogio;
}  // namespace base
class SoqueteRede;

// Counts the matches against the computer per hour and mode in
// "partidas.cfg" (section "p", keys "<hour>|<mode>") and reports them in
// batches over a short socket of its own: it opens, sends one "partidas",
// waits at most 10 s for "partidas_ok" and closes. Acknowledged counts are
// subtracted; the rest stays for the next send. Only where the counts are
// kept (the phone build, or any build aimed at a test server by the probe
// sonda/servidor, which then gets them); elsewhere every call does nothing.
class FluxoPartidas : public eng::Node {
public:
    static constexpr std::string_view ARQUIVO = "partidas.cfg";
    static constexpr std::string_view MODOS = "ia";
    static constexpr int MAX_LINHAS = 96;
    static constexpr int MAX_N = 60;
    static constexpr int MAX_ENVIO = 64;
    static constexpr double PRAZO = 10.0;
    static constexpr double INTERVALO = 120.0;

    // Where the file lives and whether counting is on (tests turn it on).
    static void configurar(base::Armazem* usuario, bool ligado = false, const base::Relogio* relogio = nullptr);
    static bool ligado();
    // Sets the match controller's facade entries of the counts.
    static void instalar();
    static void contar(std::string_view modo);
    static void enviar();
    static FluxoPartidas* em_curso();

    explicit FluxoPartidas(base::Json mensagem, std::vector<std::pair<std::string, int64_t>> enviado);
    ~FluxoPartidas() override;

protected:
    void on_enter_tree() override;
    void on_process(double dt) override;

private:
    void _confirmar();
    void _fechar();

    std::unique_ptr<SoqueteRede> _ws;
    base::Json _mensagem;
    std::vector<std::pair<std::string, int64_t>> _enviado;
    double _prazo = 0;
    bool _mandou = false;
};
