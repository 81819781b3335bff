/*
 * Runs one simulated player on the game's own online classes and lets the computer choose its
 * moves. Signals from the connection node go straight to the current match, except the start
 * record, which is stored until passo can build a match from it. passo drives everything in a
 * fixed order: step the tree, lay out the interface, build a waiting match, count resyncs and
 * drops, then try one move. The scene tree owns the nodes, and the class keeps plain pointers that
 * _montar replaces for each start record.
 */
#include "jogador_carga.hpp"

#include <chrono>

#include "engine/core/task.hpp"
#include "engine/ui/control.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/regras/ia_duelo.hpp"
#include "game/regras/jogada_online.hpp"
#include "game/scenes/duelo/controle_online.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

// The wire form of one step of the computer's plan.
base::Json da_rede(const PassoIA& p) {
    // The action decides the keys: "agir" sends a target piece, "enraizar" just the piece,
    // "nao_atacar" not even that, and the rest a square. "barreira" adds a second square, so it
    // ends with k, p, x, y, x2 and y2.
    base::Json j{{"k", p.acao}};
    if (p.acao == "nao_atacar") return j;
    j["p"] = p.id;
    if (p.acao == "agir") {
        j["q"] = p.alvo_id;
    } else if (p.acao != "enraizar") {
        j["x"] = p.casa.x;
        j["y"] = p.casa.y;
    }
    if (p.acao == "barreira") {
        j["x2"] = p.casa2.x;
        j["y2"] = p.casa2.y;
    }
    return j;
}

// The local player's move through the controller's own road; destroyed
// with the controller when a fresh match replaces it.
eng::Task<> jogar_local(Partida& p, base::Json j) {
    // Busy stays raised across the co_await, so it covers the move and the events that follow from
    // it. Both exits lower it again.
    p._ocupado = true;
    // A refused move becomes a pass. If the pass is refused too, the coroutine ends without
    // processing events or going on to the next step.
    if (!p._fazer(j) && !p._fazer({{"k", "passar"}})) {
        p._ocupado = false;
        co_return;
    }
    co_await p._processar_eventos();
    p._ocupado = false;
    p._proximo_passo();
}

}  // namespace

JogadorCarga::JogadorCarga(const std::string& servidor, const std::string& pasta, eng::Fonts& fontes,
                           eng::Images& imagens, uint64_t semente)
    : ui_(arvore_, fontes, &imagens), arquivos_(pasta), ruido_(semente) {
    ui_.set_viewport({720, 1280});
    ui_.set_translator([](std::string_view k) { return Textos::tem(k) ? Textos::t(k) : std::string(k); });
    tela_ = arvore_.root().add<eng::Control>("Tela");
    tela_->fill_parent();
    tela_->set_mouse_filter(eng::MouseFilter::Ignore);
    tela_->set_theme(Estilo::tema());
    rede_ = arvore_.root().add_child(std::make_unique<Rede>(&arquivos_));
    rede_->_carregar();
    // Assigned after _carregar, so the constructor's address stands whatever loading put there.
    rede_->servidor = servidor;

    auto& c = conexoes_;
    // Stored rather than built here, because the signal can fire while the tree is stepping and
    // _montar removes nodes from that tree. If two records arrive before passo looks, the later
    // one replaces the earlier.
    c += rede_->inicio.connect([this](const base::Json& d) { inicio_novo_ = d; });
    c += rede_->sala_aberta.connect([this](const base::Json& d) { codigo_sala = base::texto(d, "codigo"); });
    c += rede_->jogada.connect([this](int n, const base::Json& j, int64_t h, int srv) {
        if (partida_) partida_->receber_jogada(n, j, h, srv);
    });
    c += rede_->relogio.connect([this](const base::Json& d) {
        if (partida_) partida_->relogio(d);
    });
    c += rede_->oponente.connect([this](const std::string& s) {
        if (partida_) partida_->oponente(s);
    });
    c += rede_->conexao.connect([this](const std::string& s) {
        if (partida_) partida_->conexao(s);
    });
    c += rede_->erro.connect([this](const std::string& s) {
        if (partida_) partida_->erro_rede(s);
    });
    c += rede_->pontos.connect([this](const base::Json& d) {
        if (partida_) partida_->pontos_ranqueada(d);
    });
}

JogadorCarga::~JogadorCarga() {
    // The handlers capture this and use partida_, so they are cut off before the nodes go.
    conexoes_.clear();
    if (partida_) arvore_.root().remove_child(*partida_);
    if (rede_) arvore_.root().remove_child(*rede_);
}

int64_t JogadorCarga::_agora_ms() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void JogadorCarga::criar_sala(const base::Json& deck) {
    // The socket factory installed in main reads atual at the moment a socket is made. All players
    // share the pointer, so it returns to null once the call is over.
    atual = this;
    rede_->criar_sala("", false, deck);
    atual = nullptr;
}

void JogadorCarga::entrar_sala(const std::string& codigo, const base::Json& deck) {
    atual = this;
    rede_->entrar_sala(codigo, deck);
    atual = nullptr;
}

void JogadorCarga::sair() {
    atual = this;
    rede_->sair();
    atual = nullptr;
}

void JogadorCarga::passo(double dt) {
    atual = this;
    arvore_.step(dt);
    ui_.layout();
    if (inicio_novo_) {
        base::Json d = std::move(*inicio_novo_);
        // Emptied before _montar, so a record that arrives during the build is kept for the next
        // frame.
        inicio_novo_.reset();
        _montar(d);
    }
    if (partida_ && partida_->controle) {
        const auto* c = static_cast<const ControleOnline*>(partida_->controle);
        const bool s = c->sincronizando(), q = c->sem_rede();
        // The era_ flags stay up until _montar lowers them, so each kind of trouble counts at most
        // once per match. A resync seen in frames 10 to 12 and again in frame 20 adds one.
        if (s && !era_sincronia_) ++dessincronias;
        if (q && !era_queda_) ++quedas;
        if ((s || q) && pendente_desde_ < 0) pendente_desde_ = _agora_ms();
        era_sincronia_ = era_sincronia_ || s;
        era_queda_ = era_queda_ || q;
    }
    _jogar();
    atual = nullptr;
}

// As the navigator does for every start record: a fresh HUD and controller.
void JogadorCarga::_montar(const base::Json& d) {
    ++inicios;
    semente = base::inteiro(d, "semente", -1);
    if (pendente_desde_ >= 0) {
        // One fresh match can cure both kinds at once. With a drop at 5000 ms, a resync at 5400
        // and the build at 6200, both cured counters rise by one and curas_ms gains a single 1200,
        // measured from the first trouble.
        dessincronias_curadas += era_sincronia_ ? 1 : 0;
        quedas_curadas += era_queda_ ? 1 : 0;
        curas_ms.push_back(_agora_ms() - pendente_desde_);
        pendente_desde_ = -1;
    }
    era_sincronia_ = era_queda_ = false;
    // The old match goes before the HUD it points to.
    if (partida_) arvore_.root().remove_child(*partida_);
    if (hud_) tela_->remove_child(*hud_);
    carta_.reset();
    hud_ = tela_->add<HudDuelo>();
    auto p = std::make_unique<Partida>();
    p->set_name("Partida");
    p->hud = hud_;
    partida_ = arvore_.root().add_child(std::move(p));
    partida_->iniciar_online(d);
}

bool JogadorCarga::em_passo() const {
    if (!partida_ || !partida_->e || !partida_->controle) return false;
    const auto* c = static_cast<const ControleOnline*>(partida_->controle);
    return !c->sincronizando() && !c->sem_rede();
}

bool JogadorCarga::sem_tabuleiro() const {
    // The end has been shown for the current generation although the rules still see an unfinished
    // duel.
    return partida_ && partida_->e && partida_->e->fim < 0 && partida_->_fim_mostrado == partida_->_geracao;
}

uint32_t JogadorCarga::hash() const {
    return partida_ && partida_->e ? JogadaOnline::hash_estado(*partida_->e) : 0;
}

void JogadorCarga::_jogar() {
    Partida* p = partida_;
    if (!p || !p->online || !p->e || p->e->fim >= 0 || !p->_livre() || p->e->turno != p->local) return;
    // Moves from the other side that are still queued must be applied first, or the choice would
    // be made on an outdated board.
    if (!em_passo() || p->controle->tem_remotas()) return;
    const std::optional<base::Json> j = _escolher();
    eng::spawn(jogar_local(*p, j.value_or(base::Json{{"k", "passar"}})));
}

// The computer's next move at its weakest level, checked on a copy; a
// refused suggestion falls back to the first move the rules accept.
std::optional<base::Json> JogadorCarga::_escolher() {
    const EstadoDuelo& e = *partida_->e;
    const int lado = partida_->local;
    auto aceita = [&](const base::Json& j) {
        // Each candidate is tried on its own clone, so a refused one leaves neither the real state
        // nor the next trial changed.
        EstadoDuelo c = e.clonar();
        return JogadaOnline::aplicar(c, j, lado);
    };
    const RecursosIA rec{&relogio_ia_, &ruido_};
    const NivelIA& nivel = IADuelo::nivel(0);
    std::vector<base::Json> candidatas;
    switch (e.fase) {
        case Fase::carta: {
            // Kept in carta_ because the target and square phases come in later frames and take
            // their first suggestion from this same choice.
            carta_ = IADuelo::escolher_carta(e, nivel.folga, rec);
            if (!carta_->carta.empty()) candidatas.push_back({{"k", "carta"}, {"id", std::string(carta_->carta)}});
            for (int8_t k : e.mao) candidatas.push_back({{"k", "carta"}, {"id", std::string(DadosDuelo::id_carta(k))}});
            break;
        }
        case Fase::alvo:
            if (carta_ && carta_->alvo_id >= 0) candidatas.push_back({{"k", "alvo"}, {"p", carta_->alvo_id}});
            for (const PecaDuelo& q : e.pecas)
                if (q.viva()) candidatas.push_back({{"k", "alvo"}, {"p", q.id}});
            break;
        case Fase::casa:
            if (carta_ && carta_->casa != SEM_CASA)
                candidatas.push_back({{"k", "casa"}, {"x", carta_->casa.x}, {"y", carta_->casa.y}});
            for (int y = 0; y < DadosDuelo::H; ++y)
                for (int x = 0; x < DadosDuelo::W; ++x) candidatas.push_back({{"k", "casa"}, {"x", x}, {"y", y}});
            break;
        case Fase::acao: {
            const auto plano = IADuelo::planejar(e, nivel.ms, nivel.prof, nivel.folga, nullptr, nivel.feixe, rec);
            // Just the first step is used; the next frame plans again from the board that results.
            if (!plano.empty()) candidatas.push_back(da_rede(plano.front()));
            break;
        }
    }
    // Passing comes last in every phase, and an empty result means that even this was refused.
    candidatas.push_back({{"k", "passar"}});
    for (const base::Json& j : candidatas)
        if (aceita(j)) return j;
    return std::nullopt;
}
