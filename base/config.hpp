#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/arquivos.hpp"
#include "base/json.hpp"

namespace base {

enum class Carga { Ok, Ausente, Ilegivel };

// A settings file: sections of keys whose values are JSON texts.
//
//   [textos]
//   lingua="pt_BR"
//   [tutorial]
//   visto=true
//
// Every writer loads the whole file, sets its keys and saves it again; use
// editar_config for that. Saving over a file that does not parse first moves
// it aside to "<name>.corrompido" (then "<name>.corrompido.2" and on, up to
// CORROMPIDOS_MAX copies; past that the last copy holds the newest), so
// nothing is lost silently. A file past TAMANHO_MAX bytes or CHAVES_MAX
// sections and keys does not parse, and salvar refuses to write one: the
// last good file stays.
class Config {
public:
    static constexpr size_t TAMANHO_MAX = 4 << 20;
    static constexpr size_t CHAVES_MAX = 65536;
    static constexpr size_t CORROMPIDOS_MAX = 3;

    Carga carregar(const Armazem& armazem, std::string_view nome);
    Carga ler_texto(std::string_view texto);  // Ok or Ilegivel
    std::string texto() const;

    bool salvar(Armazem& armazem, std::string_view nome, bool privado = false) const;

    bool tem(std::string_view secao, std::string_view chave) const;
    const Json* valor(std::string_view secao, std::string_view chave) const;  // nullptr when absent
    Json valor(std::string_view secao, std::string_view chave, const Json& padrao) const;
    void definir(std::string_view secao, std::string_view chave, Json valor);
    void apagar(std::string_view secao, std::string_view chave);
    void apagar_secao(std::string_view secao);
    bool tem_secao(std::string_view secao) const;
    std::vector<std::string> secoes() const;
    std::vector<std::string> chaves(std::string_view secao) const;
    void limpar() { dados_ = Json::object(); }

    // Typed reads in the manner of the JSON getters.
    int64_t inteiro(std::string_view secao, std::string_view chave, int64_t padrao) const;
    double real(std::string_view secao, std::string_view chave, double padrao) const;
    bool booleano(std::string_view secao, std::string_view chave, bool padrao) const;
    std::string texto(std::string_view secao, std::string_view chave, std::string_view padrao = {}) const;

private:
    Json dados_ = Json::object();  // section name -> object of key -> value
};

// Loads the file, lets `mudar` set its keys, saves it. Answers whether it was
// saved. An unreadable file starts empty and is moved aside when saving.
bool editar_config(Armazem& armazem, std::string_view nome, const std::function<void(Config&)>& mudar,
                   bool privado = false);

// Where an unreadable file `nome` is moved aside: the first free of
// "<nome>.corrompido", "<nome>.corrompido.2" and on up to CORROMPIDOS_MAX;
// the last one once all are taken.
std::string lado_livre(const Armazem& armazem, std::string_view nome);

// The value of one key, or `padrao` when the file or key is missing.
Json ler_config(const Armazem& armazem, std::string_view nome, std::string_view secao, std::string_view chave,
                const Json& padrao = nullptr);

}  // namespace base
