// The update road of the start-up screen: manifests, signatures, the
// version test, the download and the stored pack.
#include <charconv>
#include <filesystem>

#include "base/arquivos.hpp"
#include "base/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/crypto/crypto.hpp"
#include "engine/io/settings.hpp"
#include "engine/net/http_download.hpp"
#include "engine/ui/progress_track.hpp"
#include "game/scenes/tela_boot.hpp"
#include "game/scenes/tela_boot_interno.hpp"

namespace {

// True when the field is there and is a string, which _assinado needs to know before it reads the
// values.
bool texto(const base::Json& m, const char* k) {
    auto it = m.find(k);
    return it != m.end() && it->is_string();
}

}  // namespace

// Compares dotted versions number by number and returns 1, 0 or -1. "1.10" is above "1.9" because
// 10 > 9, and "1.2" equals "1.2.0" because missing parts count as 0.
int TelaBoot::_comparar(std::string_view a, std::string_view b) {
    auto partes = [](std::string_view s) {
        std::vector<int64_t> v;
        size_t i = 0;
        while (i <= s.size()) {
            size_t j = s.find('.', i);
            if (j == std::string_view::npos) j = s.size();
            int64_t n = 0;
            // A part with no leading digits, or one too large for int64, leaves n at 0; "3b" reads
            // as 3.
            std::from_chars(s.data() + i, s.data() + j, n);
            v.push_back(n);
            i = j + 1;
        }
        return v;
    };
    const auto pa = partes(a), pb = partes(b);
    for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const int64_t x = i < pa.size() ? pa[i] : 0, y = i < pb.size() ? pb[i] : 0;
        if (x != y) return x > y ? 1 : -1;
    }
    return 0;
}

// A plain file name of the update folder: letters, digits, dot, dash and
// underscore, not hidden, ending with ".pck".
bool TelaBoot::nome_pacote_valido(std::string_view nome) {
    // The size test also refuses a bare ".pck". The name becomes part of a path and of a request
    // address, so separators fail the character test below.
    if (nome.size() <= 4 || nome.size() > 128 || nome.front() == '.' || !nome.ends_with(".pck")) return false;
    for (char c : nome) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return nome.find("..") == std::string_view::npos;
}

std::string TelaBoot::_mensagem(const base::Json& m) {
    // The build line as its own digits: a number past int64 is not folded
    // into another one's message.
    const base::Json* b = base::campo(m, "base");
    const std::string linha = b && b->is_number_integer() ? b->dump() : "0";
    return base::texto(m, "versao") + "|" + linha + "|" + base::texto(m, "motor") + "|" + base::texto(m, "pck") +
           "|" + base::texto(m, "sha256");
}

// The form is checked before the signature, so _mensagem works on fields known to be present.
// motor must equal MOTOR exactly; a newer runtime version is refused as well.
bool TelaBoot::_assinado(const base::Json& m, std::string_view chave_pem) {
    if (!m.is_object()) return false;
    for (const char* k : {"versao", "motor", "pck", "sha256", "assinatura"})
        if (!texto(m, k)) return false;
    if (auto it = m.find("base"); it == m.end() || !base::inteiro_estrito(*it)) return false;
    if (base::texto(m, "motor") != MOTOR) return false;
    if (!nome_pacote_valido(base::texto(m, "pck"))) return false;
    const auto assinatura = eng::base64_decode(base::texto(m, "assinatura"));
    if (!assinatura) return false;
    return eng::verify_rsa_sha256(_mensagem(m), *assinatura, chave_pem);
}

std::string TelaBoot::host() const {
    return host_;
}

std::string TelaBoot::chave() const {
    return eng::settings().text(AJUSTE_CHAVE, CHAVE_PUBLICA);
}

std::string TelaBoot::_caminho(std::string_view nome) const {
    base::PastaArmazem* u = boot::usuario();
    return u ? u->caminho(std::string(PASTA) + "/" + std::string(nome)) : std::string();
}

// Returns the stored manifest if its pack can be used by this build, and nothing on the first test
// that fails; _iniciar then goes on without a stored pack.
std::optional<base::Json> TelaBoot::_local_valido() {
    base::PastaArmazem* u = boot::usuario();
    if (!u) return std::nullopt;
    auto texto_m = u->ler(std::string(PASTA) + "/" + std::string(MANIFESTO));
    if (!texto_m) return std::nullopt;
    auto m = base::parse_json(*texto_m);
    if (!m || !_assinado(*m, chave())) return std::nullopt;
    // A missing "base" reads as -1, which cannot match, since _iniciar comes here with a build
    // line above 0.
    if (base::inteiro(*m, "base", -1) != base_) return std::nullopt;
    const std::string proprio = eng::settings().text(eng::Settings::VERSION);
    // After an install that already has the pack's version or a newer one, the stored pack is
    // passed over: 1.3.0 against 1.3.0 gives 0.
    if (_comparar(base::texto(*m, "versao"), proprio) <= 0) return std::nullopt;
    // Hashing reads the whole pack, so it comes after the cheaper tests. It runs at each check
    // because the file may have changed since the download.
    const auto sha = eng::sha256_file_hex(_caminho(base::texto(*m, "pck")));
    if (!sha || *sha != base::texto(*m, "sha256")) return std::nullopt;
    return m;
}

// Fetches the manifest across frames. A failed start, a time-out, a status other than 200 or a bad
// signature all give nothing, and _iniciar treats them alike as no answer.
eng::Task<std::optional<base::Json>> TelaBoot::_buscar_versao() {
    transferencia_ = std::make_unique<eng::HttpDownload>();
    eng::HttpDownload& d = *transferencia_;
    if (!d.start({.url = host_ + "/api/jogo/versao", .timeout_s = TEMPO_VERSAO, .max_bytes = MANIFESTO_MAX,
                  .ca_pem = ca_}))
        co_return std::nullopt;
    while (!d.poll()) co_await eng::next_frame();
    if (d.result() != eng::HttpResult::Ok || d.status() != 200) co_return std::nullopt;
    auto m = base::parse_json(d.body(), {.max_bytes = size_t(MANIFESTO_MAX)});
    if (!m || !_assinado(*m, chave())) {
        base::aviso("auto-update", "versao.json sem assinatura válida; ignorado");
        co_return std::nullopt;
    }
    // Kept as received, so _baixar can store the server's own text instead of a rewritten one.
    texto_servidor_ = d.body();
    co_return m;
}

// Downloads to a temporary name, checks the hash, moves the file to its final name, writes the
// manifest and then clears older packs. True means that pack and manifest are both stored. m is a
// copy, as the coroutine waits across frames.
eng::Task<bool> TelaBoot::_baixar(base::Json m) {
    base::PastaArmazem* u = boot::usuario();
    if (!u) co_return false;
    std::error_code ec;
    std::filesystem::create_directories(u->caminho(std::string(PASTA)), ec);
    const std::string tmp = _caminho(BAIXANDO);
    // Clears what an interrupted download may have left under the temporary name.
    std::filesystem::remove(tmp, ec);

    etapa_ = Etapa::Baixando;
    const std::string versao = base::texto(m, "versao");
    _mostrar(_tx("comum.boot_atualizando"), boot::preencher(_tx("comum.versao"), "v", versao));
    // tam feeds the progress bar alone; the size limit on the transfer is pacote_max.
    tam_ = std::max<int64_t>(0, base::inteiro(m, "tam", 0));
    if (barra_) {
        barra_->set_value(0);
        barra_->show();
    }
    transferencia_ = std::make_unique<eng::HttpDownload>();
    eng::HttpDownload& d = *transferencia_;
    const std::string pck = base::texto(m, "pck");
    if (!d.start({.url = host_ + "/pacotes/" + pck,
                  .file = tmp,
                  .timeout_s = tempo_pacote,
                  .max_bytes = pacote_max,
                  .ca_pem = ca_})) {
        if (barra_) barra_->hide();
        base::aviso("auto-update", "download do pacote não começou: " + d.error());
        co_return false;
    }
    while (!d.poll()) co_await eng::next_frame();
    if (barra_) barra_->hide();
    // The file is hashed when the transfer ended well with status 200; otherwise sha stays empty
    // and the same test below rejects it.
    const auto sha = d.result() == eng::HttpResult::Ok && d.status() == 200 ? eng::sha256_file_hex(tmp) : std::nullopt;
    if (!sha || *sha != base::texto(m, "sha256")) {
        // A result of 0 in the log means that the transfer itself finished, so the cause is the
        // status or the hash.
        const int resultado = d.result() == eng::HttpResult::Ok ? 0 : static_cast<int>(d.result());
        base::aviso("auto-update", "download do pacote falhou (resultado " + std::to_string(resultado) + ", http " +
                                       std::to_string(d.status()) + ")");
        std::filesystem::remove(tmp, ec);
        co_return false;
    }
    // The older packs go only once the new one and its manifest are in
    // place: a move or write that fails leaves the stored update in use.
    if (!u->renomear(std::string(PASTA) + "/" + std::string(BAIXANDO), std::string(PASTA) + "/" + pck)) {
        base::aviso("auto-update", "o pacote baixado não pôde ser guardado");
        std::filesystem::remove(tmp, ec);
        co_return false;
    }
    // Written after the move, so the manifest names a pack that is already in the folder.
    if (!u->gravar(std::string(PASTA) + "/" + std::string(MANIFESTO),
                   texto_servidor_.empty() ? m.dump() : texto_servidor_)) {
        base::aviso("auto-update", "o manifesto do pacote não pôde ser guardado");
        co_return false;
    }
    for (const std::string& f : u->listar(PASTA))
        if (f.ends_with(".pck") && f != pck) u->remover(std::string(PASTA) + "/" + f);
    co_return true;
}

// Moves the bar while it is visible, which _baixar arranges for the length of the transfer: 50 of
// 200 bytes gives 25. Without a known size, tam_ is 0 and the bar stays where it was, which also
// avoids dividing by zero.
void TelaBoot::on_process(double) {
    if (barra_ && barra_->is_visible() && tam_ > 0 && transferencia_)
        barra_->set_value(float(100.0 * double(transferencia_->bytes()) / double(tam_)));
}
