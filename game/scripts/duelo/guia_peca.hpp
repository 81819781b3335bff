#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/scripts/duelo/guia_duelo.hpp"

// A piece training: a short scripted lesson for one deck class. The trained
// piece stands on a small board with a few others; the player carries out a
// list of steps (move, act on a piece, break a stone, build, pass) with
// scripted enemy turns between them, and the end overlay names the class
// with a summary. No cards, no cash, no seen mark. It keeps the tutorial's
// controller, remembered step, pulse ring and skip button.
class GuiaPeca : public GuiaDuelo {
public:
    static constexpr Casa ISCA{4, 0};  // the bait, an enemy G every training adds

    // One scripted enemy action: "mover" to a cell or "agir" on a piece.
    struct AcaoInimiga {
        std::string_view f, p;
        Casa c = SEM_CASA;
        std::string_view a;
    };
    // One step. Forms: "mover", "agir", "quebrar", "construir", "passar",
    // "ini" (the enemy's turn). `campos` names the text fields it has
    // ("sel", "t", "botao", "antes", "depois"); their keys follow the
    // pattern "regras.guia_<class>_<index>_<field>".
    struct PassoTreino {
        std::string_view f, p;
        Casa c = SEM_CASA;
        std::string_view a;  // target key for "agir"; "torre" is the enemy tower
        std::string_view ic;
        std::vector<std::string_view> campos;
        std::vector<AcaoInimiga> acoes;
        bool tem(std::string_view campo) const;
    };
    struct PecaRoteiro {
        std::string_view chave;  // "eu" is the trained piece
        char t;
        int o;
        Casa c;
        int hp = 0;  // 0: the class's full life
    };
    struct Roteiro {
        std::vector<PecaRoteiro> pecas;
        std::vector<Casa> pedras;
        bool parado = true;  // false: the piece starts as if it moved last turn
        std::vector<PassoTreino> passos;
        bool ultima = false;  // a toast before the end
    };
    static const std::map<char, Roteiro>& ROTEIROS();
    static bool tem_roteiro(char k);
    // "regras.guia_<class>_<i>_<field>", and "regras.guia_<class>_<field>" with i < 0.
    static std::string chave(char k, int i, std::string_view campo);

    GuiaPeca(Partida& partida, char k);

    EstadoDuelo criar_estado() override;
    bool antes_do_passo() override;
    void atualizar() override;
    bool pode_tocar(Casa casa, const PecaDuelo* peca) override;
    void filtrar(Tabuleiro3D::Destaques& d) override;
    void fim() override;
    void pular() override;
    void sair() override;

    const char classe;
    // For tests.
    int indice() const { return _i; }
    bool concluido() const { return _concluido; }
    int id_de(std::string_view chave) const;

protected:
    std::string _passo_atual() const override;
    eng::Task<> _turno_inimigo() override;

private:
    const Roteiro& _roteiro() const;
    const PassoTreino* _atual() const;
    PecaDuelo* _peca(std::string_view chave) const;
    PecaDuelo* _alvo_de(const PassoTreino& s) const;
    bool _feito(const PassoTreino& s) const;
    void _marcar();
    void _avancar();
    std::string _sub(const PassoTreino& s) const;
    Casa _casa_pulso() const;
    eng::Task<> _fim_async();

    std::map<std::string, int, std::less<>> _ids;
    int _i = 0;
    std::vector<int> _marca;
    std::string _texto;  // what the guide panel was last given
    bool _concluido = false;
};
