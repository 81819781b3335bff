// The server's sockets: Boost.Beast WebSocket sessions on one io_context.
#include "rede_servidor.hpp"

#include <chrono>
#include <ctime>
#include <type_traits>
#include <csignal>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include "base/log.hpp"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ws = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace {

// A longer message fails the read and so ends its session; recebeu gives its JSON parser the same
// limit of 65536 bytes.
constexpr size_t MAX_QUADRO = 64 * 1024;

// Seconds on a steady clock, counted from the first call, so changing the machine's time neither
// stretches nor shortens turns and waits.
double agora() {
    using namespace std::chrono;
    static const auto inicio = steady_clock::now();
    return duration<double>(steady_clock::now() - inicio).count();
}

// Hides whether a session runs over plain TCP or TLS, so that one map holds both kinds.
class Ligacao {
public:
    virtual ~Ligacao() = default;
    virtual void enviar(const std::string& texto) = 0;
    virtual void fechar() = 0;
};

struct Mundo {
    asio::io_context io;
    std::unique_ptr<Servidor> logica;
    // Weak entries: the handlers of its pending operations keep a session alive, not this map, so
    // each use must lock the pointer and cope with a session already gone.
    std::map<int64_t, std::weak_ptr<Ligacao>> sessoes;
    int64_t proxima = 1;
    std::unique_ptr<ssl::context> tls;  // set when serving wss://
};

// One WebSocket session, over plain TCP or TLS.
template <class Fluxo>
class Sessao : public Ligacao, public std::enable_shared_from_this<Sessao<Fluxo>> {
public:
    template <class... A>
    Sessao(Mundo& m, int64_t id, A&&... a) : mundo_(m), ws_(std::forward<A>(a)...), id_(id) {}

    void comecar() {
        ws_.read_message_max(MAX_QUADRO);
        ws_.set_option(ws::stream_base::timeout::suggested(beast::role_type::server));
        if constexpr (std::is_same_v<Fluxo, beast::ssl_stream<beast::tcp_stream>>) {
            // Cuts a client that doesn't finish the TLS handshake within 10 seconds; the limit is
            // lifted afterwards because the WebSocket stream has timeouts of its own.
            beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(10));
            ws_.next_layer().async_handshake(ssl::stream_base::server,
                                             [self = this->shared_from_this()](beast::error_code ec) {
                                                 if (ec) return;
                                                 beast::get_lowest_layer(self->ws_).expires_never();
                                                 self->aceitar_ws();
                                             });
        } else {
            aceitar_ws();
        }
    }

    // The stream allows one write at a time, so only a text that finds the queue empty starts one,
    // and escrever carries on with the rest. Texts sent before the WebSocket handshake or after
    // the end are dropped.
    void enviar(const std::string& texto) override {
        if (!aberta_) return;
        fila_.push_back(texto);
        if (fila_.size() == 1) escrever();
    }

    // Only closes the socket: the pending read then fails and its handler calls terminar, so the
    // logic hears caiu later, not from inside this call.
    void fechar() override {
        if (!aberta_) return;
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().close(ec);
    }

private:
    void aceitar_ws() {
        ws_.async_accept([self = this->shared_from_this()](beast::error_code ec) {
            if (ec) return;
            // Set before conectou so that an answer sent from there would pass the check in
            // enviar. conectou comes before the first read because recebeu ignores unknown
            // connections.
            self->aberta_ = true;
            self->mundo_.logica->conectou(self->id_);
            self->ler();
        });
    }

    void ler() {
        ws_.async_read(buf_, [self = this->shared_from_this()](beast::error_code ec, size_t) {
            if (ec) {
                self->terminar();
                return;
            }
            if (self->ws_.got_text()) {
                const std::string texto = beast::buffers_to_string(self->buf_.data());
                self->mundo_.logica->recebeu(self->id_, texto, agora());
            }
            // Binary frames are skipped but must be consumed too, or the next message would be
            // appended to their bytes.
            self->buf_.consume(self->buf_.size());
            self->ler();
        });
    }

    void escrever() {
        ws_.text(true);
        // The buffer points into the front string, which therefore stays in the queue until the
        // write completes; push_back on a deque doesn't move it.
        ws_.async_write(asio::buffer(fila_.front()), [self = this->shared_from_this()](beast::error_code ec, size_t) {
            if (ec) {
                self->terminar();
                return;
            }
            self->fila_.pop_front();
            if (!self->fila_.empty()) self->escrever();
        });
    }

    // A failed read and a failed write can both arrive here; the flag lets only the first report
    // the drop. The id leaves the map before caiu, so nothing more is sent to it.
    void terminar() {
        if (!aberta_) return;
        aberta_ = false;
        fila_.clear();
        mundo_.sessoes.erase(id_);
        mundo_.logica->caiu(id_, agora());
    }

    Mundo& mundo_;
    ws::stream<Fluxo> ws_;
    int64_t id_;
    beast::flat_buffer buf_;
    std::deque<std::string> fila_;
    bool aberta_ = false;
};

// A fresh key and a self-signed certificate for this machine's names, valid
// for a day; the certificate goes to `arquivo` for the client to trust.
bool preparar_tls(ssl::context& ctx, const std::string& arquivo) {
    EVP_PKEY* chave = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    bool ok = chave && cert;
    if (ok) {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), static_cast<long>(std::time(nullptr)));
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
        X509_set_pubkey(cert, chave);
        X509_NAME* nome = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1,
                                   -1, 0);
        X509_set_issuer_name(cert, nome);
        X509V3_CTX v3;
        X509V3_set_ctx_nodb(&v3);
        X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
        // Clients match the host against the alternative names, so the loopback addresses stand
        // beside the name; CA:TRUE lets the certificate act as its own root.
        for (auto [n, v] : {std::pair{NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1"},
                            std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, n, v);
            ok = ok && ext && X509_add_ext(cert, ext, -1) == 1;
            X509_EXTENSION_free(ext);
        }
        // Signing comes last because the signature covers the fields and extensions set above.
        ok = ok && X509_sign(cert, chave, EVP_sha256()) > 0;
    }
    if (ok) {
        ok = SSL_CTX_use_certificate(ctx.native_handle(), cert) == 1 &&
             SSL_CTX_use_PrivateKey(ctx.native_handle(), chave) == 1;
        FILE* f = ok ? std::fopen(arquivo.c_str(), "w") : nullptr;
        ok = f && PEM_write_X509(f, cert) == 1;
        if (f) std::fclose(f);
    }
    X509_free(cert);
    EVP_PKEY_free(chave);
    return ok;
}

// One accept is pending at a time and its handler arms the next, even after an error, until the
// acceptor is closed. Both references must outlive the loop.
void aceitar(Mundo& m, tcp::acceptor& a) {
    a.async_accept([&m, &a](beast::error_code ec, tcp::socket s) {
        if (!ec) {
            // Ids start at 1 and aren't reused, so a late call for a dead session can't reach a
            // newer one, and -1 stays free for "no connection".
            const int64_t id = m.proxima++;
            if (m.tls) {
                auto sessao = std::make_shared<Sessao<beast::ssl_stream<beast::tcp_stream>>>(m, id, std::move(s), *m.tls);
                m.sessoes[id] = sessao;
                sessao->comecar();
            } else {
                auto sessao = std::make_shared<Sessao<beast::tcp_stream>>(m, id, std::move(s));
                m.sessoes[id] = sessao;
                sessao->comecar();
            }
        }
        if (a.is_open()) aceitar(m, a);
    });
}

// The wait is armed again after the tick, so ticks don't overlap and limits are noticed about a
// tenth of a second late. Cancelling the timer ends the chain.
void relogio(Mundo& m, asio::steady_timer& t) {
    t.expires_after(std::chrono::milliseconds(100));
    t.async_wait([&m, &t](beast::error_code ec) {
        if (ec) return;
        m.logica->tick(agora());
        relogio(m, t);
    });
}

}  // namespace

int rodar_servidor(const std::string& host, uint16_t porta, const Servidor::Opcoes& op,
                   const std::string& certificado) {
    Mundo m;
    if (!certificado.empty()) {
        m.tls = std::make_unique<ssl::context>(ssl::context::tls_server);
        SSL_CTX_set_min_proto_version(m.tls->native_handle(), TLS1_2_VERSION);
        if (!preparar_tls(*m.tls, certificado)) {
            std::fprintf(stderr, "servidor: não deu para preparar o certificado em %s\n", certificado.c_str());
            return 1;
        }
    }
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
    // Asked from the acceptor, since the system picks the number when porta is 0; the flush gets
    // the line to a reader on a pipe at once.
    std::printf("porta %u\n", aceitador.local_endpoint().port());
    std::fflush(stdout);

    aceitar(m, aceitador);
    asio::steady_timer tique(m.io);
    relogio(m, tique);
    asio::signal_set sinais(m.io, SIGINT, SIGTERM);
    sinais.async_wait([&](beast::error_code, int) {
        aceitador.close();
        tique.cancel();
        // fechar leaves the map as it is, because terminar runs from a later handler, so it can be
        // called while iterating. stop then makes run return without waiting for those handlers.
        for (auto& [_, w] : m.sessoes)
            if (auto s = w.lock()) s->fechar();
        m.io.stop();
    });
    m.io.run();
    return 0;
}
