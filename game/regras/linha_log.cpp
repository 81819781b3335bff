/*
 * Writes match-log entries as text or JSON and keeps the latest of them in a ring. An entry with
 * stored sentences is translated anew from its keys, while one without them gives back its plain
 * text.
 */
#include "game/regras/linha_log.hpp"

#include "base/json.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/textos.hpp"

std::string_view nome_log(TipoLog t) {
    // The names must stay in the order of TipoLog, whose value is the index: torre is 6 and gives
    // "torre".
    static constexpr std::array<std::string_view, 9> NOMES{"mover",  "ataque", "cura",        "construir", "carta",
                                                           "passar", "torre",  "reabastecer", "fim"};
    return NOMES[static_cast<size_t>(t)];
}

std::string TextoLog::traduzir() const {
    Textos::Vars v;
    v.reserve(vars.size());
    // Values that are keys are translated first, then put into the sentence.
    for (const Valor& x : vars) v.emplace_back(x.nome, x.chave ? Textos::t(x.texto) : x.texto);
    return Textos::t(classe ? DadosDuelo::chave_com_genero(chave, classe) : chave, v);
}

TextoLog::Valor valor_classe(std::string nome, char letra) {
    const Classe* c = DadosDuelo::classe(letra);
    // An unknown letter gives an empty literal with chave false, so no translation of an empty key
    // is asked for.
    return {std::move(nome), c ? std::string(c->nome) : std::string(), c != nullptr};
}

TextoLog::Valor valor_carta(std::string nome, std::string_view id) {
    const Carta* c = DadosDuelo::carta(id);
    return {std::move(nome), c ? std::string(c->nome) : std::string(), c != nullptr};
}

TextoLog::Valor valor_numero(std::string nome, int n) {
    return {std::move(nome), std::to_string(n), false};
}

std::string traduzir(const FrasesLog& frases) {
    std::string r;
    for (const TextoLog& f : frases) {
        if (!r.empty()) r += ' ';
        r += f.traduzir();
    }
    return r;
}

std::string LinhaLog::traduzido() const {
    return frases.empty() ? texto : traduzir(frases);
}

base::Json LinhaLog::para_json() const {
    return base::Json{{"n", n}, {"texto", texto}, {"jogador", jogador}, {"tipo", nome_log(tipo)}, {"rodada", rodada}};
}

void ListaLog::push_back(std::shared_ptr<const LinhaLog> linha) {
    if (n_ < MAX) {
        // With inicio_ 0 and three entries, the new one goes to slot 3.
        itens_[(inicio_ + n_) % MAX] = std::move(linha);
        ++n_;
    } else {
        // When full, the oldest slot is overwritten and the start moves on, from 39 back to 0.
        itens_[inicio_] = std::move(linha);
        inicio_ = (inicio_ + 1) % MAX;
    }
}

void ListaLog::clear() {
    // Resetting n_ alone would keep the entries alive through their pointers.
    for (auto& p : itens_) p.reset();
    inicio_ = 0;
    n_ = 0;
}
