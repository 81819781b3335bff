// The one engine source that sees Boost.Beast and Asio: they cost seconds of
// build time per file that includes them.
#include <utility>  // Boost 1.74's awaitable.hpp misses it

#include "engine/net/websocket.hpp"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <deque>
#include <type_traits>

namespace eng {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// Every socket's work runs here, and only inside poll() on the main thread.
// Never destroyed: a resolver still waiting on the system at exit must not
// hold the program up.
asio::io_context& io() {
    static auto* ctx = new asio::io_context(1);
    return *ctx;
}

struct Url {
    bool tls = false;
    std::string host;  // without brackets, for the resolver and the certificate check
    std::string port;
    std::string target;       // path and query
    std::string host_header;  // what the Host field carries
};

// Only parses the text and looks nothing up; both IPv4 and IPv6 literals count.
bool is_ip(const std::string& host) {
    beast::error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

std::optional<Url> parse_url(std::string_view s) {
    // Only printable ASCII: nothing that could end the request line or a header.
    if (std::any_of(s.begin(), s.end(), [](char c) { return c <= ' ' || c > '~'; })) return std::nullopt;
    Url u;
    auto starts = [&](std::string_view p) {
        if (s.size() < p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(s[i])) != p[i]) return false;
        return true;
    };
    if (starts("wss://")) {
        u.tls = true;
        s.remove_prefix(6);
    } else if (starts("ws://")) {
        s.remove_prefix(5);
    } else {
        return std::nullopt;
    }
    // Without a path, query or fragment the search finds nothing, and the authority runs to the
    // end of the string.
    const size_t end = std::min(s.find_first_of("/?#"), s.size());
    std::string_view authority = s.substr(0, end);
    std::string_view rest = s.substr(end);
    // Addresses carrying a user name or password are refused.
    if (authority.find('@') != std::string_view::npos) return std::nullopt;

    std::string_view host, port;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            port = after.substr(1);
            if (port.empty()) return std::nullopt;
        }
        if (!is_ip(std::string(host))) return std::nullopt;
    } else {
        // An IPv6 literal without brackets fails further on: "fe80::1" splits into host "fe80" and
        // port ":1", which is not all digits.
        const size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        if (colon != std::string_view::npos) {
            port = authority.substr(colon + 1);
            if (port.empty()) return std::nullopt;
        }
        const bool name_chars = std::all_of(host.begin(), host.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
        });
        if (!name_chars) return std::nullopt;
    }
    if (host.empty()) return std::nullopt;
    if (!port.empty()) {
        // The length limit also keeps stoi from overflowing: five digits reach 99999 at most,
        // which the range check then refuses.
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        const int n = std::stoi(std::string(port));
        if (n < 1 || n > 65535) return std::nullopt;
    }
    u.host = std::string(host);
    const char* default_port = u.tls ? "443" : "80";
    u.port = port.empty() ? default_port : std::string(port);
    const bool v6 = u.host.find(':') != std::string::npos;
    u.host_header = v6 ? "[" + u.host + "]" : u.host;
    if (u.port != default_port) u.host_header += ":" + u.port;

    rest = rest.substr(0, rest.find('#'));
    u.target = std::string(rest);
    if (u.target.empty() || u.target.front() != '/') u.target.insert(0, "/");
    return u;
}

}  // namespace

// What the main thread sees of one connection. Handlers run inside poll(), so
// nothing here needs a lock.
struct WebSocket::Session {
    // One queued frame. data is the message text or the close reason, and code matters only for
    // Close.
    struct Out {
        enum Kind { Text, Ping, Close } kind;
        std::string data;
        int code = 0;
    };

    WsOptions options;
    WsState state = WsState::Connecting;
    std::deque<std::string> inbox;
    // The front entry stays in place until its write completes, because the write reads straight
    // from its data. Appending to a deque does not move the entries already there.
    std::deque<Out> outbox;
    // True while a frame is on its way out; frames are sent one at a time, in queue order.
    bool writing = false;
    // Set from queueing a ping until it is written, so pings do not pile up behind a slow write.
    bool ping_queued = false;
    bool we_closed = false;
    Clock::time_point started = Clock::now();
    Clock::time_point last_rx = started;
    Clock::time_point last_ping = started;
    Clock::time_point closing_since = started;
    Clock::time_point last_tick = started;
    int close_code = 0;
    std::string close_reason;
    std::string error;

    virtual ~Session() = default;
    virtual void write_next(const std::shared_ptr<Session>& self) = 0;
    virtual void drop() = 0;  // tears the transport down at once

    // The first failure wins and later calls change nothing. The state changes before the
    // transport closes, so handlers woken by the closing see Closed. Messages already in the inbox
    // stay readable.
    void fail(const std::string& why) {
        if (state == WsState::Closed) return;
        state = WsState::Closed;
        error = why;
        drop();
    }

    void send(const std::shared_ptr<Session>& self, Out out) {
        outbox.push_back(std::move(out));
        write_next(self);
    }

    // Applies every time limit of the connection, once per poll(), after that poll's network
    // events have been handled.
    void tick(const std::shared_ptr<Session>& self) {
        const auto now = Clock::now();
        // Silence counts only while we listen: after a long gap between polls
        // (the game was paused) the peer gets a fresh ping before any verdict.
        const auto gap = now - last_tick;
        last_tick = now;
        if (state == WsState::Open && gap > std::chrono::seconds(1)) {
            // If the last frame came 5 s before the previous tick and the gap was 60 s with
            // nothing read, last_rx moves forward 60 s and the silence still counts as 5 s. Moving
            // last_ping back by a full interval makes a ping due.
            last_rx += gap;
            last_ping = now - std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(options.ping_interval_s));
        }
        auto past = [&](Clock::time_point since, double s) {
            return std::chrono::duration<double>(now - since).count() >= s;
        };
        switch (state) {
            case WsState::Connecting:
                if (past(started, options.connect_timeout_s)) fail("connect timeout");
                break;
            case WsState::Open:
                if (past(last_rx, options.dead_peer_s)) {
                    fail("peer silent");
                } else if (!ping_queued && past(last_ping, options.ping_interval_s)) {
                    last_ping = now;
                    ping_queued = true;
                    send(self, {Out::Ping, {}});
                }
                break;
            // Silence is no longer judged here; only the time since close() counts.
            case WsState::Closing:
                if (past(closing_since, options.close_timeout_s)) fail("close timeout");
                break;
            case WsState::Closed:
                break;
        }
    }
};

namespace {

using Session = WebSocket::Session;
using TcpStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

template <class Stream>
struct SessionOf final : Session {
    static constexpr bool tls = std::is_same_v<Stream, TlsStream>;

    ssl::context context{ssl::context::tls_client};  // declared before the stream that uses it
    tcp::resolver resolver{io()};
    websocket::stream<Stream> ws;

    // Members are built in declaration order, so the context already exists when make_stream()
    // hands it to a TLS stream.
    SessionOf() : ws(make_stream()) {}

    Stream make_stream() {
        if constexpr (tls) {
            return Stream(io(), context);
        } else {
            return Stream(io());
        }
    }

    // Waiting operations end with an error, which wakes the coroutine so that it can finish and
    // release the session. No close frame is sent, and errors from closing a socket that was not
    // open are ignored.
    void drop() override {
        resolver.cancel();
        beast::error_code ec;
        beast::get_lowest_layer(ws).socket().close(ec);
    }

    // Must run before the TLS handshake. Does nothing and succeeds on a plain stream.
    bool prepare_tls(const Url& u) {
        if constexpr (tls) {
            SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);
            beast::error_code ec;
            context.set_default_verify_paths(ec);
            if (!options.ca_pem.empty()) {
                context.add_certificate_authority(asio::buffer(options.ca_pem), ec);
                if (ec) return false;
            }
            SSL* ssl = ws.next_layer().native_handle();
            // Set on the connection itself, which was made together with the stream and took its
            // verify mode from the context at that moment.
            SSL_set_verify(ssl, SSL_VERIFY_PEER, nullptr);
            // An address is compared with the certificate's IP entries. A name is compared with
            // its host names and is also sent to the server as SNI, which carries names only.
            if (is_ip(u.host)) {
                if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), u.host.c_str()) != 1) return false;
            } else {
                if (SSL_set_tlsext_host_name(ssl, u.host.c_str()) != 1) return false;
                if (SSL_set1_host(ssl, u.host.c_str()) != 1) return false;
            }
        }
        return true;
    }

    // The whole life of a connection: resolve, connect, TLS when used, WebSocket handshake, then
    // reading until it ends. The coroutine owns a share of the session and its own copy of the
    // address, so both outlive the WebSocket that started it.
    static asio::awaitable<void> run(std::shared_ptr<SessionOf> self, Url u) {
        using asio::redirect_error;
        using asio::use_awaitable;
        beast::error_code ec;
        // Checked after each wait, because tick() or close() may have ended the session meanwhile.
        // In that case the fail() that follows changes nothing and the first reason stands.
        auto still = [&] { return !ec && self->state == WsState::Connecting; };

        auto found = co_await self->resolver.async_resolve(u.host, u.port, redirect_error(use_awaitable, ec));
        if (!still()) co_return self->fail("resolve: " + ec.message());
        co_await beast::get_lowest_layer(self->ws).async_connect(found, redirect_error(use_awaitable, ec));
        if (!still()) co_return self->fail("connect: " + ec.message());
        if constexpr (tls) {
            if (!self->prepare_tls(u)) co_return self->fail("tls set-up");
            co_await self->ws.next_layer().async_handshake(ssl::stream_base::client, redirect_error(use_awaitable, ec));
            if (!still()) co_return self->fail("tls: " + ec.message());
        }
        // Beast's own timers are switched off so that tick() alone decides about timeouts and
        // pings.
        websocket::stream_base::timeout t{};
        t.handshake_timeout = websocket::stream_base::none();
        t.idle_timeout = websocket::stream_base::none();
        t.keep_alive_pings = false;
        self->ws.set_option(t);
        self->ws.set_option(websocket::stream_base::decorator(
            [](websocket::request_type& req) { req.set(http::field::user_agent, "duelo"); }));
        self->ws.read_message_max(self->options.max_message);
        Session* raw = self.get();  // the stream dies with the session, so its callback may hold it bare
        // Pings, pongs and close frames count as signs of life too, so an idle peer that answers
        // our pings is not taken for dead.
        self->ws.control_callback([raw](websocket::frame_type, beast::string_view) { raw->last_rx = Clock::now(); });
        co_await self->ws.async_handshake(u.host_header, u.target, redirect_error(use_awaitable, ec));
        if (!still()) co_return self->fail("handshake: " + ec.message());

        self->state = WsState::Open;
        // Both clocks start at the opening, so time spent connecting counts neither as silence nor
        // towards the next ping.
        self->last_rx = self->last_ping = Clock::now();
        self->ws.text(true);
        // A read is kept pending even when no message is expected, since Beast handles incoming
        // control frames while reading. Text and binary messages land in the same inbox.
        for (;;) {
            beast::flat_buffer buf;
            co_await self->ws.async_read(buf, redirect_error(use_awaitable, ec));
            if (self->state == WsState::Closed) co_return;
            if (ec) co_return self->ended(ec);
            self->last_rx = Clock::now();
            self->inbox.push_back(beast::buffers_to_string(buf.data()));
        }
    }

    // Reached from the read loop and from a finished close frame, whichever comes first; the
    // second call finds the state Closed and returns.
    void ended(const beast::error_code& ec) {
        if (state == WsState::Closed) return;
        if (ec == websocket::error::closed) {
            // Only this path fills in the code and reason, so after a timeout or a network error
            // they stay 0 and empty.
            close_code = ws.reason().code;
            close_reason.assign(ws.reason().reason.data(), ws.reason().reason.size());
            state = WsState::Closed;
            error = we_closed ? "closed" : "closed by peer";
            drop();
        } else if (ec == websocket::error::message_too_big) {
            fail("message too big");
        } else {
            fail(ec.message());
        }
    }

    // Starts the front frame unless one is already going out. Each completion calls this again, so
    // one call drains the whole queue.
    void write_next(const std::shared_ptr<Session>& base) override {
        if (writing || outbox.empty()) return;
        // Closing is allowed so that text queued before close() still goes out ahead of the close
        // frame. Nothing is queued behind that frame, because send_text() and the pings need Open.
        if (state != WsState::Open && state != WsState::Closing) return;
        writing = true;
        auto self = std::static_pointer_cast<SessionOf>(base);
        Out& out = outbox.front();
        // Holding self keeps the session and its outbox alive until the write ends. The extra
        // arguments absorb the byte count, which only async_write passes.
        auto done = [self](const beast::error_code& ec, auto&&...) {
            self->writing = false;
            const Out::Kind kind = self->outbox.front().kind;
            self->outbox.pop_front();
            if (kind == Out::Ping) self->ping_queued = false;
            if (self->state == WsState::Closed) return;
            // A close that completes without an error means the closing handshake is done, so it
            // is reported as a normal end.
            if (kind == Out::Close) return self->ended(ec ? ec : beast::error_code(websocket::error::closed));
            if (ec) return self->fail(ec.message());
            self->write_next(self);
        };
        switch (out.kind) {
            case Out::Text:
                ws.async_write(asio::buffer(out.data), done);
                break;
            case Out::Ping:
                ws.async_ping({}, done);
                break;
            case Out::Close: {
                websocket::close_reason cr;
                cr.code = static_cast<uint16_t>(out.code);
                cr.reason = out.data;
                ws.async_close(cr, done);
                break;
            }
        }
    }
};

// The options must be set before the coroutine is spawned, since it reads them. Its completion is
// ignored because run() reports through the session.
template <class Stream>
std::shared_ptr<Session> start(const Url& u, const WsOptions& options) {
    auto s = std::make_shared<SessionOf<Stream>>();
    s->options = options;
    asio::co_spawn(io(), SessionOf<Stream>::run(s, u), asio::detached);
    return s;
}

}  // namespace

WebSocket::WebSocket() = default;

// The coroutine may still hold the session; it lets go during a later poll() of any WebSocket,
// since all share one context.
WebSocket::~WebSocket() {
    if (session_) session_->fail("abandoned");
}

// The previous connection is abandoned even when the new address is refused. After a refusal there
// is no session, so state() says Closed and error() is empty.
bool WebSocket::connect(std::string_view url, const WsOptions& options) {
    if (session_) session_->fail("abandoned");
    session_.reset();
    const auto u = parse_url(url);
    if (!u) return false;
    session_ = u->tls ? start<TlsStream>(*u, options) : start<TcpStream>(*u, options);
    return true;
}

// A context that ran out of work stays stopped and would run nothing more until restarted. The
// handlers of all sockets run here, but only this socket's time limits are checked, so each one
// needs its own polling.
void WebSocket::poll() {
    if (io().stopped()) io().restart();
    io().poll();
    if (session_) session_->tick(session_);
}

WsState WebSocket::state() const {
    return session_ ? session_->state : WsState::Closed;
}

// True means the text was queued, not that it was sent or received.
bool WebSocket::send_text(std::string_view text) {
    if (!session_ || session_->state != WsState::Open) return false;
    session_->send(session_, {Session::Out::Text, std::string(text)});
    return true;
}

// Looks only at the inbox and not at the state, so messages that came before the end can still be
// fetched after it.
std::optional<std::string> WebSocket::receive() {
    if (!session_ || session_->inbox.empty()) return std::nullopt;
    std::string m = std::move(session_->inbox.front());
    session_->inbox.pop_front();
    return m;
}

// While connecting there is no handshake to close, so the session simply ends. Once open, the
// close frame is queued and the state stays Closing until the handshake completes, fails or times
// out. Later calls do nothing.
void WebSocket::close(int code, std::string_view reason) {
    if (!session_) return;
    Session& s = *session_;
    if (s.state == WsState::Connecting) {
        s.we_closed = true;
        s.fail("closed");
    } else if (s.state == WsState::Open) {
        s.we_closed = true;
        s.state = WsState::Closing;
        s.closing_since = Clock::now();
        // A close frame holds at most 123 bytes of reason.
        s.send(session_, {Session::Out::Close, std::string(reason.substr(0, 123)), code});
    }
}

int WebSocket::close_code() const {
    return session_ ? session_->close_code : 0;
}

// The answer is a reference, so an empty string that outlives the call stands in when there is no
// session. Otherwise it refers into the session and must not be kept past the next connect().
const std::string& WebSocket::close_reason() const {
    static const std::string none;
    return session_ ? session_->close_reason : none;
}

const std::string& WebSocket::error() const {
    static const std::string none;
    return session_ ? session_->error : none;
}

}  // namespace eng
