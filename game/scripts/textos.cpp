/*
 * Looks up interface texts by key in per-language catalogues read from JSON on first use, and read
 * again when the package's generation changes. A lookup takes a shared pointer to the published
 * snapshot, tries the current language, then the default one, and falls back to the key itself
 * before placeholders are filled. Counted texts first pick a key suffix from the number and then
 * follow the same path. Changing the language publishes a new snapshot before the signal goes out,
 * so listeners that read texts again already get the new ones.
 */
#include "game/scripts/textos.hpp"

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>

#include "base/config.hpp"
#include "base/json.hpp"
#include "base/log.hpp"

namespace {

// Together with std::equal_to<>, is_transparent lets find take a string_view key without building
// a std::string for each lookup.
struct HashTexto {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Catalogo = std::unordered_map<std::string, std::string, HashTexto, std::equal_to<>>;

// What a lookup reads: the current language and its catalogues, published whole.
struct Atual {
    std::string codigo;
    std::shared_ptr<const Catalogo> catalogo;  // null when the language has no texts
    std::shared_ptr<const Catalogo> reserva;   // the default language's, for keys missing here
};

// Three locks with separate jobs: trava_carga is held while the lists are rebuilt, trava_atual
// only while the snapshot pointer is copied or swapped, and trava_faltou guards the set of keys
// already reported.
struct Servico {
    const base::Fonte* pacote = nullptr;
    base::Armazem* usuario = nullptr;
    // The files' generation plus one that the catalogues were read from (0:
    // never): a content pack mounted over the files has them read again.
    std::atomic<uint64_t> carregado{0};
    std::mutex trava_carga;
    std::vector<Textos::Lingua> linguas;
    std::unordered_map<std::string, std::shared_ptr<const Catalogo>> catalogos;
    // Copied under a short lock by every lookup; swapped whole by the main thread.
    std::mutex trava_atual;
    std::shared_ptr<const Atual> atual_;
    // Returns a copy of the pointer, so the snapshot and the strings inside it stay alive for the
    // caller even if another one is published meanwhile.
    std::shared_ptr<const Atual> atual() {
        std::lock_guard lock(trava_atual);
        return atual_;
    }
    void publicar(std::shared_ptr<const Atual> a) {
        std::lock_guard lock(trava_atual);
        atual_ = std::move(a);
    }
    std::mutex trava_faltou;
    std::set<std::string, std::less<>> faltou;
#ifdef DUELO_DEPURACAO
    std::atomic<bool> depuracao{true};
#else
    std::atomic<bool> depuracao{false};
#endif
};

Servico& servico() {
    static Servico s;
    return s;
}

// "pt_BR" gives "pt"; a code without an underscore comes back whole, since substr accepts npos as
// a length. The result points into the argument, which must outlive it.
std::string_view parte_lingua(std::string_view codigo) { return codigo.substr(0, codigo.find('_')); }

std::vector<Textos::Lingua> ler_linguas(const base::Fonte* pacote) {
    std::vector<Textos::Lingua> lista;
    if (pacote) {
        auto texto = pacote->ler(std::string(Textos::PASTA) + "/linguas.json");
        auto json = texto ? base::parse_json(*texto) : std::nullopt;
        if (json && json->is_array()) {
            for (const auto& e : *json) {
                std::string codigo = base::texto(e, "codigo");
                if (codigo.empty()) continue;
                lista.push_back({codigo, base::texto(e, "nome", codigo)});
            }
            return lista;
        }
    }
    // Reached only when the list is absent, unparseable or not an array. An array without usable
    // entries returns an empty list instead, and _escolher then answers PADRAO.
    lista.push_back({std::string(Textos::PADRAO), std::string(Textos::PADRAO)});
    return lista;
}

std::shared_ptr<const Catalogo> ler_catalogo(const base::Fonte* pacote, const std::string& codigo) {
    // The code becomes a folder name below, so it has to pass the path check before it is used.
    if (!pacote || !base::caminho_seguro(codigo)) return nullptr;
    std::string pasta = std::string(Textos::PASTA) + "/" + codigo;
    auto cat = std::make_shared<Catalogo>();
    // Files merge in name order, so when two of them hold the same key the later name wins.
    for (const auto& nome : pacote->listar(pasta)) {  // sorted by name
        if (nome.size() < 5 || nome.compare(nome.size() - 5, 5, ".json") != 0) continue;
        std::string caminho = pasta + "/" + nome;
        auto texto = pacote->ler(caminho);
        auto json = texto ? base::parse_json(*texto) : std::nullopt;
        if (!json || !json->is_object()) {
            base::aviso("Textos", "JSON inválido: " + caminho);
            continue;
        }
        for (const auto& [chave, valor] : json->items()) {
            if (!valor.is_string()) continue;
            const auto& s = valor.get_ref<const std::string&>();
            // An empty text counts as not translated: leaving it out lets the lookup go on to the
            // default language.
            if (!s.empty()) (*cat)[chave] = s;
        }
    }
    if (cat->empty()) {
        base::aviso("Textos", "sem textos em " + std::string(Textos::PASTA) + "/" + codigo + "/");
        return nullptr;
    }
    return cat;
}

// The current language is searched before the reserve. The returned pointer belongs to a
// catalogue, so the caller must keep its snapshot while using it.
const std::string* procurar(const Atual& a, std::string_view chave) {
    for (const auto* cat : {a.catalogo.get(), a.reserva.get()}) {
        if (!cat) continue;
        auto it = cat->find(chave);
        if (it != cat->end()) return &it->second;
    }
    return nullptr;
}

}  // namespace

// Writes the shortest digits that read back as the same number, whatever the locale: 1.5 gives
// "1.5" and 2.0 gives "2".
std::string Textos::Valor::de_real(double d) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void Textos::configurar(const base::Fonte* pacote, base::Armazem* usuario) {
    auto& s = servico();
    s.pacote = pacote;
    s.usuario = usuario;
    // Zero stands for never read and carregar's mark starts at 1, so the next call reads
    // everything from the new source.
    s.carregado = 0;
    s.linguas.clear();
    s.catalogos.clear();
    s.publicar(nullptr);
    std::lock_guard lock(s.trava_faltou);
    s.faltou.clear();
}

void Textos::carregar() {
    auto& s = servico();
    // Without a package the mark is 1, so the fallback list is built once and not on every call.
    const uint64_t g = s.pacote ? s.pacote->geracao() + 1 : 1;
    if (s.carregado.load(std::memory_order_acquire) == g) return;
    std::lock_guard lock(s.trava_carga);
    // Checked again under the lock: a thread that waited here while another one loaded must not
    // read the files a second time.
    if (s.carregado.load() == g) return;
    s.carregado.store(g);
    s.linguas = ler_linguas(s.pacote);
    s.catalogos.clear();
    for (const auto& l : s.linguas) {
        if (s.catalogos.count(l.codigo)) continue;
        if (auto cat = ler_catalogo(s.pacote, l.codigo)) s.catalogos[l.codigo] = std::move(cat);
    }
    // A reload goes back to the saved choice and emits no signal.
    _selecionar(_escolher(_lingua_salva()));
}

std::vector<Textos::Lingua> Textos::linguas() {
    carregar();
    return servico().linguas;
}

std::string Textos::lingua() {
    carregar();
    auto a = servico().atual();
    return a ? a->codigo : std::string(PADRAO);
}

// Tries the exact code, then the first listed one with the same language part, then PADRAO. With
// "pt_BR" and "en_US" listed, "en_GB" gives "en_US" and "ja" gives "pt_BR".
std::string Textos::_escolher(std::string_view codigo) {
    const auto& lista = servico().linguas;
    for (const auto& l : lista)
        if (l.codigo == codigo) return l.codigo;
    if (!codigo.empty()) {
        std::string_view parte = parte_lingua(codigo);
        for (const auto& l : lista)
            if (parte_lingua(l.codigo) == parte) return l.codigo;
    }
    return std::string(PADRAO);
}

std::string Textos::_lingua_salva() {
    auto& s = servico();
    if (!s.usuario) return {};
    auto v = base::ler_config(*s.usuario, OPCOES, "textos", "lingua", "");
    return v.is_string() ? v.get<std::string>() : std::string();
}

// Builds a new snapshot rather than editing the published one, which other threads may be reading.
// The default language gets no reserve, as it would be the same catalogue twice.
void Textos::_selecionar(const std::string& codigo) {
    auto& s = servico();
    auto a = std::make_shared<Atual>();
    a->codigo = codigo;
    if (auto it = s.catalogos.find(codigo); it != s.catalogos.end()) a->catalogo = it->second;
    if (codigo != PADRAO)
        if (auto it = s.catalogos.find(std::string(PADRAO)); it != s.catalogos.end()) a->reserva = it->second;
    s.publicar(std::move(a));
}

void Textos::trocar(std::string_view pedido) {
    carregar();
    auto& s = servico();
    std::string codigo = _escolher(pedido);
    // Stored before the comparison below, so picking the language already in use is still
    // recorded. What is saved is the resolved code, not the request.
    if (s.usuario)
        base::editar_config(*s.usuario, OPCOES, [&](base::Config& c) { c.definir("textos", "lingua", codigo); });
    if (codigo == lingua()) return;
    _selecionar(codigo);
    aviso().mudou.emit();
}

bool Textos::tem(std::string_view chave) {
    carregar();
    auto a = servico().atual();
    return a && procurar(*a, chave);
}

std::string Textos::t(std::string_view chave, const Vars& vars) {
    carregar();
    auto& s = servico();
    auto a = s.atual();
    const std::string* texto = a ? procurar(*a, chave) : nullptr;
    if (!texto) {
        // Only keys with a dot are reported, so plain words passed as keys stay quiet, and the set
        // limits each key to one warning.
        if (s.depuracao.load(std::memory_order_relaxed) && chave.find('.') != std::string_view::npos) {
            std::lock_guard lock(s.trava_faltou);
            if (s.faltou.insert(std::string(chave)).second)
                base::aviso("Textos", "chave sem texto: " + std::string(chave));
        }
        return preencher(chave, vars);
    }
    return preencher(*texto, vars);
}

// With quantity 1, "regras.arsenal_podem" becomes "regras.arsenal_podem_one"; a form without a
// text falls back to "_other". Any "count" given by the caller is replaced by the quantity.
std::string Textos::n(std::string_view chave, int64_t qtd, const Vars& vars) {
    Vars copia = vars;
    bool achou = false;
    for (auto& [nome, valor] : copia)
        if (nome == "count") {
            valor = Valor(qtd);
            achou = true;
        }
    if (!achou) copia.emplace_back("count", qtd);
    std::string forma = std::string(chave) + "_" + std::string(categoria(qtd, lingua()));
    if (!tem(forma)) forma = std::string(chave) + "_other";
    return t(forma, copia);
}

std::string_view Textos::categoria(int64_t qtd, std::string_view codigo) {
    // Negating in unsigned arithmetic keeps the lowest int64_t defined, where a signed negation
    // would overflow. Zero is "one" in Portuguese and French and "other" elsewhere.
    uint64_t abs = qtd < 0 ? 0 - static_cast<uint64_t>(qtd) : static_cast<uint64_t>(qtd);
    std::string_view parte = parte_lingua(codigo);
    if (parte == "pt" || parte == "fr") return abs <= 1 ? "one" : "other";
    return abs == 1 ? "one" : "other";
}

std::string Textos::preencher(std::string_view texto, const Vars& vars) {
    if (vars.empty() || texto.find("{{") == std::string_view::npos) return std::string(texto);
    std::string out;
    out.reserve(texto.size() + 16);
    size_t i = 0;
    while (i < texto.size()) {
        size_t abre = texto.find("{{", i);
        if (abre == std::string_view::npos) break;
        size_t fecha = texto.find("}}", abre + 2);
        if (fecha == std::string_view::npos) break;
        std::string_view nome = texto.substr(abre + 2, fecha - abre - 2);
        const Valor* valor = nullptr;
        for (const auto& [k, v] : vars)
            if (k == nome) valor = &v;  // a later entry of the same name wins
        out.append(texto, i, abre - i);
        if (valor)
            out += valor->texto;
        else
            out.append(texto, abre, fecha + 2 - abre);
        // Goes on after the closing braces in the source text, never in the output. In "{{n}} de
        // {{total}}" with only n = 3, the first round moves i from 0 to 5, and the second copies
        // "{{total}}" unchanged.
        i = fecha + 2;
    }
    // Copies what follows the last placeholder, including a "{{" that is never closed.
    out.append(texto, i, std::string_view::npos);
    return out;
}

Textos::Aviso& Textos::aviso() {
    static Aviso a;
    return a;
}

void Textos::set_depuracao(bool ligado) { servico().depuracao.store(ligado); }
