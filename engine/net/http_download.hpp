#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

// How a transfer ended. Ok means the transfer completed, whatever the HTTP
// status; the status tells the server's answer.
enum class HttpResult {
    Ok = 0,
    Running,    // not ended yet
    CantStart,  // bad address or unsupported scheme, file not writable, already running
    CantResolve,
    CantConnect,
    Tls,         // handshake failed or the peer's certificate did not verify
    Timeout,     // the whole transfer took longer than its time limit
    TooBig,      // the body passed the size cap
    WriteError,  // the file could not be written
    Cancelled,
    Failed,  // any other network error
};
const char* to_string(HttpResult r);

struct HttpRequest {
    std::string url;          // http:// or https://; the peer's certificate is verified
    std::string file;         // the body is streamed into this file; empty keeps it in memory
    double timeout_s = 30.0;  // for the whole transfer, connecting included
    int64_t max_bytes = 0;    // size cap of the body; 0 for none
    std::string ca_pem;       // extra certificate authorities, trusted beside the system's (tests)
};

// One HTTP GET at a time on a thread of its own. The main thread starts it,
// reads the live byte count, and calls poll() each frame until it answers
// true: the result, status and body are then final.
//
//   HttpDownload d;
//   d.start({.url = host + "/pacotes/" + pck, .file = tmp, .timeout_s = 90});
//   ... each frame: if (d.poll()) { d.result(), d.status() }  else bar(d.bytes())
class HttpDownload {
public:
    HttpDownload();
    HttpDownload(const HttpDownload&) = delete;
    HttpDownload& operator=(const HttpDownload&) = delete;
    ~HttpDownload();  // cancels a running transfer and waits for its thread

    // False when the transfer cannot start (the result says why). A transfer
    // is never replaced while running, nor before poll() has reported its end.
    bool start(const HttpRequest& request);
    bool poll();    // true once, on the call that sees the transfer ended
    void cancel();  // the transfer ends soon with Cancelled
    bool running() const;

    int64_t bytes() const;           // body bytes received so far; safe to read while running
    int64_t expected_bytes() const;  // the announced length, -1 when unknown
    HttpResult result() const;
    int status() const;                // HTTP status of the last response, 0 for none
    const std::string& body() const;   // the body, when no file was given
    const std::string& error() const;  // libcurl's words for a failure, for logs

private:
    struct Transfer;
    std::unique_ptr<Transfer> transfer_;
    HttpResult result_ = HttpResult::Ok;
    int status_ = 0;
    int64_t bytes_ = 0;
    int64_t expected_ = -1;
    std::string body_;
    std::string error_;
};

}  // namespace eng
