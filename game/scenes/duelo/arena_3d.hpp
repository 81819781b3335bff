#pragma once
#include <array>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "base/sinal.hpp"
#include "engine/core/task.hpp"
#include "engine/gfx/node_3d.hpp"
#include "game/comum/skins_lado.hpp"
#include "game/regras/bioma.hpp"
#include "game/regras/casa.hpp"
#include "game/scripts/graficos.hpp"

namespace eng {
class DirectionalLight3D;
class Model;
class ModelLoader;
class WorldEnvironment;
}  // namespace eng

class CameraArena;
class EfeitosCartas;
class Efeitos3D;
class Peca3D;
class Tabuleiro3D;

// The root of the 3D duel scene, one per run ("Arena"): light and sky, the
// camera, the board, the piece views under "Pecas", the effect library and
// the card choreography. It preloads piece models and skins in the
// background, is reset for every match (montar, definir_skins), creates the
// piece views for the match driver and answers its questions about pieces
// and places. It holds no rules: pieces are known by the rules' ids.
//
//   arena->montar(e.mapa, e.bioma->cores);
//   arena->definir_skins({});
//   for (const PecaDuelo& p : e.pecas)
//       if (p.viva()) arena->criar_peca(p.id, p.t, p.o, p.casa(), p.hp, p.mx);
//   arena->reorientar(false);
class Arena3D : public eng::Node3D, public Graficos::Aplicavel {
public:
    static constexpr float VISTA = 4.5f;  // farthest enemy score a piece turns to

    Arena3D();
    ~Arena3D() override;

    // Children, made as the arena enters the scene.
    eng::WorldEnvironment* ambiente = nullptr;
    eng::DirectionalLight3D* sol = nullptr;
    CameraArena* camera = nullptr;
    Tabuleiro3D* tabuleiro = nullptr;
    eng::Node3D* pecas = nullptr;
    Efeitos3D* efeitos = nullptr;
    EfeitosCartas* cartas = nullptr;
    // The skins in use this match, by side.
    std::array<SkinsLado, 2> skins;

    // Resets for a new match: cancels the card sequence and the shake, frees
    // every piece view, clears the skins, rebuilds the board and the sky.
    void montar(const Mapa& mapa, const CoresBioma& cores);
    // Up to two records, side 0 first: only valid skin ids are kept, the
    // summoned classes wear the running event's skin (or none), and the
    // models are preloaded.
    void definir_skins(std::span<const SkinsLado> s);
    // The same from outside input: a list of records of text values.
    void definir_skins_json(const base::Json& s);
    // The skin in use for a class of a side, or "".
    std::string skin_de(char tipo, int lado) const;
    // A loaded model (waiting for its background load, else read at once),
    // or nullptr when the file does not exist.
    std::shared_ptr<const eng::Model> modelo(std::string_view caminho);

    // Makes, places and registers the view of a piece.
    Peca3D* criar_peca(int id, char tipo, int dono, Casa casa, int hp, int mx);
    // The registered view while it exists, else nullptr.
    Peca3D* peca(int id) const;
    // Drops the id from the register; the view stays until it frees itself.
    void esquecer(int id);
    // The views not dead and not being freed, in child order; of one side for lado >= 0.
    std::vector<Peca3D*> vivas(int lado = -1) const;
    Peca3D* torre(int lado) const;
    // A cell's centre at its terrain's height.
    eng::Vec3 mundo(Casa c) const;
    // Turns every living character toward its nearest enemy within VISTA,
    // or back to its default heading.
    void reorientar(bool suave = true);

    // The one-time warm-up of the effects, out of sight below the board;
    // later calls return at once.
    eng::Task<> aquecer_efeitos();
    // Re-applies the light-graphics option (group "arena3d").
    void aplicar_graficos() override;
    // Recolours sky, fog and sun for a biome.
    void aplicar_bioma(const CoresBioma& cores);

    // The gust reaction: views near `origem` other than the source sway away.
    void rajada(eng::Vec3 origem, const Peca3D* fonte);
    // How hard a gust sways a view at horizontal distance d; 0 from 2.3 on.
    static float forca_rajada(float d);
    // The enemy a view turns to: the lowest 1.5 |dx| + |dy| (+0.3 for a
    // tower), the first in order on a tie; nullptr when it scores above VISTA.
    static Peca3D* inimigo_visado(const Peca3D& v, const std::vector<Peca3D*>& todas);
    // Model paths whose background load is under way.
    const std::set<std::string, std::less<>>& pendentes() const { return pendentes_; }

protected:
    void on_enter_tree() override;
    void on_exit_tree() override;

private:
    void pedir(const std::string& caminho);
    void preencher_skins(const SkinsLado& mapa);
    void preencher_loja();
    void coletar_tudo();

    std::map<int, eng::NodeRef<Peca3D>> indice_;
    std::map<std::string, std::shared_ptr<const eng::Model>, std::less<>> modelos_;
    std::set<std::string, std::less<>> pendentes_;
    std::unique_ptr<eng::ModelLoader> carregador_;
    bool aquecido_ = false;
    bool montada_ = false;
    base::ScopedConnections conexoes_;
};
