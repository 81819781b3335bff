#pragma once
// What the fuzz targets share: the check that stops the run with a reason,
// and a user data folder kept in memory.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/arquivos.hpp"

namespace fuzz {

// A property that must hold for every input: when it fails, the run stops
// (libFuzzer keeps the input as a crash) and says which one.
inline void exigir(bool ok, const char* o_que) {
    if (ok) return;
    std::fprintf(stderr, "propriedade violada: %s\n", o_que);
    std::abort();
}

// Files in a map, with the safe-path rule of the real folder.
class ArmazemMemoria final : public base::Armazem {
public:
    bool existe(std::string_view p) const override { return arquivos.count(std::string(p)) > 0; }
    std::optional<std::string> ler(std::string_view p) const override {
        auto it = arquivos.find(std::string(p));
        if (it == arquivos.end()) return std::nullopt;
        return it->second;
    }
    bool gravar(std::string_view p, std::string_view dados, bool = false) override {
        if (!base::caminho_seguro(p)) return false;
        arquivos[std::string(p)] = std::string(dados);
        ++escritas;
        return true;
    }
    std::vector<std::string> listar(std::string_view dir) const override {
        std::vector<std::string> r;
        const std::string prefixo = dir.empty() ? std::string() : std::string(dir) + "/";
        for (const auto& [k, v] : arquivos)
            if (k.starts_with(prefixo) && k.find('/', prefixo.size()) == std::string::npos)
                r.push_back(k.substr(prefixo.size()));
        return r;
    }
    bool renomear(std::string_view de, std::string_view para) override {
        auto it = arquivos.find(std::string(de));
        if (it == arquivos.end() || !base::caminho_seguro(para)) return false;
        std::string dados = std::move(it->second);
        arquivos.erase(it);
        arquivos[std::string(para)] = std::move(dados);
        ++escritas;
        return true;
    }
    bool remover(std::string_view p) override {
        if (arquivos.erase(std::string(p)) == 0) return false;
        ++escritas;
        return true;
    }

    std::map<std::string, std::string> arquivos;
    size_t escritas = 0;  // every change made, so a check need not copy the files
};

}  // namespace fuzz
