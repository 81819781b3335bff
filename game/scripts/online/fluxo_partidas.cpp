/*
 * Keeps a tally of matches in a small file and hands it to the server through a node that lives
 * for one exchange. contar adds to the file; enviar picks the valid rows and puts a node in the
 * tree with the message and a list of the counts in it. The node drives its socket each frame
 * until the answer, a closed socket or the deadline, and only the answer takes the sent counts off
 * the file. The static state holds the store, the clock, the time of the last try and the node
 * under way, which keeps two sends from overlapping.
 */
#include "game/scripts/online/fluxo_partidas.hpp"

#include <algorithm>
#include <limits>

#include "base/config.hpp"
#include "base/relogio.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/settings.hpp"
#include "game/comum/fachadas_partida.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/online/soquete_rede.hpp"

namespace {

struct Estado {
    base::Armazem* usuario = nullptr;
    bool ligado = false;
    const base::Relogio* relogio = nullptr;
    // Far enough in the past for the first send to pass the INTERVALO test.
    double ultima = -1e18;
    // Not owned: the constructor sets it, and the destructor or _fechar clears it.
    FluxoPartidas* eu = nullptr;
};

Estado& st() {
    static Estado s;
    return s;
}

constexpr std::string_view SECAO = "p";

const base::Relogio& relogio() {
    return st().relogio ? *st().relogio : base::relogio_real();
}

double agora() {
    return static_cast<double>(relogio().ms()) / 1000.0;
}

// The hour of a key "<hour>|<mode>", or nothing when it is not a whole number.
std::optional<int64_t> hora(std::string_view chave) {
    const size_t barra = chave.find('|');
    if (barra == 0 || barra == std::string_view::npos) return std::nullopt;
    int64_t h = 0;
    for (char c : chave.substr(0, barra)) {
        // The limit is tested before the multiplication and leaves room for ten times h plus a
        // digit, so a long run of digits yields nothing instead of overflowing.
        if (c < '0' || c > '9' || h > std::numeric_limits<int64_t>::max() / 10 - 10) return std::nullopt;
        h = h * 10 + (c - '0');
    }
    return h;
}

std::string_view modo_de(std::string_view chave) {
    const size_t barra = chave.find('|');
    return barra == std::string_view::npos ? std::string_view{} : chave.substr(barra + 1);
}

// Off the phone the counts run only against a test server set by the probe.
std::string sonda_servidor() {
    return eng::settings().text("sonda/servidor");
}

}  // namespace

void FluxoPartidas::configurar(base::Armazem* usuario, bool ligado, const base::Relogio* r) {
    st().usuario = usuario;
    st().ligado = ligado;
    st().relogio = r;
    st().ultima = -1e18;
}

void FluxoPartidas::instalar() {
    FachadasPartida::atuais().contar_partida = [](std::string_view modo) { contar(modo); };
    FachadasPartida::atuais().enviar_partidas = [] { enviar(); };
}

bool FluxoPartidas::ligado() {
    return st().ligado || !sonda_servidor().empty();
}

FluxoPartidas* FluxoPartidas::em_curso() {
    return st().eu;
}

void FluxoPartidas::contar(std::string_view modo) {
    if (!ligado() || modo != MODOS || !st().usuario) return;
    base::editar_config(*st().usuario, ARQUIVO, [&](base::Config& c) {
        // Integer division cuts the time to the start of its hour: 7325 becomes 7200, and with the
        // mode "ia" the key is "7200|ia".
        const int64_t h = relogio().unix_s() / 3600 * 3600;
        const std::string chave = std::to_string(h) + "|" + std::string(modo);
        c.definir(SECAO, chave, std::min<int64_t>(c.inteiro(SECAO, chave, 0) + 1, MAX_N));
        std::vector<std::string> chaves = c.chaves(SECAO);
        if (static_cast<int>(chaves.size()) <= MAX_LINHAS) return;
        std::stable_sort(chaves.begin(), chaves.end(), [](const std::string& a, const std::string& b) {
            // Keys without a readable hour count as -1 and so are the first to go, followed by the
            // oldest hours. With 97 rows and a limit of 96 the loop below erases one.
            return hora(a).value_or(-1) < hora(b).value_or(-1);
        });
        for (size_t i = 0; i + MAX_LINHAS < chaves.size(); ++i) c.apagar(SECAO, chaves[i]);
    });
}

void FluxoPartidas::enviar() {
    if (!ligado() || st().eu || !st().usuario) return;
    if (agora() - st().ultima < INTERVALO) return;
    base::Config c;
    if (c.carregar(*st().usuario, ARQUIVO) != base::Carga::Ok || !c.tem_secao(SECAO)) return;
    base::Json linhas = base::Json::array();
    std::vector<std::pair<std::string, int64_t>> enviado;
    bool apagou = false;
    for (const std::string& k : c.chaves(SECAO)) {
        const int64_t n = c.inteiro(SECAO, k, 0);
        const auto h = hora(k);
        // Rows that could not be reported are erased here, or they would take up places in the
        // file for good.
        if (n <= 0 || modo_de(k) != MODOS || !h) {
            c.apagar(SECAO, k);
            apagou = true;
            continue;
        }
        // Goes on instead of stopping, so that bad rows further down are still erased; good rows
        // past the limit stay for a later send.
        if (static_cast<int>(linhas.size()) >= MAX_ENVIO) continue;
        const int64_t m = std::min<int64_t>(n, MAX_N);
        linhas.push_back(base::Json::array({*h, std::string(modo_de(k)), m}));
        // Keeps the number as sent, after the cap, since _confirmar must subtract exactly that.
        enviado.emplace_back(k, m);
    }
    if (linhas.empty() || apagou) c.salvar(*st().usuario, ARQUIVO);
    if (linhas.empty()) return;
    // Set at the try, not at the success: a server that cannot be reached is asked again only
    // after 120 s.
    st().ultima = agora();
    auto no = std::make_unique<FluxoPartidas>(
        base::Json{{"t", "partidas"}, {"p", linhas}, {"relogio", relogio().unix_s()}}, std::move(enviado));
    // Without a tree the unique_ptr frees the node on return, and its destructor clears `eu`
    // again.
    if (eng::SceneTree* arvore = eng::SceneTree::current()) arvore->root().add_child_deferred(std::move(no));
}

FluxoPartidas::FluxoPartidas(base::Json mensagem, std::vector<std::pair<std::string, int64_t>> enviado)
    : eng::Node("FluxoPartidas"), _mensagem(std::move(mensagem)), _enviado(std::move(enviado)) {
    st().eu = this;
    set_process_mode(eng::ProcessMode::Always);
}

FluxoPartidas::~FluxoPartidas() {
    // After _fechar a new node may already be registered while this one waits to be freed; the
    // test leaves that one's entry alone.
    if (st().eu == this) st().eu = nullptr;
}

void FluxoPartidas::on_enter_tree() {
    // The deadline covers connecting as well as waiting for the answer.
    _prazo = agora() + PRAZO;
    _ws = SoqueteRede::novo();
    const std::string sonda = sonda_servidor();
    const std::string servidor = sonda.empty() ? Rede::servidor_salvo() : sonda;
    if (!_ws->conectar(Rede::normalizar(servidor), Rede::HEARTBEAT, Rede::BUFFER)) _fechar();
}

void FluxoPartidas::on_process(double) {
    // _fechar drops the socket at once but the node is only queued for freeing, so a frame may
    // still come.
    if (!_ws) return;
    _ws->poll();
    if (_ws->estado() == SoqueteRede::Estado::aberto) {
        // The flag takes the result of the send, so a refused send is tried again on the next
        // frame.
        if (!_mandou) _mandou = _ws->enviar(base::to_text(_mensagem));
        while (auto q = _ws->receber()) {
            auto m = base::parse_json(*q);
            if (m && m->is_object() && base::texto(*m, "t") == "partidas_ok") {
                _confirmar();
                _fechar();
                return;
            }
        }
    } else if (_ws->estado() == SoqueteRede::Estado::fechado) {
        _fechar();
        return;
    }
    if (agora() > _prazo) _fechar();
}

void FluxoPartidas::_confirmar() {
    if (!st().usuario) return;
    base::Config c;
    // Read afresh because contar may have added matches since the send: 5 sent and 7 now in the
    // file leave 2.
    if (c.carregar(*st().usuario, ARQUIVO) != base::Carga::Ok) return;
    for (const auto& [k, n] : _enviado) {
        const int64_t resto = c.inteiro(SECAO, k, 0) - n;
        if (resto > 0)
            c.definir(SECAO, k, resto);
        else
            c.apagar(SECAO, k);
    }
    c.salvar(*st().usuario, ARQUIVO);
    // Lifts the wait after a success, so rows left over by MAX_ENVIO can go with the next call of
    // enviar.
    st().ultima = -1e18;
}

void FluxoPartidas::_fechar() {
    if (_ws && _ws->estado() != SoqueteRede::Estado::fechado) _ws->fechar(1000, "");
    _ws.reset();
    // Cleared now rather than in the destructor, so a new send need not wait for the freeing.
    if (st().eu == this) st().eu = nullptr;
    queue_free();
}
