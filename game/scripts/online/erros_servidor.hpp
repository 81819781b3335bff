#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace base {
class Fonte;
}

// Turns an "erro" message of the game server into the text shown to the
// player. The server writes Brazilian Portuguese: Portuguese players see its
// text unchanged; for other languages the text is matched against the
// Portuguese templates of the packaged catalogue (keys "online.srv.") and the
// same key is rendered in the player's language with the captured values.
class ErrosServidor {
public:
    static constexpr std::string_view PT = "i18n/pt_BR/online.json";
    static constexpr std::string_view PREFIXO = "online.srv.";
    static constexpr std::string_view GENERICO = "online.srv_cod.";

    // Where the Portuguese catalogue is read; forgets the templates built so far.
    static void configurar(const base::Fonte* pacote);

    static std::string texto(const base::Json& m);
    static std::string nome_classe(std::string_view k);
    static std::string lista(const std::vector<std::string>& nomes);
    static std::string espera(int64_t s);
};
