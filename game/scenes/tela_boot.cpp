/*
 * Runs the start-up sequence as one coroutine, _iniciar: it loads the texts and settings, checks
 * the stored pack, asks the server, perhaps offers a reinstall or downloads, mounts the chosen
 * pack and ends in _abrir. The pack is mounted before the navigator is made, so the navigator
 * reads its files from the updated set. etapa_ records the current step, and _mostrar keeps the
 * two text lines in step with it. When the update steps do not apply, no screen is built and
 * _abrir adds the navigator directly; otherwise this screen covers the navigator until its pronto
 * signal starts _sair.
 */
#include "game/scenes/tela_boot.hpp"

#include "base/arquivos.hpp"
#include "base/config.hpp"
#include "base/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/images.hpp"
#include "engine/io/launch_args.hpp"
#include "engine/io/packaged_files.hpp"
#include "engine/io/settings.hpp"
#include "engine/net/http_download.hpp"
#include "engine/os/app_events.hpp"
#include "engine/os/shell.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/progress_track.hpp"
#include "engine/ui/ui.hpp"
#include "game/scenes/navegador.hpp"
#include "game/scenes/tela_boot_interno.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"

// The key that pairs with the update service's signing key; a build or a
// test replaces it through the setting AJUSTE_CHAVE.
const std::string_view TelaBoot::CHAVE_PUBLICA =
    "-----BEGIN PUBLIC KEY-----\n"
    "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAif3T+PikPh8LTA8FopuA\n"
    "iLGR4y7BKv5w0rBYw1quvgyzWoezdAZa5tCpsFVvBXkuo+dSvC+HsAODi6XWAYwd\n"
    "1qb9GO2jkv8eOkF7ZeHEbacX0SfQwNA0CyEEUB0l5x3d+kMq9aW9iqRat9xq/APG\n"
    "Onl/ChXvS5OSSAR+Gc5e2xTwpK6vFSXU+sOc1Gtx0xkxzu+5gIE1FSlOFhijH1MM\n"
    "KR2RbUyOF5F2lWL9j26cFp0IJLfZRedHc8VZGOeqcrwu1Z3rV90KefefR30V+beN\n"
    "9AXY3g7Elmy/rQjF5LBXB3xlcXa6VOzLfWcFkR8qxZPZtIdr4Om4wXrJaJUzupkd\n"
    "awIDAQAB\n"
    "-----END PUBLIC KEY-----\n";

namespace {

eng::PackagedFiles* pacote_ = nullptr;
base::PastaArmazem* usuario_ = nullptr;

}  // namespace

namespace boot {

eng::PackagedFiles* pacote() {
    return pacote_;
}
base::PastaArmazem* usuario() {
    return usuario_;
}

// Replaces each "{{nome}}" in texto: with nome "v" and valor "1.2", "App {{v}}" becomes "App 1.2".
// The search resumes after the inserted value, so a value that itself contains the mark is not
// expanded again and cannot loop for ever.
std::string preencher(std::string_view texto, std::string_view nome, std::string_view valor) {
    std::string s(texto);
    const std::string marca = "{{" + std::string(nome) + "}}";
    for (size_t i = s.find(marca); i != std::string::npos; i = s.find(marca, i + valor.size()))
        s.replace(i, marca.size(), valor);
    return s;
}

}  // namespace boot

// Keeps plain pointers without owning them, so both objects must outlive the screen, and this call
// must come before the screen enters the tree. The update code reaches the same pointers through
// boot::pacote() and boot::usuario().
void TelaBoot::configurar(eng::PackagedFiles* pacote, base::PastaArmazem* usuario) {
    pacote_ = pacote;
    usuario_ = usuario;
}

TelaBoot::TelaBoot() : eng::Control("TelaBoot") {}
TelaBoot::~TelaBoot() = default;

void TelaBoot::on_entered_tree() {
    // Entering the tree again must not start a second run: once the screen is built, montada_
    // stops it here.
    if (etapa_ != Etapa::Sem || montada_) return;
    eng::spawn(_iniciar());
}

// Fills the screen's own text table straight from the packaged files. The default language is
// loaded first and the chosen one over it, so a key that is missing or empty in the chosen
// language keeps its default text. A missing or broken file is skipped.
void TelaBoot::_carregar_textos() {
    textos_.clear();
    std::string lingua(PADRAO_BOOT);
    if (usuario_) {
        base::Config cfg;
        if (cfg.carregar(*usuario_, "opcoes.cfg") == base::Carga::Ok) {
            const std::string l = base::texto(base::Json::object({{"l", cfg.valor("textos", "lingua", "")}}), "l");
            // Only a plain language code may name a folder.
            bool ok = !l.empty() && l.size() <= 16;
            for (char c : l) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-');
            if (ok) lingua = l;
        }
    }
    if (!pacote_) return;
    for (const std::string& l : {std::string(PADRAO_BOOT), lingua}) {
        auto texto = pacote_->ler("i18n/" + l + "/comum.json");
        if (!texto) continue;
        auto j = base::parse_json(*texto);
        if (!j || !j->is_object()) continue;
        for (auto it = j->begin(); it != j->end(); ++it)
            if (it.value().is_string() && !it.value().get<std::string>().empty())
                textos_[it.key()] = it.value().get<std::string>();
    }
}

std::string TelaBoot::_tx(std::string_view chave) const {
    // An unknown key comes back as itself, so a missing text shows its key instead of a blank.
    auto it = textos_.find(chave);
    return it == textos_.end() ? std::string(chave) : it->second;
}

eng::Task<> TelaBoot::_iniciar() {
    _carregar_textos();
    const eng::LaunchArgs& args = eng::launch_args();
    // A build line given on the command line wins over the setting and is written back to it, so
    // later readers of the setting see the same number.
    base_ = eng::settings().integer(eng::Settings::BASE, 0);
    if (args.boot_base) {
        base_ = *args.boot_base;
        eng::settings().set(eng::Settings::BASE, base_);
    }
    // The key and the certificate authorities may come from files named on
    // the command line, so a test server needs no rebuild.
    for (auto [argumento, ajuste] : {std::pair{"--boot-chave", AJUSTE_CHAVE}, {"--boot-ca", AJUSTE_CA}}) {
        const auto arquivo = args.value(argumento);
        if (!arquivo) continue;
        // A file that cannot be read or is over 64 KiB leaves the setting as it was and logs a
        // warning.
        if (auto pem = base::ler_arquivo(*arquivo); pem && pem->size() <= 64 * 1024)
            eng::settings().set(ajuste, *pem);
        else
            base::aviso("auto-update", std::string("ilegível: ") + argumento + "=" + *arquivo);
    }
    // The command line wins over the setting, and the setting over HOST. Trailing slashes are cut
    // because the request paths are added with their own leading slash.
    host_ = eng::settings().text(AJUSTE_HOST, HOST);
    if (args.boot_host) host_ = *args.boot_host;
    ca_ = eng::settings().text(AJUSTE_CA);
    while (!host_.empty() && host_.back() == '/') host_.pop_back();
    // Read now, because mounting a pack further down overwrites this setting with the pack's
    // version.
    const std::string proprio = eng::settings().text(eng::Settings::VERSION);

    // Leaves before _montar, so montada_ is still false and _abrir goes straight to the navigator.
    // A build line of 0 or less takes this way even when it came from the command line.
    if ((desenvolvimento && !args.boot_base) || base_ <= 0) {
        _abrir();
        co_return;
    }
    _montar();
    // Checked before the server is asked, so a valid stored pack can still be mounted when the
    // server does not answer.
    std::optional<base::Json> local = _local_valido();
    etapa_ = Etapa::Procurando;
    _mostrar(_tx("comum.boot_procurando"), "");
    std::optional<base::Json> servidor = co_await _buscar_versao();
    const std::string resposta =
        servidor ? base::texto(*servidor, "versao") + " base " + std::to_string(base::inteiro(*servidor, "base", 0))
                 : "sem resposta";
    base::info("auto-update", "APK " + proprio + " base " + std::to_string(base_) + ", guardado " +
                                  (local ? base::texto(*local, "versao") : std::string("-")) + ", servidor " +
                                  resposta);
    if (servidor) {
        const int64_t base_srv = base::inteiro(*servidor, "base", 0);
        const std::string v_srv = base::texto(*servidor, "versao");
        const std::string em_uso = local ? base::texto(*local, "versao") : proprio;
        if (base_srv > base_) {
            const bool seguir = co_await _pedir_instalar();
            if (!seguir) {
                eng::open_url(host_ + "/apk");
                if (tree()) tree()->quit();
                co_return;
            }
        } else if (base_srv == base_ && v_srv != em_uso && _comparar(v_srv, proprio) > 0) {
            // Reached when the server's version differs from the one in use and is above the
            // build's own. With build 1.2.0 and stored 1.3.0, a server on 1.4.0 is downloaded, and
            // one on 1.3.0 or 1.2.0 is not. A failed download keeps local as it was, so the stored
            // pack is still tried.
            if (co_await _baixar(*servidor)) local = servidor;
        }
    }
    if (local) {
        const std::string pack = _caminho(base::texto(*local, "pck"));
        if (pacote_ && pacote_->mount(pack)) {
            montou_ = true;
            eng::settings().set(eng::Settings::VERSION, base::texto(*local, "versao"));
            base::info("auto-update", "pacote " + base::texto(*local, "versao") + " carregado");
            em_uso_ = local;
        } else {
            base::aviso("auto-update", "falhou ao carregar o pacote; seguindo com o do APK");
            // With the manifest gone, the next start finds no stored pack in _local_valido and
            // does not try the same one again.
            if (usuario_) usuario_->remover(std::string(PASTA) + "/" + std::string(MANIFESTO));
        }
    }
    _abrir();
}

// Shows the two buttons and waits frame by frame until one sets escolha_. Returns true to play on
// with the current build and false to reinstall. _montar must have run first, since the answer can
// come from no other place than the buttons it makes room for.
eng::Task<bool> TelaBoot::_pedir_instalar() {
    etapa_ = Etapa::Oferta;
    _mostrar(_tx("comum.boot_app_novo"), _tx("comum.boot_instalar_de_novo"));
    escolha_ = -1;
    const float u = Estilo::px_por_dp(this);
    if (botoes_) {
        baixar_ =
            botoes_->add_child(Estilo::botao(_tx("comum.boot_baixar"), "download", "BotaoVerde", 50 * u, int(18 * u)));
        jogar_ =
            botoes_->add_child(Estilo::botao(_tx("comum.boot_jogar_atual"), "play", "BotaoCinza", 50 * u, int(18 * u)));
        for (BotaoToque* b : {baixar_, jogar_}) {
            b->set_auto_translate(false);
            b->set_h_size_flags(eng::Fill | eng::Expand);
            b->set_overrun(eng::Overrun::Ellipsis);
        }
        baixar_->pressed.connect([this] { escolha_ = 0; });
        jogar_->pressed.connect([this] { escolha_ = 1; });
    }
    while (escolha_ < 0) co_await eng::next_frame();
    // std::ref makes the loop clear the members themselves, so botao_baixar() and botao_jogar()
    // return null once the offer is over.
    for (BotaoToque*& b : {std::ref(baixar_), std::ref(jogar_)}) {
        if (b) b->queue_free();
        b = nullptr;
    }
    co_return escolha_ == 1;
}

// The single way into the game, with or without an update. It does nothing when the screen has
// already left the tree.
void TelaBoot::_abrir() {
    eng::SceneTree* t = tree();
    if (!t) return;
    if (!montada_) {
        // No screen: the navigator opens at once, without the cover.
        t->root().add_child_deferred(std::make_unique<Navegador>());
        queue_free();
        return;
    }
    etapa_ = Etapa::Preparando;
    for (BotaoToque*& b : {std::ref(baixar_), std::ref(jogar_)}) {
        if (b) b->queue_free();
        b = nullptr;
    }
    if (barra_) barra_->hide();
    _mostrar(_tx("comum.boot_preparando"), _tx("comum.boot_primeira_vez"));
    set_layer(CAMADA);
    auto nav = std::make_unique<Navegador>();
    // The cover flag and the pronto listener are set before the navigator is queued for the tree,
    // so a signal sent as soon as it enters is still heard. The listener is one-shot, so the fade
    // starts once.
    nav->capa = true;
    nav->pronto.connect(
        [r = eng::NodeRef<TelaBoot>(*this)] {
            if (TelaBoot* b = r.get()) eng::spawn(b->_sair());
        },
        {.one_shot = true});
    // Deferred: the road may end inside a hook that walks the root's children
    // (a transfer that failed at once ends without waiting a frame).
    Navegador* n = nav.get();
    t->root().add_child_deferred(std::move(nav));
    // Until the cover is gone the back request quits.
    if (eng::Ui* ui = eng::Ui::of(t)) {
        ui->set_back_handler([t] {
            t->quit();
            return true;
        });
    }
    navegador_ = *n;
}

// Fades the cover out over 0.3 s. The navigator gets the back request after the fade, which
// replaces the quit handler from _abrir, and the screen then frees itself.
eng::Task<> TelaBoot::_sair() {
    etapa_ = Etapa::Sumindo;
    auto tw = create_tween();
    tw->method<float>([this](float a) { set_modulate({1, 1, 1, a}); }, 1.0f, 0.0f, 0.3);
    co_await *tw;
    if (Navegador* n = navegador_.get()) n->instalar_voltar();
    queue_free();
}

// The texts are stored even when no labels exist, so status() and sub() answer either way. An
// empty sub-line is hidden.
void TelaBoot::_mostrar(std::string_view status, std::string_view sub) {
    status_ = std::string(status);
    sub_ = std::string(sub);
    if (rotulo_status_) rotulo_status_->set_text(status_);
    if (rotulo_sub_) {
        rotulo_sub_->set_text(sub_);
        rotulo_sub_->set_visible(!sub_.empty());
    }
}

void TelaBoot::_montar() {
    montada_ = true;
    // While the screen is there the back request quits.
    if (eng::Ui* ui = eng::Ui::of(tree())) {
        ui->set_back_handler([t = tree()] {
            t->quit();
            return true;
        });
    }
    fill_parent();
    set_theme(Estilo::tema());
    set_mouse_filter(eng::MouseFilter::Stop);
    // Sizes below are in dp times u, so the layout keeps its physical size across pixel densities.
    const float u = Estilo::px_por_dp(this);

    auto* fundo_cor = add<eng::GradientRect>(eng::Gradient{
        .stops = {{0.0f, eng::Color::rgba8(0x1B, 0x2A, 0x52)}, {1.0f, eng::Color::rgba8(0x0A, 0x0F, 0x1E)}},
        .from = {0.5f, 0},
        .to = {0.5f, 1}});
    fundo_cor->fill_parent();
    if (pacote_ && pacote_->existe(FUNDO) && Estilo::imagens()) {
        auto* fundo = add<eng::ImageRect>(Estilo::imagens()->get(FUNDO), "Fundo");
        fundo->fill_parent();
        fundo->set_stretch(eng::Stretch::KeepAspectCovered);
        auto zoom = create_tween();
        auto escala = [fundo](float w) {
            // The pivot is set again on each step because the size follows the layout; a stale one
            // would make the picture grow away from its centre.
            fundo->set_pivot(fundo->size() * 0.5f);
            fundo->set_scale({w, w});
        };
        zoom->method<float>(escala, 1.0f, 1.08f, 9.0).trans(eng::Trans::Sine).ease(eng::Ease::InOut);
        zoom->method<float>(escala, 1.08f, 1.0f, 9.0).trans(eng::Trans::Sine).ease(eng::Ease::InOut);
        zoom->loops(0);
    }
    auto* veu = add<eng::ColorRect>(eng::Color{0.02f, 0.03f, 0.07f, 0.45f});
    veu->fill_parent();

    // The logo block, below the style kit's top margin.
    auto* logo = add<eng::VBox>("Logo");
    logo->set_anchors(0, 0, 1, 0);
    const float topo = Estilo::margem_topo(this) + 70 * u;
    logo->set_offsets(0, topo, 0, topo + 220 * u);
    logo->set_alignment(eng::Align::Center);
    logo->set_spacing(0);
    auto* castelo = logo->add<eng::ImageRect>(Estilo::icone("castle"), "Castelo");
    castelo->set_custom_minimum_size({84 * u, 84 * u});
    castelo->set_h_size_flags(eng::ShrinkCenter);
    castelo->set_stretch(eng::Stretch::KeepAspectCentered);
    castelo->set_modulate(eng::Color::rgba8(0xFF, 0xD2, 0x3F));
    // These texts are already resolved by _tx, so automatic translation is switched off for them.
    // The size 17 also picks out the channel line, which gets the castle's yellow.
    for (auto [chave, tam] : {std::pair{"comum.logo_1", 52}, {"comum.logo_2", 38}, {"comum.logo_canal", 17}}) {
        auto* l = logo->add_child(Estilo::rotulo(_tx(chave), int(tam * u)));
        l->set_auto_translate(false);
        l->set_h_align(eng::TextAlign::Center);
        if (tam == 17) l->add_color_override("font_color", eng::Color::rgba8(0xFF, 0xD2, 0x3F));
    }
    auto pulso = create_tween();
    auto escala = [logo](float w) {
        logo->set_pivot(logo->size() * 0.5f);
        logo->set_scale({w, w});
    };
    pulso->method<float>(escala, 1.0f, 1.04f, 1.6).trans(eng::Trans::Sine).ease(eng::Ease::InOut);
    pulso->method<float>(escala, 1.04f, 1.0f, 1.6).trans(eng::Trans::Sine).ease(eng::Ease::InOut);
    pulso->loops(0);

    // The band near the bottom: status, sub-line, dots; then the bar and the offer's buttons.
    auto* banda = add<eng::VBox>("Banda");
    // Anchored to the bottom edge: 190 dp tall, 24 dp in from each side and above the style kit's
    // bottom margin.
    banda->set_anchors(0, 1, 1, 1);
    const float base = Estilo::margem_base(this);
    banda->set_offsets(24 * u, -base - 190 * u, -24 * u, -base);
    banda->set_alignment(eng::Align::End);
    banda->set_spacing(8 * u);
    auto* linha = banda->add<eng::HBox>();
    linha->set_alignment(eng::Align::Center);
    linha->set_spacing(2 * u);
    rotulo_status_ = linha->add_child(Estilo::rotulo("", int(22 * u)));
    rotulo_status_->set_auto_translate(false);
    // Each dot waits dim for 0.2 * i seconds and then fades from full to dim in the rest of one
    // second. The third waits 0.4 s and fades for 0.6 s, so the three cycles have the same length
    // and the wave keeps its order.
    for (int i = 0; i < 3; ++i) {
        auto* p = linha->add_child(Estilo::rotulo(".", int(22 * u)));
        p->set_auto_translate(false);
        auto t = create_tween();
        t->method<float>([p](float a) { p->set_modulate({1, 1, 1, a}); }, 0.25f, 0.25f, 0.2 * i);
        t->method<float>([p](float a) { p->set_modulate({1, 1, 1, a}); }, 1.0f, 0.25f, 1.0 - 0.2 * i);
        t->loops(0);
    }
    rotulo_sub_ = banda->add_child(Estilo::rotulo("", int(15 * u), Estilo::COR_MUTED, false, 0));
    rotulo_sub_->set_auto_translate(false);
    rotulo_sub_->set_h_align(eng::TextAlign::Center);
    rotulo_sub_->set_wrap(true);
    rotulo_sub_->hide();
    barra_ = banda->add<eng::ProgressTrack>();
    barra_->set_range(0, 100);
    barra_->set_custom_minimum_size({0, 14 * u});
    barra_->hide();
    botoes_ = banda->add<eng::HBox>("Botoes");
    botoes_->set_spacing(10 * u);
}
