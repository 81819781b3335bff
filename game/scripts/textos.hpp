#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/arquivos.hpp"
#include "base/sinal.hpp"

// The text service of the whole program: static operations over the packaged
// catalogues of every listed language. Lookups (t, n, tem) are safe from the
// computer's worker thread while the main thread changes the language: each
// language is an immutable catalogue and the current one is swapped whole.
class Textos {
public:
    static constexpr std::string_view PASTA = "i18n";
    static constexpr std::string_view PADRAO = "pt_BR";
    static constexpr std::string_view OPCOES = "opcoes.cfg";

    struct Lingua {
        std::string codigo;
        std::string nome;
    };

    // A placeholder value turned into text.
    struct Valor {
        std::string texto;
        Valor(std::string_view s) : texto(s) {}
        Valor(const char* s) : texto(s) {}
        Valor(const std::string& s) : texto(s) {}
        template <class N>
            requires std::is_arithmetic_v<N>
        Valor(N n) : texto(de_numero(n)) {}

    private:
        template <class N>
        static std::string de_numero(N n) {
            if constexpr (std::is_same_v<N, bool>)
                return n ? "true" : "false";
            else if constexpr (std::is_floating_point_v<N>)
                return de_real(static_cast<double>(n));
            else
                return std::to_string(n);
        }
        static std::string de_real(double d);
    };
    using Vars = std::vector<std::pair<std::string, Valor>>;

    // Where catalogues are read and the choice is stored; the engine sets both
    // at start-up, tests point them at their own folders. Resets the service.
    static void configurar(const base::Fonte* pacote, base::Armazem* usuario);

    static void carregar();
    static std::vector<Lingua> linguas();
    static std::string lingua();
    static void trocar(std::string_view codigo);

    static std::string t(std::string_view chave, const Vars& vars = {});
    static std::string n(std::string_view chave, int64_t qtd, const Vars& vars = {});
    static std::string_view categoria(int64_t qtd, std::string_view codigo);
    // Whether the key has a text, without the missing-key warning.
    static bool tem(std::string_view chave);

    // Fills "{{name}}" placeholders in one pass: a value that itself holds
    // "{{x}}" is never expanded again; unknown names stay as written.
    static std::string preencher(std::string_view texto, const Vars& vars);

    struct Aviso {
        base::Signal<> mudou;
    };
    static Aviso& aviso();

    // Missing keys are reported only in debug builds (on by default there).
    static void set_depuracao(bool ligado);

private:
    static std::string _escolher(std::string_view codigo);
    static std::string _lingua_salva();
    static void _selecionar(const std::string& codigo);
};
