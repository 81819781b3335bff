// Any manifest of the signed update, with the entry names of the pack it
// names (the extra key "entradas", a list of names): a manifest is valid
// only when its signature is the one the key made for it and its pack name
// is a plain file name; changing a signed field breaks it; the stored pack
// road takes a manifest only when it is valid, of this build and newer; and
// a pack mounts only when every entry name is a safe relative path, while a
// refused pack leaves the packaged files as they were.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <unistd.h>
#include <zip.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/arquivos.hpp"
#include "base/json.hpp"
#include "base/log.hpp"
#include "engine/crypto/crypto.hpp"
#include "engine/io/packaged_files.hpp"
#include "engine/io/settings.hpp"
#include "game/scenes/tela_boot.hpp"
#include "tools/fuzz/comum_fuzz.hpp"

using fuzz::exigir;

namespace {

constexpr std::string_view VERSAO_PROPRIA = "1.0.0";

struct Chave {
    EVP_PKEY* k = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{1024});
    std::string pem() const {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, k);
        char* p = nullptr;
        const long n = BIO_get_mem_data(bio, &p);
        std::string out(p, size_t(n));
        BIO_free(bio);
        return out;
    }
    std::string assinar(std::string_view msg) const {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, k);
        size_t n = 0;
        EVP_DigestSign(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(msg.data()), msg.size());
        std::string sig(n, '\0');
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &n,
                       reinterpret_cast<const unsigned char*>(msg.data()), msg.size());
        sig.resize(n);
        EVP_MD_CTX_free(ctx);
        return sig;
    }
};

struct Mundo {
    Chave chave;
    std::string pem = chave.pem();
    std::string pasta;  // this process's own folder
    std::unique_ptr<base::PastaArmazem> usuario;
    std::string vazia;  // the packaged folder: empty
};

Mundo& mundo() {
    static Mundo m;
    return m;
}

// A safe relative path by its own reading: parts split at "/", none empty,
// "." or "..", no backslash, no NUL.
bool caminho_bom(std::string_view p) {
    if (p.empty() || p.find('\\') != std::string_view::npos || p.find('\0') != std::string_view::npos) return false;
    size_t i = 0;
    while (true) {
        const size_t j = p.find('/', i);
        const std::string_view parte = p.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i);
        if (parte.empty() || parte == "." || parte == "..") return false;
        if (j == std::string_view::npos) return true;
        i = j + 1;
    }
}

// A plain file name of the update folder that ends with ".pck".
bool nome_bom(std::string_view n) {
    return n.size() > 4 && n.ends_with(".pck") && n.front() != '.' && caminho_bom(n) &&
           n.find('/') == std::string_view::npos;
}

// The plainest name: letters, digits, "-" and "_", then ".pck".
bool nome_simples(std::string_view n) {
    if (n.size() <= 4 || n.size() > 64 || !n.ends_with(".pck")) return false;
    for (char c : n.substr(0, n.size() - 4))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

bool campos_em_forma(const base::Json& m) {
    if (!m.is_object()) return false;
    for (const char* k : {"versao", "motor", "pck", "sha256"})
        if (!m.contains(k) || !m[k].is_string()) return false;
    return m.contains("base") && base::inteiro_estrito(m["base"]).has_value();
}

// The pack: one zip archive with the given entry names; answers the names
// as the archive reads them back, or nothing when the file system takes no
// file of that name (too long).
std::optional<std::vector<std::string>> fazer_pacote(const std::string& caminho, const base::Json& entradas) {
    std::vector<std::string> nomes;
    int erro = 0;
    zip_t* z = zip_open(caminho.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z) return std::nullopt;
    std::vector<std::string> conteudos;
    conteudos.reserve(18);
    // One safe entry always, so there is an archive to open.
    conteudos.push_back("conteúdo de marca.txt");
    zip_file_add(z, "marca.txt", zip_source_buffer(z, conteudos.back().data(), conteudos.back().size(), 0),
                 ZIP_FL_ENC_UTF_8);
    if (entradas.is_array())
        for (const base::Json& e : entradas) {
            if (!e.is_string() || conteudos.size() >= 17) continue;  // reserved: the buffers never move
            const std::string nome = e.get<std::string>();
            if (nome.find('\0') != std::string::npos) continue;
            conteudos.push_back("conteúdo de " + nome);
            zip_source_t* src = zip_source_buffer(z, conteudos.back().data(), conteudos.back().size(), 0);
            if (zip_file_add(z, nome.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) zip_source_free(src);
        }
    if (zip_close(z) != 0) zip_discard(z);
    zip_t* r = zip_open(caminho.c_str(), ZIP_RDONLY, &erro);
    if (!r) return std::vector<std::string>{"\\ ilegível"};
    for (zip_int64_t i = 0; i < zip_get_num_entries(r, 0); ++i)
        if (const char* n = zip_get_name(r, static_cast<zip_uint64_t>(i), 0)) nomes.emplace_back(n);
    zip_discard(r);
    return nomes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    base::set_log_sink([](base::Nivel, const std::string&) {});
    Mundo& w = mundo();
    std::string modelo = (std::filesystem::temp_directory_path() / "duelo_fuzz_XXXXXX").string();
    w.pasta = ::mkdtemp(modelo.data());
    std::filesystem::create_directories(w.pasta + "/usuario/" + std::string(TelaBoot::PASTA));
    std::filesystem::create_directories(w.pasta + "/pacote");
    w.vazia = w.pasta + "/pacote";
    w.usuario = std::make_unique<base::PastaArmazem>(w.pasta + "/usuario");
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(mundo().pasta, ec);
    });
    eng::settings().set(eng::Settings::VERSION, std::string(VERSAO_PROPRIA));
    eng::settings().set(TelaBoot::AJUSTE_CHAVE, w.pem);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    Mundo& w = mundo();
    const auto lido = base::parse_json(std::string_view(reinterpret_cast<const char*>(dados), n));
    if (!lido) return 0;
    const base::Json& m = *lido;

    // As it came: its own signature can only be ours if it is exactly ours.
    exigir(!TelaBoot::_assinado(m, TelaBoot::CHAVE_PUBLICA), "nada que o fuzzer escreve tem a assinatura do servidor");
    if (TelaBoot::_assinado(m, w.pem)) {
        exigir(eng::base64_decode(base::texto(m, "assinatura")) == w.chave.assinar(TelaBoot::_mensagem(m)),
               "uma assinatura aceita é a que a chave fez");
        exigir(nome_bom(base::texto(m, "pck")), "um manifesto aceito nomeia um arquivo simples");
    }
    if (!campos_em_forma(m)) {
        exigir(!TelaBoot::_assinado(m, w.pem), "um manifesto sem os campos é recusado");
        return 0;
    }

    // Signed by our key, over the pack it names.
    const std::string pck = base::texto(m, "pck");
    const std::string pasta = w.pasta + "/usuario/" + std::string(TelaBoot::PASTA);
    const base::Json entradas = m.contains("entradas") ? m["entradas"] : base::Json();
    std::string caminho = pasta + "/" + (nome_bom(pck) ? pck : std::string("x.pck"));
    auto feito = fazer_pacote(caminho, entradas);
    // A name the file system refuses: the pack is made under another name,
    // and the manifest can name no stored pack.
    const bool guardado = feito.has_value();
    if (!guardado) {
        caminho = pasta + "/x.pck";
        feito = fazer_pacote(caminho, entradas);
        exigir(feito.has_value(), "o pacote de teste se cria");
    }
    const std::vector<std::string>& nomes = *feito;
    base::Json assinado = m;
    assinado["sha256"] = eng::sha256_file_hex(caminho).value_or("");
    assinado["assinatura"] = eng::base64_encode(w.chave.assinar(TelaBoot::_mensagem(assinado)));
    const bool aceito = TelaBoot::_assinado(assinado, w.pem);
    const bool motor = base::texto(m, "motor") == TelaBoot::MOTOR;
    exigir(!aceito || (motor && nome_bom(pck)), "um manifesto aceito é do motor certo e nomeia um arquivo simples");
    exigir(aceito || !motor || !nome_simples(pck), "assinado, do motor certo e com um nome simples, vale");
    for (const char* k : {"versao", "motor", "pck", "sha256"}) {
        base::Json mexido = assinado;
        mexido[k] = mexido[k].get<std::string>() + "0";
        exigir(!TelaBoot::_assinado(mexido, w.pem), "mudar um campo assinado quebra a assinatura");
    }
    // The signed message holds the build line as the manifest gives it.
    const std::string mensagem = TelaBoot::_mensagem(assinado);
    const std::string linha = "|" + m["base"].dump() + "|";
    exigir(mensagem.compare(base::texto(m, "versao").size(), linha.size(), linha) == 0,
           "a mensagem assinada traz a linha da versão como ela veio");
    base::Json outra_base = assinado;
    outra_base["base"] = outra_base["base"].get<int64_t>() ^ 1;
    exigir(!TelaBoot::_assinado(outra_base, w.pem), "mudar a linha da versão quebra a assinatura");

    // The stored pack road: taken only when valid, of this build (0) and newer.
    w.usuario->gravar(std::string(TelaBoot::PASTA) + "/" + std::string(TelaBoot::MANIFESTO), assinado.dump());
    eng::PackagedFiles pacote({w.vazia});
    TelaBoot::configurar(&pacote, w.usuario.get());
    std::optional<base::Json> local;
    {
        TelaBoot boot;
        local = boot._local_valido();
    }
    const bool deve = aceito && guardado && base::inteiro(m, "base", -1) == 0 &&
                      TelaBoot::_comparar(base::texto(m, "versao"), VERSAO_PROPRIA) > 0;
    exigir(local.has_value() == deve, "o pacote guardado vale só se válido, desta linha e mais novo");

    // Mounting: every entry name safe, or nothing at all.
    bool todos_bons = true;
    for (std::string nome : nomes) {
        if (!nome.empty() && nome.back() == '/') nome.pop_back();
        todos_bons = todos_bons && caminho_bom(nome);
    }
    const bool montou = pacote.mount(caminho);
    exigir(montou == todos_bons, "um pacote monta só quando todo nome de entrada é seguro");
    exigir(pacote.pack_count() == (montou ? 1u : 0u), "um pacote recusado não monta nada");
    for (const std::string& nome : nomes) {
        if (nome.empty() || nome.back() == '/') continue;
        const auto conteudo = pacote.ler(nome);
        if (montou) {
            exigir(conteudo && conteudo->starts_with("conteúdo de "), "cada arquivo de um pacote montado se lê");
        } else {
            exigir(!conteudo, "nada de um pacote recusado se lê");
        }
    }
    TelaBoot::configurar(nullptr, nullptr);
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(pasta, ec)) std::filesystem::remove(f.path(), ec);
    return 0;
}
