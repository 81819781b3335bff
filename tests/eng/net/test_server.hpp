#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "eng/net/test_certs.hpp"

// What the server answers to an HTTP GET of one path.
struct HttpRoute {
    int status = 200;
    std::string body;
    size_t chunk = 0;    // send the body in pieces of this many bytes (0: at once)...
    int pause_ms = 0;    // ...with this pause before each piece after the first
    bool stall = false;  // send the headers and the first piece, then nothing more
};

// A loopback HTTP and WebSocket server on its own thread, bound to an
// ephemeral port of 127.0.0.1 so tests can run side by side.
//
// Every upgrade request opens a WebSocket session that echoes text and obeys
// a few commands: "big:N" answers N bytes of text, "silent" stops reading and
// answering (pongs too), "close:CODE:REASON" closes from the server's side.
// Any other GET answers its route, or 404.
class TestServer {
public:
    struct Options {
        bool tls = false;
        TestCertificates certs;  // used with tls
        bool mute = false;       // accept and read, never answer anything
    };
    TestServer();
    explicit TestServer(Options options);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    unsigned short port() const;
    std::string url(const std::string& scheme, const std::string& path, const std::string& host = "127.0.0.1") const;
    void route(const std::string& path, HttpRoute r);

    int pings() const;     // pings received from clients
    int sessions() const;  // WebSocket sessions opened
    // The close frame a client sent last: its code and reason.
    std::optional<std::pair<int, std::string>> last_close() const;

    struct State;  // lives in the source, with everything that sees Beast

private:
    std::shared_ptr<State> state_;
};
