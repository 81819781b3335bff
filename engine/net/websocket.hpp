#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class WsState { Closed, Connecting, Open, Closing };

struct WsOptions {
    double connect_timeout_s = 6.0;   // resolving, connecting and both handshakes
    double ping_interval_s = 5.0;     // a ping goes out this often while open
    double dead_peer_s = 15.0;        // no frame at all for this long drops the connection
    double close_timeout_s = 2.0;     // wait for the peer's close frame before dropping
    size_t max_message = 512 * 1024;  // a larger inbound message fails the connection (1009)
    std::string ca_pem;               // extra certificate authorities for wss (tests)
};

// A WebSocket client for ws:// and wss:// addresses that never blocks the
// frame: connect() starts the work and poll(), called each frame on the main
// thread, moves it on and hands over what arrived. For wss the peer's
// certificate chain and host name are verified and the name is sent as SNI.
//
//   ws.connect("wss://host/sala");
//   each frame: ws.poll();
//               if (ws.state() == WsState::Open) while (auto m = ws.receive()) handle(*m);
//
// Dropping the object (or connecting again) abandons the connection without a
// close frame and without a report. Main thread only, like every socket.
class WebSocket {
public:
    WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;
    ~WebSocket();

    // False for an address that is not a well-formed ws:// or wss:// one; the
    // state then stays Closed. A connection in progress is abandoned first.
    bool connect(std::string_view url, const WsOptions& options = {});
    void poll();
    WsState state() const;

    bool send_text(std::string_view text);  // queued in order; false unless open
    std::optional<std::string> receive();   // the next inbound message, oldest first
    // Sends a close frame after the queued messages; state Closing, then Closed.
    void close(int code = 1000, std::string_view reason = {});

    // Once closed: the close frame the peer sent (0 and "" when none), and why
    // the connection ended, in a few words for logs.
    int close_code() const;
    const std::string& close_reason() const;
    const std::string& error() const;

    struct Session;  // lives in the source, the only one that sees Beast

private:
    std::shared_ptr<Session> session_;
};

}  // namespace eng
