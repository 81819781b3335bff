// The local player's hand on the board: taps, drags and pinches, the
// selection and inspection, the HUD's card, pass and power buttons, and the
// painting of the board's highlights and the pieces' rings.
#include <algorithm>
#include <cmath>

#include "engine/ui/input_event.hpp"
#include "game/comum/online_partida.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/scenes/duelo/guia_partida.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scripts/som.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"

namespace {

float distancia(eng::Vec2 a, eng::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Half the width of a piece's model on the ground, in world units.
constexpr float LARGURA_MODELO = 0.36f;

bool contem(const std::vector<Casa>& cs, Casa c) {
    return std::find(cs.begin(), cs.end(), c) != cs.end();
}

}  // namespace

// ---- input

bool Partida::entrada(const eng::InputEvent& ev) {
    // A false return tells the caller that the event was not used here. During a demo, or before
    // there is a HUD, nothing is recorded, so a finger already down when play starts has no entry
    // and its release makes no tap.
    if (demo || !_hud()) return false;
    CameraArena* cam = arena ? arena->camera : nullptr;
    switch (ev.type) {
        case eng::InputType::Wheel:
            if (ev.delta.y == 0) return false;
            // The two wheel factors are reciprocals, so one notch each way multiplies back to 1.
            // The pointer position goes along as the point to zoom about.
            if (cam) cam->aplicar_zoom(ev.delta.y < 0 ? ZOOM_RODA : 1.0f / ZOOM_RODA, ev.position);
            return true;
        case eng::InputType::Cancel:
            // Forgetting the fingers here means that a Release arriving later for one of them
            // finds no entry and returns false, so a cancelled touch cannot end as a tap.
            _limpar_toques();
            return true;
        case eng::InputType::Press:
            _toques[ev.pointer] = ev.position;
            // _ini keeps the starting point for the whole touch, while _toques is overwritten on
            // each Move; the tap and drag thresholds are measured from _ini.
            _ini[ev.pointer] = ev.position;
            // What the player saw: input comes before the frame moves the camera on.
            _casa_ini[ev.pointer] = _casa_sob(ev.position);
            // Once set, this lasts until the last finger lifts. A finger left over from a pinch
            // therefore neither drags the camera nor taps when it goes up.
            if (_toques.size() >= 2) _pinca = true;
            return true;
        case eng::InputType::Release: {
            auto it = _toques.find(ev.pointer);
            if (it == _toques.end()) return false;
            auto ini = _ini.find(ev.pointer);
            const eng::Vec2 comeco = ini != _ini.end() ? ini->second : ev.position;
            auto vista = _casa_ini.find(ev.pointer);
            const Casa casa = vista != _casa_ini.end() ? vista->second : _casa_sob(comeco);
            // The cell and the start are read before their entries go, and the entries go before
            // the test for empty, so only the last finger to leave can make a tap.
            _toques.erase(it);
            if (ini != _ini.end()) _ini.erase(ini);
            if (vista != _casa_ini.end()) _casa_ini.erase(vista);
            if (_toques.empty()) {
                const bool foi_pinca = _pinca;
                _pinca = false;
                const bool arrastou = _arrastou;
                _arrastou = false;
                // The _arrastou flag is needed besides the distance: a finger that wandered far
                // and came back ends near its start, yet it was a drag.
                if (!foi_pinca && !arrastou && distancia(ev.position, comeco) < ARRASTO) {
                    if (arena && arena->camera && arena->camera->em_transicao())
                        eng::spawn(_tocar_quando_parar(casa));
                    else
                        _tocar(casa);
                }
            }
            return true;
        }
        case eng::InputType::Move: {
            auto it = _toques.find(ev.pointer);
            if (it == _toques.end()) return false;
            const eng::Vec2 antes = it->second;
            if (_toques.size() >= 2) {
                // With three or more fingers down, the partner is simply the first other entry in
                // _toques.
                auto outro =
                    std::find_if(_toques.begin(), _toques.end(), [&](const auto& t) { return t.first != ev.pointer; });
                const float d0 = distancia(antes, outro->second);
                // The zoom is the ratio of the new finger distance to the old one, about their
                // midpoint: from 200 to 220 apart gives 1.1. The minimum keeps a tiny d0 out of
                // the divisor, where a small tremble would become a huge zoom.
                if (d0 > PINCA_MIN && cam) {
                    const float d1 = distancia(ev.position, outro->second);
                    cam->aplicar_zoom(d1 / d0, (ev.position + outro->second) * 0.5f);
                }
            } else if (!_pinca) {
                const auto ini = _ini.find(ev.pointer);
                const eng::Vec2 comeco = ini != _ini.end() ? ini->second : antes;
                // Passing the threshold once is enough for the rest of the touch. The camera then
                // gets just the latest step, so the travel made below the threshold is not added
                // in a jump.
                if (_arrastou || distancia(ev.position, comeco) >= ARRASTO) {
                    _arrastou = true;
                    if (cam) cam->arrastar(ev.position - antes);
                }
            }
            // Stored during a pinch as well, so that the next ratio or drag step starts from where
            // the finger really is.
            it->second = ev.position;
            return true;
        }
        default:
            return false;
    }
}

void Partida::_limpar_toques() {
    _toques.clear();
    _ini.clear();
    _casa_ini.clear();
    _pinca = false;
    _arrastou = false;
}

// ---- a tap

Casa Partida::_casa_sob(eng::Vec2 ponto) const {
    // The result may be SEM_CASA or a cell off the board; _tocar(Casa) drops both with its own
    // dentro test.
    if (!arena || !arena->camera || !arena->tabuleiro) return SEM_CASA;
    const CameraArena& cam = *arena->camera;
    const Casa chao = arena->tabuleiro->casa_na_tela(cam, ponto);
    // A piece's own base wins, and so does a cell marked for the selected
    // piece: it is where that piece may go. Any other empty cell gives way to
    // a model standing over it.
    if (e && Tabuleiro3D::dentro(chao) &&
        (e->peca_em(chao.x, chao.y) || (_sel >= 0 && _destaques.count(chao) > 0)))
        return chao;
    Casa melhor = SEM_CASA;
    float frente = -1e30f;
    if (e)
        for (const PecaDuelo& q : e->pecas) {
            Peca3D* m = q.viva() ? arena->peca(q.id) : nullptr;
            if (!m || !m->is_visible_in_tree()) continue;
            // The model's column on the screen, from its foot to its top.
            const eng::Vec3 pe = m->global_position();
            // Screen y grows downwards, so the foot has the larger y and the top the smaller one.
            const eng::Vec2 a = cam.project(pe), b = cam.project(pe + eng::Vec3{0, m->topo(), 0});
            // The model's half width in pixels comes from projecting a second point beside the
            // foot, so it shrinks with distance. The absolute value is for a camera on the far
            // side, where world x runs leftwards on the screen.
            const float meia = std::fabs(cam.project(pe + eng::Vec3{LARGURA_MODELO, 0, 0}).x - a.x);
            // With the foot at (100, 300), the top at (100, 200) and a half width of 20, a tap at
            // (115, 250) hits and one at (125, 250) misses.
            if (ponto.y > a.y || ponto.y < b.y || std::fabs(ponto.x - (a.x + b.x) / 2) > meia) continue;
            if (a.y > frente) {  // lower on the screen is nearer the camera, drawn in front
                frente = a.y;
                melhor = q.casa();
            }
        }
    return Tabuleiro3D::dentro(melhor) ? melhor : chao;
}

eng::Task<> Partida::_tocar_quando_parar(Casa c) {
    // While the camera glides the board moves under the finger: the tap waits.
    const int g = _geracao;
    while (arena && arena->camera && arena->camera->em_transicao()) {
        co_await eng::next_frame();
        // A changed _geracao means the state this tap was made for is gone, so the waiting tap is
        // dropped. Otherwise _tocar checks turn, phase and _ocupado afresh, since they may have
        // changed during the wait.
        if (g != _geracao) co_return;
    }
    _tocar(c);
}

void Partida::_tocar(eng::Vec2 ponto) {
    _tocar(_casa_sob(ponto));
}

void Partida::_tocar(Casa c) {
    // A tap is read in a fixed order: guards, then a card's target or cell, then the moves of the
    // selected piece, then a pending attack, and last the change of selection. Each match returns,
    // so an earlier meaning hides the later ones.
    if (!e || _ocupado || _intro || e->fim >= 0) return;
    if (contra_ia && e->turno == 1) return;
    // Online, the tap counts on the local side's turn alone, and not while the connection is down
    // or moves from the other side are still waiting to be played.
    if (online && (e->turno != local || (controle && (controle->sem_rede() || controle->tem_remotas())))) return;
    if (!arena || !arena->camera || !arena->tabuleiro) return;
    if (!Tabuleiro3D::dentro(c)) return;
    PecaDuelo* p = e->peca_em(c.x, c.y);
    // The guide is not asked in the card phase, so a tap on a piece there still gets the reply
    // that a card comes first.
    if (_guia && e->fase != Fase::carta && !_guia->pode_tocar(c, p)) return;
    HudDuelo* h = _hud();

    switch (e->fase) {
        case Fase::carta:
            if (p) {
                Som::tocar("negado");
                if (h) {
                    mensagem("partida.msg_primeiro_carta");
                    h->chamar_mao();
                }
            }
            return;
        case Fase::alvo:
            // A tap that is no valid target shows information and leaves the phase as it is, so
            // the card goes on waiting for its target.
            if (p && e->alvo_valido_carta(e->carta_alvo, p))
                eng::spawn(_jogar({{"k", "alvo"}, {"p", p->id}}, {}));
            else
                _mostrar_info(p, c);
            return;
        case Fase::casa:
            if (!p && contem(e->casas_carta(e->carta_alvo, e->turno), c))
                eng::spawn(_jogar({{"k", "casa"}, {"x", c.x}, {"y", c.y}}, {}));
            else
                _mostrar_info(p, c);
            return;
        case Fase::acao:
            break;
    }

    PecaDuelo* s = sel();
    if (s && e->acoes > 0) {
        const std::string poder = _poder(s);
        // Being armed needs more than the stored id: the power must still be usable now, which
        // _poder works out again from the current state.
        const bool armado = _construindo >= 0 && _construindo == s->id && !poder.empty();
        if (p) {
            // Tested before anything else, because a tap on such a piece would otherwise fall to
            // the selection code below and select or inspect it.
            const auto alvos = e->alvos(s);
            if (std::find(alvos.begin(), alvos.end(), p) != alvos.end()) {
                eng::spawn(_jogar({{"k", "agir"}, {"p", s->id}, {"q", p->id}}, {.limpar_sel = true, .esconder_info = true}));
                return;
            }
        }
        if (!p && armado && contem(e->casas_construir(s), c)) {
            eng::spawn(_jogar({{"k", "construir"}, {"p", s->id}, {"x", c.x}, {"y", c.y}},
                              {.desarmar = true, .limpar_msg = true, .limpar_sel = true, .esconder_info = true}));
            return;
        }
        if (armado && poder == "barreira") {
            if (!p && contem(_casas_poder(s), c)) {
                const bool com_primeira = !_barreira_a.nenhuma();
                // A barrier takes two cells. Given the pairs {A, B} and {A, C}, tapping B leaves A
                // as its one partner and plays at once. Tapping A leaves two, so A is kept in
                // _barreira_a, and a second tap on C plays A with C. Once a first cell is kept,
                // _casas_poder offers its partners alone, so c is already a valid second cell.
                const std::vector<Casa> parceiras = com_primeira ? std::vector<Casa>{_barreira_a} : _parceiras(s, c);
                if (parceiras.size() == 1) {
                    const Casa a = com_primeira ? _barreira_a : c;
                    const Casa b = com_primeira ? c : parceiras[0];
                    _executar({{"k", "barreira"}, {"p", s->id}, {"x", a.x}, {"y", a.y}, {"x2", b.x}, {"y2", b.y}});
                    return;
                }
                if (parceiras.size() > 1) {
                    _barreira_a = c;
                    Som::tocar("selecionar");
                    _pintar();
                    mensagem("partida.msg_barreira_2");
                    _tutorial();
                    return;
                }
            } else if (!_barreira_a.nenhuma() && !p) {
                // An empty cell that is no partner, the first cell itself included, undoes the
                // first choice but leaves the power armed.
                _barreira_a = SEM_CASA;
                _pintar();
                mensagem("partida.msg_barreira");
                _tutorial();
                return;
            }
        }
        // The tap serves as a confirmation: the piece itself or one of the marked cells will do,
        // and the move carries just the piece's id.
        if (armado && poder == "enraizar" && (p == s || contem(_casas_poder(s), c))) {
            _executar({{"k", "enraizar"}, {"p", s->id}});
            return;
        }
        // While a power is armed, an ordinary move is not offered. A tap on such a cell goes on to
        // the selection code, which clears the selection, and _pintar then disarms the power.
        if (!p && e->pendente < 0 && !armado && contem(e->movimentos(s), c)) {
            eng::spawn(_jogar({{"k", "mover"}, {"p", s->id}, {"x", c.x}, {"y", c.y}},
                              {.limpar_sel = true, .esconder_info = true}));
            return;
        }
        // Unlike the move above, this asks about neither an armed power nor a pending attack.
        if (!p && contem(e->pedras_quebraveis(s), c)) {
            eng::spawn(_jogar({{"k", "quebrar"}, {"p", s->id}, {"x", c.x}, {"y", c.y}},
                              {.limpar_sel = true, .esconder_info = true}));
            return;
        }
    }

    // With an attack pending, the selection is forced back to the piece that owes the decision.
    // Other pieces can be inspected meanwhile, and a tap on an empty cell, on the inspected piece
    // or on the pending one ends the inspection.
    if (e->pendente >= 0) {
        _sel = e->pendente;
        if (!p || p->id == _insp || p->id == _sel) {
            _insp = -1;
        } else {
            _insp = p->id;
            Som::tocar("selecionar", -4.0f, 0.8f);
        }
        if (const PecaDuelo* q = insp() ? insp() : sel()) _mostrar_info(q, q->casa());
        _pintar();
        mensagem("partida.msg_atacar_ou_nao");
        _tutorial();
        return;
    }

    // Tapping the same piece again toggles it off. Here selecting clears the inspection and the
    // other way round; the pending branch above is where both can be set together.
    if (p && DadosDuelo::e_personagem(p->t) && p->o == e->turno) {
        _sel = _sel == p->id ? -1 : p->id;
        _insp = -1;
        if (_sel >= 0) Som::tocar("selecionar");
    } else if (p) {
        _insp = _insp == p->id ? -1 : p->id;
        _sel = -1;
        Som::tocar("selecionar", -4.0f, 0.8f);
    } else {
        _sel = _insp = -1;
    }
    if (const PecaDuelo* q = sel() ? sel() : insp())
        _mostrar_info(q, q->casa());
    else
        _mostrar_info(nullptr, c);
    // Must follow the change of _sel, because _pintar compares it with _construindo to decide
    // whether a power stays armed.
    _pintar();
    _faixa(FAIXA_TOPO, sel() || insp() ? FAIXA_INFO : FAIXA_BASE);
    mensagem(sel() ? "" : "partida.msg_faca_acao");
    _tutorial();
}

// ---- the common road of the player's moves

eng::Task<> Partida::_jogar(Jogada j, ModoJogada modo) {
    // The move and the mode are taken by value, so they live in the coroutine across its waits,
    // after the caller has returned.
    const int g = _geracao;
    // Holds off taps, cards and the HUD's buttons until the move's events have been played; the
    // handlers test it first.
    _ocupado = true;
    _limpar_destaques();
    if (modo.desarmar) {
        _construindo = -1;
        _barreira_a = SEM_CASA;
    }
    HudDuelo* h = _hud();
    if (h) h->pode_passar(false);  // the step it belonged to is over; the next one shows it again
    if (modo.limpar_msg && h) mensagem("");
    if (modo.limpar_insp) _insp = -1;
    _fazer(j);
    // The move handed the turn over: the guide says nothing while the other side plays.
    if (_guia && e && e->turno != 0) _guia->atualizar();
    if (modo.limpar_sel) _sel = -1;
    // The HUD is looked up again because _fazer has run since the first lookup.
    if (modo.esconder_info && (h = _hud())) h->esconder_info();
    co_await _processar_eventos();
    // When _geracao has changed during the events, this run must not clear _ocupado or start the
    // next step, as both now concern a newer state.
    if (g != _geracao) co_return;
    _ocupado = false;
    _proximo_passo();
}

void Partida::_executar(const Jogada& j) {
    eng::spawn(_jogar(j, {.desarmar = true, .limpar_msg = true, .limpar_sel = true, .esconder_info = true}));
}

void Partida::_on_construir() {
    if (!e || _ocupado || e->fase != Fase::acao || e->fim >= 0) return;
    const PecaDuelo* s = sel();
    if (!s) return;
    const std::string poder = _poder(s);
    if (poder.empty()) return;
    // The button is a toggle, and arming sends no move: it changes what the next tap on the board
    // means.
    _construindo = _construindo == s->id ? -1 : s->id;
    // A half-chosen barrier pair must not survive arming or disarming.
    _barreira_a = SEM_CASA;
    _mostrar_info(s, s->casa());
    _pintar();
    std::string_view msg;
    // When the button has just disarmed the power, msg stays empty and the call below clears the
    // prompt.
    if (_construindo >= 0)
        msg = poder == "construir"  ? "partida.msg_construir"
              : poder == "barreira" ? "partida.msg_barreira"
                                    : "partida.msg_enraizar";
    mensagem(msg);
    _tutorial();
}

void Partida::_on_passar() {
    if (!e || _ocupado || e->fase != Fase::acao || e->fim >= 0) return;
    if (online && controle && controle->tem_remotas()) return;
    // One button has two meanings: with an attack pending it declines that attack, otherwise it
    // passes.
    Jogada j = e->pendente >= 0 ? Jogada{{"k", "nao_atacar"}} : Jogada{{"k", "passar"}};
    eng::spawn(_jogar(std::move(j), {.limpar_sel = true, .limpar_insp = true, .esconder_info = true}));
}

void Partida::_on_carta(std::string_view id) {
    if (!e || _ocupado || e->fim >= 0 || e->fase != Fase::carta) return;
    const int idx = DadosDuelo::indice_carta(id);
    // An unknown id gives a negative index; a known card must also still be in the hand.
    if (idx < 0 || std::find(e->mao.begin(), e->mao.end(), idx) == e->mao.end()) return;
    if (contra_ia && e->turno == 1) return;
    if (online && (e->turno != local || (controle && (controle->sem_rede() || controle->tem_remotas())))) return;
    eng::spawn(_jogar({{"k", "carta"}, {"id", std::string(id)}},
                      {.limpar_msg = true, .limpar_sel = true, .limpar_insp = true, .esconder_info = true}));
}

// ---- powers

std::string Partida::_poder(const PecaDuelo* p) const {
    // The empty string means there is no usable power. The tests below also ask for at least one
    // place to use it, so a power without a target is never offered, and an armed one is dropped
    // at the next _pintar.
    if (!e || !p || !p->viva() || e->fase != Fase::acao || e->acoes <= 0 || e->pendente >= 0) return {};
    if (p->t == DadosDuelo::CONSTRUTOR && !e->casas_construir(p).empty()) return "construir";
    if (p->t == DadosDuelo::GOLEM && !e->pares_barreira(p).empty()) return "barreira";
    if (p->t == DadosDuelo::GUARDIAO && e->pode_enraizar(p)) return "enraizar";
    return {};
}

std::vector<Casa> Partida::_casas_poder(const PecaDuelo* p) const {
    const std::string poder = _poder(p);
    if (poder == "construir") return e->casas_construir(p);
    // Before the first barrier cell is chosen these are the cells that can begin a pair,
    // afterwards just the partners of that one.
    if (poder == "barreira") return _barreira_a.nenhuma() ? e->casas_barreira(p) : _parceiras(p, _barreira_a);
    if (poder == "enraizar") {
        std::vector<Casa> cs;
        for (const PecaDuelo* q : std::as_const(*e).pecas_enraizar(p)) cs.push_back(q->casa());
        return cs;
    }
    return {};
}

std::vector<Casa> Partida::_parceiras(const PecaDuelo* p, Casa c) const {
    std::vector<Casa> cs;
    if (!e) return cs;
    // A pair matches from either end: for A, the pairs {A, B} and {C, A} give B and C.
    for (const ParCasas& par : e->pares_barreira(p)) {
        if (par[0] == c) cs.push_back(par[1]);
        if (par[1] == c) cs.push_back(par[0]);
    }
    return cs;
}

// ---- highlights

void Partida::_pintar() {
    if (!e) return;
    // A later write to the same cell replaces the earlier one, so the order below sets the
    // priority: reach first, then moves, then targets, and the piece's own cell last.
    Tabuleiro3D::Destaques d;
    std::map<int, eng::Color> aneis;

    if (e->fase == Fase::alvo) {
        for (const PecaDuelo& q : e->pecas) {
            if (q.viva() && e->alvo_valido_carta(e->carta_alvo, &q)) {
                d[q.casa()] = Tabuleiro3D::ALVO_CARTA;
                aneis[q.id] = COR_CARTA;
            }
        }
    } else if (e->fase == Fase::casa) {
        for (Casa c : e->casas_carta(e->carta_alvo, e->turno)) d[c] = Tabuleiro3D::ALVO_CARTA;
        if (const PecaDuelo* cp = e->peca_por_id(e->carta_peca); cp && cp->viva()) {
            d[cp->casa()] = Tabuleiro3D::SELECIONADA;
            aneis[cp->id] = COR_CARTA;
        }
    }

    if (PecaDuelo* q = insp(); q && q->viva()) {
        // Marks a square of side 2r + 1 clipped to the board: with r = 1 a piece in a corner marks
        // 4 cells, not 9.
        auto alcance = [&](int r) {
            for (int y = q->y - r; y <= q->y + r; ++y)
                for (int x = q->x - r; x <= q->x + r; ++x)
                    if (Tabuleiro3D::dentro({x, y})) d[{x, y}] = Tabuleiro3D::INSP_MOVER;
        };
        if (q->t == DadosDuelo::TORRE && !q->danificada) {
            alcance(e->ajustes->TORRE_ALCANCE);
            if (q->acordada)
                if (const PecaDuelo* a = e->alvo_da_torre(*q)) d[a->casa()] = Tabuleiro3D::INSP_ATACAR;
        }
        if (q->t == DadosDuelo::FLECHA) {
            alcance(e->ajustes->FLECHA_ALCANCE);
            if (const PecaDuelo* a = e->alvo_da_flecha(*q)) d[a->casa()] = Tabuleiro3D::INSP_ATACAR;
        }
        for (Casa c : e->movimentos(q)) d[c] = Tabuleiro3D::INSP_MOVER;
        for (const PecaDuelo* a : std::as_const(*e).alvos(q)) d[a->casa()] = Tabuleiro3D::INSP_ATACAR;
        for (Casa c : e->pedras_quebraveis(q)) d[c] = Tabuleiro3D::INSP_ATACAR;
        d[q->casa()] = Tabuleiro3D::INSPECIONADA;
        aneis[q->id] = COR_INSPECAO;
    }

    const PecaDuelo* s = sel();
    const std::string poder = _poder(s);
    // An armed power is dropped here whenever the selection has changed or the power is no longer
    // usable, so other code can change _sel without disarming by hand.
    if (poder.empty() || !s || _construindo != s->id) {
        _construindo = -1;
        _barreira_a = SEM_CASA;
    }
    const bool armado = s && _construindo == s->id;
    if (HudDuelo* h = _hud()) {
        if (poder.empty()) {
            h->botao_construir(0);
        } else {
            // The entry found is read directly, so a new name returned by _poder needs its own
            // entry in BOTAO_PODER.
            const auto it = std::find_if(BOTAO_PODER.begin(), BOTAO_PODER.end(),
                                         [&](const BotaoPoder& b) { return b.poder == poder; });
            h->botao_construir(armado ? 2 : 1, std::string(it->texto), std::string(it->icone));
        }
    }

    if (s && s->viva() && e->fase == Fase::acao && e->acoes > 0) {
        if (armado) {
            const auto codigo = poder == "enraizar" ? Tabuleiro3D::ALVO_CARTA : Tabuleiro3D::CURAR;
            for (Casa c : _casas_poder(s)) d[c] = codigo;
            // Written after the partners, so that the first chosen cell stands out from them.
            if (!_barreira_a.nenhuma()) d[_barreira_a] = Tabuleiro3D::ALVO_CARTA;
        } else if (e->pendente < 0) {
            for (Casa c : e->movimentos(s)) d[c] = Tabuleiro3D::MOVER;
        }
        for (const PecaDuelo* a : std::as_const(*e).alvos(s))
            d[a->casa()] = a->o == s->o ? Tabuleiro3D::CURAR : Tabuleiro3D::ATACAR;
        for (Casa c : e->pedras_quebraveis(s)) d[c] = Tabuleiro3D::ATACAR;
        d[s->casa()] = Tabuleiro3D::SELECIONADA;
        aneis[s->id] = eng::colors::white;
    }

    // The filter comes before the copy into _destaques. _casa_sob reads that copy, so a cell the
    // guide removes also loses its precedence over a model standing in front of it.
    if (_guia) _guia->filtrar(d);
    _destaques = d;
    _aneis = aneis;
    if (!arena) return;
    if (arena->tabuleiro) arena->tabuleiro->pintar(d);
    // Models without a ring are written too, which switches off the rings left by the previous
    // painting.
    for (Peca3D* m : arena->vivas()) {
        auto it = aneis.find(m->id);
        if (it != aneis.end())
            m->marcar(it->second, true);
        else
            m->marcar(eng::colors::white, false);
    }
}
