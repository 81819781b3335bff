/*
 * Detects runs that ended badly through a "rodando" flag kept on disk: iniciar() sets it, while a
 * pause, a close request or the node's destruction clears it. A flag still set at the next start
 * therefore counts as a crash. All state sits in one Estado shared by the static methods, and the
 * node exists to hold the event connections. configurar() comes first, then iniciar(), and
 * mensagem() builds the report from both.
 */
#include "game/scripts/online/aparelho.hpp"

#include <algorithm>
#include <cstdio>

#include "base/config.hpp"
#include "base/pcg32.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/settings.hpp"
#include "engine/os/app_events.hpp"
#include "engine/os/device.hpp"
#include "engine/os/display.hpp"

namespace {

// The file's content lives here in memory; no points to the node without owning it.
struct Estado {
    base::Armazem* usuario = nullptr;
    bool android = false;
    base::Config arquivo;
    bool iniciado = false;
    Aparelho* no = nullptr;
    base::ScopedConnections conexoes;
};

Estado& st() {
    static Estado s;
    return s;
}

constexpr std::string_view SECAO = "a";

void gravar() {
    if (st().usuario) st().arquivo.salvar(*st().usuario, Aparelho::ARQUIVO);
}

std::string aparar(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    size_t a = 0;
    while (a < s.size() && s[a] == ' ') ++a;
    return s.substr(a);
}

}  // namespace

base::Json RelatorioAparelho::para_json() const {
    return {{"versao", versao},     {"modelo", modelo}, {"so", so},
            {"abi", abi},           {"gpu", gpu},       {"api_grafica", api_grafica},
            {"renderer", renderer}, {"tela", tela},     {"seguro", seguro},
            {"dpi", dpi},           {"quedas", quedas}};
}

void Aparelho::configurar(base::Armazem* usuario, bool android) {
    st().conexoes.clear();
    st().usuario = usuario;
    st().android = android;
    st().arquivo.limpar();
    // Until iniciar() runs again, _marcar does nothing.
    st().iniciado = false;
}

bool Aparelho::contar_quedas() {
    return st().android;
}

void Aparelho::iniciar() {
    // The constructor fills in this pointer, so a second call stops here even while the deferred
    // add is still pending.
    if (st().no) return;
    Estado& s = st();
    s.arquivo.limpar();
    if (s.usuario && s.arquivo.carregar(*s.usuario, ARQUIVO) == base::Carga::Ilegivel) s.arquivo.limpar();
    // Any other length, including a missing id, gets a new one: two 32-bit draws, each padded to 8
    // hex digits, make 16 characters plus the terminator.
    if (s.arquivo.texto(SECAO, "id").size() != 16) {
        base::Pcg32 g;
        g.randomize();
        char id[17];
        std::snprintf(id, sizeof id, "%08x%08x", g.next(), g.next());
        s.arquivo.definir(SECAO, "id", std::string(id));
    }
    // Must be read before the flag is set below, or every start would look like a crash. The count
    // stops at 20.
    if (s.arquivo.booleano(SECAO, "rodando", false) && contar_quedas())
        s.arquivo.definir(SECAO, "quedas", std::min(quedas() + 1, MAX_QUEDAS));
    s.arquivo.definir(SECAO, "rodando", true);
    gravar();
    s.iniciado = true;
    auto no = std::make_unique<Aparelho>();
    if (eng::SceneTree* arvore = eng::SceneTree::current())
        arvore->root().add_child_deferred(std::move(no));
    else
        no.release();
}

std::string Aparelho::id() {
    return st().arquivo.texto(SECAO, "id");
}

int Aparelho::quedas() {
    return static_cast<int>(std::clamp<int64_t>(st().arquivo.inteiro(SECAO, "quedas", 0), 0, MAX_QUEDAS));
}

bool Aparelho::rodando() {
    return st().arquivo.booleano(SECAO, "rodando", false);
}

void Aparelho::_marcar(bool r) {
    // Before iniciar() has loaded the file, saving would overwrite the stored id and count with an
    // empty set.
    if (!st().iniciado) return;
    st().arquivo.definir(SECAO, "rodando", r);
    gravar();
}

void Aparelho::confirmar(int64_t n) {
    // Subtracts instead of zeroing, so crashes beyond n stay counted: 5 with n 3 leaves 2, 2 with
    // n 3 leaves 0, and a negative n changes nothing.
    st().arquivo.definir(SECAO, "quedas", std::max<int64_t>(quedas() - std::max<int64_t>(n, 0), 0));
    gravar();
}

RelatorioAparelho Aparelho::dados() {
    RelatorioAparelho r;
    r.versao = eng::settings().text(eng::Settings::VERSION);
    r.modelo = eng::device_model();
    r.so = eng::system_version();
    r.abi = eng::architecture();
    const eng::GraphicsAdapter g = eng::graphics_adapter();
    r.gpu = aparar(g.vendor + " " + g.renderer);
    r.api_grafica = aparar(std::string(g.version.empty() ? "" : "OpenGL ES ") + g.version);
    r.renderer = "gl_compatibility";
    const eng::DisplayInfo d = eng::display_info();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%dx%d", d.width, d.height);
    r.tela = buf;
    std::snprintf(buf, sizeof buf, "%d,%d,%d,%d", std::max(0, d.safe_area.left), std::max(0, d.safe_area.top),
                  std::max(0, d.safe_area.right), std::max(0, d.safe_area.bottom));
    r.seguro = buf;
    // Adding a half rounds to the nearest whole: 319.6 becomes 320.
    r.dpi = static_cast<int>(d.dpi + 0.5f);
    r.quedas = quedas();
    return r;
}

base::Json Aparelho::mensagem() {
    if (!contar_quedas()) return base::Json::object();
    return {{"t", "aparelho"}, {"id", id()}, {"d", dados().para_json()}};
}

Aparelho::Aparelho() : eng::Node("Aparelho") {
    st().no = this;
}

Aparelho::~Aparelho() {
    // Only the registered node may cut the connections and mark a proper end.
    if (st().no == this) {
        st().no = nullptr;
        st().conexoes.clear();
        _marcar(false);
    }
}

void Aparelho::on_enter_tree() {
    st().conexoes.clear();
    st().conexoes += eng::app_events().paused.connect([] { _marcar(false); });
    st().conexoes += eng::app_events().close_requested.connect([] { _marcar(false); });
    // Back in the foreground the run is open again, so an end from here on without a pause or
    // close counts.
    st().conexoes += eng::app_events().resumed.connect([] { _marcar(true); });
}
