#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "base/arquivos.hpp"
#include "base/json.hpp"
#include "base/sinal.hpp"
#include "engine/core/node.hpp"
#include "game/comum/loja_arena.hpp"
#include "game/comum/loja_retrato.hpp"
#include "game/comum/skins_lado.hpp"

class Rede;

// The client's copy of a team account's shop: gold, owned and equipped
// skins, class packs, what is on sale and at which price, the catalogue and
// the timed events with the server's clock. One node named "Loja" lives
// directly under the root for the whole run; every other account sees an
// empty shop and keeps no cache. Requests go to the server through the
// connection node "Rede"; its answers come back as signals.
//
// An item of a purchase (ItemLoja) is "pack:<id>", "skin:<id>" (the pieces
// of that set not owned yet) or "skin:<id>:<model file>" (one piece).
class Loja : public eng::Node, public LojaArena, public LojaRetrato {
public:
    static constexpr std::string_view NOME = "Loja";
    static constexpr std::string_view CACHE = "loja.cfg";  // section "loja", team accounts only
    static constexpr std::string_view SECAO = "loja";
    static constexpr std::string_view CATALOGO = "scripts/duelo/catalogo_loja.json";

    // Where the packaged catalogue and the cache live.
    static void configurar(const base::Fonte* pacote, base::Armazem* usuario);

    Loja();

    // The node under the root of the current tree, or nullptr.
    static Loja* no();

    // Queries: while the shop is not visible each answers as an empty shop.
    bool visivel() const override;  // a shop state arrived (or was cached) and the account is a team account
    int gold() const;
    // With a model file: that piece is owned in that skin; without: at least one piece is.
    bool tem_skin(std::string_view skin, std::string_view arquivo = {}) const;
    std::string skin_equipada(std::string_view arquivo) const override;
    SkinsLado equipadas() const override;
    int preco_pack(std::string_view id) const;  // 0 when absent
    bool a_venda(std::string_view skin) const;
    base::Json catalogo() const override;  // a copy of the catalogue in use
    const base::Json& catalogo_em_uso() const;
    base::Json evento_ativo() const;            // the event on sale now, or an empty object
    std::string decoracao_ativa() const;        // the theme id of the decorating event, or ""
    std::string skin_do_mapa() const override;  // the decorating event's skin when valid, or ""
    int64_t agora_servidor() const;             // the server's unix time now (also while invisible)

    // The packaged catalogue; an empty object when missing or not an object.
    static base::Json ler_catalogo();

    // Requests; the first four are dropped while the shop is not visible.
    void equipar(std::string_view arquivo, std::string_view skin);  // "" asks for the default look
    void equipar_todos(std::string_view skin);
    void comprar(std::string_view item);
    void cambio(int quanto);
    // Asks the server for the shop state and the events; needs a team account
    // that is signed in and a connection node (never created here).
    void atualizar();

    // mudou (from LojaArena): the shop state changed.
    base::Signal<> eventos_mudou;
    // The answer to a request: its message kind, success, the server's reason
    // and the gold missing.
    base::Signal<std::string, bool, std::string, int> resposta;

    // Handlers of the connection node's signals.
    void _ao_conta(bool logado);
    void _ao_estado(const base::Json& m);
    void _ao_erro(const base::Json& m);
    void _ao_eventos(const base::Json& m);
    void _resetar();

protected:
    void on_enter_tree() override;
    void on_process(double dt) override;

private:
    void _ligar(Rede* r);
    void _mandar(const base::Json& m);
    int64_t _agora_local() const;
    void _carregar_cache();
    void _salvar_cache() const;
    void _apagar_cache() const;
    const base::Json* _evento_decorando() const;

    bool _confirmado = false;
    int64_t _gold = 0;
    base::Json _skins = base::Json::object();      // skin id -> [model files]
    base::Json _equipadas = base::Json::object();  // model file -> skin id
    base::Json _packs = base::Json::array();
    base::Json _a_venda = base::Json::array();
    base::Json _precos_packs = base::Json::object();
    // The catalogue in use, and the packaged files' generation it was read at:
    // a content pack mounted later brings its own catalogue.
    mutable base::Json _catalogo = base::Json::object();
    mutable uint64_t _geracao_catalogo = 0;
    void _renovar_catalogo() const;
    base::Json _eventos = base::Json::object();
    eng::NodeRef<Rede> _rede;  // the linked connection node
    base::ScopedConnections _conexoes;

    static const base::Fonte* _pacote;
    static base::Armazem* _usuario;
};
