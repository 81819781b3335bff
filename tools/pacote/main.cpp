// Content packs for the update road, made and served on one machine.
//
//   pacote chaves --privada P.pem --publica Q.pem
//       a 2048-bit RSA key pair; the public half is what the game verifies with
//   pacote certificado --certificado C.pem --chave K.pem
//       a self-signed certificate for 127.0.0.1 and localhost, for HTTPS
//   pacote fazer --pasta DIR --privada P.pem --versao V --base N --saida OUT
//                [--nome conteudo.pck] [--motor 1.0.0]
//       zips every file below DIR into OUT/pacotes/NAME and writes the signed
//       manifest as OUT/api/jogo/versao
//   pacote servir --saida OUT [--porta 8780] [--certificado C.pem --chave K.pem]
//       serves OUT on the loopback over HTTP, or HTTPS with a certificate
//
// The repository holds no private key: the signing key is always given here.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Opcoes = std::map<std::string, std::string>;

// Reads options as pairs of key and value from argv[2] on, since argv[1] is the command. The first
// key without a leading "--" ends the reading, a last key with no value after it is left out, and
// a repeated key keeps its last value. For "fazer --base 3 --motor 1.0.0" the map holds base=3 and
// motor=1.0.0.
Opcoes ler_opcoes(int argc, char** argv) {
    Opcoes op;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string k = argv[i];
        if (!k.starts_with("--")) break;
        op[k.substr(2)] = argv[i + 1];
    }
    return op;
}

// Ends the whole process with status 2 when the option is missing or empty, so callers use the
// result without a check.
std::string exigir(const Opcoes& op, const std::string& k) {
    auto it = op.find(k);
    if (it == op.end() || it->second.empty()) {
        std::fprintf(stderr, "pacote: falta --%s\n", k.c_str());
        std::exit(2);
    }
    return it->second;
}

// The default stands in only for an absent option; one given with an empty value comes back empty.
std::string opcao(const Opcoes& op, const std::string& k, std::string padrao) {
    auto it = op.find(k);
    return it == op.end() ? padrao : it->second;
}

// An empty file gives an empty string, while nullopt means it could not be opened. resposta relies
// on this to tell 200 from 404.
std::optional<std::string> ler_arquivo(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(f), {});
}

bool gravar(const fs::path& p, const std::string& dados) {
    std::error_code ec;
    // The error code is not looked at here: if the folder could not be made, opening the file
    // below fails and the function returns false.
    fs::create_directories(p.parent_path(), ec);
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << dados;
    return bool(f);
}

using Chave = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// Writes the private key as PKCS#8 or the public half alone, both as PEM. No cipher is passed, so
// the private key is stored without a passphrase and ler_privada reads it with no prompt.
bool gravar_pem(const fs::path& p, EVP_PKEY* k, bool privada) {
    FILE* f = std::fopen(p.c_str(), "wb");
    if (!f) return false;
    // The mode is set on the open descriptor before any key byte is written, so the contents are
    // never on disk under wider permissions.
    if (privada) ::fchmod(fileno(f), 0600);
    const int ok = privada ? PEM_write_PrivateKey(f, k, nullptr, nullptr, 0, nullptr, nullptr) : PEM_write_PUBKEY(f, k);
    std::fclose(f);
    return ok == 1;
}

// The result is empty both when the file cannot be opened and when it holds no readable key; the
// caller has to test it before use.
Chave ler_privada(const fs::path& p) {
    Chave k{nullptr, EVP_PKEY_free};
    if (FILE* f = std::fopen(p.c_str(), "rb")) {
        k.reset(PEM_read_PrivateKey(f, nullptr, nullptr, nullptr));
        std::fclose(f);
    }
    return k;
}

int chaves(const Opcoes& op) {
    // EVP_PKEY_Q_keygen is variadic and reads the RSA bit count as a size_t, so a plain int 2048
    // would be the wrong type here.
    Chave k{EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{2048}), EVP_PKEY_free};
    if (!k || !gravar_pem(exigir(op, "privada"), k.get(), true) || !gravar_pem(exigir(op, "publica"), k.get(), false)) {
        std::fprintf(stderr, "pacote: chaves não gravadas\n");
        return 1;
    }
    return 0;
}

// Builds the certificate around a fresh key, signs it with that same key and writes both files.
// The fields and extensions have to be in place before X509_sign, because the signature covers
// them.
int certificado(const Opcoes& op) {
    Chave k{EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{2048}), EVP_PKEY_free};
    X509* x = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // The times are offsets in seconds from now: valid from one hour ago, so a clock slightly
    // behind still accepts it, until 30 days ahead (2,592,000 seconds).
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 30L * 24 * 3600);
    X509_set_pubkey(x, k.get());
    X509_NAME* nome = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same name, which together with signing by its own key makes the
    // certificate self-signed.
    X509_set_issuer_name(x, nome);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    // The alternative names are what TLS clients compare with the host they dialled, so both the
    // address and localhost are listed. CA:TRUE lets a client load this certificate as its own
    // trust root.
    for (auto [nid, valor] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                              {NID_basic_constraints, "critical,CA:TRUE"}}) {
        if (X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor)) {
            X509_add_ext(x, e, -1);
            // X509_add_ext stores a copy, so the extension made here still has to be freed.
            X509_EXTENSION_free(e);
        }
    }
    X509_sign(x, k.get(), EVP_sha256());
    bool ok = gravar_pem(exigir(op, "chave"), k.get(), true);
    if (FILE* f = std::fopen(exigir(op, "certificado").c_str(), "wb")) {
        // The write stands before "&& ok" so that it runs even if the key file failed, while ok
        // still remembers that failure.
        ok = PEM_write_X509(f, x) == 1 && ok;
        std::fclose(f);
    } else {
        ok = false;
    }
    X509_free(x);
    if (!ok) std::fprintf(stderr, "pacote: certificado não gravado\n");
    return ok ? 0 : 1;
}

// Gives two lowercase digits a byte, 64 characters for SHA-256. The buffer of three holds the two
// digits and the terminating zero; a byte of 10 becomes "0a".
std::string sha256_hex(const std::string& dados) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned n = 0;
    EVP_Digest(dados.data(), dados.size(), md, &n, EVP_sha256(), nullptr);
    std::string s;
    char b[3];
    for (unsigned i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%02x", md[i]);
        s += b;
    }
    return s;
}

// Signs the SHA-256 of the message and returns the signature in base64, or nullopt if OpenSSL
// refuses a step. No padding is chosen, so an RSA key signs with the default, PKCS#1 v1.5, and the
// verifier must use the same.
std::optional<std::string> assinar(EVP_PKEY* k, const std::string& msg) {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    size_t n = 0;
    std::string sig;
    // The first EVP_DigestSign has no output buffer and only reports the largest size the
    // signature may take. The second call writes it and sets n to the real length, hence the two
    // resizes.
    bool ok = EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, k) == 1 &&
              EVP_DigestSign(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(msg.data()), msg.size()) == 1;
    if (ok) {
        sig.resize(n);
        ok = EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &n,
                            reinterpret_cast<const unsigned char*>(msg.data()), msg.size()) == 1;
        sig.resize(n);
    }
    EVP_MD_CTX_free(ctx);
    if (!ok) return std::nullopt;
    // Base64 turns each started group of 3 bytes into 4 characters, and EVP_EncodeBlock adds a
    // zero byte, which is the + 1. A 2048-bit key signs in 256 bytes: 4 * 86 + 1 = 345 allocated,
    // 344 kept after the resize.
    std::string b64(4 * ((sig.size() + 2) / 3) + 1, '\0');
    const int m = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()),
                                  reinterpret_cast<const unsigned char*>(sig.data()), int(sig.size()));
    b64.resize(size_t(m));
    return b64;
}

// Every regular file below the folder, by its path relative to it.
std::optional<std::string> zipar(const fs::path& pasta) {
    // The process id in the name keeps two runs at the same time from writing to the same
    // temporary archive.
    const fs::path tmp = fs::temp_directory_path() / ("pacote_" + std::to_string(::getpid()) + ".zip");
    int erro = 0;
    zip_t* z = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z) return std::nullopt;
    std::vector<fs::path> arquivos;
    for (const auto& e : fs::recursive_directory_iterator(pasta))
        if (e.is_regular_file()) arquivos.push_back(e.path());
    // Directory iteration has no fixed order, so sorting makes the order of the entries depend on
    // the paths alone.
    std::sort(arquivos.begin(), arquivos.end());
    for (const fs::path& p : arquivos) {
        // Entry names use forward slashes and start below the folder: DIR/a/b.txt is stored as
        // a/b.txt.
        const std::string nome = fs::relative(p, pasta).generic_string();
        zip_source_t* src = zip_source_file(z, p.c_str(), 0, -1);
        if (!src || zip_file_add(z, nome.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // The archive owns a source only once zip_file_add has succeeded, so after a failure
            // it is freed here. zip_discard then drops the archive without writing it.
            zip_source_free(src);
            zip_discard(z);
            return std::nullopt;
        }
        std::printf("  %s\n", nome.c_str());
    }
    // libzip reads the source files only now, so they have to stay in place until this call
    // returns.
    if (zip_close(z) != 0) return std::nullopt;
    // libzip writes no file for an archive without entries, so a folder with no files ends as
    // nullopt and fazer reports a failure.
    auto dados = ler_arquivo(tmp);
    fs::remove(tmp);
    return dados;
}

// Reads the key and checks the name before the slower zipping, then hashes the archive, signs the
// manifest fields and writes both files. Returns 2 for a bad name and 1 for a failed step.
int fazer(const Opcoes& op) {
    const fs::path pasta = exigir(op, "pasta"), saida = exigir(op, "saida");
    Chave k = ler_privada(exigir(op, "privada"));
    if (!k) {
        std::fprintf(stderr, "pacote: chave privada ilegível\n");
        return 1;
    }
    const std::string nome = opcao(op, "nome", "conteudo.pck");
    // The name becomes one path component below "pacotes", so a slash is refused.
    if (nome.find('/') != std::string::npos || !nome.ends_with(".pck")) {
        std::fprintf(stderr, "pacote: --nome é um nome de arquivo terminado em .pck\n");
        return 2;
    }
    const int64_t base = std::stoll(exigir(op, "base"));
    auto zip = zipar(pasta);
    if (!zip) {
        std::fprintf(stderr, "pacote: não consegui zipar %s\n", pasta.c_str());
        return 1;
    }
    // The ordered type keeps the keys in this order in the written manifest; "assinatura" is added
    // at the end, once the other fields are known.
    nlohmann::ordered_json m = {{"versao", exigir(op, "versao")}, {"base", base},
                                {"motor", opcao(op, "motor", "1.0.0")}, {"pck", nome},
                                {"sha256", sha256_hex(*zip)},           {"tam", int64_t(zip->size())}};
    // This string is what gets signed, not the JSON text. The game has to rebuild it byte for
    // byte, with the same field order and separators, such as "1.2.0|5|1.0.0|conteudo.pck|"
    // followed by the 64 hex digits.
    const std::string msg = m["versao"].get<std::string>() + "|" + std::to_string(base) + "|" +
                            m["motor"].get<std::string>() + "|" + nome + "|" + m["sha256"].get<std::string>();
    auto sig = assinar(k.get(), msg);
    if (!sig) {
        std::fprintf(stderr, "pacote: assinatura falhou\n");
        return 1;
    }
    m["assinatura"] = *sig;
    // The pack goes first and a failure there skips the manifest, so a new manifest is not written
    // for a pack that could not be stored.
    if (!gravar(saida / "pacotes" / nome, *zip) || !gravar(saida / "api/jogo/versao", m.dump())) {
        std::fprintf(stderr, "pacote: não consegui gravar em %s\n", saida.c_str());
        return 1;
    }
    std::printf("pacote %s: %zu bytes, versão %s, base %lld\n", nome.c_str(), zip->size(),
                m["versao"].get<std::string>().c_str(), static_cast<long long>(base));
    return 0;
}

// Set by the signal handler and read by the loop in servir; this is the type the language lets a
// handler write.
volatile std::sig_atomic_t parar = 0;

// One GET a connection; only the two paths of the update road are served.
std::string resposta(const fs::path& raiz, const std::string& pedido) {
    // Only the first two words of the request line are used. Headers are ignored, and a path with
    // a query string matches neither route.
    std::istringstream in(pedido);
    std::string metodo, caminho;
    in >> metodo >> caminho;
    std::optional<fs::path> arquivo;
    if (metodo == "GET" && caminho == "/api/jogo/versao") arquivo = raiz / "api/jogo/versao";
    const std::string prefixo = "/pacotes/";
    if (metodo == "GET" && caminho.starts_with(prefixo)) {
        const std::string nome = caminho.substr(prefixo.size());
        // Each character must be a letter, digit, dot, dash or underscore, and the first may not
        // be a dot. A name therefore has no slash and cannot be "..", so it stays inside
        // "pacotes"; anything else leaves arquivo empty and becomes a 404.
        bool ok = !nome.empty() && nome.front() != '.';
        for (char c : nome) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_');
        if (ok) arquivo = raiz / "pacotes" / nome;
    }
    std::optional<std::string> corpo = arquivo ? ler_arquivo(*arquivo) : std::nullopt;
    std::printf("%s %s %s\n", metodo.c_str(), caminho.c_str(), corpo ? "200" : "404");
    std::fflush(stdout);
    // The status is taken before an absent body is replaced by an empty string; afterwards corpo
    // would test true and a missing file would answer 200.
    const std::string status = corpo ? "200 OK" : "404 Not Found";
    if (!corpo) corpo = "";
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(corpo->size()) +
           "\r\nConnection: close\r\n\r\n" + *corpo;
}

// Serves connections one after another on a single thread until SIGINT or SIGTERM. A null tls
// means plain HTTP, and the same loop handles both cases by testing the per-connection SSL
// pointer.
int servir(const Opcoes& op) {
    const fs::path raiz = exigir(op, "saida");
    const int porta = std::stoi(opcao(op, "porta", "8780"));
    SSL_CTX* tls = nullptr;
    // Giving --certificado switches TLS on, and --chave then becomes required.
    if (op.count("certificado")) {
        tls = SSL_CTX_new(TLS_server_method());
        if (SSL_CTX_use_certificate_file(tls, exigir(op, "certificado").c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_use_PrivateKey_file(tls, exigir(op, "chave").c_str(), SSL_FILETYPE_PEM) != 1) {
            std::fprintf(stderr, "pacote: certificado ou chave ilegível\n");
            return 1;
        }
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int sim = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(porta));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0) {
        std::perror("pacote: porta");
        return 1;
    }
    // Without SA_RESTART, so a stop signal ends the wait in accept().
    struct sigaction parada {};
    parada.sa_handler = [](int) { parar = 1; };
    sigaction(SIGINT, &parada, nullptr);
    sigaction(SIGTERM, &parada, nullptr);
    // Writing to a client that has already gone would otherwise end the process; ignored, the
    // write returns an error and only that connection stops.
    std::signal(SIGPIPE, SIG_IGN);
    std::printf("servindo %s em %s://127.0.0.1:%d\n", raiz.c_str(), tls ? "https" : "http", porta);
    std::fflush(stdout);
    while (!parar) {
        const int c = ::accept(fd, nullptr, nullptr);
        // A stop signal makes accept fail, and continue goes back to the test of parar.
        if (c < 0) continue;
        // With one thread, a client that connects and stays silent would hold up the others, so
        // each read, including those of the TLS handshake, gives up after 10 seconds.
        timeval limite{10, 0};
        ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &limite, sizeof limite);
        SSL* s = nullptr;
        if (tls) {
            s = SSL_new(tls);
            SSL_set_fd(s, c);
            if (SSL_accept(s) != 1) {
                SSL_free(s);
                ::close(c);
                continue;
            }
        }
        char buf[4096];
        std::string pedido;
        // Reads until the blank line that ends the headers. The size is tested before each read,
        // so a request without that line stops growing at 16383 + 4096 bytes at most.
        while (pedido.find("\r\n\r\n") == std::string::npos && pedido.size() < 16384) {
            const int n = s ? SSL_read(s, buf, sizeof buf) : int(::recv(c, buf, sizeof buf, 0));
            // Closed, failed and timed-out reads all end here, and whatever arrived is still
            // answered; an empty request gets a 404.
            if (n <= 0) break;
            pedido.append(buf, size_t(n));
        }
        const std::string r = resposta(raiz, pedido);
        // One write may take only part of the answer, so the loop continues from the first unsent
        // byte.
        for (size_t enviado = 0; enviado < r.size();) {
            const int n = s ? SSL_write(s, r.data() + enviado, int(r.size() - enviado))
                            : int(::send(c, r.data() + enviado, r.size() - enviado, 0));
            if (n <= 0) break;
            enviado += size_t(n);
        }
        if (s) {
            // Sends the TLS close notice, which has to go out before the SSL object is freed and
            // the socket closed.
            SSL_shutdown(s);
            SSL_free(s);
        }
        ::close(c);
    }
    ::close(fd);
    if (tls) SSL_CTX_free(tls);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string cmd = argc > 1 ? argv[1] : "";
    // Harmless without a command: the map is just empty and the usage text follows. Status 2 marks
    // wrong usage, 1 a command that failed.
    const Opcoes op = ler_opcoes(argc, argv);
    if (cmd == "chaves") return chaves(op);
    if (cmd == "certificado") return certificado(op);
    if (cmd == "fazer") return fazer(op);
    if (cmd == "servir") return servir(op);
    std::fprintf(stderr, "uso: pacote chaves|certificado|fazer|servir [--opção valor ...]\n");
    return 2;
}
