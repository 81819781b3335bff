// The only test source that sees Boost.Beast, so the tests build quickly.
#include <utility>  // Boost 1.74's awaitable.hpp misses it

#include "eng/net/test_server.hpp"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ws = beast::websocket;
namespace ssl = asio::ssl;
using asio::awaitable;
using asio::use_awaitable;
using asio::ip::tcp;

// One io_context thread runs the coroutines, which reach this through a raw pointer, while the
// test's thread calls the accessors. So `routes` and `last_close` are touched under the mutex and
// the counters are atomic; `options` and `port` are set before the thread starts and then only
// read. `acceptor` is built from `ioc` and must stay declared after it.
struct TestServer::State {
    Options options;
    ssl::context tls{ssl::context::tls_server};
    asio::io_context ioc{1};
    tcp::acceptor acceptor{ioc};
    std::thread thread;
    unsigned short port = 0;

    mutable std::mutex mutex;
    std::map<std::string, HttpRoute> routes;
    std::optional<std::pair<int, std::string>> last_close;
    std::atomic<int> pings{0};
    std::atomic<int> sessions{0};

    // Returns a copy, so the lock is released before the slow, suspending writes of http_answer
    // begin, and a later route() cannot change an answer already under way.
    std::optional<HttpRoute> find(const std::string& path) {
        std::lock_guard lock(mutex);
        auto it = routes.find(path);
        if (it == routes.end()) return std::nullopt;
        return it->second;
    }
};

namespace {

using State = TestServer::State;

// Suspends only the calling coroutine; the single server thread goes on serving the other
// connections meanwhile.
awaitable<void> sleep_ms(int ms) {
    asio::steady_timer t(co_await asio::this_coro::executor, std::chrono::milliseconds(ms));
    co_await t.async_wait(use_awaitable);
}

// `req` is the upgrade request serve() has already taken off the stream, so it must be handed to
// async_accept, which would otherwise wait for another one.
template <class Stream>
awaitable<void> websocket_session(State* st, Stream stream, http::request<http::string_body> req) {
    ws::stream<Stream> w(std::move(stream));
    // Beast runs this callback, and answers the ping, only from inside a read. A session that
    // stops reading therefore neither counts pings nor sends pongs.
    w.control_callback([st](ws::frame_type kind, beast::string_view) {
        if (kind == ws::frame_type::ping) ++st->pings;
    });
    co_await w.async_accept(req, use_awaitable);
    // A failed handshake throws on the line above, so only completed upgrades are counted.
    ++st->sessions;
    beast::flat_buffer buf;
    for (;;) {
        // async_read appends to the buffer; without the clear, each echo would carry the earlier
        // messages too.
        buf.clear();
        beast::error_code ec;
        // The error goes to `ec` instead of an exception, because the end of the session still has
        // to be recorded below.
        co_await w.async_read(buf, asio::redirect_error(use_awaitable, ec));
        if (ec) {
            std::lock_guard lock(st->mutex);
            st->last_close = std::make_pair(static_cast<int>(w.reason().code),
                                            std::string(w.reason().reason.data(), w.reason().reason.size()));
            co_return;
        }
        const std::string msg = beast::buffers_to_string(buf.data());
        w.text(true);
        // rfind with position 0 is a starts-with test. "big:4096" leaves "4096" after the
        // four-character prefix, and 4096 letters go back.
        if (msg.rfind("big:", 0) == 0) {
            const std::string big(std::stoul(msg.substr(4)), 'x');
            co_await w.async_write(asio::buffer(big), use_awaitable);
        } else if (msg == "silent") {
            // An hour outlasts a test run. The coroutine stays suspended here, holding the
            // connection open, until the server is destroyed.
            co_await sleep_ms(3600 * 1000);
        } else if (msg.rfind("close:", 0) == 0) {
            // The prefix fills indexes 0 to 5. In "close:4001:fim de jogo" the second colon is at
            // 10, so the code is the 4 characters from 6 and the reason starts at 11. With no
            // second colon the code runs to the end and the reason is empty.
            const size_t colon = msg.find(':', 6);
            const auto code = static_cast<uint16_t>(std::stoi(msg.substr(6, colon - 6)));
            const std::string reason = colon == std::string::npos ? "" : msg.substr(colon + 1);
            ws::close_reason cr;
            cr.code = code;
            cr.reason = reason;
            co_await w.async_close(cr, use_awaitable);
            co_return;
        } else {
            co_await w.async_write(asio::buffer(msg), use_awaitable);
        }
    }
}

// Content-Length always announces the whole body, even when a stall will hold part of it back, so
// the client can tell that more is due.
template <class Stream>
awaitable<void> http_answer(State* st, Stream& stream, const std::string& path) {
    HttpRoute r = st->find(path).value_or(HttpRoute{.status = 404, .body = "nada"});
    std::string head = "HTTP/1.1 " + std::to_string(r.status) +
                       " X\r\nContent-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n";
    co_await asio::async_write(stream, asio::buffer(head), use_awaitable);
    // A body of 10 bytes with chunk 4 goes out as 4, 4 and 2. Chunk 0 makes the whole body one
    // piece, and the floor of 1 keeps the step from being zero.
    const size_t chunk = r.chunk ? r.chunk : std::max<size_t>(r.body.size(), 1);
    for (size_t at = 0; at < r.body.size(); at += chunk) {
        if (at > 0 && r.stall) co_await sleep_ms(3600 * 1000);
        if (at > 0 && r.pause_ms > 0) co_await sleep_ms(r.pause_ms);
        const size_t n = std::min(chunk, r.body.size() - at);
        co_await asio::async_write(stream, asio::buffer(r.body.data() + at, n), use_awaitable);
    }
    // A body that fits in one piece never reaches the stall inside the loop; this one keeps its
    // connection open too.
    if (r.stall) co_await sleep_ms(3600 * 1000);
}

// Handles one request per connection. A mute server still reads it first, so the client gets
// through connecting and sending and then waits for an answer.
template <class Stream>
awaitable<void> serve(State* st, Stream stream) {
    beast::flat_buffer buf;
    http::request<http::string_body> req;
    co_await http::async_read(stream, buf, req, use_awaitable);
    if (st->options.mute) {
        co_await sleep_ms(3600 * 1000);
        co_return;
    }
    if (ws::is_upgrade(req)) {
        co_await websocket_session(st, std::move(stream), std::move(req));
        co_return;
    }
    co_await http_answer(st, stream, std::string(req.target()));
    beast::error_code ec;
    // Ends the sending side, which tells the client the answer is over. The error is dropped
    // because the client may have left already.
    beast::get_lowest_layer(stream).socket().shutdown(tcp::socket::shutdown_send, ec);
}

awaitable<void> connection(State* st, tcp::socket socket) {
    try {
        if (st->options.tls) {
            beast::ssl_stream<beast::tcp_stream> stream(beast::tcp_stream(std::move(socket)), st->tls);
            co_await stream.async_handshake(ssl::stream_base::server, use_awaitable);
            co_await serve(st, std::move(stream));
        } else {
            co_await serve(st, beast::tcp_stream(std::move(socket)));
        }
    } catch (const std::exception&) {
        // a client that went away, or a refused handshake: the test looks at the client
    }
}

// Each connection gets its own coroutine, so a stalled or silent one does not hold up the next
// client.
awaitable<void> accept_loop(State* st) {
    for (;;) {
        beast::error_code ec;
        tcp::socket s = co_await st->acceptor.async_accept(asio::redirect_error(use_awaitable, ec));
        if (ec) co_return;
        asio::co_spawn(st->ioc, connection(st, std::move(s)), asio::detached);
    }
}

}  // namespace

TestServer::TestServer() : TestServer(Options{}) {}

TestServer::TestServer(Options options) : state_(std::make_shared<State>()) {
    State& st = *state_;
    st.options = std::move(options);
    if (st.options.tls) {
        st.tls.use_certificate_chain(asio::buffer(st.options.certs.cert_pem));
        st.tls.use_private_key(asio::buffer(st.options.certs.key_pem), ssl::context::pem);
    }
    const tcp::endpoint at(asio::ip::make_address("127.0.0.1"), 0);
    st.acceptor.open(at.protocol());
    st.acceptor.set_option(tcp::acceptor::reuse_address(true));
    st.acceptor.bind(at);
    st.acceptor.listen();
    st.port = st.acceptor.local_endpoint().port();
    // Spawned before the thread starts: run() returns at once when it has no work. The socket is
    // already listening, so a client may connect as soon as the constructor returns.
    asio::co_spawn(st.ioc, accept_loop(&st), asio::detached);
    st.thread = std::thread([&st] { st.ioc.run(); });
}

TestServer::~TestServer() {
    // stop() makes run() return without waiting for suspended coroutines, such as those in an
    // hour's sleep. The join must come before the state is released, since the thread still uses
    // it.
    state_->ioc.stop();
    state_->thread.join();
}

unsigned short TestServer::port() const {
    return state_->port;
}

std::string TestServer::url(const std::string& scheme, const std::string& path, const std::string& host) const {
    return scheme + "://" + host + ":" + std::to_string(port()) + path;
}

void TestServer::route(const std::string& path, HttpRoute r) {
    std::lock_guard lock(state_->mutex);
    state_->routes[path] = std::move(r);
}

int TestServer::pings() const {
    return state_->pings;
}

int TestServer::sessions() const {
    return state_->sessions;
}

std::optional<std::pair<int, std::string>> TestServer::last_close() const {
    std::lock_guard lock(state_->mutex);
    return state_->last_close;
}
