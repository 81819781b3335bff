/*
 * Runs one HTTP GET through libcurl on a worker thread and hands the outcome to the thread that
 * polls. Starting builds a Transfer holding the curl handles, the output file or memory body, and
 * the shared flags, then gives it to the worker. While it runs, the two threads meet only through
 * atomics: byte counts and completion one way, cancellation the other. Polling joins the finished
 * worker, turns its flags and curl code into a result, copies the figures out and frees the
 * Transfer. Until that poll, a finished download still counts as running.
 */
#include "engine/net/http_download.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

namespace eng {

namespace {

// curl_global_init must finish before other curl calls, and call_once holds even if several
// downloads start at once on different threads.
void init_curl_once() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The scheme is matched without regard to case. Spaces, control characters and DEL are refused
// anywhere in the address; the unsigned cast keeps bytes from 0x80 up from comparing as negative,
// so they pass.
bool acceptable_url(std::string_view url) {
    auto starts = [&](std::string_view p) {
        if (url.size() < p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

HttpResult map_code(CURLcode c) {
    switch (c) {
        case CURLE_OK:
            return HttpResult::Ok;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return HttpResult::CantStart;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpResult::CantResolve;
        case CURLE_COULDNT_CONNECT:
            return HttpResult::CantConnect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpResult::Timeout;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpResult::TooBig;
        case CURLE_WRITE_ERROR:
            return HttpResult::WriteError;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            return HttpResult::Tls;
        default:
            return HttpResult::Failed;
    }
}

}  // namespace

// The switch has no default, so a compiler with switch warnings points out an enumerator added
// without a name. The last return answers values outside the enum.
const char* to_string(HttpResult r) {
    switch (r) {
        case HttpResult::Ok:
            return "ok";
        case HttpResult::Running:
            return "running";
        case HttpResult::CantStart:
            return "cant_start";
        case HttpResult::CantResolve:
            return "cant_resolve";
        case HttpResult::CantConnect:
            return "cant_connect";
        case HttpResult::Tls:
            return "tls";
        case HttpResult::Timeout:
            return "timeout";
        case HttpResult::TooBig:
            return "too_big";
        case HttpResult::WriteError:
            return "write_error";
        case HttpResult::Cancelled:
            return "cancelled";
        case HttpResult::Failed:
            return "failed";
    }
    return "?";
}

// Everything the transfer thread touches. The main thread reads only the
// atomics until `done` is set and the thread is joined.
struct HttpDownload::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    std::FILE* file = nullptr;
    std::string body;
    int64_t max_bytes = 0;
    // curl is given a pointer into this string, not a copy, so it must stay unchanged for as long
    // as the easy handle lives.
    std::string ca_pem;
    char errbuf[CURL_ERROR_SIZE] = {};

    std::atomic<int64_t> bytes{0};
    std::atomic<int64_t> expected{-1};
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    // These two flags record why on_data stopped the transfer, since curl reports either case as
    // the same write error.
    bool too_big = false;
    bool write_failed = false;
    CURLcode code = CURLE_OK;
    long status = 0;
    std::thread thread;

    // The thread must end first because it uses both handles and the file; the wakeup cuts its
    // wait short. The easy handle then leaves the multi handle before either is freed. This also
    // cleans up after a start() that gave up half-way, so each member may still be null.
    ~Transfer() {
        if (thread.joinable()) {
            cancel = true;
            curl_multi_wakeup(multi);
            thread.join();
        }
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        if (file) std::fclose(file);
    }

    // Called by curl on the worker thread for each piece of the body. Answering anything but the
    // piece's length makes curl abort.
    static size_t on_data(char* data, size_t size, size_t n, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t len = size * n;
        if (t->expected.load() < 0) {
            curl_off_t cl = -1;
            if (curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &cl) == CURLE_OK && cl >= 0)
                t->expected = cl;
        }
        const int64_t total = t->bytes.load() + static_cast<int64_t>(len);
        // A piece that would pass the cap is dropped whole. With a cap of 1000 and 900 bytes held,
        // 200 more make 1100, so nothing is stored and the count stays at 900; exactly 1000 is
        // accepted.
        if (t->max_bytes > 0 && total > t->max_bytes) {
            t->too_big = true;
            return 0;  // aborts the transfer
        }
        if (t->file) {
            if (std::fwrite(data, 1, len, t->file) != len) {
                t->write_failed = true;
                return 0;
            }
        } else {
            t->body.append(data, len);
        }
        t->bytes = total;
        return len;
    }

    void run() {
        int still = 1;
        while (!cancel) {
            if (curl_multi_perform(multi, &still) != CURLM_OK || still == 0) break;
            // Sleeps until there is network activity, a wakeup from cancel(), or 250 ms have
            // passed.
            curl_multi_poll(multi, nullptr, 0, 250, nullptr);
        }
        code = CURLE_OK;
        int left = 0;
        // The transfer's own result arrives only as a message on the multi handle. A cancelled
        // transfer has none and keeps CURLE_OK, which is why poll() looks at the cancel flag
        // before the code.
        while (CURLMsg* m = curl_multi_info_read(multi, &left))
            if (m->msg == CURLMSG_DONE) code = m->data.result;
        if (still != 0 && !cancel) code = CURLE_FAILED_INIT;  // the multi handle itself failed
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (expected.load() < 0) {
            curl_off_t cl = -1;
            if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &cl) == CURLE_OK && cl >= 0) expected = cl;
        }
        if (file) {
            // Closing flushes buffered bytes, so a full disk may show only here. It also happens
            // before done is set, so the file is complete on disk when poll() reports the end.
            if (std::fclose(file) != 0 && code == CURLE_OK) write_failed = true;
            file = nullptr;
        }
        // Must stay last: once it is set, the main thread joins and reads the plain fields.
        done = true;
    }
};

HttpDownload::HttpDownload() = default;
HttpDownload::~HttpDownload() = default;

bool HttpDownload::start(const HttpRequest& request) {
    if (running()) return false;
    transfer_.reset();
    // Stands for every early return below; only a launched thread replaces it with Running.
    result_ = HttpResult::CantStart;
    status_ = 0;
    bytes_ = 0;
    expected_ = -1;
    body_.clear();
    error_.clear();
    if (!acceptable_url(request.url)) {
        error_ = "unsupported address";
        return false;
    }
    init_curl_once();
    // Kept local until the thread runs, so a failed start frees everything and leaves no transfer
    // behind.
    auto t = std::make_unique<Transfer>();
    t->max_bytes = std::max<int64_t>(request.max_bytes, 0);
    t->ca_pem = request.ca_pem;
    if (!request.file.empty()) {
        // An existing file is emptied here, before any connection is made.
        t->file = std::fopen(request.file.c_str(), "wb");
        if (!t->file) {
            error_ = "cannot write " + request.file;
            return false;
        }
    }
    t->multi = curl_multi_init();
    t->easy = curl_easy_init();
    if (!t->multi || !t->easy) return false;

    // Zero would mean no limit to curl, so the floor is one millisecond; infinity and NaN become
    // one day. The default of 30.0 gives 30000 ms.
    const double limit_s = std::isfinite(request.timeout_s) ? std::clamp(request.timeout_s, 0.001, 86400.0) : 86400.0;
    const long limit_ms = static_cast<long>(std::lround(limit_s * 1000.0));
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts, which do not mix with threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limit_ms);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limit_ms);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "duelo");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::on_data);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // This lets curl refuse a body by its announced length; on_data counts the bytes that really
    // arrive, for servers that announce none.
    if (t->max_bytes > 0) curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->max_bytes));
    if (!t->ca_pem.empty()) {
        curl_blob blob{t->ca_pem.data(), t->ca_pem.size(), CURL_BLOB_NOCOPY};
        curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
    }
    if (curl_multi_add_handle(t->multi, e) != CURLM_OK) return false;
    try {
        // The raw pointer stays valid when the unique_ptr moves below, since the Transfer itself
        // does not move.
        t->thread = std::thread([raw = t.get()] { raw->run(); });
    } catch (const std::system_error&) {
        error_ = "no thread";
        return false;
    }
    transfer_ = std::move(t);
    result_ = HttpResult::Running;
    return true;
}

bool HttpDownload::poll() {
    if (!transfer_ || !transfer_->done) return false;
    Transfer& t = *transfer_;
    // The worker has nothing left to do after done, so this wait is short, and it makes the plain
    // fields readable here.
    t.thread.join();
    status_ = static_cast<int>(t.status);
    // The order matters: a cancel made before this call wins even over a finished transfer, and
    // our own abort flags come before the write error they cause in curl.
    if (t.cancel) {
        result_ = HttpResult::Cancelled;
    } else if (t.too_big || t.code == CURLE_FILESIZE_EXCEEDED) {
        result_ = HttpResult::TooBig;
    } else if (t.write_failed) {
        result_ = HttpResult::WriteError;
    } else {
        result_ = map_code(t.code);
    }
    if (result_ != HttpResult::Ok && result_ != HttpResult::Cancelled) {
        error_ = t.errbuf[0] ? t.errbuf : curl_easy_strerror(t.code);
    }
    body_ = std::move(t.body);
    bytes_ = t.bytes.load();
    expected_ = t.expected.load();
    // From now on the byte counts come from the copies above, and further polls answer false.
    transfer_.reset();
    return true;
}

void HttpDownload::cancel() {
    if (!running()) return;
    transfer_->cancel = true;
    curl_multi_wakeup(transfer_->multi);
}

// The thread stays joinable until poll() joins it, so this is true even after the network work has
// ended.
bool HttpDownload::running() const {
    return transfer_ && transfer_->thread.joinable();
}

int64_t HttpDownload::bytes() const {
    return transfer_ ? transfer_->bytes.load() : bytes_;
}

int64_t HttpDownload::expected_bytes() const {
    return transfer_ ? transfer_->expected.load() : expected_;
}

HttpResult HttpDownload::result() const {
    return result_;
}

int HttpDownload::status() const {
    return status_;
}

const std::string& HttpDownload::body() const {
    return body_;
}

const std::string& HttpDownload::error() const {
    return error_;
}

}  // namespace eng
