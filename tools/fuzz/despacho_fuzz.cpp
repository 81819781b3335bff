// Any frames the server may send, one per line, through the connection
// node's socket and dispatch, with the real receivers listening: the wallet
// and shop nodes, the lobby, the ranked screen, the account panel, the
// nickname notice and, once an "inicio" arrives, an online match with its
// HUD and lockstep, wired as the navigator wires them. What must hold:
// a frame that is not an object or names no known kind changes nothing and
// emits nothing; a move is passed on only in a valid shape; no text on
// screen is left with an unfilled placeholder. The screens are built once
// and serve input after input: a frame is checked against a snapshot taken
// just before the connection reads it.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "base/log.hpp"
#include "base/relogio.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/io/packaged_files.hpp"
#include "engine/io/settings.hpp"
#include "engine/os/display.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/ui.hpp"
#include "game/regras/balanco.hpp"
#include "game/regras/jogada_online.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/scenes/duelo/controle_online.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"
#include "game/scripts/duelo/arquivo_decks.hpp"
#include "game/scripts/duelo/carteira.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/duelo/loja.hpp"
#include "game/scripts/online/aparelho.hpp"
#include "game/scripts/online/erros_servidor.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/online/soquete_rede.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"
#include "game/ui/duelo/online/lobby_online.hpp"
#include "game/ui/duelo/online/painel_aviso_nick.hpp"
#include "game/ui/duelo/online/painel_conta.hpp"
#include "game/ui/duelo/online/painel_teste.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "game/ui/duelo/online/tela_ranqueada.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/recursos_3d.hpp"
#include "tools/fuzz/comum_fuzz.hpp"

using fuzz::exigir;

namespace {

// Frames the scripted server will send; what the client sent back is dropped.
// `ao_ler` runs each time the open connection reads, once the frame before
// has gone through the dispatch.
struct Linha {
    std::deque<std::string> chegando;
    std::function<void()> ao_ler;
};

class Soquete final : public SoqueteRede {
public:
    explicit Soquete(Linha& l) : l_(l) {}
    bool conectar(std::string_view, double, size_t) override {
        estado_ = Estado::aberto;
        return true;
    }
    void poll() override {}
    Estado estado() const override { return estado_; }
    bool enviar(std::string_view) override { return estado_ == Estado::aberto; }
    std::optional<std::string> receber() override {
        if (estado_ != Estado::aberto) return std::nullopt;
        if (l_.ao_ler) l_.ao_ler();
        if (l_.chegando.empty()) return std::nullopt;
        std::string s = std::move(l_.chegando.front());
        l_.chegando.pop_front();
        return s;
    }
    void fechar(int, std::string_view) override { estado_ = Estado::fechado; }

private:
    Linha& l_;
    Estado estado_ = Estado::fechado;
};

// The kinds the dispatch knows; any other is ignored.
const std::set<std::string, std::less<>> TIPOS{
    "conta", "decks",   "conta_excluida", "salas", "sala_aberta", "fila", "inicio",  "jogada", "relogio", "ranque",
    "pontos", "aparelho_ok", "balanco",    "cash",  "loja",        "eventos", "lendas", "oponente", "erro"};

// What lives for the whole run: files, clock, devices, texts and the arena.
struct Base {
    eng::PackagedFiles pacote{eng::packaged_folders()};
    fuzz::ArmazemMemoria usuario;
    base::RelogioVirtual relogio{0, 1767225600};
    eng::Device device;
    eng::Fonts fontes{device, pacote};
    eng::Images imagens{device, pacote};
    eng::Audio audio{{.backend = eng::AudioBackend::Null, .clock = &relogio}};
    eng::SceneTree tree;
    eng::Ui ui{tree, fontes, &imagens};
    Arena3D* arena = nullptr;
    Linha linha;

    Base() {
        eng::set_simulated_safe_area(eng::Insets{});
        Textos::configurar(&pacote, nullptr);
        Textos::carregar();
        Som::configurar(&audio, &pacote, nullptr);
        Estilo::configurar(&pacote, &fontes, &imagens);
        ErrosServidor::configurar(&pacote);
        Recursos3D::definir_tela(false);
        eng::settings().set("sonda/semente", int64_t{7});
        ui.set_viewport({720, 1280});
        ui.set_translator([](std::string_view k) { return Textos::tem(k) ? Textos::t(k) : std::string(k); });
        SoqueteRede::fazer = [this] { return std::make_unique<Soquete>(linha); };
        ControleOnline::instalar();
        arena = tree.root().add<Arena3D>();
        if (!arena->camera) arena->camera = arena->add<CameraArena>();
        if (!arena->tabuleiro) arena->tabuleiro = arena->add<Tabuleiro3D>();
        arena->camera->set_viewport_size(ui.viewport_size());
    }

    // Every service on the in-memory user folder, emptied.
    void zerar_arquivos() {
        usuario.arquivos.clear();
        Balanco::configurar(&usuario);
        Balanco::padrao();
        Aparelho::configurar(&usuario);
        Rede::configurar(&usuario, &relogio);
        RanqueUI::configurar(&usuario);
        Partida::configurar(&usuario);
        HudDuelo::configurar(&usuario);
        ArquivoDecks::configurar(&usuario);
        Carteira::configurar(&usuario, &relogio);
        Loja::configurar(&pacote, &usuario);
        PainelTeste::configurar(&usuario);
        usuario.gravar("opcoes.cfg", "[tutorial]\nvisto=true\n[ranqueada]\nvitorias_ia=3\n");
    }
};

Base& base_() {
    static Base* b = new Base();  // never freed: the engine's statics outlive the run
    return *b;
}

// One input's world: the connection and its listeners, made fresh.
class Cena {
public:
    Cena(Base& b) : b_(b) {
        b_.zerar_arquivos();
        auto r = std::make_unique<Rede>();
        r->_carregar();
        r->servidor = "ws://127.0.0.1:8767/sala";
        rede = b_.tree.root().add_child(std::move(r));
        rede->conectar();
        carteira = Cash::instalar(b_.tree);
        loja = b_.tree.root().add<Loja>();
        tela = b_.tree.root().add<eng::Control>("Tela");
        tela->fill_parent();
        tela->set_theme(Estilo::tema());
        tela->add<LobbyOnline>();
        tela->add<TelaRanqueada>();
        tela->add<PainelConta>();
        tela->add<PainelAvisoNick>("Velho", "Novo");
        tela->add<PainelTeste>();
        // As the navigator does: a start record opens a fresh match.
        conexoes += rede->inicio.connect([this](const base::Json& d) {
            rede->call_deferred([this, d] { jogar_online(d); });
        });
        contar();
        quadro();
    }
    ~Cena() {
        conexoes.clear();
        conexoes_partida.clear();
        for (eng::Node* n : std::initializer_list<eng::Node*>{partida, hud, tela, loja, carteira, rede})
            if (n && n->parent()) n->parent()->remove_child(*n);
        b_.tree.step(0);
    }

    void quadro() {
        b_.relogio.avancar(16);
        b_.tree.step(1.0 / 60);
    }

    // Every signal of the connection counted, and every move checked.
    void contar() {
        auto c = [this](auto& sinal) {
            conexoes += sinal.connect([this](const auto&...) { ++emitidos; });
        };
        c(rede->fila);
        c(rede->inicio);
        c(rede->relogio);
        c(rede->oponente);
        c(rede->erro);
        c(rede->versao_diferente);
        c(rede->conexao);
        c(rede->conta);
        c(rede->recusado);
        c(rede->salas);
        c(rede->sala_aberta);
        c(rede->conta_excluida);
        c(rede->aviso_nick);
        c(rede->ranque);
        c(rede->pontos);
        c(rede->lendas);
        c(rede->decks_conta);
        c(rede->cash);
        c(rede->cash_erro);
        c(rede->loja_estado);
        c(rede->loja_erro);
        c(rede->eventos_estado);
        c(rede->balanco);
        conexoes += rede->jogada.connect([this](int n, const base::Json& j, int64_t, int srv) {
            ++emitidos;
            exigir(n >= 0 && srv >= -1 && srv <= 1, "um lance chega com número e lado válidos");
            exigir(JogadaOnline::forma_ok(j, srv >= 0), "só um lance em forma é passado adiante");
        });
    }

    void jogar_online(const base::Json& d) {
        conexoes_partida.clear();
        if (partida && partida->parent()) partida->parent()->remove_child(*partida);
        if (hud && hud->parent()) hud->parent()->remove_child(*hud);
        // The lobby and its neighbours make way for the match.
        if (tela && tela->parent()) {
            tela->parent()->remove_child(*tela);
            tela = nullptr;
        }
        hud = b_.tree.root().add<HudDuelo>();
        hud->set_theme(Estilo::tema());
        auto p = std::make_unique<Partida>();
        p->set_name("Partida");
        p->arena = b_.arena;
        p->hud = hud;
        partida = b_.tree.root().add_child(std::move(p));
        eng::NodeRef<Partida> rp(*partida);
        auto& c = conexoes_partida;
        c += rede->jogada.connect([rp](int n, const Jogada& j, int64_t h, int srv) {
            if (Partida* x = rp.get()) x->receber_jogada(n, j, h, srv);
        });
        c += rede->relogio.connect([rp](const Relogio& r) {
            if (Partida* x = rp.get()) x->relogio(r);
        });
        c += rede->oponente.connect([rp](const std::string& e) {
            if (Partida* x = rp.get()) x->oponente(e);
        });
        c += rede->conexao.connect([rp](const std::string& e) {
            if (Partida* x = rp.get()) x->conexao(e);
        });
        c += rede->erro.connect([rp](const std::string& m) {
            if (Partida* x = rp.get()) x->erro_rede(m);
        });
        c += rede->pontos.connect([rp](const base::Json& pts) {
            if (Partida* x = rp.get()) x->pontos_ranqueada(pts);
        });
        partida->iniciar_online(d);
    }

    // What the connection shows of itself, to see that a frame changed nothing.
    std::string retrato() const {
        return base::to_text(base::Json{{"sala", rede->em_sala},
                                        {"fila", rede->na_fila()},
                                        {"token", rede->token()},
                                        {"codigo", rede->sala_codigo},
                                        {"sessao", rede->sessao},
                                        {"nick", rede->nick},
                                        {"equipe", rede->equipe},
                                        {"ranque", rede->ranque_dados},
                                        {"busca", rede->busca()},
                                        {"partida", rede->partida_salva()}});
    }

    Base& b_;
    Rede* rede = nullptr;
    Carteira* carteira = nullptr;
    Loja* loja = nullptr;
    eng::Control* tela = nullptr;
    HudDuelo* hud = nullptr;
    Partida* partida = nullptr;
    int emitidos = 0;
    base::ScopedConnections conexoes, conexoes_partida;
};

// Every text a control shows, under `n`; the 3D arena has none.
void textos(const eng::Node& n, const eng::Node* arena, std::vector<std::string>& saida) {
    if (&n == arena) return;
    if (dynamic_cast<const eng::Control*>(&n)) {
        if (auto* l = dynamic_cast<const eng::Label*>(&n)) saida.push_back(l->text());
        else if (auto* b = dynamic_cast<const eng::Button*>(&n)) saida.push_back(b->text());
        else if (auto* r = dynamic_cast<const eng::RichText*>(&n)) saida.push_back(r->text());
    }
    for (size_t i = 0; i < n.child_count(); ++i) textos(*n.child(i), arena, saida);
}

constexpr size_t MAX_QUADROS = 24;
// Inputs a match serves before the lobby is built again, as after going
// back to the menu.
constexpr int USOS_PARTIDA = 64;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    base::set_log_sink([](base::Nivel, const std::string&) {});
    base_();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    const std::string_view entrada(reinterpret_cast<const char*>(dados), n);
    Base& b = base_();
    // Building the screens costs far more than a message: one world serves
    // every input. It is made again once a match has replaced the lobby for
    // a while, or after an input put "{{" on screen (the server's own text).
    // DUELO_FUZZ_REUSO=N makes a fresh one every N inputs (1 replays a crash
    // alone).
    static const int reuso = std::getenv("DUELO_FUZZ_REUSO") ? std::max(1, std::atoi(std::getenv("DUELO_FUZZ_REUSO"))) : 0;
    static Cena* viva = nullptr;  // like the base, left to the end of the process
    static int usos = 0, usos_partida = 0;
    static bool marcada = false;
    if (!viva || marcada || (reuso && usos >= reuso) || usos_partida >= USOS_PARTIDA) {
        delete viva;
        viva = new Cena(b);
        usos = usos_partida = 0;
        marcada = false;
    }
    ++usos;
    if (!viva->tela) ++usos_partida;
    Cena& cena = *viva;
    const bool traz_chaves = entrada.find("{{") != std::string_view::npos;

    // A frame that names no known kind: what it must leave as it was.
    struct Retrato {
        std::string conexao;
        size_t escritas = 0;
        int emitidos = 0;
    };
    auto retrato = [&] { return Retrato{cena.retrato(), b.usuario.escritas, cena.emitidos}; };
    auto conferir = [&](const Retrato& antes) {
        exigir(cena.emitidos == antes.emitidos, "um quadro desconhecido não emite nada");
        exigir(cena.retrato() == antes.conexao, "um quadro desconhecido não muda a conexão");
        exigir(b.usuario.escritas == antes.escritas, "um quadro desconhecido não grava nada");
    };
    // The frames waiting, with whether each is unknown, checked as the
    // connection reads again: its dispatch is over by then.
    std::deque<bool> desconhecidos;
    std::optional<Retrato> pendente;
    b.linha.ao_ler = [&] {
        if (pendente) conferir(*pendente);
        pendente.reset();
        if (b.linha.chegando.empty()) return;
        exigir(b.linha.chegando.size() == desconhecidos.size(), "cada quadro lido é um que a entrada mandou");
        if (desconhecidos.front()) pendente = retrato();
        desconhecidos.pop_front();
    };

    // One frame per line; an empty line lets a frame of the game go by, so
    // the frames before it arrive together in one tick.
    std::vector<std::string> lote;
    auto tique = [&] {
        for (std::string& q : lote) b.linha.chegando.push_back(std::move(q));
        lote.clear();
        cena.quadro();
        // The last one read, when a listener closed the connection after it.
        if (pendente) conferir(*pendente);
        pendente.reset();
    };
    size_t inicio = 0, quadros = 0;
    bool algum_conhecido = false;
    while (inicio <= entrada.size() && quadros < MAX_QUADROS) {
        size_t fim = entrada.find('\n', inicio);
        if (fim == std::string_view::npos) fim = entrada.size();
        std::string quadro(entrada.substr(inicio, fim - inicio));
        inicio = fim + 1;
        if (quadro.empty() && !lote.empty()) {
            tique();
            continue;
        }
        ++quadros;
        const auto m = base::parse_json(quadro, {.max_bytes = Rede::BUFFER, .max_depth = 64});
        const bool conhecido = m && m->is_object() && TIPOS.count(base::texto(*m, "t"));
        desconhecidos.push_back(!conhecido);
        algum_conhecido = algum_conhecido || conhecido;
        lote.push_back(std::move(quadro));
    }
    if (!lote.empty()) tique();
    b.linha.ao_ler = nullptr;
    for (int i = 0; i < 3; ++i) cena.quadro();
    // What the connection did not read (it closed) goes with this input.
    b.linha.chegando.clear();
    desconhecidos.clear();
    // Unknown frames alone changed nothing (checked above): the screens
    // are as the last input left them.
    if (!algum_conhecido) return 0;
    b.ui.layout();

    if (traz_chaves) {
        marcada = true;
    } else {
        std::vector<std::string> vistos;
        textos(b.tree.root(), b.arena, vistos);
        for (const std::string& t : vistos) exigir(t.find("{{") == std::string::npos, "nenhum texto na tela fica com marcador");
    }
    return 0;
}
