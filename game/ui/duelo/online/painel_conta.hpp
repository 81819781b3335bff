#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "base/sinal.hpp"
#include "engine/ui/control.hpp"
#include "game/ui/tema/voltavel.hpp"

namespace eng {
class Label;
class TextField;
class VBox;
}  // namespace eng
class BotaoToque;
class Rede;

// The modal panel of the account: signing in with the phone's account,
// choosing or changing the nickname, the account page, signing out and
// deleting the account, and the links to the terms and privacy pages. Set
// `motivo` before adding it; it reports how it closed through `fechou`.
class PainelConta : public eng::Control, public Voltavel {
public:
    static constexpr int CAMADA = 20;
    static constexpr int NICK_MAX = 14;
    static constexpr eng::Color VERMELHO_CLARO = eng::Color::rgba8(0xff, 0x9a, 0x9a);
    static constexpr eng::Color VERDE_OK = eng::Color::rgba8(0x7b, 0xe0, 0xa0);
    // The game's site, ending with "/"; a setting.
    static std::string SITE();

    PainelConta();

    std::string motivo;  // "online", "lobby" or ""
    base::Signal<bool> fechou;

    bool tratar_voltar() override;
    const std::string& estado() const { return _estado; }
    bool ocupado() const { return _ocupado; }
    const std::string& mensagem() const;
    eng::TextField* campo_nick() const { return _campo_nick; }

    // The nickname page's send (the save button and enter in the field).
    void salvar_nick();

protected:
    void on_entered_tree() override;

private:
    Rede* _rede() const;
    void _montar();
    void _mostrar(std::string_view estado);
    void _titulo(std::string_view icone, std::string_view texto);
    void _texto(std::string_view chave);
    void _linha_msg();
    void _links();
    BotaoToque* _botao(std::string_view texto, std::string_view icone, std::string_view estilo,
                       std::function<void()> acao);
    void _fechar_bt(std::string_view texto, std::function<void()> acao = {});
    void _aviso(std::string_view texto, eng::Color cor = VERMELHO_CLARO);
    void _mostrar_sugestoes(const std::vector<std::string>& lista);
    void _fechar(bool pronto);

    void _on_conta(bool logado);
    void _on_recusado(const std::string& codigo, const std::string& msg);

    base::ScopedConnections conexoes_;
    base::ScopedConnections conexoes_links_;  // the links of the page on show
    std::string _estado;
    bool _ocupado = false;
    bool _fechado = false;
    std::function<void()> _voltar_acao;
    eng::Control* _cartao = nullptr;
    eng::VBox* _coluna = nullptr;
    eng::Label* _msg = nullptr;
    eng::TextField* _campo_nick = nullptr;
    eng::Control* _sugestoes = nullptr;
};
