#pragma once
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/sinal.hpp"
#include "engine/ui/control.hpp"
#include "game/ui/tema/voltavel.hpp"

namespace eng {
class ColorRect;
class Label;
class PanelContainer;
class Slider;
class VBox;
}  // namespace eng

class BotaoToque;

// The options sheet: a dark panel that slides up from the bottom over a
// veil, on layer 40. Four volume rows, the match-log switch (team accounts
// only), the light-graphics switch, the event-weather switch (while a
// seasonal theme is active) and the language buttons. Every change
// takes effect at once; each setting is saved in "opcoes.cfg" by the service
// that owns it (sound, HUD, graphics, texts).
//
//   PainelSom* s = PainelSom::abrir(navegador);
//   s->fechado.connect([] { menu->som_icone(); });
class PainelSom : public eng::Control, public Voltavel {
public:
    static constexpr int CAMADA = 40;
    static constexpr double INTERVALO_AMOSTRA = 0.18;  // the effects sample, at most this often
    static constexpr float CALADO = 0.001f;
    static constexpr float LARGURA_MAX_DP = 560;

    struct Linha {
        std::string_view canal, titulo, icone;
    };
    static constexpr std::array<Linha, 4> LINHAS{{
        {"geral", "menu.som_geral", "volume-2"},
        {"musica", "menu.som_musica", "music"},
        {"ambiente", "menu.som_ambiente", "bird"},
        {"efeitos", "menu.som_efeitos", "swords"},
    }};

    PainelSom();
    ~PainelSom() override;

    static PainelSom* abrir(eng::Node& pai);

    base::Signal<> fechado;  // once, when closing begins, after the sound was saved
    void fechar();
    bool tratar_voltar() override;
    bool fechando() const { return fechando_; }

    // The parts, for those who look.
    struct Canal {
        eng::Slider* barra = nullptr;
        eng::Label* pct = nullptr;
        BotaoToque* botao = nullptr;
        eng::Control* linha = nullptr;
        std::optional<double> antes;  // the value before its button switched it off
    };
    const Canal& canal(std::string_view nome) const;
    eng::Control* painel() const;
    eng::ColorRect* veu() const { return veu_; }
    eng::Control* linha_log() const { return linha_log_; }
    eng::Control* linha_leve() const { return linha_leve_; }
    eng::Control* linha_clima() const { return linha_clima_; }
    bool chave_leve() const { return leve_; }
    bool chave_log() const { return log_; }
    bool chave_clima() const { return clima_; }
    const std::vector<BotaoToque*>& botoes_lingua() const { return linguas_; }

    void _mexeu(std::string_view canal, double v);
    void _soltou();
    void _botao_canal(std::string_view canal);
    void _alternar_leve();
    void _alternar_log();
    void _alternar_clima();
    void _atualizar();

protected:
    void on_entered_tree() override;
    void on_exiting_tree() override;
    void on_resized() override;

private:
    void _montar();
    void _montar_painel();
    void _remontar();
    static bool telas_da_equipe();
    void _colocar();
    eng::Control* _linha_chave(eng::VBox& pai, std::string_view icone, std::string_view titulo, std::string_view sub,
                               bool ligado, std::function<void()> ao_tocar, eng::Control** chave);
    void _pintar_chave(eng::Control& chave, bool ligado, bool animar);
    void _pintar_linguas();

    std::map<std::string, Canal, std::less<>> canais_;
    eng::ColorRect* veu_ = nullptr;
    eng::PanelContainer* painel_ = nullptr;
    eng::Control* linha_log_ = nullptr;
    eng::Control* linha_leve_ = nullptr;
    eng::Control* chave_log_ = nullptr;
    eng::Control* chave_leve_ = nullptr;
    eng::Control* linha_clima_ = nullptr;
    eng::Control* chave_clima_ = nullptr;
    std::vector<BotaoToque*> linguas_;
    double amostra_ate_ = -1;
    bool leve_ = false;
    bool log_ = false;
    bool clima_ = true;
    bool fechando_ = false;
    bool colocado_ = false;
    bool entrando_ = false;  // the entrance slide is running
    eng::Vec2 tela_;  // the screen the sheet was built for
    base::Connection tamanho_;
};
