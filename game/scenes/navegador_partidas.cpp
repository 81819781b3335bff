#include "base/log.hpp"
#include "game/regras/deck_duelo.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scenes/navegador.hpp"
#include "game/scenes/telas_navegador.hpp"

namespace {

TelasNavegador& telas() {
    return TelasNavegador::atuais();
}

}  // namespace

void Navegador::_montar_partida() {
    _limpar();
    _cobrir_arena(false);
    if (arena && arena->camera) {
        arena->camera->virado(false);
        arena->camera->orbitar(false);
        arena->camera->enquadrar();
        arena->camera->aplicar_zoom_inicial();
    }
    auto* h = add<HudDuelo>();
    hud = *h;
    auto p = std::make_unique<Partida>();
    p->set_name("Partida");
    p->arena = arena;
    p->hud = h;
    Partida* c = add_child(std::move(p));
    partida = *c;

    eng::NodeRef<Partida> rp(*c);
    eng::NodeRef<HudDuelo> rh(*h);
    h->carta_escolhida.connect([rp](const std::string& id) {
        if (Partida* x = rp.get()) x->_on_carta(id);
    });
    h->mao_medida.connect([rp] {
        if (Partida* x = rp.get()) x->_mao_medida();
    });
    h->passar_turno.connect([rp] {
        if (Partida* x = rp.get()) x->_on_passar();
    });
    h->construir_torre.connect([rp] {
        if (Partida* x = rp.get()) x->_on_construir();
    });
    h->pular_tutorial.connect([rp] {
        if (Partida* x = rp.get()) x->pular_tutorial();
    });
    h->abrir_ajuda.connect([rp] {
        if (Partida* x = rp.get()) x->alternar_ajuda();
    });
    h->alternar_som.connect([this, rh] {
        _abrir_som([rh] {
            if (HudDuelo* x = rh.get()) {
                x->som_icone();
                x->atualizar_log();
            }
        });
    });
    h->som_icone();
}

void Navegador::jogar(bool contra_ia, bool tutorial) {
    const std::string deck = deck_ativo();
    if (!tutorial) {
        const std::string bloq = telas().bloqueadas ? telas().bloqueadas(deck) : std::string();
        if (!bloq.empty()) {
            abrir_menu();
            abrir_montador(telas().aviso_bloqueadas ? telas().aviso_bloqueadas(bloq) : std::string());
            return;
        }
        if (!DeckDuelo::valido(DeckDuelo::contar(deck))) {
            abrir_menu();
            abrir_montador();
            return;
        }
    }
    _montar_partida();
    Partida* p = partida_atual();
    HudDuelo* h = hud_atual();
    p->so_verde = _pos_tutorial && !tutorial;
    _pos_tutorial = tutorial;
    if (tutorial) {
        h->abrir_pecas.connect([this] {
            abrir_menu();
            abrir_montador();
        });
        eng::NodeRef<HudDuelo> rh(*h);
        h->pedir_conta.connect([this, rh] {
            if (!abrir_conta("")) return;
            _depois_conta = [rh] {
                if (HudDuelo* x = rh.get()) x->conta_atualizada();
            };
        });
    }
    h->jogar_de_novo.connect([this, contra_ia] { jogar(contra_ia, false); });
    h->voltar_menu.connect([this] { abrir_menu(); });
    p->nivel_ia = Partida::nivel_salvo();
    const std::string forma = telas().formacao_para_jogar ? telas().formacao_para_jogar(deck) : std::string();
    p->iniciar(deck, contra_ia, tutorial, forma);
}

void Navegador::_on_inicio_online(const base::Json& d) {
    eng::spawn(_inicio_online(d));
}

eng::Task<> Navegador::_inicio_online(base::Json d) {
    if (eng::Control* l = lobby_atual()) {
        if (telas().mostrar_vs) co_await telas().mostrar_vs(*l, d);
        jogar_online(d);
    } else if (Partida* p = partida_atual(); p && p->online) {
        jogar_online(d);
    } else if (auto& sair = telas().sair) {
        sair();
    }
}

void Navegador::jogar_online(const base::Json& d) {
    _montar_partida();
    Partida* p = partida_atual();
    HudDuelo* h = hud_atual();
    if (arena && arena->camera) {
        arena->camera->virado(base::inteiro(d, "voce", 0) == 1);
        arena->camera->enquadrar();
    }
    eng::NodeRef<HudDuelo> rh(*h);
    h->jogar_de_novo.connect([this, rh] {
        if (telas().ranqueada_atual && telas().ranqueada_atual()) {
            if (telas().sair) telas().sair();
            abrir_menu();
            abrir_lobby();
            if (eng::Control* l = lobby_atual(); l && telas().procurar_ranqueada) telas().procurar_ranqueada(*l);
        } else {
            if (telas().pedir_revanche) telas().pedir_revanche();
            if (HudDuelo* x = rh.get()) x->fim_botao("comum.esperando", false);
        }
    });
    h->voltar_menu.connect([this] {
        if (telas().sair) telas().sair();
        abrir_menu();
    });
    if (auto& ligar = telas().ligar_partida) ligar(*p);
    p->iniciar_online(d);
}

void Navegador::treinar_peca(char k, std::function<void()> reabrir, std::pair<std::string, std::string> voltar_,
                             std::string_view skin) {
    _montar_partida();
    Partida* p = partida_atual();
    HudDuelo* h = hud_atual();
    h->jogar_de_novo.connect(
        [this, k, reabrir, voltar_, s = std::string(skin)] { treinar_peca(k, reabrir, voltar_, s); });
    h->voltar_menu.connect([reabrir] {
        if (reabrir) reabrir();
    });
    p->treino_voltar = voltar_;
    p->treino = std::string(1, k);
    if (const std::string_view arquivo = Peca3D::arquivo(k); Peca3D::skin_valida(skin) && !arquivo.empty())
        p->skin_treino[std::string(arquivo)] = std::string(skin);
    p->iniciar("", true);
}

void Navegador::_reabrir_montador(char k) {
    abrir_menu();
    abrir_montador();
    call_deferred([this, k] {
        if (eng::Control* m = montador_atual(); m && telas().abrir_ficha) telas().abrir_ficha(*m, k);
    });
}

void Navegador::_reabrir_arsenal(char k) {
    abrir_menu();
    abrir_arsenal();
    call_deferred([this, k] {
        if (eng::Control* a = arsenal_atual(); a && telas().abrir_ficha) telas().abrir_ficha(*a, k);
    });
}

void Navegador::_reabrir_loja(const base::Json& est) {
    abrir_menu();
    abrir_loja();
    if (!loja_atual()) return;
    call_deferred([this, est] {
        if (eng::Control* l = loja_atual(); l && telas().restaurar_loja) telas().restaurar_loja(*l, est);
    });
}
