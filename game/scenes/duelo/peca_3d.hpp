#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/task.hpp"
#include "engine/gfx/color.hpp"
#include "engine/gfx/node_3d.hpp"
#include "engine/gfx/shader_params.hpp"
#include "game/comum/modelos_peca.hpp"
#include "game/comum/skins_lado.hpp"
#include "game/regras/casa.hpp"

namespace eng {
class Label3D;
class MeshInstance3D;
class Model;
class ShaderMaterial;
class Tween;
}  // namespace eng

class GestosPeca;

// The 3D view of one piece of the duel, keyed by the rules' piece id. It holds
// no rules: the match driver copies life, shield, bonus, statuses and cells
// into it and calls its animations. Inside it the body bobs, squashes and
// falls; the model in the body turns to the heading and jumps; the marks
// (life bar and labels, ring, status row, build badge) stand beside the body
// and do not bob; the gesture controller "Gestos" moves the model's parts.
//
//   auto* p = pecas->add<Peca3D>("Peca" + std::to_string(id));
//   p->set_position(mundo(casa));
//   p->terreno_em = [this](Casa c) { return tabuleiro->terreno(c); };
//   p->cena_modelo = modelo(Peca3D::caminho_modelo(t, flora, skin_de(t, o)));
//   p->configurar(id, t, o, casa, hp, mx);
//   co_await p->andar(mundo(nova), nova);
//
// The class-wide side (model table and skin ids of ModelosPeca, model paths,
// the shared piece material) is static. An awaitable animation runs whether
// or not its Task is awaited; the Task only waits for the motion's end. A
// view frees itself when a dying animation ends, so a caller that waits
// checks it still exists.
class Peca3D : public eng::Node3D, public ModelosPeca {
public:
    static constexpr std::string_view VOAM = "DZ";
    static constexpr float ESCALA = 1.15f;

    // The shared piece material and the shared dying material, the packaged
    // shaders "peca" and "peca_morrendo" (Recursos3D), made on first use.
    static const std::shared_ptr<eng::ShaderMaterial>& MAT();
    static const std::shared_ptr<eng::ShaderMaterial>& MAT_MORRENDO();
    // Forgets both materials, so the next use reads them again (tests, a new package).
    static void esquecer_materiais();
    // True while the camera looks from the second player's side.
    static inline bool vista_virada = false;

    // Model paths. A skin wins over the flora variant; a class letter outside
    // the table draws the warrior and never a skin.
    static std::string caminho_modelo(char t, std::string_view flora = {}, std::string_view skin = {});
    static std::string caminho_skin(char t, std::string_view skin);
    // Gives MAT to every mesh under raiz (raiz included) with side o's team
    // colours; the meshes in the order visited.
    static std::vector<eng::MeshInstance3D*> aplicar_material(eng::Node3D& raiz, int o);

    // Statuses of the status row, in display order.
    struct Status {
        std::string_view nome, icone;
        eng::Color cor;
    };
    static const std::array<Status, 3>& STATUS();

    explicit Peca3D(std::string nome = "Peca");
    ~Peca3D() override;

    // Public state (see configurar).
    int id = -1;
    char tipo = 'G';
    int dono = 0;
    Casa casa{0, 0};
    int hp = 1, mx = 1;
    int escudo = 0;
    int ataque_bonus = 0;
    float giro_fixo = 0;
    std::function<int(Casa)> terreno_em;            // the board's terrain at a cell
    std::shared_ptr<const eng::Model> cena_modelo;  // preloaded by the arena, or none
    GestosPeca* gestos = nullptr;
    bool morta = false;
    double atraso_tiro = 0;  // seconds before a ranged shot leaves, set by investir
    bool congelada = false;

    // Set-up and marks.
    void configurar(int id, char tipo, int dono, Casa casa, int hp, int mx);
    void atualizar(int hp, int mx, int escudo, int bonus, bool animar = true);
    void mostrar_barra(bool sim);
    void marcar(eng::Color cor, bool ligado);
    void marcar_status(int presa, int protegida, int maldicao);
    void atualizar_selo();
    void em_obras(int n);
    void enfeitar(int elo, bool lenda);
    void girar_barreira(bool vertical);
    void olhar(eng::Vec3 alvo, bool tem_alvo, bool suave = true);
    bool pode_gesticular() const;
    int lado_para_dentro() const;
    // Places the marks for the present view (`vista_virada`); the camera
    // calls it on every view of the group GRUPO when it flips.
    void seguir_vista();
    static constexpr std::string_view GRUPO = "pecas3d";

    // Animations. Awaitable ones may be dropped: the motion runs anyway.
    eng::Task<> andar(eng::Vec3 destino, Casa nova);
    eng::Task<> rebobinar(eng::Vec3 destino, Casa nova);
    eng::Task<> investir(eng::Vec3 alvo, bool perto);  // ends 0.17 s into the lunge
    void levar_dano(eng::Vec3 origem = {}, float forca = 1.0f, bool com_origem = false);
    void curar();
    void reforcar(eng::Color cor = eng::Color::rgba8(0xff, 0xd2, 0x3f));
    void pular(float altura = 0.28f, double atraso = 0);
    eng::Task<> morrer(bool grande);
    eng::Task<> desabar(double dur = 1.4);
    eng::Vec3 derrubar(eng::Vec3 de, double atraso);
    eng::Task<> converter(int novo_dono);
    void congelar(bool sim, bool animar = true);
    eng::Task<> surgir();
    void balancar(eng::Vec3 origem, float forca);

    // What the view is made of, for the arena's tests and the effects.
    eng::Node3D* corpo() const { return corpo_; }
    eng::Node3D* modelo() const { return modelo_; }
    const std::vector<eng::MeshInstance3D*>& malhas() const { return malhas_; }
    float topo() const { return topo_; }
    float frente() const { return frente_; }
    eng::MeshInstance3D* barra() const { return barra_; }
    eng::Label3D* rotulo_hp() const { return rotulo_hp_; }
    eng::Label3D* rotulo_bonus() const { return rotulo_bonus_; }
    eng::MeshInstance3D* anel() const { return anel_; }
    eng::MeshInstance3D* selo() const { return selo_; }
    eng::Node3D* linha_status() const { return status_; }  // nullptr without statuses
    eng::Node3D* contagem() const { return obras_; }       // the build badge, or nullptr
    float rumo_modelo() const { return yaw(); }            // the model's yaw now
    // The last value set on a material parameter, or nullptr.
    const eng::ParamValue* parametro(std::string_view nome) const { return memoria_.get(nome); }
    double ocupada_ate() const { return ocupado_ate_; }

    // Material parameters through the memory, and the switch to the dying material.
    void _param(std::string_view nome, eng::ParamValue v);
    void _morrendo();

private:
    double agora() const;
    float rumo() const;
    float rumo_atual() const;
    bool e_obra_ou_torre() const;
    void carregar_modelo();
    void reserva();
    void medir_caixa();
    void criar_marcas();
    void atualizar_barra(bool animar);
    void comecar_idle();
    void agendar_espiar();
    void espiar();
    bool pode_espiar() const;
    void parar_espiada();
    void orientar();
    void orientar_suave();
    void olhar_para(eng::Vec3 p, float extra = 0, double tempo = 0.12);
    void agir(double d);
    void parar_tudo();
    void esconder_marcas();
    void estocar(eng::Tween& t, eng::Vec3 desvio);
    void sumir_caida(eng::Tween& t);
    void chamas_lenda(eng::Node3D& pai, float altura);
    eng::Vec3 local_de(eng::Vec3 mundo) const;  // a world direction in the view's frame, normalised
    std::shared_ptr<eng::Tween> novo(std::shared_ptr<eng::Tween>& slot);
    float yaw() const;
    void set_yaw(float y);
    void parar_bob();

    eng::Node3D* corpo_ = nullptr;
    eng::Node3D* modelo_ = nullptr;
    std::vector<eng::MeshInstance3D*> malhas_;
    eng::ParamSet memoria_;
    float topo_ = 0.6f * ESCALA;
    float frente_ = 0;

    eng::MeshInstance3D* barra_ = nullptr;
    eng::Label3D* rotulo_hp_ = nullptr;
    eng::Label3D* rotulo_bonus_ = nullptr;
    eng::MeshInstance3D* anel_ = nullptr;
    eng::MeshInstance3D* selo_ = nullptr;
    eng::Node3D* status_ = nullptr;
    eng::Node3D* obras_ = nullptr;
    eng::Label3D* obras_rotulo_ = nullptr;
    bool barra_visivel_ = true;
    float barra_frac_ = -1;  // "frac" as last drawn, -1 before the first
    float barra_alvo_ = -1;
    int terreno_ = -1;
    std::string chave_status_;
    eng::Vec3 alvo_olhar_;
    bool tem_alvo_ = false;
    double ocupado_ate_ = 0;
    eng::Vec3 pos_dano_;
    bool balancou_ = false;

    std::shared_ptr<eng::Tween> bob_, espiar_agenda_, espiar_, giro_, olhar_tw_, barra_tw_, balanco_, dano_, selo_tw_;
};
