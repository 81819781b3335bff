/*
 * Plays the game's effects and its two loops, music and ambience, and keeps the volume and mute
 * options. All calls share one static state, which configurar must fill before anything can sound.
 * The first call that needs audio reads the options, then creates a node that sets up buses and
 * players and joins the scene tree later. Effects asked for before that are dropped, while the
 * loops are remembered and start when the node enters. Once the node leaves the tree, nothing
 * plays until configurar runs again.
 */
#include "game/scripts/som.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <unordered_map>

#include "base/config.hpp"
#include "base/pcg32.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/node.hpp"
#include "engine/core/scene_tree.hpp"

namespace {

class NoSom;

struct Estado {
    // These three pointers are borrowed from configurar and must outlive their use here; each is
    // tested for null where it may be missing.
    eng::Audio* audio = nullptr;
    const base::Fonte* pacote = nullptr;
    base::Armazem* usuario = nullptr;
    bool lidas = false;
    std::map<std::string, double, std::less<>> volumes;
    bool mudo = false;
    bool ligada = false;    // the loops were asked to run
    bool fechando = false;  // the node left the scene: the program is ending
    // The scene tree owns the node; this pointer is cleared by its destructor.
    NoSom* no = nullptr;
    // A name without a file keeps an empty entry, so it is looked up once.
    std::unordered_map<std::string, std::shared_ptr<const eng::Sound>> cache;
    uint64_t geracao = 0;  // of the packaged files the cache was read from
    base::Pcg32 sorteio{base::entropy_seed()};
};

Estado& estado() {
    static Estado s;
    return s;
}

// Runs once per configurar. The defaults are filled in first, so a missing or unreadable file
// still leaves a value for each channel.
void ler_opcoes() {
    Estado& s = estado();
    if (s.lidas) return;
    s.lidas = true;
    s.mudo = false;
    for (size_t i = 0; i < Som::CANAIS.size(); ++i) s.volumes[std::string(Som::CANAIS[i])] = Som::PADRAO[i];
    base::Config c;
    if (!s.usuario || c.carregar(*s.usuario, Som::OPCOES) != base::Carga::Ok) return;
    s.mudo = c.booleano("som", "mudo", false);
    for (size_t i = 0; i < Som::CANAIS.size(); ++i)
        s.volumes[std::string(Som::CANAIS[i])] = std::clamp(c.real("som", Som::CANAIS[i], Som::PADRAO[i]), 0.0, 1.0);
    // The first format stored the effects at half the loudness they are now
    // heard at; salvar writes the doubled value with the new version.
    const base::Json* efeitos = c.valor("som", "efeitos");
    // A stored 0.4 becomes 0.8 and 0.7 stops at 1.0. The test for a stored number keeps the
    // default from being doubled when the file has no such entry.
    if (c.inteiro("som", "versao", 1) < Som::VERSAO_OPCOES && efeitos && efeitos->is_number())
        s.volumes["efeitos"] = std::min(1.0, s.volumes["efeitos"] * 2.0);
}

// Returns null for a name without a usable sound. An .ogg file is preferred and .wav is the
// fallback.
std::shared_ptr<const eng::Sound> carregar(std::string_view nome) {
    Estado& s = estado();
    if (s.pacote && s.pacote->geracao() != s.geracao) {  // a pack mounted over the files
        s.geracao = s.pacote->geracao();
        s.cache.clear();
    }
    auto it = s.cache.find(std::string(nome));
    if (it != s.cache.end()) return it->second;
    std::shared_ptr<const eng::Sound> som;
    if (s.pacote) {
        const std::string base = std::string(Som::PASTA) + std::string(nome);
        som = s.pacote->existe(base + ".ogg") ? eng::load_sound(*s.pacote, base + ".ogg")
                                              : eng::load_sound(*s.pacote, base + ".wav");
    }
    s.cache.emplace(std::string(nome), som);
    return som;
}

// Does nothing until the node has created the buses, which is why its constructor applies each
// channel again.
void aplicar(size_t canal) {
    Estado& s = estado();
    if (!s.audio) return;
    const int bus = s.audio->bus_index(Som::BARRAMENTOS[canal]);
    if (bus < 0) return;
    const double v = s.volumes[std::string(Som::CANAIS[canal])];
    // The slider value is squared so that loudness follows it more evenly: 0.5 becomes 0.25, about
    // -12 dB. The floor of 0.0001 stops at -80 dB and keeps log10 away from zero.
    s.audio->set_bus_volume_db(bus, static_cast<float>(20.0 * std::log10(std::max(v * v, 0.0001))));
    // The mute option acts on channel 0 alone; the others are muted just by their own volume.
    s.audio->set_bus_mute(bus, v <= 0.001 || (canal == 0 && s.mudo));
}

// An unknown name gives CANAIS.size(), which the caller must test before using it as an index.
size_t indice_canal(std::string_view canal) {
    return static_cast<size_t>(std::find(Som::CANAIS.begin(), Som::CANAIS.end(), canal) - Som::CANAIS.begin());
}

// Lives under the root for the whole run and keeps playing while paused.
class NoSom final : public eng::Node {
public:
    NoSom() : eng::Node(std::string(Som::NOME_NO)) {
        set_process_mode(eng::ProcessMode::Always);
        eng::Audio& a = *estado().audio;
        // Starts at 1, as the bus at index 0 is not added here.
        for (size_t i = 1; i < Som::BARRAMENTOS.size(); ++i) a.add_bus(Som::BARRAMENTOS[i]);
        if (!a.limiter()) a.set_limiter({.ceiling_db = -1.0f, .pregain_db = 0.0f});
        for (int& p : efeitos) p = a.add_player("Efeitos");
        musica = a.add_player("Musica");
        ambiente = a.add_player("Ambiente");
        for (size_t i = 0; i < Som::CANAIS.size(); ++i) aplicar(i);
    }
    ~NoSom() override {
        Estado& s = estado();
        // After a new configurar an old node is no longer the current one and must not clear the
        // new state.
        if (s.no != this) return;
        s.cache.clear();
        s.no = nullptr;
    }

    // Starts or stops both loops as asked and as the mute allows.
    void lacos() {
        Estado& s = estado();
        const std::pair<int, std::string_view> lacos[] = {{musica, "musica"}, {ambiente, "ambiente"}};
        for (auto [p, nome] : lacos) {
            if (!s.ligada || s.mudo) {
                s.audio->stop(p);
            } else if (!s.audio->is_playing(p)) {
                // A loop already playing is left alone, so calling this again does not restart the
                // music.
                if (auto som = carregar(nome)) {
                    const float db = p == musica ? Som::VOLUME_MUSICA_DB : Som::VOLUME_AMBIENTE_DB;
                    s.audio->play(p, som, {.volume_db = db, .loop = true});
                }
            }
        }
    }

    std::array<int, Som::JOGADORES_EFEITOS> efeitos{};
    int musica = -1, ambiente = -1;
    size_t proximo = 0;

protected:
    void on_enter_tree() override {
        if (estado().no == this && estado().ligada) lacos();
    }
    void on_exit_tree() override {
        Estado& s = estado();
        if (s.no != this) return;
        // Set first, so that no() cannot create another node while the program is ending.
        s.fechando = true;
        for (int p : efeitos) s.audio->stop(p);
        s.audio->stop(musica);
        s.audio->stop(ambiente);
        s.cache.clear();
        // Let the output play out what it already holds before the device goes.
        if (!s.audio->is_silent()) {
            // Twice the output latency plus 80 ms: a latency of 0.02 s waits 120 ms.
            const double ms = 2.0 * s.audio->output_latency_s() * 1000.0 + 80.0;
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
        }
    }
};

// The node, made (and queued under the root) on first use.
NoSom* no() {
    Estado& s = estado();
    if (s.no) return s.no;
    eng::SceneTree* arvore = eng::SceneTree::current();
    if (s.fechando || !s.audio || !arvore) return nullptr;
    // Must come before the node is made, because its constructor applies the volumes.
    ler_opcoes();
    auto novo = std::make_unique<NoSom>();
    // Recorded before the deferred add, so a second call in the same frame returns this node and
    // does not make another.
    s.no = novo.get();
    arvore->root().add_child_deferred(std::move(novo));
    return s.no;
}

}  // namespace

void Som::configurar(eng::Audio* audio, const base::Fonte* pacote, base::Armazem* usuario) {
    Estado& s = estado();
    s.audio = audio;
    s.pacote = pacote;
    s.geracao = pacote ? pacote->geracao() : 0;
    s.usuario = usuario;
    s.lidas = s.mudo = s.ligada = s.fechando = false;
    s.volumes.clear();
    s.no = nullptr;
    s.cache.clear();
}

void Som::tocar(std::string_view nome, float volume_db, float tom) {
    Estado& s = estado();
    if (nome.empty() || s.fechando) return;
    NoSom* n = no();
    if (!n || calado()) return;
    auto som = carregar(nome);
    if (!som || !n->is_inside_tree()) return;
    // The players are used in turn, so with more sounds than players the one started longest ago
    // is cut off.
    const int p = n->efeitos[n->proximo];
    n->proximo = (n->proximo + 1) % n->efeitos.size();
    // A random pitch change of up to 3 percent keeps a repeated effect from sounding identical.
    const double jitter = s.sorteio.real_range(0.97, 1.03);
    s.audio->play(p, som, {.volume_db = volume_db + GANHO_EFEITOS, .pitch = static_cast<float>(tom * jitter)});
}

void Som::musica(bool ligar) {
    Estado& s = estado();
    if (s.fechando) return;
    s.ligada = ligar;
    NoSom* n = no();
    if (n && n->is_inside_tree()) n->lacos();  // else it runs as the node enters the scene
}

// Unknown channels and non-finite values are ignored. The change is heard at once but stored only
// when salvar runs, unlike definir_mudo, which saves by itself.
void Som::volume(std::string_view canal, double v) {
    Estado& s = estado();
    const size_t i = indice_canal(canal);
    if (i >= CANAIS.size() || !std::isfinite(v)) return;
    if (!s.fechando) no();
    ler_opcoes();
    s.volumes[std::string(canal)] = std::clamp(v, 0.0, 1.0);
    aplicar(i);
}

void Som::definir_mudo(bool sim) {
    Estado& s = estado();
    NoSom* n = s.fechando ? nullptr : no();
    ler_opcoes();
    s.mudo = sim;
    aplicar(0);
    if (n && n->is_inside_tree()) n->lacos();
    salvar();
}

void Som::salvar() {
    Estado& s = estado();
    if (!s.usuario) return;
    // Without this, saving before the first read would write empty volumes over the stored ones.
    ler_opcoes();
    base::editar_config(*s.usuario, OPCOES, [&](base::Config& c) {
        c.definir("som", "mudo", s.mudo);
        c.definir("som", "versao", VERSAO_OPCOES);
        for (std::string_view canal : CANAIS) c.definir("som", canal, s.volumes[std::string(canal)]);
    });
}

bool Som::calado() {
    ler_opcoes();
    return estado().mudo || estado().volumes["geral"] <= 0.001;
}

// Muted or near zero shows "volume-x", a general volume below 0.5 shows "volume-1", and 0.5 or
// more shows "volume-2".
std::string_view Som::icone() {
    if (calado()) return "volume-x";
    return estado().volumes["geral"] < 0.5 ? "volume-1" : "volume-2";
}

// Fills the cache ahead of time, so the first tocar of an effect does not wait for its file.
void Som::precarregar() {
    for (std::string_view nome : EFEITOS) carregar(nome);
}

// The reference is to the live map: later volume calls show through it, and configurar empties it.
const std::map<std::string, double, std::less<>>& Som::volumes() {
    ler_opcoes();
    return estado().volumes;
}

bool Som::mudo() {
    ler_opcoes();
    return estado().mudo;
}
