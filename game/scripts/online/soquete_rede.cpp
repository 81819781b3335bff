#include "game/scripts/online/soquete_rede.hpp"

#include <fstream>
#include <sstream>

#include "engine/io/settings.hpp"
#include "engine/net/websocket.hpp"

namespace {

// A certificate authority the socket trusts beside the system's, only when
// the probe setting "sonda/certificado" names its PEM file (a local test
// server's own certificate); never by default.
std::string certificado_sonda() {
    const std::string caminho = eng::settings().text("sonda/certificado");
    if (caminho.empty()) return {};
    std::ifstream f(caminho);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str().substr(0, 64 * 1024);
}

class SoqueteWeb final : public SoqueteRede {
public:
    bool conectar(std::string_view url, double heartbeat_s, size_t buffer) override {
        // The connection node keeps its own time limit on its clock.
        return ws_.connect(url, {.connect_timeout_s = 30.0,
                                 .ping_interval_s = heartbeat_s,
                                 .max_message = buffer,
                                 .ca_pem = certificado_sonda()});
    }
    void poll() override { ws_.poll(); }
    Estado estado() const override {
        switch (ws_.state()) {
            case eng::WsState::Connecting:
                return Estado::conectando;
            case eng::WsState::Open:
                return Estado::aberto;
            case eng::WsState::Closing:
                return Estado::fechando;
            case eng::WsState::Closed:
                break;
        }
        return Estado::fechado;
    }
    bool enviar(std::string_view texto) override { return ws_.send_text(texto); }
    std::optional<std::string> receber() override { return ws_.receive(); }
    void fechar(int codigo, std::string_view motivo) override {
        if (codigo == 0)
            ws_.connect("");  // abandons the connection without a close frame
        else
            ws_.close(codigo, motivo);
    }

private:
    eng::WebSocket ws_;
};

}  // namespace

std::unique_ptr<SoqueteRede> SoqueteRede::websocket() {
    return std::make_unique<SoqueteWeb>();
}
