#pragma once
// What the connection tests share: scripted sockets the test opens, feeds and
// drops; a scene tree with the node "Rede" under the root; the options in a
// temporary folder and a virtual Unix clock.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/arquivos.hpp"
#include "base/config.hpp"
#include "base/relogio.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/packaged_files.hpp"
#include "game/regras/balanco.hpp"
#include "game/scripts/online/aparelho.hpp"
#include "game/scripts/online/erros_servidor.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/online/soquete_rede.hpp"
#include "game/scripts/textos.hpp"

// One scripted connection: what the node sent, what the server will say.
struct LinhaFalsa {
    SoqueteRede::Estado estado = SoqueteRede::Estado::conectando;
    std::string url;
    std::vector<base::Json> enviados;
    std::deque<std::string> chegando;
    int fechou_com = -1;  // the code of a close asked for, 0 for a drop

    void abrir() { estado = SoqueteRede::Estado::aberto; }
    void cair() { estado = SoqueteRede::Estado::fechado; }
    void chega(const base::Json& m) { chegando.push_back(base::to_text(m)); }
    std::vector<std::string> tipos() const {
        std::vector<std::string> t;
        for (auto& m : enviados) t.push_back(base::texto(m, "t"));
        return t;
    }
};

class SoqueteFalso final : public SoqueteRede {
public:
    explicit SoqueteFalso(std::shared_ptr<LinhaFalsa> l) : l_(std::move(l)) {}
    bool conectar(std::string_view url, double, size_t) override {
        l_->url = std::string(url);
        return url.starts_with("ws://") || url.starts_with("wss://");
    }
    void poll() override {}
    Estado estado() const override { return l_->estado; }
    bool enviar(std::string_view texto) override {
        if (l_->estado != Estado::aberto) return false;
        auto m = base::parse_json(texto);
        l_->enviados.push_back(m ? *m : base::Json(std::string(texto)));
        return true;
    }
    std::optional<std::string> receber() override {
        if (l_->chegando.empty()) return std::nullopt;
        std::string s = std::move(l_->chegando.front());
        l_->chegando.pop_front();
        return s;
    }
    void fechar(int codigo, std::string_view) override {
        l_->fechou_com = codigo;
        l_->estado = Estado::fechado;
    }

private:
    std::shared_ptr<LinhaFalsa> l_;
};

class RedeTest : public ::testing::Test {
protected:
    RedeTest() : usuario_(pasta_.caminho()), pacote_(eng::packaged_folders()) {
        Textos::configurar(&pacote_, nullptr);
        ErrosServidor::configurar(&pacote_);
        Balanco::configurar(&usuario_);
        Aparelho::configurar(&usuario_);
        Rede::configurar(&usuario_, &unix_);
        SoqueteRede::fazer = [this] {
            linhas.push_back(std::make_shared<LinhaFalsa>());
            return std::make_unique<SoqueteFalso>(linhas.back());
        };
    }
    ~RedeTest() override {
        if (rede) tree_.root().remove_child(*rede);
        SoqueteRede::fazer = nullptr;
        Rede::configurar(nullptr);
        Aparelho::configurar(nullptr);
        Balanco::configurar(nullptr);
        Balanco::padrao();
        ErrosServidor::configurar(nullptr);
        Textos::configurar(nullptr, nullptr);
    }

    // The node as the game makes it: loaded from the options file, under the root.
    Rede& criar() {
        auto r = std::make_unique<Rede>();
        r->_carregar();
        rede = tree_.root().add_child(std::move(r));
        base::ScopedConnections& c = conexoes_;
        c += rede->conexao.connect([this](const std::string& e) { estados.push_back(e); });
        c += rede->erro.connect([this](const std::string& e) { erros.push_back(e); });
        return *rede;
    }
    void opcoes(const std::function<void(base::Config&)>& f) { base::editar_config(usuario_, Rede::OPCOES, f); }
    base::Json opcao(std::string_view chave) { return base::ler_config(usuario_, Rede::OPCOES, Rede::SECAO, chave); }
    void passo(double dt = 1.0 / 60) { tree_.step(dt); }
    // Runs the clock on in frames of dt.
    void correr(double s, double dt = 0.1) {
        for (double t = 0; t < s; t += dt) passo(dt);
    }
    LinhaFalsa& ultima() { return *linhas.back(); }
    // Opens the last connection and lets the poll see it.
    LinhaFalsa& abrir() {
        ultima().abrir();
        passo();
        return ultima();
    }
    void chega(const base::Json& m) {
        ultima().chega(m);
        passo();
    }

    PastaTemporaria pasta_;
    base::PastaArmazem usuario_;
    eng::PackagedFiles pacote_;
    base::RelogioVirtual unix_{0, 1767225600};
    eng::SceneTree tree_;
    Rede* rede = nullptr;
    std::vector<std::shared_ptr<LinhaFalsa>> linhas;
    std::vector<std::string> estados, erros;
    base::ScopedConnections conexoes_;
};
