#pragma once
#include <array>
#include <string_view>
#include <utility>

// The piece-model names the screens share with the 3D pieces (Peca3D is
// one): the model file of each class letter, and the rule for a skin id,
// which names a folder and so holds only a-z, 0-9 and '_' (1 to 32 of them).
class ModelosPeca {
public:
    static constexpr std::string_view MODELOS = "assets/models/duelo/";
    static constexpr std::array<std::pair<char, std::string_view>, 23> ARQUIVO = {{
        {'T', "torre"},  {'G', "guerreiro"}, {'L', "lanceiro"},       {'A', "arqueiro"},   {'C', "cavaleiro"},
        {'M', "mago"},   {'S', "clerigo"},   {'B', "barbaro"},        {'X', "assassino"},  {'P', "paladino"},
        {'D', "dragao"}, {'V', "valquiria"}, {'E', "principe"},       {'R', "ariete"},     {'N', "monge"},
        {'Z', "balao"},  {'Y', "titan"},     {'Q', "templo"},         {'O', "construtor"}, {'F', "torre_flecha"},
        {'J', "golem"},  {'W', "guardiao"},  {'U', "barreira_pedra"},
    }};

    // The base name of a class letter, "" for a letter outside the table.
    static constexpr std::string_view arquivo(char t) {
        for (auto [letra, nome] : ARQUIVO)
            if (letra == t) return nome;
        return {};
    }
    static constexpr bool skin_valida(std::string_view skin) {
        if (skin.empty() || skin.size() > 32) return false;
        for (char c : skin)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
        return true;
    }
};
