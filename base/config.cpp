/*
 * Keeps settings as a two-level JSON object, section then key, and converts it to and from text
 * lines. carregar fetches the text from an Armazem and ler_texto parses it; the getters and
 * definir work on dados_ in memory, and nothing reaches the store until salvar. salvar applies the
 * reader's own limits to the new text and test-parses the file already there, moving it aside if
 * it cannot be read. editar_config runs the whole cycle of load, change and save.
 */
#include "base/config.hpp"

#include <unordered_map>

#include "base/log.hpp"

namespace base {

namespace {

// Dropping '\r' as well lets files with CRLF line ends parse the same.
std::string_view aparar(std::string_view s) {
    size_t a = 0;
    while (a < s.size() && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    size_t b = s.size();
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

}  // namespace

// With CORROMPIDOS_MAX at 3 the names are ".corrompido", ".corrompido.2" and ".corrompido.3". When
// all exist the loop runs out with p on the third, which a rename then replaces.
std::string lado_livre(const Armazem& armazem, std::string_view nome) {
    const std::string primeiro = std::string(nome) + ".corrompido";
    if (!armazem.existe(primeiro)) return primeiro;
    std::string p = primeiro;
    for (size_t n = 2; n <= Config::CORROMPIDOS_MAX; ++n) {
        p = primeiro + "." + std::to_string(n);
        if (!armazem.existe(p)) break;
    }
    return p;
}

// Builds into a local object and swaps it in only at the end, so a refused text leaves dados_ as
// it was.
Carga Config::ler_texto(std::string_view texto) {
    if (texto.size() > TAMANHO_MAX) return Carga::Ilegivel;
    Json dados = Json::object();
    auto& secoes = dados.get_ref<Json::object_t&>();
    // Beside the ordered sections and keys, where each one sits, so that a
    // key met again costs no more than a new one however long the file.
    struct Lugar {
        // An index, not a pointer: the sections sit in a vector that may move them as it grows.
        size_t pos;
        std::unordered_map<std::string, size_t> chaves;
    };
    std::unordered_map<std::string, Lugar> lugares;
    size_t entradas = 0;
    // Stays valid while sections are added, since an unordered_map does not move its elements when
    // it rehashes.
    Lugar* atual = nullptr;
    // Makes a section current, creating it on first sight. A header that appears twice goes back
    // to the first one, so its keys are merged and it counts once.
    auto entrar = [&](std::string nome) -> bool {
        auto [it, nova] = lugares.try_emplace(nome, Lugar{secoes.size(), {}});
        if (nova) {
            if (++entradas > CHAVES_MAX) return false;
            // Appends directly, skipping the key-by-key search of the ordered object; lugares has
            // already shown the name to be new.
            secoes.Container::emplace_back(std::move(nome), Json::object());
        }
        atual = &it->second;
        return true;
    };
    size_t pos = 0;
    while (pos <= texto.size()) {
        size_t fim = texto.find('\n', pos);
        if (fim == std::string_view::npos) fim = texto.size();
        std::string_view linha = aparar(texto.substr(pos, fim - pos));
        pos = fim + 1;
        // Comments are whole lines only; a ';' or '#' after a value is part of the JSON text and
        // makes it fail unless inside a string.
        if (linha.empty() || linha.front() == ';' || linha.front() == '#') continue;
        if (linha.front() == '[') {
            if (linha.back() != ']' || linha.size() < 2) return Carga::Ilegivel;
            if (!entrar(std::string(aparar(linha.substr(1, linha.size() - 2))))) return Carga::Ilegivel;
            continue;
        }
        // Splits at the first '=', so a value may hold more of them: x="a=b" gives key x and the
        // string a=b.
        size_t igual = linha.find('=');
        if (igual == std::string_view::npos) return Carga::Ilegivel;
        std::string chave(aparar(linha.substr(0, igual)));
        auto valor = parse_json(aparar(linha.substr(igual + 1)));
        if (chave.empty() || !valor) return Carga::Ilegivel;
        // Keys before any header go to a section with an empty name, which texto writes as "[]"
        // and this parser reads back alike.
        if (!atual && !entrar("")) return Carga::Ilegivel;
        auto& chaves = (secoes.begin() + static_cast<std::ptrdiff_t>(atual->pos))->second.get_ref<Json::object_t&>();
        // The size is taken before the append, so it is the position the new key will get. For x=1
        // then x=2 the second finds position 0 and overwrites: one key, value 2, counted once.
        auto [it, nova] = atual->chaves.try_emplace(chave, chaves.size());
        if (!nova) {
            (chaves.begin() + static_cast<std::ptrdiff_t>(it->second))->second = std::move(*valor);
        } else {
            if (++entradas > CHAVES_MAX) return Carga::Ilegivel;
            chaves.Container::emplace_back(std::move(chave), std::move(*valor));
        }
    }
    dados_ = std::move(dados);
    return Carga::Ok;
}

Carga Config::carregar(const Armazem& armazem, std::string_view nome) {
    // Emptied first, so after Ausente or Ilegivel no values of an earlier load remain.
    dados_ = Json::object();
    if (!armazem.existe(nome)) return Carga::Ausente;
    auto texto_lido = armazem.ler_ate(nome, TAMANHO_MAX);
    if (!texto_lido) return Carga::Ilegivel;
    return ler_texto(*texto_lido);
}

std::string Config::texto() const {
    std::string out;
    bool primeira = true;
    for (auto& [secao, chaves] : dados_.items()) {
        if (!primeira) out += '\n';
        primeira = false;
        out += '[';
        out += secao;
        out += "]\n";
        for (auto& [chave, valor] : chaves.items()) {
            out += chave;
            out += '=';
            // to_text escapes line breaks inside strings, so each value stays on the one line the
            // parser expects.
            out += to_text(valor);
            out += '\n';
        }
    }
    return out;
}

bool Config::salvar(Armazem& armazem, std::string_view nome, bool privado) const {
    // A file the reader would refuse is not written: the last good one stays.
    size_t entradas = dados_.size();
    for (const auto& [secao, chaves] : dados_.items()) entradas += chaves.size();
    std::string novo = texto();
    if (entradas > CHAVES_MAX || novo.size() > TAMANHO_MAX) {
        aviso("config", std::string(nome) + " passaria do limite; não foi gravado");
        return false;
    }
    if (armazem.existe(nome)) {
        auto atual = armazem.ler_ate(nome, TAMANHO_MAX);
        Config prova;
        // A file that is too large or cannot be read is treated like one that does not parse.
        if (!atual || prova.ler_texto(*atual) != Carga::Ok) {
            const std::string lado = lado_livre(armazem, nome);
            if (!armazem.renomear(nome, lado)) {
                aviso("config", "não foi possível mover o arquivo ilegível " + std::string(nome));
                // Gives up without writing, since going on would overwrite the content that could
                // not be moved.
                return false;
            }
            aviso("config", "arquivo ilegível movido para " + lado);
        }
    }
    return armazem.gravar(nome, novo, privado);
}

bool Config::tem(std::string_view secao, std::string_view chave) const { return valor(secao, chave) != nullptr; }

// The pointer leads into dados_, so use it before the next change to this object, which may move
// or remove the value.
const Json* Config::valor(std::string_view secao, std::string_view chave) const {
    auto s = dados_.find(secao);
    if (s == dados_.end()) return nullptr;
    auto k = s->find(chave);
    return k == s->end() ? nullptr : &*k;
}

Json Config::valor(std::string_view secao, std::string_view chave, const Json& padrao) const {
    const Json* v = valor(secao, chave);
    return v ? *v : padrao;
}

void Config::definir(std::string_view secao, std::string_view chave, Json v) {
    // Creates the section and the key when they are missing.
    dados_[std::string(secao)][std::string(chave)] = std::move(v);
}

// The section remains even when its last key goes; apagar_secao removes it whole.
void Config::apagar(std::string_view secao, std::string_view chave) {
    auto s = dados_.find(secao);
    if (s != dados_.end()) s->erase(std::string(chave));
}

void Config::apagar_secao(std::string_view secao) { dados_.erase(std::string(secao)); }

bool Config::tem_secao(std::string_view secao) const { return dados_.contains(secao); }

std::vector<std::string> Config::secoes() const {
    std::vector<std::string> out;
    for (auto& [k, v] : dados_.items()) out.push_back(k);
    return out;
}

std::vector<std::string> Config::chaves(std::string_view secao) const {
    std::vector<std::string> out;
    auto s = dados_.find(secao);
    if (s == dados_.end()) return out;
    for (auto& [k, v] : s->items()) out.push_back(k);
    return out;
}

int64_t Config::inteiro(std::string_view secao, std::string_view chave, int64_t padrao) const {
    const Json* v = valor(secao, chave);
    // A stored real is cut towards zero, 3.9 giving 3. The base:: is needed because this method's
    // own name hides the free function.
    return v ? base::inteiro(*v).value_or(padrao) : padrao;
}

double Config::real(std::string_view secao, std::string_view chave, double padrao) const {
    const Json* v = valor(secao, chave);
    if (!v) return padrao;
    return numero(*v).value_or(padrao);
}

bool Config::booleano(std::string_view secao, std::string_view chave, bool padrao) const {
    const Json* v = valor(secao, chave);
    return v && v->is_boolean() ? v->get<bool>() : padrao;
}

std::string Config::texto(std::string_view secao, std::string_view chave, std::string_view padrao) const {
    const Json* v = valor(secao, chave);
    return v && v->is_string() ? v->get<std::string>() : std::string(padrao);
}

bool editar_config(Armazem& armazem, std::string_view nome, const std::function<void(Config&)>& mudar, bool privado) {
    Config c;
    // The result is ignored on purpose: a missing or unreadable file leaves c empty, and salvar
    // deals with the old file.
    c.carregar(armazem, nome);
    mudar(c);
    return c.salvar(armazem, nome, privado);
}

Json ler_config(const Armazem& armazem, std::string_view nome, std::string_view secao, std::string_view chave,
                const Json& padrao) {
    Config c;
    if (c.carregar(armazem, nome) != Carga::Ok) return padrao;
    return c.valor(secao, chave, padrao);
}

}  // namespace base
