// The server's sockets: Boost.Beast WebSocket sessions on one io_context.
#include "rede_servidor.hpp"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "base/log.hpp"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ws = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr size_t MAX_QUADRO = 64 * 1024;

double agora() {
    using namespace std::chrono;
    static const auto inicio = steady_clock::now();
    return duration<double>(steady_clock::now() - inicio).count();
}

class Sessao;

struct Mundo {
    asio::io_context io;
    std::unique_ptr<Servidor> logica;
    std::map<int64_t, std::weak_ptr<Sessao>> sessoes;
    int64_t proxima = 1;
};

class Sessao : public std::enable_shared_from_this<Sessao> {
public:
    Sessao(Mundo& m, tcp::socket s, int64_t id) : mundo_(m), ws_(std::move(s)), id_(id) {}

    void comecar() {
        ws_.read_message_max(MAX_QUADRO);
        ws_.set_option(ws::stream_base::timeout::suggested(beast::role_type::server));
        ws_.async_accept([self = shared_from_this()](beast::error_code ec) {
            if (ec) return;
            self->aberta_ = true;
            self->mundo_.logica->conectou(self->id_);
            self->ler();
        });
    }

    void enviar(const std::string& texto) {
        if (!aberta_) return;
        fila_.push_back(texto);
        if (fila_.size() == 1) escrever();
    }

    void fechar() {
        if (!aberta_) return;
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().close(ec);
    }

private:
    void ler() {
        ws_.async_read(buf_, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec) {
                self->terminar();
                return;
            }
            if (self->ws_.got_text()) {
                const std::string texto = beast::buffers_to_string(self->buf_.data());
                self->mundo_.logica->recebeu(self->id_, texto, agora());
            }
            self->buf_.consume(self->buf_.size());
            self->ler();
        });
    }

    void escrever() {
        ws_.text(true);
        ws_.async_write(asio::buffer(fila_.front()), [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec) {
                self->terminar();
                return;
            }
            self->fila_.pop_front();
            if (!self->fila_.empty()) self->escrever();
        });
    }

    void terminar() {
        if (!aberta_) return;
        aberta_ = false;
        fila_.clear();
        mundo_.sessoes.erase(id_);
        mundo_.logica->caiu(id_, agora());
    }

    Mundo& mundo_;
    ws::stream<beast::tcp_stream> ws_;
    int64_t id_;
    beast::flat_buffer buf_;
    std::deque<std::string> fila_;
    bool aberta_ = false;
};

void aceitar(Mundo& m, tcp::acceptor& a) {
    a.async_accept([&m, &a](beast::error_code ec, tcp::socket s) {
        if (!ec) {
            const int64_t id = m.proxima++;
            auto sessao = std::make_shared<Sessao>(m, std::move(s), id);
            m.sessoes[id] = sessao;
            sessao->comecar();
        }
        if (a.is_open()) aceitar(m, a);
    });
}

void relogio(Mundo& m, asio::steady_timer& t) {
    t.expires_after(std::chrono::milliseconds(100));
    t.async_wait([&m, &t](beast::error_code ec) {
        if (ec) return;
        m.logica->tick(agora());
        relogio(m, t);
    });
}

}  // namespace

int rodar_servidor(const std::string& host, uint16_t porta, const Servidor::Opcoes& op) {
    Mundo m;
    m.logica = std::make_unique<Servidor>(op, [&m](int64_t id, const std::string& texto) {
        auto it = m.sessoes.find(id);
        if (it == m.sessoes.end()) return;
        if (auto s = it->second.lock()) s->enviar(texto);
    });
    m.logica->ao_fechar([&m](int64_t id) {
        auto it = m.sessoes.find(id);
        if (it == m.sessoes.end()) return;
        if (auto s = it->second.lock()) s->fechar();
    });
    beast::error_code ec;
    const auto endereco = asio::ip::make_address(host, ec);
    if (ec) {
        std::fprintf(stderr, "servidor: endereço inválido: %s\n", host.c_str());
        return 2;
    }
    tcp::acceptor aceitador(m.io);
    const tcp::endpoint ponto(endereco, porta);
    aceitador.open(ponto.protocol(), ec);
    if (!ec) aceitador.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) aceitador.bind(ponto, ec);
    if (!ec) aceitador.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        std::fprintf(stderr, "servidor: não deu para ouvir em %s:%u: %s\n", host.c_str(), porta, ec.message().c_str());
        return 1;
    }
    std::printf("porta %u\n", aceitador.local_endpoint().port());
    std::fflush(stdout);

    aceitar(m, aceitador);
    asio::steady_timer tique(m.io);
    relogio(m, tique);
    asio::signal_set sinais(m.io, SIGINT, SIGTERM);
    sinais.async_wait([&](beast::error_code, int) {
        aceitador.close();
        tique.cancel();
        for (auto& [_, w] : m.sessoes)
            if (auto s = w.lock()) s->fechar();
        m.io.stop();
    });
    m.io.run();
    return 0;
}
