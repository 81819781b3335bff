/*
 * Runs the WebSocket client against a real loopback TestServer, covering opening, echo, closing,
 * pings, size limits, timeouts, TLS and address checks. The client is driven from the test's own
 * thread: connect() starts the work and the helpers below call poll() until the state or message a
 * test wants turns up. The server works on a thread of its own, so what it records, such as the
 * last close frame, is waited for in the same way. Test texts like "big:N" or "close:CODE:REASON"
 * are commands to that server.
 */
#include "engine/net/websocket.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "eng/net/test_server.hpp"

namespace {

using namespace std::chrono_literals;
using eng::WsState;

// Polls like a frame loop until the condition holds or the limit passes.
bool ate(eng::WebSocket& ws, const std::function<bool()>& pronto, std::chrono::milliseconds limite = 5s) {
    // The condition is checked after each poll and before the deadline, so there is at least one
    // poll and a result that arrives with the last one still counts.
    const auto fim = std::chrono::steady_clock::now() + limite;
    for (;;) {
        ws.poll();
        if (pronto()) return true;
        if (std::chrono::steady_clock::now() > fim) return false;
        std::this_thread::sleep_for(1ms);
    }
}

// Waits for the end of Connecting rather than for Open, so a refused connection fails at once
// instead of using up the 5 seconds.
bool aberto(eng::WebSocket& ws) {
    return ate(ws, [&] { return ws.state() != WsState::Connecting; }) && ws.state() == WsState::Open;
}

// Takes a message before looking at the state, so one that arrived ahead of the close is still
// returned. An empty result means the socket closed or the time ran out.
std::string proxima(eng::WebSocket& ws) {
    std::string m;
    ate(ws, [&] {
        auto r = ws.receive();
        if (r) m = *r;
        return r.has_value() || ws.state() == WsState::Closed;
    });
    return m;
}

}  // namespace

TEST(WebSocket, OpensEchoesInOrderAndClosesWithCodeAndReason) {
    TestServer srv;
    eng::WebSocket ws;
    ASSERT_TRUE(ws.connect(srv.url("ws", "/sala")));
    EXPECT_EQ(ws.state(), WsState::Connecting);
    EXPECT_FALSE(ws.send_text("cedo")) << "nothing is sent before the socket is open";
    ASSERT_TRUE(aberto(ws)) << ws.error();

    // All three are sent before any is read, so the reads below check the order as well as the
    // content.
    for (const char* m : {R"({"t":"sessao"})", R"({"t":"balanco"})", R"({"t":"ranque"})"}) EXPECT_TRUE(ws.send_text(m));
    EXPECT_EQ(proxima(ws), R"({"t":"sessao"})");
    EXPECT_EQ(proxima(ws), R"({"t":"balanco"})");
    EXPECT_EQ(proxima(ws), R"({"t":"ranque"})");

    ws.close(1000, "saiu");
    EXPECT_EQ(ws.state(), WsState::Closing);
    ASSERT_TRUE(ate(ws, [&] { return ws.state() == WsState::Closed; }));
    EXPECT_EQ(ws.close_code(), 1000) << "the server answered our close frame";
    // The server stores the close on its own thread, which may happen after the client already
    // sees Closed.
    ASSERT_TRUE(ate(ws, [&] { return srv.last_close().has_value(); }));
    EXPECT_EQ(srv.last_close()->first, 1000);
    EXPECT_EQ(srv.last_close()->second, "saiu");
}

TEST(WebSocket, PeerCloseIsReported) {
    TestServer srv;
    eng::WebSocket ws;
    ASSERT_TRUE(ws.connect(srv.url("ws", "/sala")));
    ASSERT_TRUE(aberto(ws));
    ws.send_text("close:4001:fim de jogo");
    ASSERT_TRUE(ate(ws, [&] { return ws.state() == WsState::Closed; }));
    EXPECT_EQ(ws.close_code(), 4001);
    EXPECT_EQ(ws.close_reason(), "fim de jogo");
    EXPECT_FALSE(ws.send_text("tarde"));
}

TEST(WebSocket, PingsWhileOpenAndDropsASilentPeer) {
    TestServer srv;
    eng::WebSocket ws;
    // A ping every 50 ms with a dead-peer time of 400 ms leaves room for several answers before
    // the peer counts as gone.
    ASSERT_TRUE(ws.connect(srv.url("ws", "/sala"), {.ping_interval_s = 0.05, .dead_peer_s = 0.4}));
    ASSERT_TRUE(aberto(ws));
    // The echo server answers each ping, so the link stays up well past the dead-peer time.
    ASSERT_TRUE(ate(ws, [&] { return srv.pings() >= 3; }));
    std::this_thread::sleep_for(10ms);
    // The condition is never true, so this just polls for 500 ms, longer than the 400 ms after
    // which an unanswered link would be dropped.
    ate(
        ws, [] { return false; }, 500ms);
    EXPECT_EQ(ws.state(), WsState::Open) << ws.error();

    ws.send_text("silent");
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(ate(
        ws, [&] { return ws.state() == WsState::Closed; }, 3s));
    // The bound sits 100 ms under the dead-peer time, leaving slack for when the last answer came
    // in relative to `t0`.
    EXPECT_GE(std::chrono::steady_clock::now() - t0, 300ms);
    EXPECT_EQ(ws.error(), "peer silent");
}

TEST(WebSocket, InboundLimit) {
    TestServer srv;
    eng::WebSocket ws;
    ASSERT_TRUE(ws.connect(srv.url("ws", "/sala"), {.max_message = 4096}));
    ASSERT_TRUE(aberto(ws));
    ws.send_text("big:4096");
    EXPECT_EQ(proxima(ws).size(), 4096u) << "a message at the limit is taken";
    ws.send_text("big:4097");
    ASSERT_TRUE(ate(ws, [&] { return ws.state() == WsState::Closed; }));
    EXPECT_EQ(ws.error(), "message too big");
    // No part of the oversized message is handed over.
    EXPECT_EQ(ws.receive(), std::nullopt);
    ASSERT_TRUE(ate(ws, [&] { return srv.last_close().has_value(); }));
    // 1009 is the protocol's close code for a message too big to process, so the peer learns why
    // it was dropped.
    EXPECT_EQ(srv.last_close()->first, 1009);
}

TEST(WebSocket, DefaultLimitTakesHalfAMebibyte) {
    TestServer srv;
    eng::WebSocket ws;
    ASSERT_TRUE(ws.connect(srv.url("ws", "/sala")));
    ASSERT_TRUE(aberto(ws));
    // 524288 is 512 x 1024; one byte more must close the socket. No options are passed, so this
    // pins the default.
    ws.send_text("big:524288");
    EXPECT_EQ(proxima(ws).size(), 524288u);
    ws.send_text("big:524289");
    ASSERT_TRUE(ate(ws, [&] { return ws.state() == WsState::Closed; }));
    EXPECT_EQ(ws.error(), "message too big");
}

// The mute server accepts and reads the request, so the TCP connection succeeds and the time limit
// has to cover the wait for the upgrade answer as well.
TEST(WebSocket, UpgradeNeverAnsweredTimesOut) {
    TestServer srv({.mute = true});
    eng::WebSocket ws;
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(ws.connect(srv.url("ws", "/sala"), {.connect_timeout_s = 0.3}));
    ASSERT_TRUE(ate(
        ws, [&] { return ws.state() != WsState::Connecting; }, 3s));
    EXPECT_EQ(ws.state(), WsState::Closed);
    EXPECT_EQ(ws.error(), "connect timeout");
    EXPECT_GE(std::chrono::steady_clock::now() - t0, 300ms);
}

TEST(WebSocket, RefusedPortClosesQuickly) {
    unsigned short porta;
    {
        // The inner scope destroys the server, which leaves a port number that was just free to
        // bind and has no listener now.
        TestServer srv;
        porta = srv.port();
    }
    eng::WebSocket ws;
    // connect() still returns true, because the refusal only shows up while polling.
    ASSERT_TRUE(ws.connect("ws://127.0.0.1:" + std::to_string(porta) + "/sala"));
    ASSERT_TRUE(ate(
        ws, [&] { return ws.state() == WsState::Closed; }, 3s));
    EXPECT_NE(ws.error().find("connect"), std::string::npos) << ws.error();
}

TEST(WebSocket, SecureSocketVerifiesCertificateAndHostName) {
    const TestCertificates certs = make_test_certificates("localhost");
    TestServer srv({.tls = true, .certs = certs});
    struct Caso {
        std::string host;
        bool confiar;
        bool abre;
    };
    // Three cases against one listener: the right name with the authority trusted, the same server
    // by its IP address, which the certificate does not name, and the right name without the
    // authority.
    for (const Caso& c :
         {Caso{"localhost", true, true}, Caso{"127.0.0.1", true, false}, Caso{"localhost", false, false}}) {
        eng::WebSocket ws;
        ASSERT_TRUE(ws.connect(srv.url("wss", "/sala", c.host), {.ca_pem = c.confiar ? certs.ca_pem : ""}));
        ASSERT_TRUE(ate(ws, [&] { return ws.state() != WsState::Connecting; }));
        EXPECT_EQ(ws.state() == WsState::Open, c.abre) << c.host << " " << ws.error();
        if (c.abre) {
            ws.send_text("ola");
            EXPECT_EQ(proxima(ws), "ola");
        } else {
            EXPECT_NE(ws.error().find("tls"), std::string::npos) << ws.error();
        }
    }
    // Only the first case got through the handshake to an upgrade; the refused ones never reached
    // a session.
    EXPECT_EQ(srv.sessions(), 1);
}

// Bad addresses are refused inside connect() itself, with no poll. The port cases sit at the
// edges: 0 and 65536 lie just outside 1 to 65535.
TEST(WebSocket, MalformedAddressesFailAtOnce) {
    eng::WebSocket ws;
    for (const char* url : {"", "sala", "http://host/sala", "ws://", "ws:///sala", "ws://host:/sala", "ws://host:0/",
                            "ws://host:65536/", "ws://host:12a/", "ws://us@host/", "ws://ho st/", "ws://host/a b",
                            "ws://host/\r\nX: y", "ws://[::1/", "ws://[nada]/", "ws://h\xc3\xa9/"}) {
        EXPECT_FALSE(ws.connect(url)) << url;
        EXPECT_EQ(ws.state(), WsState::Closed);
    }
    for (const char* url : {"ws://127.0.0.1:8767", "WSS://127.0.0.1/sala?x=1#y", "ws://[::1]:9/"}) {
        EXPECT_TRUE(ws.connect(url)) << url;
    }
}

TEST(WebSocket, ConnectingAgainAbandonsTheOldConnection) {
    TestServer srv;
    eng::WebSocket ws;
    ASSERT_TRUE(ws.connect(srv.url("ws", "/a")));
    ASSERT_TRUE(ws.connect(srv.url("ws", "/b")));
    ASSERT_TRUE(aberto(ws));
    ws.send_text("eco");
    EXPECT_EQ(proxima(ws), "eco");
    // Polls a little longer so that a late session from the first connect would have time to show
    // in the count.
    ate(
        ws, [] { return false; }, 100ms);
    EXPECT_EQ(srv.sessions(), 1);
}
