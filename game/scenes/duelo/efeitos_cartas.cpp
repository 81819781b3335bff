#include "game/scenes/duelo/efeitos_cartas.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/core/tween.hpp"
#include "engine/gfx/directional_light_3d.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/primitives.hpp"
#include "engine/gfx/world_environment.hpp"
#include "game/regras/estado_duelo.hpp"
#include "game/regras/evento_duelo.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/scenes/duelo/efeitos_3d.hpp"
#include "game/scenes/duelo/gestos_peca.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"
#include "game/scripts/som.hpp"
#include "game/ui/tema/estilo.hpp"

using eng::Color;
using eng::Ease;
using eng::Trans;
using eng::Vec2;
using eng::Vec3;

namespace {

constexpr Vec3 CIMA{0, 1, 0};

constexpr std::array<std::pair<std::string_view, Color>, 30> COR = {{
    {"grito", Color::rgba8(0xff, 0xa6, 0x30)},    {"chuva", Color::rgba8(0xff, 0x6a, 0x4a)},
    {"reforco", Color::rgba8(0x5d, 0xff, 0x9a)},  {"formacao", Color::rgba8(0x6c, 0xc8, 0xff)},
    {"muro", Color::rgba8(0xff, 0xd2, 0x7a)},     {"cerco", Color::rgba8(0xff, 0x9a, 0x3c)},
    {"cata", Color::rgba8(0xff, 0x5a, 0x4a)},     {"raio", Color::rgba8(0x9f, 0xd8, 0xff)},
    {"fraq", Color::rgba8(0xa3, 0x5c, 0xff)},     {"exec", Color::rgba8(0xff, 0x2e, 0x4a)},
    {"dreno", Color::rgba8(0xff, 0x3d, 0x5e)},    {"sac", Color::rgba8(0xff, 0x30, 0x48)},
    {"conv", Color::rgba8(0xff, 0xd2, 0x3f)},     {"resu", Color::rgba8(0xff, 0xf1, 0xb8)},
    {"extra", Color::rgba8(0xff, 0xd2, 0x3f)},    {"furia", Color::rgba8(0xff, 0x5a, 0x2a)},
    {"esc", Color::rgba8(0x7f, 0xe0, 0xff)},      {"cura", Color::rgba8(0x8d, 0xff, 0xb0)},
    {"armadura", Color::rgba8(0xdb, 0xe8, 0xff)}, {"emerg", Color::rgba8(0xff, 0x4a, 0x3a)},
    {"gelo", Color::rgba8(0xa8, 0xe4, 0xff)},     {"tele", Color::rgba8(0xb4, 0x8c, 0xff)},
    {"templo", Color::rgba8(0xff, 0xe9, 0xa8)},   {"volta", Color::rgba8(0x8f, 0xc4, 0xff)},
    {"vendaval", Color::rgba8(0xcf, 0xee, 0xfa)}, {"protecao", Color::rgba8(0xff, 0xe2, 0x7a)},
    {"raizes", Color::rgba8(0x7d, 0xff, 0x8a)},   {"maldicao", Color::rgba8(0xb0, 0x70, 0xff)},
    {"golem", Color::rgba8(0xb9, 0xd3, 0xa8)},    {"kayma", Color::rgba8(0x7d, 0xff, 0xb0)},
}};

// The events behind a card that still belong to it: up to the next card or turn.
template <class F>
void ate_a_proxima(std::span<const EventoDuelo> seguintes, F&& f) {
    for (const EventoDuelo& ev : seguintes) {
        if (ev.tipo == TipoEvento::carta || ev.tipo == TipoEvento::turno) return;
        if (!f(ev)) return;
    }
}

float horizontal(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

Color EfeitosCartas::cor(std::string_view id) {
    for (const auto& [carta, c] : COR)
        if (carta == id) return c;
    return COR_SEM_CARTA;
}

EfeitosCartas::EfeitosCartas() : eng::Node("EfeitosCartas"), _rng(base::entropy_seed()) {}

EfeitosCartas::~EfeitosCartas() = default;

// Utilities

Efeitos3D* EfeitosCartas::_fx() {
    if (arena && arena->efeitos) return arena->efeitos;
    // Without an arena library the effects still play (and free themselves) here.
    if (!_reserva) _reserva = add<Efeitos3D>("Efeitos");
    return _reserva;
}

Vec3 EfeitosCartas::_pos(const eng::Node3D& n) {
    return _fx()->to_local(n.global_position());
}

Vec3 EfeitosCartas::_ponto_torre(int lado) {
    if (arena)
        if (Peca3D* t = arena->torre(lado); t && !t->morta) return _pos(*t);
    return {0, 0, lado == 0 ? 5.0f : -5.0f};
}

Vec3 EfeitosCartas::_mundo(Casa c) {
    return _fx()->to_local(arena ? arena->mundo(c) : Tabuleiro3D::casa_para_mundo(c));
}

float EfeitosCartas::_sortear(float a, float b) {
    return float(_rng.real_range(a, b));
}

void EfeitosCartas::_depois(double t, std::function<void()> fn, eng::Node* dono) {
    if (t <= 0) {
        fn();
        return;
    }
    const int g = _geracao;
    eng::NodeRef<EfeitosCartas> eu(*this);
    (dono ? dono : this)->call_after(t, [eu, g, fn = std::move(fn)] {
        if (EfeitosCartas* c = eu.get(); c && c->_geracao == g) fn();
    });
}

eng::Task<> EfeitosCartas::_parar_se_cancelado(int g) {
    if (g != _geracao) co_await eng::next(_nunca);
}

eng::Task<> EfeitosCartas::_esperar(double w) {
    const int g = _geracao;
    co_await eng::wait(w * ritmo);
    co_await _parar_se_cancelado(g);
}

void EfeitosCartas::_som(std::string_view nome, float db, float tom) {
    Som::tocar(nome, db, tom);
}

void EfeitosCartas::_tremer(float s) {
    if (arena && arena->camera) arena->camera->tremer(s);
}

void EfeitosCartas::_varrer(int modo, Vec2 origem, float dist, float dur, Color cor, float dir, float largura,
                            Vec2 faixa_z, float alcance, float sombra) {
    if (arena && arena->tabuleiro)
        arena->tabuleiro->varrer(modo, origem, dist, dur, cor, dir, largura, faixa_z, alcance, sombra);
}

void EfeitosCartas::_escurecer(float quanto, float entra, float segura, float sai) {
    eng::WorldEnvironment* amb = arena ? arena->ambiente : nullptr;
    eng::DirectionalLight3D* sol = arena ? arena->sol : nullptr;
    if (!amb && !sol) return;
    if (_escuro && _escuro->is_valid()) {
        _escuro->kill();
    } else {
        _brilho_base = amb ? amb->environment.brightness : -1;
        _sol_base = sol ? sol->energy() : -1;
    }
    const float brilho = _brilho_base, luz = _sol_base;
    const float brilho_fim = brilho * (1 - 0.6f * (1 - quanto)), luz_fim = luz * quanto;
    auto luzes = [amb, sol, brilho, luz, brilho_fim, luz_fim](float k) {
        if (amb && brilho >= 0) amb->environment.brightness = brilho + (brilho_fim - brilho) * k;
        if (sol && luz >= 0) sol->set_energy(luz + (luz_fim - luz) * k);
    };
    _escuro = create_tween();
    _escuro->method<float>(luzes, 0.0f, 1.0f, entra);
    _escuro->interval(segura);
    _escuro->method<float>(luzes, 1.0f, 0.0f, sai);
}

void EfeitosCartas::cancelar() {
    ++_geracao;
    // Only a running dimming has the light off its bases; once one has ended
    // the light may have been changed by others (a new biome) and stays.
    if (_escuro && _escuro->is_valid()) {
        _escuro->kill();
        if (arena && arena->ambiente && _brilho_base >= 0) arena->ambiente->environment.brightness = _brilho_base;
        if (arena && arena->sol && _sol_base >= 0) arena->sol->set_energy(_sol_base);
    }
    _escuro.reset();
}

std::shared_ptr<eng::StandardMaterial> EfeitosCartas::material_muro() {
    if (_mat_muro) return _mat_muro;
    // A stone dark enough that the sun shapes its faces under the scene's
    // contrast, with only a breath of the card's warm glow.
    _mat_muro = std::make_shared<eng::StandardMaterial>();
    _mat_muro->albedo = Color::hex("#8c8170");
    _mat_muro->roughness = 1.0f;
    _mat_muro->emission = Color::hex("#ffcf6a");
    _mat_muro->emission_energy = 0.04f;
    _mat_muro->rim = 0.15f;
    return _mat_muro;
}

// Playing a card

EfeitosCartas::Sequencia EfeitosCartas::_sequencia(std::string_view carta, bool com_alvo) {
    static const std::unordered_map<std::string_view, Sequencia> proprias = {
        {"grito", &EfeitosCartas::_grito},   {"chuva", &EfeitosCartas::_chuva},   {"reforco", &EfeitosCartas::_onda},
        {"formacao", &EfeitosCartas::_onda}, {"muro", &EfeitosCartas::_muro},     {"cerco", &EfeitosCartas::_cerco},
        {"emerg", &EfeitosCartas::_emerg},   {"extra", &EfeitosCartas::_extra},   {"volta", &EfeitosCartas::_volta},
        {"conv", &EfeitosCartas::_surgir},   {"resu", &EfeitosCartas::_surgir},   {"templo", &EfeitosCartas::_surgir},
        {"golem", &EfeitosCartas::_invocar}, {"kayma", &EfeitosCartas::_invocar},
    };
    static const std::unordered_map<std::string_view, Sequencia> no_alvo = {
        {"furia", &EfeitosCartas::_furia},       {"esc", &EfeitosCartas::_esc},
        {"cura", &EfeitosCartas::_cura},         {"armadura", &EfeitosCartas::_armadura},
        {"raio", &EfeitosCartas::_raio},         {"vendaval", &EfeitosCartas::_vendaval},
        {"protecao", &EfeitosCartas::_protecao}, {"raizes", &EfeitosCartas::_raizes},
        {"maldicao", &EfeitosCartas::_maldicao}, {"gelo", &EfeitosCartas::_gelo},
        {"fraq", &EfeitosCartas::_fraq},         {"exec", &EfeitosCartas::_exec},
        {"cata", &EfeitosCartas::_cata},         {"sac", &EfeitosCartas::_sac},
        {"dreno", &EfeitosCartas::_dreno},
    };
    if (auto it = proprias.find(carta); it != proprias.end()) return it->second;
    if (!com_alvo) return &EfeitosCartas::_sem_alvo;
    if (auto it = no_alvo.find(carta); it != no_alvo.end()) return it->second;
    return &EfeitosCartas::_outra;
}

eng::Task<> EfeitosCartas::tocar(const EventoDuelo& ev, std::span<const EventoDuelo> seguintes, const EstadoDuelo& e) {
    // Everything is read before the first wait: the caller's event, queue and
    // state may change or go while the sequence runs.
    Lance l;
    l.carta = std::string(ev.carta);
    l.j = ev.jogador == 1 ? 1 : 0;
    l.s = l.j == 0 ? 1.0f : -1.0f;
    l.c = cor(l.carta);
    l.casa = ev.casa;
    l.t = _ponto_torre(l.j);
    l.inimiga = _ponto_torre(1 - l.j);
    l.alcance_torre = e.ajustes ? e.ajustes->TORRE_ALCANCE : Ajustes::atual()->TORRE_ALCANCE;
    Peca3D* alvo = arena && ev.alvo_id >= 0 ? arena->peca(ev.alvo_id) : nullptr;
    if (alvo && alvo->is_queued_for_deletion()) alvo = nullptr;
    l.alvo = alvo;
    if (alvo) l.p = _pos(*alvo);
    ate_a_proxima(seguintes, [&](const EventoDuelo& s) {
        if (s.tipo == TipoEvento::surgir)
            if (const PecaDuelo* p = e.peca_por_id(s.id)) l.lugares.push_back(_mundo(p->casa()));
        return true;
    });
    if (l.lugares.empty()) l.lugares.push_back(l.t);
    l.destino = l.t;
    ate_a_proxima(seguintes, [&](const EventoDuelo& s) {
        if (s.tipo != TipoEvento::cura) return true;
        if (Peca3D* v = arena ? arena->peca(s.id) : nullptr) l.destino = _pos(*v);
        return false;
    });

    if (alvo) alvo->reforcar(l.c);
    const Sequencia seq = _sequencia(l.carta, alvo != nullptr);
    co_await (this->*seq)(std::move(l));
}

// Sequences at the player's own tower

eng::Task<> EfeitosCartas::_grito(Lance l) {
    Efeitos3D& fx = *_fx();
    const Vec3 t = l.t;
    _som("tremor", -5, 1.25f);
    _som("banner", -2, 0.9f);
    fx.circulo(t, l.c, 0.95f, 0.5f, 6, 2.5f);
    fx.feixe(t, Color::hex("#ff7a1a"), 0.7f, 3.4f, 0.3f);
    fx.faiscas(t + CIMA * 1.1f, l.c, 22, 0.7f, 2.8f, 0.25f, 2.0f, CIMA, 70, 0.2f);
    const struct {
        double quando;
        float raio, espessura;
    } aneis[] = {{0.08, 2.6f, 0.06f}, {0.23, 3.3f, 0.048f}, {0.38, 4.0f, 0.036f}};
    for (const auto& a : aneis)
        _depois(a.quando, [this, t, c = l.c, a] { _fx()->choque(t, c, a.raio, 0.6f, a.espessura, 0.15f); });
    _tremer(0.28f);
    _varrer(2, {t.x, t.z}, 12, 12.0f / 9 * 1.6f, l.c, 1, 1.4f);
    // The cry runs out from the tower at 9 units a second.
    if (arena) {
        Peca3D* torre = arena->torre(l.j);
        for (Peca3D* v : arena->vivas(l.j)) {
            if (v == torre) continue;
            const double quando = 0.08 + horizontal(_pos(*v), t) / 9;
            v->pular(0.3f, quando);
            _depois(
                quando,
                [this, v, c = l.c] {
                    if (v->morta) return;
                    const Vec3 p = _pos(*v);
                    _fx()->feixe(p, Color::hex("#ff7a1a"), 0.3f, 1.5f, 0.12f);
                    _fx()->faiscas(p + CIMA * 0.15f, c, 10, 0.55f, 1.6f, 0.2f, 1.0f, CIMA, 60, 0.18f);
                    if (v->gestos) v->gestos->gesticular();
                },
                v);
        }
    }
    co_await _esperar(1.0);
}

eng::Task<> EfeitosCartas::_chuva(Lance l) {
    Efeitos3D& fx = *_fx();
    // Its own generator: the arrows need not match between two clients.
    base::Pcg32 rng(base::entropy_seed());
    auto sorte = [&rng](float a, float b) { return float(rng.real_range(a, b)); };
    const float f = -l.s;  // toward the enemy
    for (int i = 0; i < 9; ++i) {
        const float x = sorte(-2.4f, 2.4f);
        fx.flecha_caindo({x, 0.4f, -f * sorte(3.4f, 5.2f)},
                         {0.7f * x + sorte(-0.3f, 0.3f), 7.5f + sorte(0, 1), f * sorte(-0.5f, 1.0f)}, 0.42f,
                         0.03f * float(i), false, false, 0.4f, l.c);
    }
    _depois(0.3, [this, f, c = l.c] {
        _varrer(1, {0, -0.5f * f}, 6, 1.0f, c, f, 1.6f, f < 0 ? Vec2{-5.5f, 0.5f} : Vec2{-0.5f, 5.5f}, 99, 0.85f);
    });
    struct Alvo {
        Vec3 p;
        bool acerto;
    };
    std::vector<Alvo> alvos;
    if (arena) {
        Peca3D* torre = arena->torre(1 - l.j);
        for (Peca3D* v : arena->vivas(1 - l.j))
            if (v != torre) alvos.push_back({_pos(*v) + Vec3{sorte(-0.1f, 0.1f), 0.3f, sorte(-0.1f, 0.1f)}, true});
    }
    for (int i = 0; i < 10; ++i) alvos.push_back({{sorte(-2.4f, 2.4f), Efeitos3D::CHAO, f * sorte(0.3f, 5.3f)}, false});
    // Farther from the middle line, later.
    for (const Alvo& a : alvos) {
        const float chegada = 0.62f + 0.1f * std::abs(a.p.z) + sorte(-0.05f, 0.05f);
        fx.flecha_caindo({0.6f * a.p.x + sorte(-0.4f, 0.4f), 5.0f + sorte(0, 0.8f), a.p.z - 4.2f * f}, a.p, 0.42f,
                         std::max(0.0f, chegada - 0.42f), true, a.acerto, 1.2f, l.c);
    }
    _depois(0.8, [this] { _tremer(0.1f); });
    const float tons[] = {0.85f, 0.97f, 1.09f, 1.21f};
    for (int i = 0; i < 4; ++i) _depois(0.16 * i, [this, tom = tons[i]] { _som("flecha", -3, tom); });
    co_await _esperar(1.25);
}

eng::Task<> EfeitosCartas::_onda(Lance l) {
    Efeitos3D& fx = *_fx();
    const bool cura = l.carta == "reforco";
    const Vec3 t = l.t;
    const float f = -l.s;
    _som(cura ? "cura" : "magia", -2, cura ? 1.0f : 1.25f);
    fx.circulo(t, l.c, 0.95f, 0.55f, 8, 1.8f);
    _varrer(1, {0, t.z}, 11, 1.05f, l.c, f, 1.3f);
    if (arena) {
        Peca3D* torre = arena->torre(l.j);
        for (Peca3D* v : arena->vivas(l.j)) {
            if (v == torre) continue;
            // The band eases out as a sine: light each piece as it passes.
            const float k = std::clamp(std::abs(_pos(*v).z - t.z) / 11, 0.0f, 1.0f);
            _depois(
                1.05 * std::asin(k) / (eng::kPi / 2),
                [this, v, cura, c = l.c] {
                    if (v->morta) return;
                    const Vec3 p = _pos(*v);
                    if (cura) {
                        _fx()->feixe(p, c, 0.34f, 1.8f, 0.25f);
                        _fx()->faiscas(p + CIMA * 0.3f, c, 10, 0.8f, 1.1f, 0.25f, -1.2f);
                    } else {
                        _fx()->bolha(p, c, 0.5f, 0.7f);
                    }
                },
                v);
        }
    }
    co_await _esperar(0.9);
}

eng::Task<> EfeitosCartas::_muro(Lance l) {
    Efeitos3D& fx = *_fx();
    const Vec3 t = l.t;
    _som("tremor", -3, 0.9f);
    _tremer(0.22f);
    _varrer(3, {t.x, t.z}, 1.6f, 0.8f, l.c, 1, 0.8f, {-99, 99}, 1);
    fx.choque(t, l.c, 1.6f, 0.6f, 0.06f);
    if (!_malha_muro) _malha_muro = std::make_shared<eng::Mesh3D>(eng::box_mesh({1, 1, 1}));
    for (int i = 0; i < 10; ++i) {
        const float a = 2 * eng::kPi * float(i) / 10;
        const float largura = _sortear(0.3f, 0.38f), h = _sortear(0.6f, 0.95f), fundo = _sortear(0.2f, 0.26f);
        // Turned by -a its width lies along the circle.
        const Vec3 pe = t + Vec3{-std::sin(a), 0, std::cos(a)} * 0.76f;
        auto* pedra = fx.add<eng::MeshInstance3D>("PedraMuro", _malha_muro);
        pedra->set_material_override(material_muro());
        pedra->set_cast_shadow(Efeitos3D::SEM_SOMBRA);
        pedra->set_rotation({0, -a + _sortear(-0.15f, 0.15f), _sortear(-0.08f, 0.08f)});
        pedra->set_scale({largura, h, fundo});
        pedra->set_position(pe + CIMA * (-0.05f - h / 2));
        // Its own animation: a cancel leaves the wall standing its time.
        const double espera = 0.045 * i;
        auto tw = pedra->create_tween();
        tw->interval(espera);
        tw->to([pedra] { return pedra->position(); }, [pedra](Vec3 p) { pedra->set_position(p); },
               pe + CIMA * (h / 2 - 0.02f), 0.24)
            .trans(Trans::Back)
            .ease(Ease::Out);
        tw->interval(std::max(0.0, 1.09 - espera - 0.24));
        tw->to([pedra] { return pedra->position(); }, [pedra](Vec3 p) { pedra->set_position(p); },
               pe + CIMA * (-h / 2 - 0.1f), 0.3)
            .trans(Trans::Quad)
            .ease(Ease::In);
        tw->callback([pedra] { pedra->queue_free(); });
        _depois(espera, [this, pe] {
            _fx()->explosao(pe - CIMA * 0.25f, {Color::hex("#c9b58a"), Color::hex("#8a7a5a")}, 4, 0.6f);
        });
    }
    fx.feixe(t, l.c, 0.95f, 1.3f, 0.7f);
    _depois(0.45, [this, t, c = l.c] { _fx()->feixe(t, c, 0.6f, 3.0f, 0.3f); });
    co_await _esperar(0.95);
}

eng::Task<> EfeitosCartas::_cerco(Lance l) {
    Efeitos3D& fx = *_fx();
    const Vec3 m = l.t, a = l.inimiga;
    const Color mira = Color::hex("#ff3b2e");
    const float carga = float(0.32 * ritmo), voo = ritmo < 1 ? 0.6f : 0.9f;
    fx.mira(a, mira, carga + voo);
    _varrer(3, {a.x, a.z}, 1.2f, carga + voo, mira, 1, 0.6f, {-99, 99}, 0);
    _som("selecionar", -3, 0.7f);
    fx.faiscas(m + CIMA * 0.3f, l.c, 14, carga + 0.15f, 1.6f, 0.5f, -3.0f, CIMA, 15, 0.14f);
    fx.feixe(m, l.c, 0.5f, 1.8f, carga);
    co_await _esperar(0.32);

    _som("tremor", -4, 1.5f);
    _som("flecha", -2, 0.45f);
    _tremer(0.14f);
    _fx()->choque(m, l.c, 1.6f, 0.4f, 0.07f);
    _fx()->poeira(m, 0.8f);
    _fx()->faiscas(m + CIMA * 1.3f, Color::hex("#ffd08a"), 12, 0.45f, 2.6f, 0.2f, 3.0f, CIMA, 45, 0.14f);
    const int g = _geracao;
    co_await _fx()->pedra_cerco(m + CIMA * 1.3f, a + CIMA * 0.9f, voo);
    co_await _parar_se_cancelado(g);

    _som("explosao", 0, 0.8f);
    _som("tremor", -3, 0.9f);
    _tremer(0.55f);
    _fx()->explosao(a + CIMA * 0.9f, {Estilo::COR_TIME[1 - l.j], Color::hex("#8a8f99")}, 12, 1.1f);
    _varrer(2, {a.x, a.z}, 3.2f, 0.7f, l.c, 1, 0.8f);
    co_await _esperar(0.18);
}

eng::Task<> EfeitosCartas::_emerg(Lance l) {
    Efeitos3D& fx = *_fx();
    const Vec3 t = l.t;
    _escurecer(0.7f, 0.15f, 0.45f, 0.4f);
    _som("tremor", -3, 1.1f);
    _som("magia", -2, 0.7f);
    _tremer(0.3f);
    _varrer(3, {t.x, t.z}, 2.6f, 0.75f, l.c, 1, 0.9f, {-99, 99}, float(l.alcance_torre));
    fx.choque(t, l.c, 2.8f, 0.6f, 0.06f, 0.3f);
    _depois(0.18, [this, t, c = l.c] { _fx()->choque(t, c, 2.8f, 0.6f, 0.04f); });
    fx.bolha(t, Color::hex("#ffd27a"), 1.0f, 1.0f);
    fx.circulo(t, l.c, 1.1f, 0.8f, 8, 2.4f);
    co_await _esperar(0.7);
}

eng::Task<> EfeitosCartas::_extra(Lance l) {
    Efeitos3D& fx = *_fx();
    const Vec3 t = l.t;
    _som("moeda", 0, 1.3f);
    fx.choque(t, l.c, 2.4f, 0.5f, 0.06f);
    _depois(0.12, [this, t, c = l.c] { _fx()->choque(t, c, 3.4f, 0.6f, 0.05f); });
    _varrer(1, {0, t.z}, 11, 0.8f, l.c, -l.s, 1.2f);
    fx.icone_subindo(t + CIMA * 0.7f, "fast-forward", l.c, 0.05f);
    co_await _esperar(0.55);
}

eng::Task<> EfeitosCartas::_volta(Lance l) {
    const Vec3 t = l.t;
    _som("magia", -2, 0.6f);
    _escurecer(0.35f, 0.15f, 0.7f, 0.4f);
    _varrer(1, {0, -t.z}, 11, 0.8f, l.c, l.s, 1.2f);
    _fx()->icone_subindo(t + CIMA * 0.7f, "rewind", l.c, 0.05f);
    co_await _esperar(0.6);
}

// Summons

eng::Task<> EfeitosCartas::_surgir(Lance l) {
    const bool resu = l.carta == "resu";
    const bool conv = l.carta == "conv";
    _som("magia", -2, conv ? 0.85f : 1.15f);
    const Color time = Efeitos3D::clarear(Estilo::COR_TIME[l.j], 0.25f);
    for (size_t i = 0; i < l.lugares.size(); ++i)
        _depois(0.12 * double(i), [this, p = l.lugares[i], c = l.c, resu, time] {
            Efeitos3D& fx = *_fx();
            if (resu) {
                fx.feixe(p, c, 0.5f, 6.0f, 0.5f, -1);
                fx.circulo(p, Color::hex("#ffe27a"), 0.7f, 0.8f, 4, 1.2f);
                fx.faiscas(p + CIMA * 0.2f, c, 16, 1.0f, 1.2f, 0.35f, -1.5f);
                fx.icone_subindo(p + CIMA * 0.6f, "cross", c, 0.15f);
            } else {
                fx.circulo(p, time, 0.62f, 0.75f, 8, 3.0f);
                fx.feixe(p, c, 0.4f, 2.2f, 0.3f);
                fx.faiscas(p + CIMA * 0.1f, c, 12, 0.7f, 1.8f, 0.3f, 1.0f, CIMA, 50);
            }
        });
    co_await _esperar(conv ? 0.55 : 0.7);
}

eng::Task<> EfeitosCartas::_invocar(Lance l) {
    if (Tabuleiro3D::dentro(l.casa)) {
        const bool golem = l.carta == "golem";
        const Vec3 p = _mundo(l.casa);
        Efeitos3D& fx = *_fx();
        _som("magia", -2, golem ? 0.8f : 1.2f);
        fx.circulo(p, Efeitos3D::clarear(Estilo::COR_TIME[l.j], 0.25f), 0.62f, 0.75f, 8, 3.0f);
        fx.feixe(p, l.c, 0.4f, 2.6f, 0.35f);
        fx.icone_subindo(p + CIMA * 0.6f, golem ? "mountain" : "tree-deciduous", l.c, 0.1f);
    }
    co_await _esperar(0.45);
}
