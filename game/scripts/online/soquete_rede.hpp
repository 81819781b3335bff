#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The connection node's socket: one text frame per message, polled each
// frame. The game uses the engine's WebSocket; tests may put a scripted one
// in its place through `fazer`.
class SoqueteRede {
public:
    enum class Estado { fechado, conectando, aberto, fechando };

    virtual ~SoqueteRede() = default;
    // False when the address is not a well-formed ws:// or wss:// one.
    virtual bool conectar(std::string_view url, double heartbeat_s, size_t buffer) = 0;
    virtual void poll() = 0;
    virtual Estado estado() const = 0;
    virtual bool enviar(std::string_view texto) = 0;
    virtual std::optional<std::string> receber() = 0;
    // Without a code the connection is simply dropped.
    virtual void fechar(int codigo = 0, std::string_view motivo = {}) = 0;

    // The socket of the engine.
    static std::unique_ptr<SoqueteRede> websocket();
    // What makes each new socket; empty means websocket().
    static inline std::function<std::unique_ptr<SoqueteRede>()> fazer;
    static std::unique_ptr<SoqueteRede> novo() { return fazer ? fazer() : websocket(); }
};
