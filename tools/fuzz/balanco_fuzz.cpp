// Any text read as a balance table, from the server's message or from the
// cache file: the filter keeps exactly the items in range that differ from
// their defaults, the tables in force are those of the filtered table item by
// item, a table that changes nothing leaves the snapshot in force as it was,
// building a table for the referee touches nothing, and the cache stores and
// reads back what it was given.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/arquivos.hpp"
#include "base/json.hpp"
#include "base/log.hpp"
#include "game/regras/ajustes.hpp"
#include "game/regras/balanco.hpp"
#include "game/scripts/textos.hpp"
#include "tools/fuzz/comum_fuzz.hpp"

using fuzz::exigir;

namespace {

constexpr std::string_view SERVIDOR = "ws://127.0.0.1:8767/sala";
constexpr std::string_view OUTRO = "wss://outro.example:9/sala";

// The whole number a value stands for within [lo, hi], by its own reading.
std::optional<int64_t> inteiro_em(const base::Json& v, int64_t lo, int64_t hi) {
    if (v.is_number_integer()) {
        const int64_t x = v.get<int64_t>();
        if (x >= lo && x <= hi) return x;
        return std::nullopt;
    }
    if (v.is_number_unsigned()) {
        const uint64_t x = v.get<uint64_t>();
        if (hi >= 0 && x <= uint64_t(hi) && int64_t(x) >= lo) return int64_t(x);
        return std::nullopt;
    }
    if (!v.is_number_float()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::floor(d) != d || d >= 9223372036854775808.0) return std::nullopt;
    if (d < double(lo) || d > double(hi)) return std::nullopt;
    return int64_t(d);
}

// What the filter must keep of a table's values, item by item in list order.
ValoresBalanco esperado(const base::Json& tabela) {
    ValoresBalanco r;
    const base::Json* valores = tabela.is_object() ? base::campo(tabela, "valores") : nullptr;
    if (!valores || !valores->is_object()) return r;
    for (const ItemBalanco& it : Balanco::lista()) {
        auto f = valores->find(it.id);
        if (f == valores->end()) continue;
        auto n = inteiro_em(*f, it.min, it.max);
        if (n && *n != it.padrao) r.emplace_back(it.id, int(*n));
    }
    return r;
}

int64_t versao_esperada(const base::Json& tabela) {
    const base::Json* v = tabela.is_object() ? base::campo(tabela, "versao") : nullptr;
    if (!v) return 0;
    return inteiro_em(*v, 0, INT64_MAX).value_or(0);
}

// The tables in force hold each item's value.
void conferir_tabelas(const ValoresBalanco& valores) {
    const auto a = Ajustes::atual();
    for (const ItemBalanco& it : Balanco::lista()) {
        int v = it.padrao;
        for (const auto& [k, x] : valores)
            if (k == it.id) v = x;
        exigir(Balanco::valor(it.id) == v, "valor de cada item é o da tabela");
        const char letra = it.k.size() == 1 ? it.k[0] : '\0';
        switch (it.familia) {
            case ItemBalanco::Familia::qty:
                exigir(a->qty(it.k) == v, "cópias da carta");
                break;
            case ItemBalanco::Familia::co:
                exigir(a->co(letra) == v, "custo da classe");
                break;
            case ItemBalanco::Familia::lim:
                exigir(a->limite(letra) == v, "limite da classe");
                break;
            case ItemBalanco::Familia::vida:
                exigir(a->vida_de(letra) == v, "vida da classe");
                break;
            case ItemBalanco::Familia::dmg:
                exigir(a->dano_base(letra) == v, "dano da classe");
                break;
            case ItemBalanco::Familia::tb:
                exigir(a->tb(letra) == v, "bônus contra a torre");
                break;
            case ItemBalanco::Familia::cb:
                for (auto [x, y] : it.pares) exigir(a->cb(x, y) == v, "bônus de classe contra classe");
                break;
            case ItemBalanco::Familia::esc:
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static base::PastaFonte fonte{DUELO_RAIZ_FONTE};
    base::set_log_sink([](base::Nivel, const std::string&) {});
    Textos::configurar(&fonte, nullptr);
    Textos::carregar();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    const std::string_view texto(reinterpret_cast<const char*>(dados), n);
    const std::optional<base::Json> lido = base::parse_json(texto);
    const base::Json tabela = lido ? *lido : base::Json();
    const TabelaBalanco filtrada{versao_esperada(tabela), esperado(tabela)};

    fuzz::ArmazemMemoria armazem;
    Balanco::configurar(&armazem);
    Balanco::aplicar(base::Json{{"versao", 3}, {"valores", {{"co.D", 8}, {"vida.G", 7}}}});
    const TabelaBalanco antes = Balanco::ativo();

    const base::Json& valores = tabela.is_object() && tabela.contains("valores") ? tabela["valores"] : base::Json();
    exigir(Balanco::limpar(valores) == filtrada.valores, "o filtro guarda só os itens válidos, na ordem da lista");
    exigir(Balanco::limpar(filtrada.valores) == filtrada.valores, "filtrar de novo não muda nada");

    // The referee's tables: built aside, the ones in force untouched.
    const auto em_vigor = Ajustes::atual();
    const auto ao_lado = Balanco::ajustes_de(tabela);
    exigir(Ajustes::atual() == em_vigor, "montar as tabelas do juiz não muda as em vigor");
    exigir(ao_lado->versao == filtrada.versao && ao_lado->valores == filtrada.valores, "as tabelas do juiz são as da tabela");

    Balanco::aplicar(tabela);
    if (filtrada == antes) exigir(Ajustes::atual() == em_vigor, "uma tabela igual à em vigor não troca nada");
    exigir(Balanco::ativo() == filtrada, "a tabela em vigor é a filtrada");
    conferir_tabelas(filtrada.valores);
    Balanco::vars();

    // The cache: stored once, read back from memory and from the file.
    exigir(Balanco::guardar(SERVIDOR, tabela), "a primeira tabela de um servidor é guardada");
    exigir(!Balanco::guardar(SERVIDOR, tabela), "a mesma tabela não é guardada de novo");
    exigir(Balanco::cache(SERVIDOR) == filtrada, "o cache em memória tem a tabela filtrada");
    Balanco::configurar(&armazem);
    exigir(Balanco::cache(SERVIDOR) == filtrada, "o arquivo do cache tem a tabela filtrada");
    exigir(Balanco::versao_cache(SERVIDOR) == filtrada.versao, "a versão do cache é a da tabela");

    // The same text as a cache file on disk: an object is a table, anything else an empty one.
    armazem.arquivos[std::string(Balanco::PASTA) + "/" + Balanco::arquivo_cache(OUTRO)] = std::string(texto);
    Balanco::configurar(&armazem);
    const TabelaBalanco do_arquivo = tabela.is_object() ? filtrada : TabelaBalanco{};
    exigir(Balanco::cache(OUTRO) == do_arquivo, "o arquivo do cache se lê como tabela");
    Balanco::usar_cache(OUTRO);
    exigir(Balanco::ativo() == do_arquivo, "usar o cache põe a tabela dele em vigor");

    Balanco::configurar(nullptr);
    Balanco::padrao();
    return 0;
}
