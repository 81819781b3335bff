/*
 * Turns balance tables from outside into Ajustes snapshots and keeps one table per server in
 * memory and, given a store, on disk. A fixed item list, derived once from the built-in tables,
 * gives each tunable number its id, range, default and target slot. limpar drops what the list
 * does not accept and sorts the rest; montar then writes overrides and defaults over a copy of the
 * built-in snapshot, and aplicar publishes it. The cache has its own mutex, separate from the one
 * in Ajustes.
 */
#include "game/regras/balanco.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>

#include "base/json.hpp"

namespace {

using Familia = ItemBalanco::Familia;

struct Escalar {
    std::string_view id;
    int min, max;
    int Ajustes::*campo;
};
// The alvo of a scalar item is its position in this table, and escrever uses it to find the member
// again. The row order also sets the order of these items in the list, and so the order of cleaned
// values.
constexpr std::array<Escalar, 19> ESCALARES{{
    {"orcamento", 20, 60, &Ajustes::ORCAMENTO},         {"tele_custo", 0, 5, &Ajustes::TELE_CUSTO},
    {"tele_min_torre", 1, 6, &Ajustes::TELE_MIN_TORRE}, {"templo_cura", 0, 3, &Ajustes::TEMPLO_CURA},
    {"templo_alcance", 1, 5, &Ajustes::TEMPLO_ALCANCE}, {"muro_vida", 0, 6, &Ajustes::MURO_VIDA},
    {"raizes_turnos", 1, 3, &Ajustes::RAIZES_TURNOS},   {"maldicao_turnos", 1, 6, &Ajustes::MALDICAO_TURNOS},
    {"maldicao_dano", 1, 3, &Ajustes::MALDICAO_DANO},   {"torre_alcance", 0, 4, &Ajustes::TORRE_ALCANCE},
    {"torre_tiro", 0, 3, &Ajustes::TORRE_TIRO},         {"torre_desmorona", 0, 4, &Ajustes::TORRE_DESMORONA},
    {"flecha_max", 1, 5, &Ajustes::FLECHA_MAX},         {"flecha_obra", 0, 5, &Ajustes::FLECHA_OBRA},
    {"flecha_alcance", 1, 5, &Ajustes::FLECHA_ALCANCE}, {"flecha_tiro", 0, 3, &Ajustes::FLECHA_TIRO},
    {"kayma_raizes", 1, 3, &Ajustes::KAYMA_RAIZES},     {"kayma_recarga", 0, 4, &Ajustes::KAYMA_RECARGA},
    {"barreira_obra", 0, 5, &Ajustes::BARREIRA_OBRA},
}};

struct BonusClasse {
    std::string_view id;
    std::vector<std::pair<char, char>> pares;
};

size_t ci(char letra) {
    return static_cast<size_t>(DadosDuelo::indice(letra));
}

// por_id maps an id to its position in itens, which is also its sort rank. lim_embutido tells by
// class index whether the built-in table really sets a limit, which the default alone cannot show.
struct Lista {
    std::vector<ItemBalanco> itens;
    std::map<std::string, size_t, std::less<>> por_id;
    std::array<bool, DadosDuelo::NC> lim_embutido{};
};

Lista montar_lista() {
    Lista l;
    const Ajustes& e = *Ajustes::embutido();
    auto add = [&](std::string id, Familia f, std::string_view tipo, std::string k, int mn, int mx, int padrao,
                   int alvo) {
        l.itens.push_back({std::move(id), f, tipo, std::move(k), mn, mx, padrao, {}, alvo});
    };
    for (int c = 0; c < DadosDuelo::NQTY; ++c) {
        std::string id(DadosDuelo::id_carta(c));
        add("qty." + id, Familia::qty, "qty", id, 0, 5, e.QTY[static_cast<size_t>(c)], c);
    }
    std::string letras = "T" + std::string(DadosDuelo::ORDEM_CLASSES) + "JWUQF";
    for (char letra : letras) {
        std::string k(1, letra);
        int i = DadosDuelo::indice(letra);
        size_t u = static_cast<size_t>(i);
        if (DadosDuelo::e_classe_deck(letra)) {
            add("co." + k, Familia::co, "co", k, 1, 12, e.CO[u], i);
            // limite gives NP for a class whose LIM entry is 0, so the default here is the limit
            // in effect and not the stored 0.
            add("lim." + k, Familia::lim, "lim", k, 1, 9, e.limite(letra), i);
        }
        add("vida." + k, Familia::vida, "vida", k, 1, 20, e.vida[u], i);
        if (DadosDuelo::TEM_DMG[u]) add("dmg." + k, Familia::dmg, "dmg", k, 0, 8, e.DMG[u], i);
        if (e.TB[u] != 0) add("tb." + k, Familia::tb, "tb", k, 0, 6, e.TB[u], i);
        l.lim_embutido[u] = e.tem_lim(letra);
    }
    const std::array<BonusClasse, 3> bonus{{
        {"cb.cavalaria", {{'L', 'C'}, {'L', 'E'}}},
        {"cb.ariete", {{'G', 'R'}, {'B', 'R'}, {'V', 'R'}}},
        {"cb.barreira", {{'R', 'U'}}},
    }};
    // A bonus item drives a group of attacker and target pairs with one value. Its default is read
    // from the first pair, so the pairs of a group must share the same built-in bonus, as they do
    // now with 2.
    for (const auto& b : bonus) {
        auto [a, t] = b.pares.front();
        add(std::string(b.id), Familia::cb, "cb", "", 0, 6, e.CB[ci(a)][ci(t)], -1);
        l.itens.back().pares = b.pares;
    }
    for (size_t s = 0; s < ESCALARES.size(); ++s) {
        const auto& esc = ESCALARES[s];
        add(std::string(esc.id), Familia::esc, "esc", "", esc.min, esc.max, e.*esc.campo, static_cast<int>(s));
    }
    for (size_t i = 0; i < l.itens.size(); ++i) l.por_id.emplace(l.itens[i].id, i);
    return l;
}

const Lista& dados_lista() {
    static const Lista l = montar_lista();
    return l;
}

// A number that is a whole number: an integer, or a finite real without a
// fraction, inside [lo, hi]; compared in double before any cast.
std::optional<int64_t> inteiro_exato(const base::Json& v, int64_t lo, int64_t hi) {
    if (v.is_number_integer() || v.is_number_unsigned()) return base::inteiro_estrito(v, lo, hi);
    if (!v.is_number_float()) return std::nullopt;
    double d = v.get<double>();
    if (!std::isfinite(d) || d != std::trunc(d)) return std::nullopt;
    // INT64_MAX becomes 2^63 as a double, so the test against hi alone would let 2^63 through, and
    // casting that to int64_t is undefined. 3.0 passes and gives 3, while 3.5 has already stopped
    // at the trunc test.
    if (d < static_cast<double>(lo) || d >= 9223372036854775808.0 || d > static_cast<double>(hi)) return std::nullopt;
    auto r = static_cast<int64_t>(d);
    if (r < lo || r > hi) return std::nullopt;
    return r;
}

// ausente is the answer only when there is no version field; one that is negative, fractional or
// not a number counts as 0.
int64_t versao_de(const base::Json& tabela, int64_t ausente) {
    const base::Json* v = tabela.is_object() ? base::campo(tabela, "versao") : nullptr;
    if (!v) return ausente;
    return inteiro_exato(*v, 0, INT64_MAX).value_or(0);
}

// A missing field gives a shared null, which limpar reads as no values. Otherwise the reference
// points into tabela and lives no longer than it.
const base::Json& campo_ou_nulo(const base::Json& tabela, std::string_view chave) {
    static const base::Json nulo;
    const base::Json* v = tabela.is_object() ? base::campo(tabela, chave) : nullptr;
    return v ? *v : nulo;
}

void escrever(Ajustes& a, const ItemBalanco& item, int v) {
    size_t i = static_cast<size_t>(item.alvo);
    switch (item.familia) {
        case Familia::qty:
            a.QTY[i] = v;
            break;
        case Familia::co:
            a.CO[i] = v;
            break;
        case Familia::vida:
            a.vida[i] = v;
            break;
        case Familia::dmg:
            a.DMG[i] = v;
            break;
        case Familia::tb:
            a.TB[i] = v;
            break;
        case Familia::lim:
            // A class without a built-in limit stays without an entry at its default.
            a.LIM[i] = (v == item.padrao && !dados_lista().lim_embutido[i]) ? 0 : v;
            break;
        case Familia::cb:
            // Setting cb.ariete to 4 writes 4 for 'G', 'B' and 'V' against 'R'.
            for (auto [at, al] : item.pares) a.CB[ci(at)][ci(al)] = v;
            break;
        case Familia::esc:
            a.*ESCALARES[i].campo = v;
            break;
    }
}

const int* valor_em(const ValoresBalanco& valores, std::string_view id) {
    for (const auto& [k, v] : valores)
        if (k == id) return &v;
    return nullptr;
}

// Every id must be in the list, since the lookup is dereferenced unchecked; limpar ensures it by
// skipping unknown ids first. The fixed order lets aplicar and guardar compare two tables with
// plain equality.
void ordenar(ValoresBalanco& valores) {
    const auto& idx = dados_lista().por_id;
    std::sort(valores.begin(), valores.end(),
              [&](const auto& a, const auto& b) { return idx.find(a.first)->second < idx.find(b.first)->second; });
}

struct Cache {
    std::mutex trava;
    base::Armazem* armazem = nullptr;
    std::map<std::string, base::Json, std::less<>> tabelas;  // by file name, read once per run
};

Cache& cache_global() {
    static Cache c;
    return c;
}

// The cached table of a file, read from disk the first time. Caller holds the lock.
const base::Json& ler_cache(Cache& c, const std::string& nome) {
    auto it = c.tabelas.find(nome);
    if (it != c.tabelas.end()) return it->second;
    // When the read gives nothing, or the text is not a JSON object, this empty object is cached
    // instead, so the disk is not tried again until configurar clears the map.
    base::Json tabela = base::Json::object();
    if (c.armazem) {
        if (auto texto = c.armazem->ler(std::string(Balanco::PASTA) + "/" + nome)) {
            auto json = base::parse_json(*texto);
            if (json && json->is_object()) tabela = std::move(*json);
        }
    }
    return c.tabelas.emplace(nome, std::move(tabela)).first->second;
}

}  // namespace

base::Json TabelaBalanco::para_json() const {
    base::Json v = base::Json::object();
    for (const auto& [k, n] : valores) v[k] = n;
    return base::Json{{"versao", versao}, {"valores", std::move(v)}};
}

const std::vector<ItemBalanco>& Balanco::lista() {
    return dados_lista().itens;
}

const ItemBalanco* Balanco::item(std::string_view id) {
    const auto& l = dados_lista();
    auto it = l.por_id.find(id);
    return it == l.por_id.end() ? nullptr : &l.itens[it->second];
}

// Given co.D as 9, vida.T as 8 and orcamento as 61, only co.D stays: 8 is the default life of 'T',
// and 61 is above the maximum of 60.
ValoresBalanco Balanco::limpar(const base::Json& valores) {
    ValoresBalanco r;
    if (!valores.is_object()) return r;
    for (const auto& [k, v] : valores.items()) {
        const ItemBalanco* it = item(k);
        if (!it) continue;
        auto n = inteiro_exato(v, it->min, it->max);
        if (!n || *n == it->padrao) continue;
        r.emplace_back(k, static_cast<int>(*n));
    }
    ordenar(r);
    return r;
}

ValoresBalanco Balanco::limpar(const ValoresBalanco& valores) {
    ValoresBalanco r;
    for (const auto& [k, v] : valores) {
        const ItemBalanco* it = item(k);
        // Of a repeated id the first acceptable entry wins: co.D as 7 and then as 5 gives 5,
        // because 7 is the default and was never stored.
        if (!it || v < it->min || v > it->max || v == it->padrao || valor_em(r, k)) continue;
        r.emplace_back(k, v);
    }
    ordenar(r);
    return r;
}

namespace {

TabelaBalanco tabela_de(const base::Json& tabela) {
    return {versao_de(tabela, 0), Balanco::limpar(campo_ou_nulo(tabela, "valores"))};
}

// The snapshot of a table already cleaned.
std::shared_ptr<const Ajustes> montar(int64_t versao, ValoresBalanco valores) {
    auto novo = std::make_shared<Ajustes>(*Ajustes::embutido());
    for (const auto& it : Balanco::lista()) {
        // v points into valores, so all writes must come before the move below.
        const int* v = valor_em(valores, it.id);
        escrever(*novo, it, v ? *v : it.padrao);
    }
    novo->versao = versao;
    novo->valores = std::move(valores);
    return novo;
}

}  // namespace

void Balanco::aplicar(const base::Json& tabela) {
    aplicar(tabela_de(tabela));
}

void Balanco::aplicar(const TabelaBalanco& tabela) {
    ValoresBalanco valores = limpar(tabela.valores);
    int64_t versao = tabela.versao >= 0 ? tabela.versao : 0;
    auto atual = Ajustes::atual();
    if (atual->versao == versao && atual->valores == valores) return;
    Ajustes::_publicar(montar(versao, std::move(valores)));
}

std::shared_ptr<const Ajustes> Balanco::ajustes_de(const base::Json& tabela) {
    return ajustes_de(tabela_de(tabela));
}

std::shared_ptr<const Ajustes> Balanco::ajustes_de(const TabelaBalanco& tabela) {
    ValoresBalanco valores = limpar(tabela.valores);
    const int64_t versao = tabela.versao >= 0 ? tabela.versao : 0;
    // An untouched balance shares the built-in snapshot. A version above 0 with no values still
    // needs its own, because the snapshot carries the version.
    if (versao == 0 && valores.empty()) return Ajustes::embutido();
    return montar(versao, std::move(valores));
}

void Balanco::padrao() {
    aplicar(TabelaBalanco{});
}

TabelaBalanco Balanco::ativo() {
    auto a = Ajustes::atual();
    return {a->versao, a->valores};
}

int Balanco::valor(std::string_view id) {
    const ItemBalanco* it = item(id);
    if (!it) return 0;
    auto a = Ajustes::atual();
    // The snapshot lists only values that differ from the default, so a missing id means the
    // default. For a lim item this gives the limit in effect, even where the LIM table holds 0.
    const int* v = valor_em(a->valores, id);
    return v ? *v : it->padrao;
}

// The store is borrowed and must outlive its use here; with a null one the tables live in memory
// only.
void Balanco::configurar(base::Armazem* usuario) {
    auto& c = cache_global();
    std::lock_guard lock(c.trava);
    c.armazem = usuario;
    c.tabelas.clear();
}

std::string Balanco::arquivo_cache(std::string_view servidor) {
    std::string s(servidor);
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // The prefixes must go before the cut at the first slash, or their own slashes would cut the
    // host away.
    for (std::string_view prefixo : {std::string_view("wss://"), std::string_view("ws://")}) {
        for (size_t p = s.find(prefixo); p != std::string::npos; p = s.find(prefixo, p)) s.erase(p, prefixo.size());
    }
    if (size_t barra = s.find('/'); barra != std::string::npos) s.resize(barra);
    // Everything but lower-case ASCII letters, digits, dot and hyphen becomes an underscore, so
    // the name holds no folder separator: Host:8767/sala gives host_8767.json.
    for (char& ch : s) {
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '.' || ch == '-';
        if (!ok) ch = '_';
    }
    if (s.empty()) s = "padrao";
    return s + ".json";
}

TabelaBalanco Balanco::cache(std::string_view servidor) {
    auto& c = cache_global();
    std::lock_guard lock(c.trava);
    const base::Json& t = ler_cache(c, arquivo_cache(servidor));
    return {versao_de(t, 0), limpar(campo_ou_nulo(t, "valores"))};
}

bool Balanco::guardar(std::string_view servidor, const base::Json& recebida) {
    TabelaBalanco nova{versao_de(recebida, 0), limpar(campo_ou_nulo(recebida, "valores"))};
    std::string nome = arquivo_cache(servidor);
    auto& c = cache_global();
    std::lock_guard lock(c.trava);
    const base::Json& atual = ler_cache(c, nome);
    // The -1 makes an empty cache differ from a received version 0, so a first table is stored
    // even when it sets nothing. Only equality counts: a lower version replaces a higher one.
    if (versao_de(atual, -1) == nova.versao && limpar(campo_ou_nulo(atual, "valores")) == nova.valores) return false;
    base::Json texto = nova.para_json();
    // A cache that cannot be written is no loss: memory still serves this run.
    if (c.armazem) c.armazem->gravar(std::string(PASTA) + "/" + nome, base::to_text(texto));
    c.tabelas[nome] = std::move(texto);
    return true;
}

int64_t Balanco::versao_cache(std::string_view servidor) {
    auto& c = cache_global();
    std::lock_guard lock(c.trava);
    return versao_de(ler_cache(c, arquivo_cache(servidor)), 0);
}

void Balanco::usar_cache(std::string_view servidor) {
    base::Json tabela;
    {
        auto& c = cache_global();
        std::lock_guard lock(c.trava);
        // A copy lets aplicar run after this lock is released, so it is never held together with
        // the one in Ajustes.
        tabela = ler_cache(c, arquivo_cache(servidor));
    }
    aplicar(tabela);
}

Textos::Vars Balanco::vars() {
    Textos::Vars v;
    const auto& itens = lista();
    v.reserve(itens.size() + 8);
    // One snapshot serves the whole list, so the texts cannot mix two balances if another table is
    // applied meanwhile.
    auto a = Ajustes::atual();
    auto val = [&](const ItemBalanco& it) {
        const int* x = valor_em(a->valores, it.id);
        return x ? *x : it.padrao;
    };
    for (const auto& it : itens) {
        std::string nome = it.id;
        std::replace(nome.begin(), nome.end(), '.', '_');
        v.emplace_back(std::move(nome), val(it));
    }
    // With the defaults dmgtorre_R is dmg.R plus tb.R, 2 + 2 = 4. Each class with a tb item must
    // also have a dmg item, as the lookup is dereferenced unchecked.
    for (const auto& it : itens)
        if (it.familia == Familia::tb) v.emplace_back("dmgtorre_" + it.k, val(*item("dmg." + it.k)) + val(it));
    for (auto id : TURNOS) v.emplace_back(std::string(id) + "_t", Textos::n("regras.n_turnos", val(*item(id))));
    return v;
}
