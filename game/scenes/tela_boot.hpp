#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "engine/core/task.hpp"
#include "engine/io/settings.hpp"
#include "engine/ui/control.hpp"
#include "game/scenes/navegador.hpp"

namespace base {
class PastaArmazem;
}
namespace eng {
class HttpDownload;
class Label;
class PackagedFiles;
class ProgressTrack;
class HBox;
}  // namespace eng

class BotaoToque;
class Navegador;

// The program's first screen. It shows the title while it decides whether
// a signed content pack applies to this build: it asks the update server
// for its signed manifest, offers a reinstall when the server's build line
// is newer, downloads and verifies a newer pack, mounts the valid pack over
// the packaged files and only then makes the navigator, which it covers
// (layer 100) until the navigator is ready; then it fades out and goes.
//
// A manifest is {"versao", "base", "motor", "pck", "sha256", "assinatura",
// "tam"?}; its signature is RSA over the SHA-256 of
// "versao|base|motor|pck|sha256". The verification key and the server's
// base address are settings (CHAVE and HOST below), so a build or a test
// can pair them with its own signing key and server.
//
//   TelaBoot::configurar(&pacote, &usuario);
//   arvore.root().add<TelaBoot>();
class TelaBoot : public eng::Control {
public:
    static constexpr int CAMADA = 100;
    static constexpr std::string_view PASTA = "atualizacao_rankeada";
    static constexpr std::string_view MANIFESTO = "atual.json";
    static constexpr std::string_view BAIXANDO = "baixando.tmp";
    static constexpr std::string_view PADRAO_BOOT = "pt_BR";
    static constexpr double TEMPO_VERSAO = 3.0;
    static constexpr double TEMPO_PACOTE = 90.0;
    static constexpr int64_t MANIFESTO_MAX = 64 * 1024;
    static constexpr int64_t PACOTE_MAX = 512ll * 1024 * 1024;
    static constexpr std::string_view MOTOR = "1.0.0";  // the runtime version a pack must be built for
    static constexpr std::string_view FUNDO = "assets/ui/fundo_boot.jpg";

    // Settings that replace the built-in server address and verification key.
    static constexpr std::string_view AJUSTE_HOST = "atualizacao/host";
    static constexpr std::string_view AJUSTE_CHAVE = "atualizacao/chave_publica";
    static constexpr std::string_view AJUSTE_CA = "atualizacao/ca";  // PEM; never set by default
    static constexpr std::string_view HOST = "https://duelo.invalid";
    static const std::string_view CHAVE_PUBLICA;

    // What the screen mounts packs over and where the update folder lives.
    static void configurar(eng::PackagedFiles* pacote, base::PastaArmazem* usuario);
    // A development build (build line 0) skips the update road unless
    // "--boot-base=" is given; a release build runs it.
    static inline bool desenvolvimento = eng::built_line() <= 0;
    // The pack's time limit and size cap, shortened by tests.
    static inline double tempo_pacote = TEMPO_PACOTE;
    static inline int64_t pacote_max = PACOTE_MAX;

    TelaBoot();
    ~TelaBoot() override;

    // The road's steps, by the names the rest of the game knows them.
    void _carregar_textos();
    std::string _tx(std::string_view chave) const;
    static bool _assinado(const base::Json& m, std::string_view chave_pem);
    static std::string _mensagem(const base::Json& m);
    static int _comparar(std::string_view a, std::string_view b);
    static bool nome_pacote_valido(std::string_view nome);
    std::optional<base::Json> _local_valido();
    eng::Task<std::optional<base::Json>> _buscar_versao();
    eng::Task<bool> _pedir_instalar();
    eng::Task<bool> _baixar(base::Json m);
    void _abrir();
    eng::Task<> _sair();

    // What tests and the program look at.
    enum class Etapa { Procurando, Oferta, Baixando, Preparando, Sumindo, Sem };
    Etapa etapa() const { return etapa_; }
    const std::string& status() const { return status_; }
    const std::string& sub() const { return sub_; }
    BotaoToque* botao_baixar() const { return baixar_; }
    BotaoToque* botao_jogar() const { return jogar_; }
    eng::ProgressTrack* barra() const { return barra_; }
    const std::optional<base::Json>& manifesto_em_uso() const { return em_uso_; }
    bool montou() const { return montou_; }
    std::string host() const;
    std::string chave() const;

protected:
    void on_entered_tree() override;
    void on_process(double dt) override;

private:
    eng::Task<> _iniciar();
    void _montar();
    void _mostrar(std::string_view status, std::string_view sub);
    std::string _caminho(std::string_view nome) const;

    std::map<std::string, std::string, std::less<>> textos_;
    std::unique_ptr<eng::HttpDownload> transferencia_;
    eng::NodeRef<Navegador> navegador_;
    std::optional<base::Json> em_uso_;
    std::string host_;
    std::string ca_;  // extra certificate authorities for the update server
    std::string texto_servidor_;  // the manifest as the server sent it
    int64_t base_ = 0;
    int64_t tam_ = 0;
    Etapa etapa_ = Etapa::Sem;
    std::string status_, sub_;
    eng::Label* rotulo_status_ = nullptr;
    eng::Label* rotulo_sub_ = nullptr;
    eng::ProgressTrack* barra_ = nullptr;
    eng::HBox* botoes_ = nullptr;
    BotaoToque* baixar_ = nullptr;
    BotaoToque* jogar_ = nullptr;
    int escolha_ = -1;  // the offer: 0 reinstall, 1 play
    bool montou_ = false;
    bool montada_ = false;
};
