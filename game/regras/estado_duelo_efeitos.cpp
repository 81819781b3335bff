// The effects of the cards.
#include "game/regras/estado_duelo.hpp"

int EstadoDuelo::dano_sacrificio(const PecaDuelo&, const Ajustes&) {
    return 0;
}
void EstadoDuelo::_retroceder(int) {}

const std::array<EstadoDuelo::EfeitoCarta, DadosDuelo::NCARTAS> EstadoDuelo::EFEITOS_CARTA{
    &EstadoDuelo::_carta_furia,
    &EstadoDuelo::_carta_sacrificio,
    &EstadoDuelo::_carta_escudo,
    &EstadoDuelo::_carta_cura,
    &EstadoDuelo::_carta_raio,
    &EstadoDuelo::_carta_extra,
    &EstadoDuelo::_carta_grito,
    &EstadoDuelo::_carta_muro,
    &EstadoDuelo::_carta_convocar,
    &EstadoDuelo::_carta_catapulta,
    &EstadoDuelo::_carta_chuva,
    &EstadoDuelo::_carta_armadura,
    &EstadoDuelo::_carta_fraqueza,
    &EstadoDuelo::_carta_cerco,
    &EstadoDuelo::_carta_reforco,
    &EstadoDuelo::_carta_formacao,
    &EstadoDuelo::_carta_dreno,
    &EstadoDuelo::_carta_executar,
    &EstadoDuelo::_carta_ressuscitar,
    &EstadoDuelo::_carta_gelo,
    &EstadoDuelo::_carta_teleporte,
    &EstadoDuelo::_carta_templo,
    &EstadoDuelo::_carta_retroceder,
    &EstadoDuelo::_carta_vendaval,
    &EstadoDuelo::_carta_protecao,
    &EstadoDuelo::_carta_raizes,
    &EstadoDuelo::_carta_maldicao,
    &EstadoDuelo::_carta_golem,
    &EstadoDuelo::_carta_kayma,
    &EstadoDuelo::_carta_emergencia,
};

void EstadoDuelo::_carta_furia(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_sacrificio(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_escudo(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_cura(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_raio(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_extra(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_grito(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_muro(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_convocar(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_catapulta(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_chuva(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_armadura(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_fraqueza(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_cerco(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_reforco(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_formacao(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_dreno(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_executar(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_ressuscitar(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_gelo(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_teleporte(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_templo(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_retroceder(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_vendaval(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_protecao(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_raizes(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_maldicao(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_golem(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_kayma(int, PecaDuelo*, Casa) {}
void EstadoDuelo::_carta_emergencia(int, PecaDuelo*, Casa) {}
