#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/task.hpp"
#include "engine/gfx/color.hpp"
#include "game/regras/casa.hpp"
#include "game/scenes/duelo/guia_partida.hpp"

namespace base {
class Armazem;
}
class HudDuelo;

// The scripted tutorial: a match against a scripted enemy on a fixed board,
// one lesson per turn of the player. The guide picks the hand and the cards
// that may be chosen, lets through only the taps of the current step, marks
// the cell to touch with a pulsing ring, writes the instruction in the HUD's
// guide panel and plays the enemy's turns itself, each opened by a toast
// that names the lesson just taken. It lives as a child of the match
// controller, which consults it at fixed points of its turn loop.
//
//   GuiaDuelo::configurar(&usuario);   // at start-up: the options file and both factories
//   partida->iniciar(deck, true, true);
class GuiaDuelo : public GuiaPartida {
public:
    // Named cells of the board.
    static constexpr Casa MEU_G{2, 6};
    static constexpr Casa MEU_R{4, 8};
    static constexpr Casa INIM_G{2, 2};
    static constexpr Casa INIM_G2{3, 1};
    static constexpr Casa PEDRA_R{4, 7};
    static constexpr Casa PEDRA_GOLEM{0, 5};
    static constexpr Casa CASA_BARREIRA{0, 4};
    static constexpr Casa FLORESTA_KAYMA{4, 4};
    static constexpr Casa CASA_MOVER{2, 4};
    static constexpr Casa CASA_ATAQUE{2, 3};
    static constexpr Casa CASA_VENDAVAL{2, 2};
    static constexpr Casa CASA_RAIZES{3, 2};
    static constexpr Casa CASA_TELE{1, 3};
    static constexpr Casa CASA_PERTO{1, 2};
    static constexpr Casa CASA_TORRE{1, 1};

    // Hands; the first card is the one guided when only one is.
    using Mao3 = std::array<std::string_view, 3>;
    static constexpr Mao3 MAO_LIVRE{"grito", "muro", "formacao"};
    static constexpr Mao3 MAO_VOLTA{"volta", "cura", "esc"};
    static constexpr Mao3 MAO_GELO{"gelo", "cura", "esc"};
    static constexpr Mao3 MAO_VENDAVAL{"vendaval", "cura", "esc"};
    static constexpr Mao3 MAO_RAIZES{"raizes", "cura", "esc"};
    static constexpr Mao3 MAO_GOLEM{"golem", "cura", "esc"};
    static constexpr Mao3 MAO_FIM{"tele", "cura", "esc"};

    static constexpr eng::Color COR_PULSO = eng::Color::rgba8(0xff, 0xd2, 0x3f);
    static constexpr double INTERVALO_PULSO = 0.9;
    static constexpr float RAIO_PULSO = 0.8f;
    static constexpr int CASH_TUTORIAL = 100;
    static constexpr int SEMENTE = 7;
    static constexpr int BIOMA = 2;

    // What a step points at: the cell of a remembered piece or a fixed cell.
    enum class Alvo : uint8_t { nada, meu_g, ariete, inim_g, arqueiro, inim_g2, torre, golem, casa };
    // One step of the lessons: its panel text and icon, the pulse, and what
    // its taps let through: the pulse (a piece, or a cell that must be empty
    // when `vazia`) or the acting piece; `filtrado` cuts the highlights down
    // to the pulse and the selected piece.
    struct Passo {
        std::string_view chave, icone, texto;
        Alvo pulso = Alvo::nada;
        Casa casa = SEM_CASA;
        Alvo ator = Alvo::nada;
        bool vazia = false;
        bool filtrado = false;
    };
    static const std::array<Passo, 34> PASSOS;
    static const Passo* passo_de(std::string_view chave);

    // Where the options file lives; also installs the factories of the
    // tutorial and of the piece training on the match controller's seam.
    static void configurar(base::Armazem* usuario);
    // Stores [tutorial] visto = true in the options file.
    static void marcar_visto();

    explicit GuiaDuelo(Partida& partida);
    ~GuiaDuelo() override;

    EstadoDuelo criar_estado() override;
    bool antes_do_passo() override;
    void atualizar() override;
    bool pode_tocar(Casa casa, const PecaDuelo* peca) override;
    void filtrar(Tabuleiro3D::Destaques& d) override;
    void fim() override;
    void pular() override;
    // The HUD's tutorial exit: the home button and the back key.
    virtual void sair();

    bool pular_ok = true;  // the guide panel shows its skip button

    // For tests: the remembered step and the pulse cell.
    const std::string& passo() const { return _passo; }
    Casa alvo() const { return _alvo; }

protected:
    void on_process(double dt) override;

    // The key of the step the player is at now ("" for none).
    virtual std::string _passo_atual() const;
    virtual eng::Task<> _turno_inimigo();
    // A refused tap: the sound, the ring at once and a bump of the panel.
    void _recusar();
    void _botao_poder();
    // The HUD while it lives.
    HudDuelo* _hud() const;
    // A remembered piece while it is alive, else none.
    const PecaDuelo* _viva(int id) const;
    PecaDuelo* _viva(int id);
    // Polls a HUD toast until it has gone (or the HUD with it).
    eng::Task<> _aprender(std::string texto);
    static base::Armazem* _usuario;

    Partida& p;
    std::string _passo = "-";
    Casa _alvo = SEM_CASA;
    double _pulso = 0;
    bool _vez_dele = false;  // the enemy's turn is running

private:
    Casa _casa_de(Alvo a, Casa casa) const;
    int _id_de(Alvo a) const;
    const PecaDuelo* _golem() const;
    bool _volta_devida() const;
    bool _pedra_de_pe() const;
    bool _ariete_em_casa() const;
    bool _vendaval_feito() const;
    void _dar_mao(const Mao3& mao, bool so_primeira);
    eng::Task<> _carta_inimiga(std::string_view id, const PecaDuelo* alvo, Casa casa);
    eng::Task<> _fim_async();
    void _pular_agora();

    int _meu_g = -1, _ariete = -1, _torre_inim = -1, _inim_g = -1, _arqueiro = -1, _inim_g2 = -1;
    mutable int _id_golem = -1;  // remembered once found
    bool _inimigo_atacou = false;
    bool _raizes_feitas = false;
    bool _maldicao_feita = false;
    bool _protecao_feita = false;
    bool _kayma_feito = false;
    bool _golem_aprendido = false;
    bool _fim_feito = false;
};
