/*
 * Runs HttpDownload against a local test server that can send in pieces, stall, stay mute or speak
 * TLS. Every transfer follows one pattern: start says whether it could begin, poll is called until
 * it returns true once, and only then are result, status and bytes judged. One object can be
 * started again after its transfer has ended.
 */
#include "engine/net/http_download.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "comum/pasta_temporaria.hpp"
#include "eng/net/test_server.hpp"

namespace {

// Polls like a frame loop would, with a safety limit far above any time-out used here.
bool esperar(eng::HttpDownload& d, std::chrono::milliseconds limite = std::chrono::seconds(10)) {
    // The steady clock keeps the limit right even if the system time is changed.
    const auto fim = std::chrono::steady_clock::now() + limite;
    while (std::chrono::steady_clock::now() < fim) {
        // This uses up the single true that poll gives per transfer, so callers go straight to the
        // result and don't poll again.
        if (d.poll()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

std::string ler(const std::string& caminho) {
    // Binary mode keeps the bytes exact for the comparison. A file that can't be opened gives an
    // empty string, which then fails the comparison.
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string corpo(size_t n) {
    std::string s(n, '\0');
    // Runs through all 256 byte values, zeros and line ends included, so text handling along the
    // way would show. The first bytes are 7, 38 and 69.
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 31 + 7);
    return s;
}

}  // namespace

TEST(HttpDownload, StreamsToFileWithLiveByteCount) {
    TestServer srv;
    const std::string dados = corpo(48 * 1024);
    // Six pieces of 8 KiB with 15 ms pauses give the loop below, which polls about every
    // millisecond, time to see a partial count.
    srv.route("/pacotes/p.pck", {.body = dados, .chunk = 8 * 1024, .pause_ms = 15});
    PastaTemporaria pasta;
    const std::string arquivo = pasta.caminho() + "/baixando.tmp";

    eng::HttpDownload d;
    ASSERT_TRUE(d.start({.url = srv.url("http", "/pacotes/p.pck"), .file = arquivo, .timeout_s = 5}));
    EXPECT_TRUE(d.running());
    EXPECT_EQ(d.result(), eng::HttpResult::Running);
    int64_t antes = 0;
    bool viu_parcial = false;
    while (!d.poll()) {
        const int64_t agora = d.bytes();
        EXPECT_GE(agora, antes);
        // Strictly between nothing and everything; once seen it stays true, so one partial reading
        // is enough.
        viu_parcial |= agora > 0 && agora < static_cast<int64_t>(dados.size());
        antes = agora;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(viu_parcial);
    EXPECT_FALSE(d.running());
    EXPECT_EQ(d.result(), eng::HttpResult::Ok);
    EXPECT_EQ(d.status(), 200);
    EXPECT_EQ(d.bytes(), static_cast<int64_t>(dados.size()));
    EXPECT_EQ(d.expected_bytes(), static_cast<int64_t>(dados.size()));
    EXPECT_EQ(ler(arquivo), dados);
    EXPECT_FALSE(d.poll()) << "the end is reported once";
}

TEST(HttpDownload, BodyInMemoryAndStatusOfMissingPage) {
    TestServer srv;
    srv.route("/api/jogo/versao", {.body = R"({"versao":"1.2"})"});
    eng::HttpDownload d;
    // Without a file the body is kept in memory and read through body().
    ASSERT_TRUE(d.start({.url = srv.url("http", "/api/jogo/versao"), .timeout_s = 3}));
    ASSERT_TRUE(esperar(d));
    EXPECT_EQ(d.result(), eng::HttpResult::Ok);
    EXPECT_EQ(d.status(), 200);
    EXPECT_EQ(d.body(), R"({"versao":"1.2"})");

    // A 404 is a completed transfer; the status carries the refusal.
    ASSERT_TRUE(d.start({.url = srv.url("http", "/outra"), .timeout_s = 3}));
    ASSERT_TRUE(esperar(d));
    EXPECT_EQ(d.result(), eng::HttpResult::Ok);
    EXPECT_EQ(d.status(), 404);
}

TEST(HttpDownload, StalledServerTimesOut) {
    TestServer srv;
    // The server sends the first 1000 of 4096 bytes and then goes silent, which is why the byte
    // count below is exactly 1000 while the expected size is already known.
    srv.route("/lento", {.body = corpo(4096), .chunk = 1000, .stall = true});
    eng::HttpDownload d;
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(d.start({.url = srv.url("http", "/lento"), .timeout_s = 0.3}));
    ASSERT_TRUE(esperar(d));
    // The bound of 3 s is well under the 10 s limit of esperar, so a time-out that came much too
    // late fails here.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(3));
    EXPECT_EQ(d.result(), eng::HttpResult::Timeout);
    EXPECT_EQ(d.bytes(), 1000);
    EXPECT_EQ(d.expected_bytes(), 4096);
    EXPECT_FALSE(d.error().empty());
}

TEST(HttpDownload, MutedServerTimesOutBeforeHeaders) {
    TestServer srv({.mute = true});
    eng::HttpDownload d;
    ASSERT_TRUE(d.start({.url = srv.url("http", "/api/jogo/versao"), .timeout_s = 0.3}));
    ASSERT_TRUE(esperar(d));
    EXPECT_EQ(d.result(), eng::HttpResult::Timeout);
    // No response line ever arrived, so the status stays 0. The stalled case above differs in that
    // its headers did come.
    EXPECT_EQ(d.status(), 0);
}

TEST(HttpDownload, CancelEndsAStalledTransferAtOnce) {
    TestServer srv;
    srv.route("/lento", {.body = corpo(4096), .chunk = 1000, .stall = true});
    eng::HttpDownload d;
    // The time-out of 30 s is far beyond the 2 s wait below, so only cancel can end the transfer
    // in time. The loop after this waits for the first bytes, so that the cancel hits a transfer
    // in progress.
    ASSERT_TRUE(d.start({.url = srv.url("http", "/lento"), .timeout_s = 30}));
    while (d.bytes() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(d.start({.url = srv.url("http", "/lento")})) << "a running transfer is not replaced";
    EXPECT_TRUE(d.running());
    d.cancel();
    // cancel doesn't replace the normal ending: it is still reported through poll.
    ASSERT_TRUE(esperar(d, std::chrono::seconds(2)));
    EXPECT_EQ(d.result(), eng::HttpResult::Cancelled);
}

TEST(HttpDownload, SizeCap) {
    TestServer srv;
    srv.route("/grande", {.body = corpo(10000)});
    srv.route("/exato", {.body = corpo(4000)});
    eng::HttpDownload d;
    // The limit is inclusive: 10000 bytes against 4000 is refused without counting past the limit,
    // and exactly 4000 passes below.
    ASSERT_TRUE(d.start({.url = srv.url("http", "/grande"), .timeout_s = 3, .max_bytes = 4000}));
    ASSERT_TRUE(esperar(d));
    EXPECT_EQ(d.result(), eng::HttpResult::TooBig);
    EXPECT_LE(d.bytes(), 4000);
    ASSERT_TRUE(d.start({.url = srv.url("http", "/exato"), .timeout_s = 3, .max_bytes = 4000}));
    ASSERT_TRUE(esperar(d));
    EXPECT_EQ(d.result(), eng::HttpResult::Ok);
    EXPECT_EQ(d.body().size(), 4000u);
}

TEST(HttpDownload, CannotStart) {
    PastaTemporaria pasta;
    eng::HttpDownload d;
    for (const char* url :
         {"", "ftp://127.0.0.1/x", "file:///etc/passwd", "http://127.0.0.1/a b", "http://x/\r\nHost: y"}) {
        // A bad URL is refused by start itself, so no poll is needed to learn the result. The list
        // covers an empty address, schemes other than HTTP, a space, and a line break that would
        // add a header.
        EXPECT_FALSE(d.start({.url = url})) << url;
        EXPECT_EQ(d.result(), eng::HttpResult::CantStart);
        EXPECT_FALSE(d.running());
    }
    // The URL is well formed here; the target's parent folder doesn't exist, so the output file
    // can't be opened and nothing is started.
    EXPECT_FALSE(d.start({.url = "http://127.0.0.1:1/", .file = pasta.caminho() + "/sem/pasta/arquivo"}));
    EXPECT_EQ(d.result(), eng::HttpResult::CantStart);
}

TEST(HttpDownload, RefusedConnection) {
    unsigned short porta;
    {
        // The server is destroyed at the end of this block, which frees the port while its number
        // is kept.
        TestServer srv;  // a port that was just free, now closed
        porta = srv.port();
    }
    eng::HttpDownload d;
    // start still succeeds, as the refusal is only found once the transfer runs, and so arrives
    // through poll.
    ASSERT_TRUE(d.start({.url = "http://127.0.0.1:" + std::to_string(porta) + "/", .timeout_s = 2}));
    ASSERT_TRUE(esperar(d));
    EXPECT_EQ(d.result(), eng::HttpResult::CantConnect);
}

TEST(HttpDownload, HttpsVerifiesThePeer) {
    const TestCertificates certs = make_test_certificates("localhost");
    TestServer srv({.tls = true, .certs = certs});
    srv.route("/api/jogo/versao", {.body = "ok"});
    eng::HttpDownload d;
    // The URL must use "localhost", the name the certificate was made for, and ca_pem supplies the
    // authority that signed it.
    ASSERT_TRUE(
        d.start({.url = srv.url("https", "/api/jogo/versao", "localhost"), .timeout_s = 3, .ca_pem = certs.ca_pem}));
    ASSERT_TRUE(esperar(d));
    EXPECT_EQ(d.result(), eng::HttpResult::Ok) << d.error();
    EXPECT_EQ(d.body(), "ok");

    // Unknown authority, then a name the certificate was not made for.
    ASSERT_TRUE(d.start({.url = srv.url("https", "/api/jogo/versao", "localhost"), .timeout_s = 3}));
    ASSERT_TRUE(esperar(d));
    EXPECT_EQ(d.result(), eng::HttpResult::Tls);
    // The authority is right this time, but the URL uses the server's default host instead of
    // "localhost", so the name check alone must fail.
    ASSERT_TRUE(d.start({.url = srv.url("https", "/api/jogo/versao"), .timeout_s = 3, .ca_pem = certs.ca_pem}));
    ASSERT_TRUE(esperar(d));
    EXPECT_EQ(d.result(), eng::HttpResult::Tls);
}
