#include "escada.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array<std::string_view, 8> ELOS{"ferro",   "bronze",   "prata",  "ouro",
                                               "platina", "diamante", "mestre", "lenda"};
constexpr std::array<std::string_view, 3> DIVISOES{"III", "II", "I"};
// Where five placement matches put a player, by wins.
constexpr std::array<int, 6> POS_CLASSIF{0, 2, 4, 6, 8, 9};

constexpr int GANHA = 20, PERDE = 15, VOLTA_LP = 75, SERIE_PERDIDA_LP = 70, PROTECAO = 3;

int contar(const std::string& s, char c) {
    return static_cast<int>(std::count(s.begin(), s.end(), c));
}

void somar_par(base::Json& mapa, const std::string& chave, bool venceu) {
    if (chave.empty()) return;
    base::Json& par = mapa[chave];
    if (!par.is_array() || par.size() < 2) par = {0, 0};
    par[0] = par[0].get<int64_t>() + 1;
    par[1] = par[1].get<int64_t>() + (venceu ? 1 : 0);
}

// A loss below mestre: protection, then the fall.
std::string perder_lp(Ranque& r) {
    r.lp -= PERDE;
    if (r.lp >= 0) return r.lp < PERDE && r.pos > 0 ? "quase_cai" : "";
    if (r.protecao > 0) {
        --r.protecao;
        r.lp = 0;
        return "protegido";
    }
    if (r.pos == 0) {
        r.lp = 0;
        return "";
    }
    const bool tier = r.pos % 3 == 0;
    --r.pos;
    r.lp = VOLTA_LP;
    return tier ? "cai_elo" : "cai_div";
}

}  // namespace

base::Json Ranque::json() const {
    return {{"classif", classif},   {"classif_vitorias", classif_vitorias},
            {"reclass", reclass},   {"pos", pos},
            {"lp", lp},             {"serie", serie ? base::Json(*serie) : base::Json()},
            {"protecao", protecao}, {"lenda", lenda},
            {"vitorias", vitorias}, {"derrotas", derrotas},
            {"seq", seq},           {"maior_seq", maior_seq},
            {"partidas", partidas}, {"abandonos", abandonos},
            {"bloqueio_ate", bloqueio_ate}, {"historico", historico},
            {"estat", estat},       {"recompensa", recompensa}};
}

Ranque Ranque::de(const base::Json& j) {
    Ranque r;
    auto n = [&](std::string_view k, int padrao, int max) {
        return static_cast<int>(base::inteiro(j, k, padrao, 0, max));
    };
    r.classif = n("classif", escada::CLASSIF, escada::CLASSIF);
    r.classif_vitorias = n("classif_vitorias", 0, escada::CLASSIF);
    r.reclass = n("reclass", 0, escada::RECLASS);
    r.pos = n("pos", 0, escada::MESTRE);
    r.lp = n("lp", 0, 1 << 20);
    if (const base::Json* s = base::campo(j, "serie"); s && s->is_string()) r.serie = s->get<std::string>().substr(0, 3);
    r.protecao = n("protecao", 0, 100);
    r.lenda = base::booleano(j, "lenda", false) && r.pos >= escada::MESTRE;
    r.vitorias = n("vitorias", 0, 1 << 30);
    r.derrotas = n("derrotas", 0, 1 << 30);
    r.seq = n("seq", 0, 1 << 30);
    r.maior_seq = n("maior_seq", 0, 1 << 30);
    r.partidas = n("partidas", 0, 1 << 30);
    r.abandonos = n("abandonos", 0, 1000);
    r.bloqueio_ate = base::inteiro(j, "bloqueio_ate", 0, 0);
    if (const base::Json* h = base::lista(j, "historico")) r.historico = *h;
    if (const base::Json* e = base::objeto(j, "estat")) r.estat = *e;
    if (const base::Json* c = base::objeto(j, "recompensa")) r.recompensa = *c;
    return r;
}

namespace escada {

int elo(const Ranque& r) {
    if (r.pos >= MESTRE) return r.lenda ? 7 : 6;
    return std::clamp(r.pos / 3, 0, 5);
}

std::string nome(const Ranque& r) {
    if (r.classif > 0) return "";
    const int e = elo(r);
    std::string s(ELOS[static_cast<size_t>(e)]);
    if (e < 6) s += " " + std::string(DIVISOES[static_cast<size_t>(r.pos % 3)]);
    return s;
}

Resultado aplicar(Ranque& r, const Partida& p) {
    const bool venceu = p.r > 0.75, perdeu = p.r < 0.25;
    Resultado res;
    ++r.partidas;
    if (venceu) {
        ++r.vitorias;
        r.maior_seq = std::max(r.maior_seq, ++r.seq);
    } else if (perdeu) {
        ++r.derrotas;
        r.seq = 0;
    }
    if (r.classif > 0) {
        --r.classif;
        r.classif_vitorias += venceu ? 1 : 0;
        res.evento = "classificando";
        if (r.classif == 0) {
            r.pos = POS_CLASSIF[static_cast<size_t>(std::clamp(r.classif_vitorias, 0, CLASSIF))];
            r.lp = 0;
            res.evento = "classificado";
        }
    } else {
        if (r.reclass > 0) --r.reclass;
        if (r.serie) {
            // Two wins of three promote; two losses end the series.
            if (venceu || perdeu) *r.serie += venceu ? "V" : "D";
            if (contar(*r.serie, 'V') >= 2) {
                r.serie.reset();
                ++r.pos;
                r.lp = 0;
                r.protecao = PROTECAO;
                res.evento = "sobe_elo";
            } else if (contar(*r.serie, 'D') >= 2) {
                r.serie.reset();
                r.lp = SERIE_PERDIDA_LP;
                res.evento = "serie_perdeu";
            } else {
                res.evento = "serie_partida";
            }
        } else if (r.pos >= MESTRE) {
            const int antes = r.lp;
            r.lp += venceu ? GANHA : perdeu ? -PERDE : 0;
            res.lp = r.lp - antes;
            if (r.lp < 0) {
                r.pos = MESTRE - 1;
                r.lp = VOLTA_LP;
                r.lenda = false;
                res.evento = "cai_elo";
            } else if (!r.lenda && r.lp >= LENDA_LP) {
                r.lenda = true;
                res.evento = "sobe_elo";
            } else if (r.lenda && r.lp < LENDA_SAI) {
                r.lenda = false;
                res.evento = "cai_elo";
            }
        } else if (venceu) {
            res.lp = GANHA;
            r.lp += GANHA;
            if (r.lp >= 100) {
                if (r.pos % 3 == 2) {
                    r.lp = 100;
                    r.serie = "";
                    res.evento = "serie";
                } else {
                    r.lp -= 100;
                    ++r.pos;
                    res.evento = "sobe_div";
                }
            }
        } else if (perdeu) {
            const int antes = r.lp;
            const int pos = r.pos;
            res.evento = perder_lp(r);
            res.lp = r.pos == pos ? r.lp - antes : -PERDE;
        }
    }
    const std::string letra = venceu ? "V" : perdeu ? "D" : "E";
    r.historico.insert(r.historico.begin(), base::Json{{"resultado", letra},
                                                       {"contra", p.contra},
                                                       {"bioma", p.bioma},
                                                       {"deck", p.deck},
                                                       {"lp", res.lp},
                                                       {"evento", res.evento}});
    while (r.historico.size() > HISTORICO) r.historico.erase(r.historico.end() - 1);
    if (!r.estat.is_object()) r.estat = base::Json::object();
    base::Json& classes = r.estat["classes"];
    if (!classes.is_object()) classes = base::Json::object();
    std::string vistas;
    for (char k : p.deck)
        if (vistas.find(k) == std::string::npos) {
            vistas += k;
            somar_par(classes, std::string(1, k), venceu);
        }
    base::Json& biomas = r.estat["biomas"];
    if (!biomas.is_object()) biomas = base::Json::object();
    somar_par(biomas, p.bioma, venceu);
    return res;
}

void fim_da_temporada(Ranque& r, int numero) {
    const bool jogou = r.partidas > 0;
    if (r.classif == 0 && jogou) {
        r.recompensa = {{"elo", elo(r)}, {"temporada", numero}, {"titulo", ""}, {"participacao", true}};
    } else if (jogou) {
        r.recompensa = {{"elo", -1}, {"temporada", numero}, {"titulo", ""}, {"participacao", true}};
    }
    r.partidas = 0;
    r.serie.reset();
    r.protecao = 0;
    r.lenda = false;
    if (r.classif == 0) {
        // One tier down, and a few matches to find the place again.
        r.pos = std::max(0, std::min(r.pos, MESTRE - 1) - 3);
        r.lp = 0;
        r.reclass = RECLASS;
    }
}

}  // namespace escada
