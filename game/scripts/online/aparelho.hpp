#pragma once
#include <cstdint>
#include <string>

#include "base/json.hpp"
#include "engine/core/node.hpp"

namespace base {
class Armazem;
}

// The device report of field "d" of the "aparelho" message.
struct RelatorioAparelho {
    std::string versao, modelo, so, abi, gpu, api_grafica, renderer, tela, seguro;
    int dpi = 0;
    int quedas = 0;

    base::Json para_json() const;
};

// The installation's own device id, the count of runs that ended without a
// pause or a close (crashes), and the device report the connection sends
// where crashes are counted. The file "aparelho.cfg" (section "a": id,
// rodando, quedas) stays in memory for the run and every change is saved at
// once. The node "Aparelho" under the root watches pause, resume and close.
class Aparelho : public eng::Node {
public:
    static constexpr std::string_view ARQUIVO = "aparelho.cfg";
    static constexpr int MAX_QUEDAS = 20;

    // Where the file lives; the program sets it, tests point it at their own
    // folder. `android` turns on the crash count and the report (tests).
    static void configurar(base::Armazem* usuario, bool android = false);

    static void iniciar();  // once per run: load, make the id, count a crash, mark running, make the node
    static bool contar_quedas();
    static base::Json mensagem();  // {"t": "aparelho", "id", "d"}, or {} where no report is sent
    static RelatorioAparelho dados();
    static void confirmar(int64_t n);

    static std::string id();
    static int quedas();
    static bool rodando();

    Aparelho();
    ~Aparelho() override;

protected:
    void on_enter_tree() override;

private:
    static void _marcar(bool rodando);
};
