#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/config.hpp"
#include "comum/pasta_temporaria.hpp"
#include "game/comum/decks_online.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/online/soquete_rede.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "jogo/ui/tema/tema_fixture.hpp"

// The server's side of a scripted socket: what the client sent, what the
// server says next, and whether the socket opens at all.
struct LinhaTelas {
    std::vector<base::Json> enviados;
    std::deque<std::string> chegando;
    bool abre = true;
    int conexoes = 0;

    // The messages of one kind the client sent, in order.
    std::vector<base::Json> de(std::string_view t) const {
        std::vector<base::Json> r;
        for (const base::Json& m : enviados)
            if (base::texto(m, "t") == t) r.push_back(m);
        return r;
    }
};

class SoqueteTelas final : public SoqueteRede {
public:
    explicit SoqueteTelas(LinhaTelas& l) : l_(l) {}
    bool conectar(std::string_view, double, size_t) override {
        ++l_.conexoes;
        estado_ = l_.abre ? Estado::aberto : Estado::conectando;
        return true;
    }
    void poll() override {}
    Estado estado() const override { return estado_; }
    bool enviar(std::string_view texto) override {
        if (auto j = base::parse_json(texto)) l_.enviados.push_back(*j);
        return estado_ == Estado::aberto;
    }
    std::optional<std::string> receber() override {
        if (estado_ != Estado::aberto || l_.chegando.empty()) return std::nullopt;
        std::string s = l_.chegando.front();
        l_.chegando.pop_front();
        return s;
    }
    void fechar(int, std::string_view) override { estado_ = Estado::fechado; }

private:
    LinhaTelas& l_;
    Estado estado_ = Estado::fechado;
};

// The style kit's scene with a connection node on a scripted socket, the
// options file in a temporary folder and an empty deck store.
class TelasOnlineTest : public TemaTest {
protected:
    TelasOnlineTest() : usuario_(pasta_.caminho()), decks_antes_(DecksOnline::atuais()) {
        RanqueUI::configurar(&usuario_);
        Partida::configurar(&usuario_);
        Rede::configurar(&usuario_, &relogio_);
        SoqueteRede::fazer = [this] { return std::make_unique<SoqueteTelas>(linha_); };
        auto r = std::make_unique<Rede>();
        r->_carregar();
        r->servidor = "ws://127.0.0.1:8767/sala";
        rede_ = tree_.root().add_child(std::move(r));
        ui_.set_viewport({720, 1280});
    }
    ~TelasOnlineTest() override {
        tree_.root().remove_child(*rede_);
        SoqueteRede::fazer = nullptr;
        DecksOnline::atuais() = decks_antes_;
        Rede::configurar(nullptr);
        Partida::configurar(nullptr);
        RanqueUI::configurar(nullptr);
    }

    void liberar(int vitorias = 3, bool tutorial = true) {
        base::editar_config(usuario_, "opcoes.cfg", [&](base::Config& c) {
            c.definir("tutorial", "visto", tutorial);
            c.definir("ranqueada", "vitorias_ia", vitorias);
        });
    }
    // The server says something; it arrives with the next frames.
    void servidor(const base::Json& m) {
        rede_->_despachar(m);
        quadro();
    }
    void quadros(double seg, double dt = 0.05) {
        for (double t = 0; t < seg; t += dt) {
            relogio_.avancar(int64_t(dt * 1000));
            quadro(dt);
        }
    }
    // A control by name under `raiz`, or nullptr.
    template <class T = eng::Control>
    T* achar(const eng::Node& raiz, std::string_view nome) {
        return dynamic_cast<T*>(raiz.find_child(nome, true));
    }
    // Presses a button as a tap would, then settles deferred work.
    void tocar(eng::Node* b);

    PastaTemporaria pasta_;
    base::PastaArmazem usuario_;
    LinhaTelas linha_;
    Rede* rede_ = nullptr;
    DecksOnline decks_antes_;
};

#include "game/ui/tema/botao_toque.hpp"

inline void TelasOnlineTest::tocar(eng::Node* b) {
    auto* botao = dynamic_cast<eng::Button*>(b);
    ASSERT_NE(botao, nullptr);
    botao->press();
    quadro();
}
