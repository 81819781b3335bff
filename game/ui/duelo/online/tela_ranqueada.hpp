#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "base/sinal.hpp"
#include "engine/ui/control.hpp"

namespace eng {
class HBox;
class Label;
class ScrollArea;
class VBox;
}  // namespace eng
class BotaoToque;
class Rede;

// The ranked ladder screen: the player's tier, LP, series and numbers from
// the last ranked payload the connection node holds, the season line, the
// deck to play with and the button that starts a ranked search, with a tab
// bar below (match history with the tier path, statistics, legends). While
// ranked play is locked it shows what is still missing and offers a match
// against the computer. It decides nothing beyond its own display: the lobby
// that opens it acts on its signals.
class TelaRanqueada : public eng::Control {
public:
    static constexpr eng::Color AZUL = eng::Color::rgba8(0x9f, 0xe0, 0xff);
    static constexpr eng::Color OURO = eng::Color::rgba8(0xff, 0xd2, 0x3f);
    static constexpr eng::Color CINZA_AZUL = eng::Color::rgba8(0x8e, 0xa2, 0xbf);
    static constexpr eng::Color CINZA_MEDALHA = eng::Color::rgba8(0x5d, 0x7a, 0xa8);
    static constexpr eng::Color VERDE_HALO = eng::Color::rgba8(0x8d, 0xff, 0x7a);
    static constexpr eng::Color VEU{0.03f, 0.05f, 0.1f, 1.0f};
    // Lines shown of the server's lists: a screen's worth, not all a frame holds.
    static constexpr size_t HISTORICO_MAX = 50;
    static constexpr int LENDAS_MAX = 100;
    static constexpr size_t BIOMAS_MAX = 24;

    TelaRanqueada();

    base::Signal<> fechar;
    base::Signal<> procurar;
    base::Signal<const std::string&> trocar_deck;
    base::Signal<> treino;
    base::Signal<> deck_trocado;

    // Renders a payload (the connection node's held one on opening).
    void renderizar(const base::Json& d);
    void trocar_aba(std::string_view aba);  // a tap on a tab
    void tocar_principal();                 // the main button

    // For tests.
    const std::string& aba() const { return _aba; }
    const base::Json& mostrado() const { return _mostrado; }
    int renders() const { return _renders; }
    eng::Control* corpo() const;
    eng::Control* conteudo_aba() const { return _conteudo_aba.get(); }
    BotaoToque* principal() const { return _principal; }
    eng::Control* camada_luzes() const { return _luzes; }

    // Texts of the closed-queue warning and the statistics, for tests.
    static std::string tempo_bloqueio(int64_t segundos);
    static std::string porcento(int v, int p);

protected:
    void on_entered_tree() override;
    void on_process(double dt) override;

private:
    Rede* _rede() const;
    base::Json _dados() const;
    void _montar();
    void _rotulo_principal();
    void _seletor_deck();
    void _mudar_slot(int passo);

    // tela_ranqueada_heroi.cpp
    void _aviso_bloqueio(int64_t segundos);
    void _heroi(const base::Json& d);
    void _barra_lp(eng::VBox& col, const base::Json& d, eng::Color cor);
    void _numeros(const base::Json& d);
    void _bloqueada();

    // tela_ranqueada_abas.cpp
    void _abas(const base::Json& d);
    void _atualizar_abas();
    std::unique_ptr<eng::Control> _barra_abas();
    std::unique_ptr<eng::Control> _conteudo(const base::Json& d);
    std::unique_ptr<eng::Control> _historico(const base::Json& d);
    std::unique_ptr<eng::Control> _estatisticas(const base::Json& d);
    std::unique_ptr<eng::Control> _lendas_aba();
    std::unique_ptr<eng::Control> _vazio(std::string_view icone, const std::string& titulo,
                                         const std::string& subtitulo);
    std::unique_ptr<eng::Control> _rolagem(std::unique_ptr<eng::Control> conteudo);
    std::unique_ptr<eng::Control> _linha_historico(const base::Json& h);
    std::unique_ptr<eng::Control> _caminho(const base::Json& d);
    std::unique_ptr<eng::Control> _linha_estat(eng::Texture img, eng::Color tinta, const std::string& nome,
                                               const base::Json& par);
    std::unique_ptr<eng::Control> _linha_lenda(const base::Json& l, int lugar);
    float _altura_vista() const;

    base::ScopedConnections conexoes_;
    std::string _aba = "partidas";
    base::Json _lendas = base::Json::array();
    bool _lendas_ok = false;
    bool _estreou = false;
    base::Json _mostrado = base::Json::object();
    int _renders = 0;
    bool _bloqueada_mostrada = false;

    eng::Control* _luzes = nullptr;
    eng::Control* _temporada = nullptr;
    eng::VBox* _corpo = nullptr;
    eng::VBox* _deck = nullptr;
    BotaoToque* _principal = nullptr;
    eng::NodeRef<eng::Control> _barra;
    eng::NodeRef<eng::Control> _conteudo_aba;
};
