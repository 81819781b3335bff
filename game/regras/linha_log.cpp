#include "game/regras/linha_log.hpp"

#include "base/json.hpp"

std::string_view nome_log(TipoLog t) {
    static constexpr std::array<std::string_view, 9> NOMES{"mover",  "ataque", "cura",        "construir", "carta",
                                                           "passar", "torre",  "reabastecer", "fim"};
    return NOMES[static_cast<size_t>(t)];
}

base::Json LinhaLog::para_json() const {
    return base::Json{{"n", n}, {"texto", texto}, {"jogador", jogador}, {"tipo", nome_log(tipo)}, {"rodada", rodada}};
}

void ListaLog::push_back(std::shared_ptr<const LinhaLog> linha) {
    if (n_ < MAX) {
        itens_[(inicio_ + n_) % MAX] = std::move(linha);
        ++n_;
    } else {
        itens_[inicio_] = std::move(linha);
        inicio_ = (inicio_ + 1) % MAX;
    }
}

void ListaLog::clear() {
    for (auto& p : itens_) p.reset();
    inicio_ = 0;
    n_ = 0;
}
