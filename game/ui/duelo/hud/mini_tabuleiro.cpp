#include "game/ui/duelo/hud/mini_tabuleiro.hpp"

#include <algorithm>
#include <map>

#include "game/regras/estado_duelo.hpp"

namespace {

// Where the probed piece stands: the middle of the board.
constexpr int CX = 2, CY = 5;

// The target the reach is probed with: an enemy warrior at full life, but a
// wounded ally for the healer, a weak one for the converter (within his
// faith) and a tower for those that act on towers only.
PecaDuelo sonda(char t) {
    PecaDuelo q;
    q.id = 999;
    q.t = 'G';
    q.o = 1;
    q.hp = q.mx = 6;
    if (t == 'S') {
        q.o = 0;
        q.hp = 1;
    } else if (t == 'N') {
        q.hp = 1;
    } else if (t == 'Z' || t == 'Y') {
        q.t = 'T';
    }
    return q;
}

MiniTabuleiro::Alcance sondar(char t) {
    MiniTabuleiro::Alcance a;
    EstadoDuelo e = EstadoDuelo::vazio();
    const int id = e.adicionar_peca(t, 0, CX, CY).id;
    const PecaDuelo& p = *e.peca_por_id(id);
    constexpr int R = MiniTabuleiro::R;
    for (Casa d : e.deslocamentos(p))
        if (std::abs(d.x) <= R && std::abs(d.y) <= R) a.anda.insert({d.x, d.y});
    for (int dy = -R; dy <= R; ++dy) {
        for (int dx = -R; dx <= R; ++dx) {
            PecaDuelo q = sonda(t);
            q.x = CX + dx;
            q.y = CY + dy;
            if (e.alcanca(p, q)) a.ataca.insert({dx, dy});
        }
    }
    return a;
}

// Calls f(caixa) for every box of the diagram, so drawing needs no storage.
template <class F>
void cada_caixa(char t, eng::Vec2 s, F&& f) {
    using M = MiniTabuleiro;
    const float lado = std::min(s.x, s.y);
    if (lado <= 0) return;
    const float c = lado / float(M::N);
    const eng::Vec2 canto{(s.x - lado) / 2, (s.y - lado) / 2};
    f(M::Caixa{{canto.x - 3, canto.y - 3, lado + 6, lado + 6}, M::COR_FUNDO, 8});
    const M::Alcance& a = M::casas(t);
    const eng::Color acao = M::cor_acao(t);
    const float g = std::max(1.5f, 0.12f * c);
    const float r = 0.22f * c;
    for (int gy = 0; gy < M::N; ++gy) {
        for (int gx = 0; gx < M::N; ++gx) {
            const M::Offset o{gx - M::R, gy - M::R};
            const eng::Rect box{canto.x + gx * c + g / 2, canto.y + gy * c + g / 2, c - g, c - g};
            if (o == M::Offset{0, 0}) {
                f(M::Caixa{box, M::COR_CASA, r});
                const float raio = 0.36f * box.w;
                f(M::Caixa{{box.center().x - raio, box.center().y - raio, 2 * raio, 2 * raio}, M::COR_PECA, raio});
                continue;
            }
            const bool anda = a.anda.count(o) > 0, ataca = a.ataca.count(o) > 0;
            f(M::Caixa{box, anda ? M::COR_ANDA : ataca ? acao : M::COR_CASA, r});
            if (anda && ataca) {
                const float m = 0.24f * c;
                f(M::Caixa{{box.x + m, box.y + m, box.w - 2 * m, box.h - 2 * m}, acao, 0.6f * r});
            }
        }
    }
}

}  // namespace

MiniTabuleiro::MiniTabuleiro(std::string nome) : eng::Control(std::move(nome)) {
    set_mouse_filter(eng::MouseFilter::Ignore);
}

void MiniTabuleiro::set_classe(std::string_view k) {
    classe_ = std::string(k);
}

const MiniTabuleiro::Alcance& MiniTabuleiro::casas(char t) {
    // At most one entry per class for the whole run: no balance value moves
    // an offset or a range.
    static std::map<char, Alcance> cache;
    auto it = cache.find(t);
    if (it == cache.end()) it = cache.emplace(t, sondar(t)).first;
    return it->second;
}

eng::Color MiniTabuleiro::cor_acao(char t) {
    if (t == 'S') return COR_CURA;
    if (t == 'N') return COR_CONVERTE;
    return COR_ATACA;
}

std::vector<MiniTabuleiro::Caixa> MiniTabuleiro::caixas(char t, eng::Vec2 tamanho) {
    std::vector<Caixa> v;
    cada_caixa(t, tamanho, [&](const Caixa& c) { v.push_back(c); });
    return v;
}

void MiniTabuleiro::draw(eng::Canvas& canvas) {
    const eng::Color tinta = draw_modulate();
    cada_caixa(classe_.empty() ? char(0) : classe_[0], size(), [&](const Caixa& c) {
        canvas.box(c.r, {.fill = c.cor * tinta, .radius = eng::CornerRadii::all(c.raio)});
    });
}
