/*
 * Holds the little match state the HUD keeps at this point: the turn text and side, the thinking
 * flag, a counter that moves whenever the hand is shown or hidden, and the history list. Match
 * events arrive as method calls; a few store their arguments and the others return at once.
 * History entries go in through registrar and come back out, in the same order, through historico.
 * The coroutines finish without waiting on anything, and the yes-or-no queries about windows, the
 * log and the end panel answer false.
 */
#include "game/ui/duelo/hud_duelo.hpp"

#include "game/ui/duelo/hud_duelo_partes.hpp"

// Placeholder bodies: the interface is in place so the match driver can be
// built against it; each operation does nothing yet.

HudDuelo::HudDuelo() : eng::Control("HudDuelo"), _p(std::make_unique<Partes>()) {
    // The HUD fills its parent once it enters the tree, so it must not take pointer input meant
    // for what lies beneath it.
    set_mouse_filter(eng::MouseFilter::Ignore);
    set_process(false);
}

// Defaulted here, where Partes is a complete type, because unique_ptr needs that to delete it.
HudDuelo::~HudDuelo() = default;

void HudDuelo::configurar(base::Armazem*) {}

void HudDuelo::on_entered_tree() {
    fill_parent();
    set_layer(CAMADA);
    add_to_group("voltar");
}
void HudDuelo::on_exiting_tree() {}
void HudDuelo::on_process(double) {}

void HudDuelo::vida_torres(int, int) {}
void HudDuelo::vez(std::string_view texto, int time) {
    // Copies the view, so the caller's buffer may go away after the call.
    _vez_texto = std::string(texto);
    _vez_time = time;
}
void HudDuelo::pensando(bool sim, std::string_view, std::string_view, int) { _pensando = sim; }
// Showing and hiding both advance the counter, so a value read before either one no longer matches
// afterwards.
void HudDuelo::mostrar_mao(const std::vector<ItemMao>&) { ++_geracao_mao; }
void HudDuelo::esconder_mao(bool) { ++_geracao_mao; }
void HudDuelo::chamar_mao() {}
void HudDuelo::pode_passar(bool, std::string_view, std::string_view) {}
void HudDuelo::botao_construir(int, std::string_view, std::string_view) {}
void HudDuelo::mensagem(std::string_view) {}
void HudDuelo::som_icone() {}

void HudDuelo::info_peca(const InfoPeca&) {}
void HudDuelo::esconder_info() {}
void HudDuelo::bioma(std::string_view, std::string_view, std::string_view, std::string_view) {}
eng::Task<> HudDuelo::aviso_bioma(std::string, std::string, std::vector<ModBioma>, std::vector<ModBioma>, double) {
    co_return;
}
void HudDuelo::fechar_aviso_bioma(bool) {}
bool HudDuelo::aviso_bioma_aberto() const { return false; }
void HudDuelo::estado_torres(const std::array<std::string, 2>&) {}

void HudDuelo::registrar(const EntradaHistorico& h) { _p->historico.push_back(h); }
void HudDuelo::atualizar_log() {}
bool HudDuelo::log_ligado() { return false; }
void HudDuelo::_salvar_log_ligado(bool) {}
void HudDuelo::banner(std::string_view, std::string_view, std::string_view) {}
void HudDuelo::aviso(std::string_view, std::string_view, double) {}
void HudDuelo::coach(std::string_view, std::string_view) {}
void HudDuelo::abrir_historico() {}
void HudDuelo::fechar_historico() {}
// Hands out the live list, not a copy: a later registrar can reallocate it, so don't keep
// iterators or element references across calls.
const std::vector<EntradaHistorico>& HudDuelo::historico() const { return _p->historico; }

void HudDuelo::fim(std::string_view, std::string_view, bool, std::string_view) {}
void HudDuelo::festa_vitoria(int) {}
void HudDuelo::fim_ranque(const base::Json&) {}
void HudDuelo::fim_cash(std::string_view, const base::Json&, int) {}
void HudDuelo::fim_sub(std::string_view) {}
void HudDuelo::fim_botao(std::string_view, bool) {}
void HudDuelo::fim_menu(std::string_view, std::string_view) {}
bool HudDuelo::tem_fim() const { return false; }
void HudDuelo::limpar_fim() {}
void HudDuelo::aviso_tutorial(int, bool) {}
void HudDuelo::conta_atualizada() {}
bool HudDuelo::tratar_voltar() { return true; }
std::string HudDuelo::cash_linha(std::string_view texto) { return std::string(texto); }
std::string HudDuelo::cash_porque(std::string_view, int) { return {}; }
// Plain digits with no separator: 1500 gives "1500", where formato_cash gives "1.500".
std::string HudDuelo::cash_txt(int n) { return std::to_string(n); }

void HudDuelo::relogio(const base::Json&, int) {}
void HudDuelo::fechar_modais() {}
void HudDuelo::guia(std::string_view, std::string_view, bool) {}
void HudDuelo::guia_chamar() {}
void HudDuelo::confirmar_pular_tutorial(int, std::function<void()>) {}
eng::Task<> HudDuelo::aprendeu(std::string) { co_return; }
