#include "game/scenes/tela_boot.hpp"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/scene_tree.hpp"
#include "engine/crypto/crypto.hpp"
#include "engine/io/launch_args.hpp"
#include "engine/os/shell.hpp"
#include "engine/gfx/image.hpp"
#include "engine/ui/progress_track.hpp"
#include "game/scripts/duelo/loja.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "jogo/scenes/navegador_fixture.hpp"
#include "jogo/scenes/servidor_http.hpp"

namespace {

// A signing key made for the test run; only its public half leaves the test.
struct ChaveTeste {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> k{EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{2048}),
                                                          EVP_PKEY_free};
    std::string pem() const {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, k.get());
        char* p = nullptr;
        const long n = BIO_get_mem_data(bio, &p);
        std::string out(p, size_t(n));
        BIO_free(bio);
        return out;
    }
    std::string assinar(std::string_view msg) const {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, k.get());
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

const ChaveTeste& chave() {
    static const ChaveTeste c;
    return c;
}

// A content pack holding these files, by path.
std::string pacote_zip(const std::string& dir, const std::map<std::string, std::string>& arquivos) {
    const std::string caminho = dir + "/montar.zip";
    int erro = 0;
    zip_t* z = zip_open(caminho.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    for (const auto& [nome, dados] : arquivos) {
        zip_source_t* src = zip_source_buffer(z, dados.data(), dados.size(), 0);
        zip_file_add(z, nome.c_str(), src, ZIP_FL_ENC_UTF_8);
    }
    zip_close(z);
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

std::string pacote_zip(const std::string& dir, const std::string& marca) {
    return pacote_zip(dir, {{"teste/marca.txt", marca}});
}

}  // namespace

class TelaBootTest : public NavegadorTest {
protected:
    TelaBootTest() {
        tutorial_visto();
        TelaBoot::configurar(&pacote_, &usuario_);
        TelaBoot::desenvolvimento = false;
        eng::settings().set(eng::Settings::BASE, int64_t{7});
        eng::settings().set(eng::Settings::VERSION, std::string("1.0.0"));
        eng::settings().set(TelaBoot::AJUSTE_HOST, servidor_.base());
        eng::settings().set(TelaBoot::AJUSTE_CHAVE, chave().pem());
        eng::set_url_opener([this](const std::string& u) {
            paginas.push_back(u);
            return true;
        });
        pck = pacote_zip(pasta_pck_.caminho(), "do pacote");
    }
    ~TelaBootTest() override {
        if (TelaBoot* b = boot.get()) tree_.root().remove_child(*b);
        if (auto* n = tree_.root().find_child("Navegador", false)) tree_.root().remove_child(*n);
        eng::set_url_opener({});
        TelaBoot::configurar(nullptr, nullptr);
        TelaBoot::desenvolvimento = eng::built_line() <= 0;
        TelaBoot::tempo_pacote = TelaBoot::TEMPO_PACOTE;
        TelaBoot::pacote_max = TelaBoot::PACOTE_MAX;
        eng::settings().load_build();
        eng::settings().erase(TelaBoot::AJUSTE_HOST);
        eng::settings().erase(TelaBoot::AJUSTE_CHAVE);
    }

    base::Json manifesto(std::string versao, int64_t base_ = 7, std::string nome = "conteudo.pck") {
        return manifesto_de(pck, versao, base_, nome);
    }
    base::Json manifesto_de(const std::string& bytes, std::string versao, int64_t base_ = 7,
                            std::string nome = "conteudo.pck", std::string motor = std::string(TelaBoot::MOTOR)) {
        base::Json m = base::Json::object({{"versao", versao},
                                           {"base", base_},
                                           {"motor", motor},
                                           {"pck", nome},
                                           {"sha256", eng::sha256_hex(bytes)},
                                           {"tam", int64_t(bytes.size())}});
        m["assinatura"] = eng::base64_encode(chave().assinar(TelaBoot::_mensagem(m)));
        return m;
    }
    void servir(const base::Json& m, ServidorHttp::Rota pacote = {}) {
        servidor_.rota("/api/jogo/versao", {200, m.dump()});
        if (pacote.corpo.empty()) pacote.corpo = pck;
        servidor_.rota("/pacotes/" + base::texto(m, "pck"), pacote);
    }
    // A pack already stored by an earlier run.
    void guardar(const base::Json& m, const std::string& bytes = {}) {
        usuario_.gravar(std::string(TelaBoot::PASTA) + "/" + base::texto(m, "pck"), bytes.empty() ? pck : bytes);
        usuario_.gravar(std::string(TelaBoot::PASTA) + "/" + std::string(TelaBoot::MANIFESTO), m.dump());
    }

    TelaBoot& iniciar() {
        TelaBoot* b = tree_.root().add<TelaBoot>();
        boot = *b;
        return *b;
    }
    // Frames until the navigator exists (transfers run on their own threads).
    bool ate_navegador(double limite_s = 10) {
        const auto fim = std::chrono::steady_clock::now() + std::chrono::duration<double>(limite_s);
        while (std::chrono::steady_clock::now() < fim) {
            if (tree_.root().find_child("Navegador", false)) return true;
            if (boot && boot->etapa() == TelaBoot::Etapa::Oferta) return false;
            passo();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool montado() { return pacote_.existe("teste/marca.txt"); }
    std::string marca() { return pacote_.ler("teste/marca.txt").value_or(""); }
    bool arquivo(std::string_view nome) {
        return usuario_.existe(std::string(TelaBoot::PASTA) + "/" + std::string(nome));
    }

    ServidorHttp servidor_;
    PastaTemporaria pasta_pck_;
    std::string pck;
    eng::NodeRef<TelaBoot> boot;
    std::vector<std::string> paginas;
};

TEST(TelaBootRegras, ComparaVersoes) {
    struct Caso {
        const char *a, *b;
        int r;
    } casos[] = {
        {"1.2", "1.2.0", 0}, {"1.10", "1.9", 1}, {"1.9", "1.10", -1}, {"2", "1.99.99", 1}, {"0.1.0", "0.1", 0}};
    for (auto c : casos) EXPECT_EQ(TelaBoot::_comparar(c.a, c.b), c.r) << c.a << " vs " << c.b;
}

TEST(TelaBootRegras, NomeDoPacote) {
    for (const char* bom : {"conteudo.pck", "c-1.2_x.pck"}) EXPECT_TRUE(TelaBoot::nome_pacote_valido(bom)) << bom;
    for (const char* mau : {"../x.pck", "a/b.pck", "a\\b.pck", "x.zip", ".pck", ".oculto.pck", "a..b.pck", ""})
        EXPECT_FALSE(TelaBoot::nome_pacote_valido(mau)) << mau;
}

// Build line 0: no screen, no request; the navigator opens at once without warming up.
TEST_F(TelaBootTest, SemLinhaDeBuildAbreONavegadorDireto) {
    eng::settings().set(eng::Settings::BASE, int64_t{0});
    iniciar();
    passo();
    auto* n = tree_.root().find<Navegador>("Navegador", false);
    ASSERT_TRUE(n);
    EXPECT_FALSE(n->capa);
    EXPECT_EQ(servidor_.pedidos("/api/jogo/versao"), 0);
}

// A development run with "--boot-base=7" runs the road on build line 7.
TEST_F(TelaBootTest, DesenvolvimentoComBootBase) {
    TelaBoot::desenvolvimento = true;
    eng::settings().set(eng::Settings::BASE, int64_t{0});
    const eng::LaunchArgs antes = eng::launch_args();
    eng::set_launch_args(eng::LaunchArgs::parse(std::vector<std::string>{"--boot-base=7"}));
    servir(manifesto("1.1.0"));
    iniciar();
    const bool abriu = ate_navegador();
    eng::set_launch_args(antes);
    ASSERT_TRUE(abriu);
    EXPECT_EQ(servidor_.pedidos("/api/jogo/versao"), 1);
    EXPECT_TRUE(montado());
}

// A good download: verified, stored as the only pack with its manifest as
// sent, mounted, the version setting replaced; the cover lifts after pronto.
TEST_F(TelaBootTest, DownloadBomMontaOPacote) {
    guardar(manifesto("1.0.5", 7, "velho.pck"));
    const base::Json m = manifesto("1.1.0");
    servir(m);
    TelaBoot& b = iniciar();
    ASSERT_TRUE(ate_navegador());
    EXPECT_TRUE(montado());
    EXPECT_EQ(eng::settings().text(eng::Settings::VERSION), "1.1.0");
    EXPECT_TRUE(arquivo("conteudo.pck"));
    EXPECT_FALSE(arquivo("velho.pck")) << "the older pack is gone";
    EXPECT_FALSE(arquivo(TelaBoot::BAIXANDO));
    EXPECT_EQ(*usuario_.ler(std::string(TelaBoot::PASTA) + "/atual.json"), m.dump());
    auto* n = tree_.root().find<Navegador>("Navegador", false);
    EXPECT_TRUE(n->capa);
    EXPECT_EQ(b.layer(), TelaBoot::CAMADA);
    EXPECT_EQ(b.etapa(), TelaBoot::Etapa::Preparando);
    for (int i = 0; i < 200 && boot; ++i) passo(0.02);
    EXPECT_FALSE(boot) << "the cover faded out after pronto and went";
}

// A pack whose bytes do not match, one cut short, a server error and an
// unsigned manifest: nothing stored, nothing mounted, the packaged files in use.
TEST_F(TelaBootTest, DownloadsQueFalham) {
    struct Caso {
        const char* nome;
        ServidorHttp::Rota pacote;
    } casos[] = {
        {"bytes trocados", {200, std::string(pck.size(), 'x')}},
        {"cortado", {200, pck, pck.size() / 2}},
        {"erro do servidor", {500, "falhou"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        servir(manifesto("1.1.0"), c.pacote);
        iniciar();
        ASSERT_TRUE(ate_navegador());
        EXPECT_FALSE(montado());
        EXPECT_FALSE(arquivo("conteudo.pck"));
        EXPECT_FALSE(arquivo(TelaBoot::BAIXANDO));
        EXPECT_FALSE(arquivo(TelaBoot::MANIFESTO));
        EXPECT_EQ(eng::settings().text(eng::Settings::VERSION), "1.0.0");
        if (TelaBoot* b = boot.get()) tree_.root().remove_child(*b);
        if (auto* n = tree_.root().find_child("Navegador", false)) tree_.root().remove_child(*n);
    }
}

// A manifest signed by another key, or changed after signing, is no answer;
// a valid stored pack is still mounted.
TEST_F(TelaBootTest, AssinaturaRuimEIgnoradaEOGuardadoVale) {
    guardar(manifesto("1.0.5"));
    base::Json m = manifesto("1.2.0");
    m["versao"] = "1.3.0";  // no longer what was signed
    servir(m);
    iniciar();
    ASSERT_TRUE(ate_navegador());
    EXPECT_EQ(servidor_.pedidos("/pacotes/conteudo.pck"), 0);
    EXPECT_TRUE(montado()) << "the stored pack of this build line";
    EXPECT_EQ(eng::settings().text(eng::Settings::VERSION), "1.0.5");
}

TEST_F(TelaBootTest, ManifestoInvalido) {
    const std::string pem = chave().pem();
    base::Json bom = manifesto("1.1.0");
    EXPECT_TRUE(TelaBoot::_assinado(bom, pem));
    EXPECT_FALSE(TelaBoot::_assinado(bom, TelaBoot::CHAVE_PUBLICA)) << "another key";
    for (const char* k : {"versao", "base", "motor", "pck", "sha256", "assinatura"}) {
        base::Json m = bom;
        m.erase(k);
        EXPECT_FALSE(TelaBoot::_assinado(m, pem)) << "without " << k;
    }
    for (const char* nome : {"../fora.pck", "pasta/x.pck", "x.zip"}) {
        base::Json m = manifesto("1.1.0", 7, nome);
        EXPECT_FALSE(TelaBoot::_assinado(m, pem)) << nome;
    }
    base::Json motor = bom;
    motor["motor"] = "9.9.9";
    motor["assinatura"] = eng::base64_encode(chave().assinar(TelaBoot::_mensagem(motor)));
    EXPECT_FALSE(TelaBoot::_assinado(motor, pem)) << "built for another runtime";

    // A build line past int64 is no build line: neither the signature of
    // line 0 nor one over its own digits makes it valid.
    const base::Json zero = manifesto("1.1.0", 0);
    for (uint64_t enorme : {uint64_t{1} << 63, ~uint64_t{0}}) {
        base::Json m = zero;
        m["base"] = enorme;
        EXPECT_NE(TelaBoot::_mensagem(m), TelaBoot::_mensagem(zero)) << enorme;
        EXPECT_FALSE(TelaBoot::_assinado(m, pem)) << enorme << " with the signature of line 0";
        m["assinatura"] = eng::base64_encode(chave().assinar(TelaBoot::_mensagem(m)));
        EXPECT_FALSE(TelaBoot::_assinado(m, pem)) << enorme << " signed over its own digits";
    }
}

// The server unreachable: the start goes on with the stored pack, if valid;
// a stored pack not newer than the program is not mounted.
TEST_F(TelaBootTest, ServidorForaDoAr) {
    eng::settings().set(TelaBoot::AJUSTE_HOST, std::string("http://127.0.0.1:1"));
    guardar(manifesto("0.9.0"));
    iniciar();
    ASSERT_TRUE(ate_navegador());
    EXPECT_FALSE(montado()) << "older than the program";
}

// The server's version equals the stored one: no download, the stored pack mounted.
TEST_F(TelaBootTest, MesmaVersaoNaoBaixaDeNovo) {
    const base::Json m = manifesto("1.1.0");
    guardar(m);
    servir(m);
    iniciar();
    ASSERT_TRUE(ate_navegador());
    EXPECT_EQ(servidor_.pedidos("/pacotes/conteudo.pck"), 0);
    EXPECT_TRUE(montado());
}

// A newer build line on the server: the offer; playing on still mounts the
// stored pack; reinstalling opens "/apk" and quits.
TEST_F(TelaBootTest, OfertaDeReinstalar) {
    guardar(manifesto("1.0.5"));
    servir(manifesto("2.0.0", 8));
    TelaBoot& b = iniciar();
    ate_navegador();
    ASSERT_EQ(b.etapa(), TelaBoot::Etapa::Oferta);
    EXPECT_EQ(b.status(), "Há uma versão nova do jogo");
    ASSERT_TRUE(b.botao_jogar());
    b.botao_jogar()->pressed.emit();
    passo();
    ASSERT_TRUE(ate_navegador());
    EXPECT_TRUE(montado());
    EXPECT_TRUE(paginas.empty());
}

TEST_F(TelaBootTest, OfertaReinstalarAbreApkESai) {
    servir(manifesto("2.0.0", 8));
    TelaBoot& b = iniciar();
    ate_navegador();
    ASSERT_EQ(b.etapa(), TelaBoot::Etapa::Oferta);
    b.botao_baixar()->pressed.emit();
    passo();
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_EQ(paginas[0], servidor_.base() + "/apk");
    EXPECT_TRUE(tree_.quit_requested());
}

// While the screen asks the server, the back request quits the program.
TEST_F(TelaBootTest, VoltarDuranteABuscaSai) {
    TelaBoot& b = iniciar();
    ASSERT_EQ(b.etapa(), TelaBoot::Etapa::Procurando);
    ui_.feed({.type = eng::InputType::Key, .key = eng::Key::Back});
    EXPECT_TRUE(tree_.quit_requested());
}

// What was read before the mount (the start-up screen's texts through the
// style kit, its fonts and skins, the shop node's catalogue) is read again
// from a downloaded pack: its text, its button skin and its catalogue are the
// ones in use afterwards.
TEST_F(TelaBootTest, PacoteValeParaTextosPelesECatalogo) {
    constexpr std::string_view PELE = "assets/ui/pele/botao_verde.png";
    Loja::configurar(&arquivos_, &usuario_);
    Loja* loja = tree_.root().add<Loja>();  // under the root before the start-up screen, as in the program
    const base::Json catalogo = loja->catalogo_em_uso();
    ASSERT_FALSE(catalogo.empty());
    const std::string titulo = Textos::t("comum.logo_1");
    Estilo::tema();

    base::Json comum = *base::parse_json(*pacote_.ler("i18n/pt_BR/comum.json"));
    comum["comum.logo_1"] = "TITULO DO PACOTE";
    base::Json catalogo_novo = catalogo;
    catalogo_novo["versao"] = base::inteiro(catalogo, "versao", 0) + 1;
    catalogo_novo["marca"] = "do pacote";
    eng::Image magenta = eng::Image::blank(96, 64);
    for (int y = 0; y < magenta.height; ++y)
        for (int x = 0; x < magenta.width; ++x) {
            uint8_t* p = magenta.at(x, y);
            p[0] = 255, p[1] = 0, p[2] = 255, p[3] = 255;
        }
    const std::string png_caminho = pasta_pck_.caminho() + "/pele.png";
    ASSERT_TRUE(eng::save_png(magenta, png_caminho));
    const std::string bytes = pacote_zip(pasta_pck_.caminho(), {{"i18n/pt_BR/comum.json", comum.dump()},
                                                                {std::string(Loja::CATALOGO), catalogo_novo.dump()},
                                                                {std::string(PELE), *base::ler_arquivo(png_caminho)}});
    const base::Json m = manifesto_de(bytes, "1.1.0");
    servir(m, {200, bytes});
    iniciar();
    ASSERT_TRUE(ate_navegador());
    ASSERT_EQ(eng::settings().text(eng::Settings::VERSION), "1.1.0");

    EXPECT_NE(titulo, "TITULO DO PACOTE");
    EXPECT_EQ(Textos::t("comum.logo_1"), "TITULO DO PACOTE");
    EXPECT_EQ(base::texto(loja->catalogo_em_uso(), "marca"), "do pacote");
    // The green button's look now stands on the pack's picture.
    const eng::ThemeValue* v = Estilo::tema()->find(eng::ThemeKind::Style, "BotaoVerde", "normal");
    ASSERT_TRUE(v && std::holds_alternative<eng::StyleRef>(*v));
    const eng::ImageBox* caixa = std::get<eng::StyleRef>(*v)->as_image();
    ASSERT_TRUE(caixa);
    const eng::Image* img = device_.texture_image(caixa->texture);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width, 96);
    const uint8_t* centro = img->at(48, 32);
    EXPECT_EQ((std::array<int, 3>{centro[0], centro[1], centro[2]}), (std::array<int, 3>{255, 0, 255}));
    tree_.root().remove_child(*loja);
    Loja::configurar(nullptr, nullptr);
}

// Each failure of a newer download leaves the last valid pack mounted, no
// temporary file behind, and the game starting: a pack past the size cap,
// bytes that do not match the manifest, a manifest for another runtime, a
// server that stalls mid-download, and a pack that cannot be moved into place
// (its name taken by a folder).
TEST_F(TelaBootTest, FalhasDoDownloadMantemOPacoteGuardado) {
    const std::string guardado = pacote_zip(pasta_pck_.caminho(), "guardado");
    const std::string novo = pacote_zip(pasta_pck_.caminho(), "novo");
    struct Caso {
        const char* nome;
        std::string motor;
        ServidorHttp::Rota pacote;
        int64_t cap = TelaBoot::PACOTE_MAX;
        double tempo = TelaBoot::TEMPO_PACOTE;
        bool ocupado = false;
    } casos[] = {
        {"grande demais", std::string(TelaBoot::MOTOR), {200, novo}, int64_t(novo.size() / 2)},
        {"bytes trocados", std::string(TelaBoot::MOTOR), {200, std::string(novo.size(), 'x')}},
        {"outro motor", "9.9.9", {200, novo}},
        {"servidor parado", std::string(TelaBoot::MOTOR),
         {.status = 200, .corpo = novo, .pausar_em = novo.size() / 2, .pausa_ms = 2500}, TelaBoot::PACOTE_MAX, 0.8},
        {"sem lugar para o pacote", std::string(TelaBoot::MOTOR), {200, novo}, TelaBoot::PACOTE_MAX,
         TelaBoot::TEMPO_PACOTE, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const base::Json m_guardado = manifesto_de(guardado, "1.0.5", 7, "guardado.pck");
        guardar(m_guardado, guardado);
        servir(manifesto_de(novo, "1.1.0", 7, "conteudo.pck", c.motor), c.pacote);
        const std::string ocupa = usuario_.caminho(std::string(TelaBoot::PASTA) + "/conteudo.pck/dentro");
        if (c.ocupado) std::filesystem::create_directories(ocupa);
        TelaBoot::pacote_max = c.cap;
        TelaBoot::tempo_pacote = c.tempo;
        iniciar();
        ASSERT_TRUE(ate_navegador());
        EXPECT_EQ(marca(), "guardado");
        EXPECT_EQ(eng::settings().text(eng::Settings::VERSION), "1.0.5");
        EXPECT_FALSE(arquivo(TelaBoot::BAIXANDO));
        EXPECT_FALSE(arquivo("conteudo.pck"));
        EXPECT_EQ(usuario_.ler(std::string(TelaBoot::PASTA) + "/atual.json").value_or(""), m_guardado.dump());
        if (c.ocupado) std::filesystem::remove_all(std::filesystem::path(ocupa).parent_path());
        if (TelaBoot* b = boot.get()) tree_.root().remove_child(*b);
        if (auto* n = tree_.root().find_child("Navegador", false)) tree_.root().remove_child(*n);
        eng::settings().set(eng::Settings::VERSION, std::string("1.0.0"));
    }
}

// While the pack downloads the bar shows the share received of "tam"; a
// manifest without "tam" still downloads, and its bar stays at 0.
TEST_F(TelaBootTest, BarraDeProgresso) {
    const std::string grande = pacote_zip(pasta_pck_.caminho(), std::string(200000, 'p'));
    for (bool com_tam : {true, false}) {
        SCOPED_TRACE(com_tam ? "com tam" : "sem tam");
        base::Json m = manifesto_de(grande, "1.1.0");
        if (!com_tam) m.erase("tam");  // not part of what is signed
        servir(m, {.status = 200, .corpo = grande, .pausar_em = grande.size() / 2, .pausa_ms = 600});
        TelaBoot& b = iniciar();
        float maior = 0;
        const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!tree_.root().find_child("Navegador", false) && std::chrono::steady_clock::now() < fim) {
            if (b.barra() && b.barra()->is_visible()) maior = std::max(maior, float(b.barra()->value()));
            passo();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(tree_.root().find_child("Navegador", false));
        EXPECT_TRUE(montado());
        if (com_tam) {
            EXPECT_GT(maior, 20.0f);
            EXPECT_LE(maior, 100.0f);
        } else {
            EXPECT_EQ(maior, 0.0f);
        }
        tree_.root().remove_child(b);
        tree_.root().remove_child(*tree_.root().find_child("Navegador", false));
        usuario_.remover(std::string(TelaBoot::PASTA) + "/atual.json");
        eng::settings().set(eng::Settings::VERSION, std::string("1.0.0"));
    }
}

// A server address whose transfer cannot even start ends the road at once,
// still inside the screen's entry into the tree: the navigator opens all the
// same.
TEST_F(TelaBootTest, EnderecoQueNaoComecaAbreONavegador) {
    eng::settings().set(TelaBoot::AJUSTE_HOST, std::string("gopher://127.0.0.1"));
    guardar(manifesto("1.0.5"));
    iniciar();
    ASSERT_TRUE(ate_navegador());
    EXPECT_TRUE(montado()) << "the stored pack";
}
