/*
 * Tests the shop with a fake socket, a replaceable catalogue and a temporary user folder. LojaTest
 * installs these through static hooks, and iniciar builds a fresh scene tree with the connection
 * node and then the shop. Server words enter either through `_despachar`, which covers the message
 * routing, or by emitting the connection's signals directly. What the shop asks for comes back
 * through enviadas, and its signals are counted in the fixture. The user folder outlives each
 * tree, so calling iniciar again acts as a restart with the saved cache.
 */
#include "game/scripts/duelo/loja.hpp"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "base/config.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/packaged_files.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/online/soquete_rede.hpp"

namespace {

// A socket that opens on the next frame and keeps what is sent through it.
class SoqueteFalso final : public SoqueteRede {
public:
    // Keeps a reference to the fixture's list, so sent messages can still be read after the socket
    // is gone; the list must outlive the socket.
    explicit SoqueteFalso(std::vector<base::Json>& saida) : saida_(saida) {}
    // Only marks the connection as under way. The next poll opens it, so code that sends right
    // after connecting meets a socket that is not open yet.
    bool conectar(std::string_view, double, size_t) override {
        estado_ = Estado::conectando;
        return true;
    }
    void poll() override {
        if (estado_ == Estado::conectando) estado_ = Estado::aberto;  // opens on the next frame
    }
    Estado estado() const override { return estado_; }
    // Text that is not valid JSON is dropped from the record, yet the send still reports success.
    bool enviar(std::string_view texto) override {
        if (auto j = base::parse_json(texto)) saida_.push_back(*j);
        return true;
    }
    // Nothing ever arrives through the socket; tests hand server messages to the connection node
    // instead.
    std::optional<std::string> receber() override { return std::nullopt; }
    void fechar(int, std::string_view) override { estado_ = Estado::fechado; }

private:
    std::vector<base::Json>& saida_;
    Estado estado_ = Estado::fechado;
};

// The packaged files, with the catalogue replaceable by a test.
class FonteCatalogo final : public base::Fonte {
public:
    explicit FonteCatalogo(const base::Fonte& f) : f_(f) {}
    // Agrees with `ler` for the catalogue path: an empty `catalogo` makes the file absent in both,
    // while other paths go to the wrapped source.
    bool existe(std::string_view p) const override { return p == Loja::CATALOGO ? bool(catalogo) : f_.existe(p); }
    std::optional<std::string> ler(std::string_view p) const override {
        if (p == Loja::CATALOGO) return catalogo;
        return f_.ler(p);
    }
    std::vector<std::string> listar(std::string_view d) const override { return f_.listar(d); }
    // Version 5 is the packaged version that the tests compare with. Public so that a test can
    // replace it or empty it.
    std::optional<std::string> catalogo = R"({"versao": 5, "skins": [{"id": "natal", "alvos": ["torre"]}]})";

private:
    const base::Fonte& f_;
};

using Resposta = std::tuple<std::string, bool, std::string, int>;

// Owns the files, the tree and the record of everything the shop sends and signals. Counters and
// answers are not cleared by iniciar, so they add up over the restarts within one test.
class LojaTest : public ::testing::Test {
protected:
    // Members are built in declaration order, which matters here: `fonte_` wraps `pacote_`, and
    // `usuario_` needs the path of `pasta_`.
    LojaTest() : pacote_(eng::packaged_folders()), fonte_(pacote_), usuario_(pasta_.caminho()) {
        Loja::configurar(&fonte_, &usuario_);
        Rede::configurar(&usuario_);
        SoqueteRede::fazer = [this] { return std::make_unique<SoqueteFalso>(saida_); };
    }
    ~LojaTest() override {
        // The tree has to go first. `saida_` is declared after `arvore_` and would be destroyed
        // before it, while sockets and signal handlers in the tree still refer to members of this
        // fixture. The static hooks are cleared afterwards, so no later test sees pointers to a
        // dead fixture.
        arvore_.reset();
        SoqueteRede::fazer = nullptr;
        Rede::configurar(nullptr);
        Loja::configurar(nullptr, nullptr);
    }

    // The shop's messages that went out on the socket (the connection adds its own).
    std::vector<base::Json> enviadas() {
        // The frame gives the socket a chance to open and waiting messages a chance to leave.
        arvore_->step(0.016);
        std::vector<base::Json> r;
        // `rfind(x, 0) == 0` is a prefix test, so "loja_comprar" and "skin_equipar" both pass,
        // while "eventos" must match whole.
        for (const auto& m : saida_)
            if (base::texto(m, "t").rfind("loja", 0) == 0 || base::texto(m, "t").rfind("skin", 0) == 0 ||
                base::texto(m, "t") == "eventos")
                r.push_back(m);
        // Clears the connection's own messages too, so each call reports only what was sent since
        // the one before.
        saida_.clear();
        return r;
    }
    // Goes through enviadas, so it also steps a frame and empties the record; call one or the
    // other for the same batch.
    std::vector<std::string> tipos() {
        std::vector<std::string> t;
        for (const auto& m : enviadas()) t.push_back(base::texto(m, "t"));
        return t;
    }

    // A fresh run: a new tree with the connection node (unless `sem_rede`) and then the shop.
    void iniciar(bool equipe = true, bool sem_rede = false) {
        // The tree owns both nodes, so the pointers are cleared with it. `rede_` then stays null
        // when the new run has no connection node.
        if (arvore_) loja_ = nullptr, rede_ = nullptr, arvore_.reset();
        arvore_ = std::make_unique<eng::SceneTree>();
        if (!sem_rede) {
            rede_ = arvore_->root().add<Rede>();
            // The account is set before the shop is added, so the shop finds it in place when it
            // starts.
            rede_->equipe = equipe;
            rede_->sessao = "sessao-teste";
        }
        loja_ = arvore_->root().add<Loja>();
        loja_->mudou.connect([this] { ++mudou_; });
        loja_->eventos_mudou.connect([this] { ++eventos_mudou_; });
        loja_->resposta.connect([this](const std::string& p, bool ok, const std::string& m, int f) {
            respostas_.emplace_back(p, ok, m, f);
        });
        arvore_->step(0.016);
    }

    // Adds the section header, so callers pass only key=value lines. Call it before iniciar, as
    // the cache is taken up when a run starts.
    void gravar_cache(const std::string& texto) { usuario_.gravar(Loja::CACHE, "[loja]\n" + texto); }

    eng::PackagedFiles pacote_;
    FonteCatalogo fonte_;
    PastaTemporaria pasta_;
    base::PastaArmazem usuario_;
    std::unique_ptr<eng::SceneTree> arvore_;
    Rede* rede_ = nullptr;
    std::vector<base::Json> saida_;
    Loja* loja_ = nullptr;
    int mudou_ = 0, eventos_mudou_ = 0;
    std::vector<Resposta> respostas_;
};

// A brace list becomes an object when each of its elements is a pair starting with a string, and
// an array otherwise. So "equipadas" needs its double braces to be an object, while "a_venda" is
// an array. The skin "vazia" is present with no targets, to show that being listed is not the same
// as being owned.
const base::Json ESTADO = {
    {"gold", 250},
    {"skins", {{"natal", {"guerreiro", "torre"}}, {"vazia", base::Json::array()}}},
    {"equipadas", {{"guerreiro", "natal"}}},
    {"precos_packs", {{"pack_linha", 300}}},
    {"packs", {"pack_linha"}},
    {"a_venda", {"natal"}},
};

TEST_F(LojaTest, ContaComumNaoVeNadaEApagaOCache) {
    // A cache left by an earlier account: with equipe false, the shop must delete it at startup
    // and not show its 99 gold.
    gravar_cache("confirmado=true\ngold=99\n");
    iniciar(false);
    EXPECT_FALSE(usuario_.existe(Loja::CACHE));
    rede_->loja_estado.emit(ESTADO);  // the connection would not pass it; the shop ignores it too
    EXPECT_FALSE(loja_->visivel());
    EXPECT_EQ(loja_->gold(), 0);
    EXPECT_FALSE(loja_->tem_skin("natal"));
    EXPECT_EQ(loja_->skin_equipada("guerreiro"), "");
    EXPECT_TRUE(loja_->equipadas().empty());
    EXPECT_TRUE(loja_->catalogo().empty());
    loja_->atualizar();
    loja_->comprar("pack:pack_linha");
    loja_->equipar("guerreiro", "natal");
    EXPECT_TRUE(enviadas().empty());
    EXPECT_EQ(mudou_, 0);
}

TEST_F(LojaTest, EstadoDoServidorMostraALojaEGuardaOCache) {
    iniciar();
    EXPECT_FALSE(loja_->visivel());
    base::Json m = ESTADO;
    m["t"] = "loja";
    // Takes the full route: the connection reads "t" and passes the message on to the shop.
    rede_->_despachar(m);
    EXPECT_TRUE(loja_->visivel());
    EXPECT_EQ(mudou_, 1);
    EXPECT_EQ(loja_->gold(), 250);
    EXPECT_TRUE(loja_->tem_skin("natal"));
    EXPECT_TRUE(loja_->tem_skin("natal", "torre"));
    EXPECT_FALSE(loja_->tem_skin("natal", "mago"));
    // Listed by the server but with an empty target list, so it does not count as owned.
    EXPECT_FALSE(loja_->tem_skin("vazia"));
    EXPECT_EQ(loja_->skin_equipada("guerreiro"), "natal");
    EXPECT_EQ(loja_->equipadas(), (SkinsLado{{"guerreiro", "natal"}}));
    EXPECT_EQ(loja_->preco_pack("pack_linha"), 300);
    EXPECT_EQ(loja_->preco_pack("pack_outro"), 0);
    EXPECT_TRUE(loja_->a_venda("natal"));
    EXPECT_EQ(base::inteiro(loja_->catalogo(), "versao", 0), 5);
    EXPECT_TRUE(respostas_.empty());

    // The next run starts visible from the cache, before any server word.
    iniciar();
    EXPECT_TRUE(loja_->visivel());
    EXPECT_EQ(loja_->gold(), 250);
    EXPECT_EQ(loja_->skin_equipada("guerreiro"), "natal");

    // Missing or malformed fields fall back one by one; the catalogue stays without one.
    rede_->loja_estado.emit({{"gold", 12.5}, {"skins", "x"}, {"a_venda", {{"a", 1}}}, {"ok", "loja_comprar"}});
    // A state replaces the previous one as a whole. 12.5 is not a whole number, so gold is 0,
    // neither 12 nor the old 250, and the absent "equipadas" empties what was equipped.
    EXPECT_EQ(loja_->gold(), 0);
    EXPECT_FALSE(loja_->tem_skin("natal"));
    EXPECT_EQ(loja_->skin_equipada("guerreiro"), "");
    EXPECT_EQ(base::inteiro(loja_->catalogo(), "versao", 0), 5);
    EXPECT_EQ(respostas_, (std::vector<Resposta>{{"loja_comprar", true, "", 0}}));
    // 30.0 is accepted because its value is whole, even though it arrives as a floating-point
    // number.
    rede_->loja_estado.emit({{"gold", 30.0}, {"catalogo", {{"versao", 2}}}});
    EXPECT_EQ(loja_->gold(), 30);
    EXPECT_EQ(base::inteiro(loja_->catalogo(), "versao", 0), 2) << "the server's catalogue wins whatever its version";
}

// Gold past the whole numbers the game counts in reads as none, from the
// server and from the cache alike.
TEST_F(LojaTest, GoldForaDoAlcanceNaoEntra) {
    // The last two values lie one step outside the 32-bit int range, 2147483647 + 1 and
    // -2147483648 - 1, so a wrapped conversion would show up as a wrong amount.
    for (const char* gold : {"99999999999", "2147483648", "-2147483649"}) {
        gravar_cache(std::string("confirmado=true\ngold=") + gold + "\n");
        iniciar();
        EXPECT_EQ(loja_->gold(), 0) << gold;
        // Puts a valid amount in place first, so the 0 that follows shows that the bad value
        // replaced it and was not merely skipped.
        rede_->loja_estado.emit({{"gold", 7}});
        rede_->loja_estado.emit({{"gold", base::Json::parse(gold)}});
        EXPECT_EQ(loja_->gold(), 0) << gold;
    }
    // The largest int is still inside the range and must be kept exactly.
    rede_->loja_estado.emit({{"gold", 2147483647}});
    EXPECT_EQ(loja_->gold(), 2147483647);
}

TEST_F(LojaTest, CatalogoDoCacheSoComVersaoMaior) {
    struct Caso {
        int cache;
        int esperado;
    };
    // The packaged version is 5: a cached 3 loses, a cached 7 wins, and a cached 5 gives 5
    // whichever copy is used.
    for (const Caso c : {Caso{3, 5}, Caso{7, 7}, Caso{5, 5}}) {
        SCOPED_TRACE(c.cache);
        gravar_cache("confirmado=true\ncatalogo={\"versao\":" + std::to_string(c.cache) + "}\n");
        iniciar();
        EXPECT_EQ(base::inteiro(loja_->catalogo(), "versao", 0), c.esperado);
    }
    // Without a packaged catalogue (or with one that is not an object) the shop asks for version 0.
    for (std::optional<std::string> cat : {std::optional<std::string>{}, std::optional<std::string>{"[1, 2]"}}) {
        fonte_.catalogo = cat;
        // Without this, the catalogue cached by the loop above could still supply a version above
        // 0.
        usuario_.remover(Loja::CACHE);
        EXPECT_TRUE(Loja::ler_catalogo().empty());
        iniciar();
        loja_->atualizar();
        const auto m = enviadas();
        // A refresh sends two messages, and the size is asserted first because the next line
        // indexes into the list.
        ASSERT_EQ(m.size(), 2u);
        EXPECT_EQ(m[0], (base::Json{{"t", "loja"}, {"tenho", 0}}));
    }
}

TEST_F(LojaTest, PedidosSoComALojaVisivel) {
    iniciar();
    // Requests made before the shop is visible are dropped, not queued: the amount 10 never
    // appears in the list below, which holds only the later 20.
    loja_->equipar("guerreiro", "natal");
    loja_->cambio(10);
    EXPECT_TRUE(enviadas().empty());
    rede_->loja_estado.emit(ESTADO);
    loja_->equipar("guerreiro", "natal");
    loja_->equipar_todos("");
    loja_->comprar("skin:natal:mago");
    loja_->cambio(20);
    // Messages leave in the order of the calls, and the empty skin name is sent on as it is.
    const std::vector<base::Json> esperadas = {
        {{"t", "skin_equipar"}, {"arquivo", "guerreiro"}, {"skin", "natal"}},
        {{"t", "skin_equipar_todos"}, {"skin", ""}},
        {{"t", "loja_comprar"}, {"item", "skin:natal:mago"}},
        {{"t", "loja_cambio"}, {"gold", 20}},
    };
    EXPECT_EQ(enviadas(), esperadas);

    // atualizar needs a team account that is signed in.
    rede_->sessao = "";
    loja_->atualizar();
    EXPECT_TRUE(enviadas().empty());
    rede_->sessao = "sessao-teste";
    loja_->atualizar();
    // 5 is the version of the packaged catalogue, which tells the server what the game already
    // has.
    EXPECT_EQ(enviadas()[0], (base::Json{{"t", "loja"}, {"tenho", 5}}));
}

TEST_F(LojaTest, ErroDaLojaViraResposta) {
    iniciar(false);  // reported whatever the account
    rede_->_despachar(
        {{"t", "erro"}, {"codigo", "loja"}, {"pedido", "loja_cambio"}, {"motivo", "gold"}, {"falta", 30.0}});
    // Missing fields fall back separately: no "pedido" gives an empty name, no "motivo" gives
    // "outro", and a "falta" that is not a number gives 0.
    rede_->loja_erro.emit({{"codigo", "loja"}, {"falta", "x"}});
    rede_->loja_erro.emit({{"codigo", "loja"}, {"pedido", "loja_comprar"}, {"falta", 1e300}});
    EXPECT_EQ(respostas_, (std::vector<Resposta>{{"loja_cambio", false, "gold", 30},
                                                 {"", false, "outro", 0},
                                                 {"loja_comprar", false, "outro", 0}}));  // out of range counts as none
}

TEST_F(LojaTest, ContaDecideEntreAtualizarEZerar) {
    iniciar();
    // For a team account, a sign-in makes the shop ask for its state and for the events, in that
    // order.
    rede_->conta.emit(true);
    EXPECT_EQ(tipos(), (std::vector<std::string>{"loja", "eventos"}));

    // A reset with nothing on show is silent.
    rede_->conta.emit(false);
    EXPECT_EQ(mudou_ + eventos_mudou_, 0);

    rede_->loja_estado.emit(ESTADO);
    ASSERT_TRUE(usuario_.existe(Loja::CACHE));
    // Clears the change counted for the state above, so the 1 expected below belongs to the reset
    // alone.
    mudou_ = 0;
    rede_->equipe = false;  // the team mark was lost
    // Signed in, but no longer a team account: this must reset the shop and delete the cache just
    // as a sign-out does.
    rede_->conta.emit(true);
    EXPECT_FALSE(usuario_.existe(Loja::CACHE));
    EXPECT_EQ(mudou_, 1);
    EXPECT_EQ(eventos_mudou_, 1);
    // With the account restored, an invisible shop proves that the state itself was dropped and
    // not just hidden by the account check.
    rede_->equipe = true;
    EXPECT_FALSE(loja_->visivel());
    EXPECT_EQ(base::inteiro(loja_->catalogo_em_uso(), "versao", 0), 5);

    // Events alone count as something on show.
    rede_->eventos_estado.emit({{"agora", 100}, {"lista", base::Json::array()}});
    // The arrival of the events was counted as well, so the counter is cleared to isolate the
    // reset.
    eventos_mudou_ = 0;
    rede_->conta.emit(false);
    EXPECT_EQ(eventos_mudou_, 1);
}

TEST_F(LojaTest, ConexaoQueChegaDepoisELigada) {
    // Saves the account in the options file, because without a connection node the shop can learn
    // of it only from there.
    base::editar_config(usuario_, Rede::OPCOES, [](base::Config& c) {
        c.definir("online", "equipe", true);
        c.definir("online", "sessao", "s");
    });
    gravar_cache("confirmado=true\ngold=7\n");
    // The second argument leaves the connection node out, so the first has no effect here.
    iniciar(true, true);
    EXPECT_TRUE(loja_->visivel()) << "the saved account keys count before the node exists";
    EXPECT_EQ(loja_->gold(), 7);
    loja_->atualizar();  // never creates the node
    EXPECT_EQ(Rede::existente(), nullptr);
    // A request does create it, and the shop hears it from then on.
    loja_->comprar("pack:pack_linha");
    // A frame runs before the node is looked up. The purchase was requested before any socket
    // existed, yet it must still go out, as the next check shows.
    arvore_->step(0.016);
    Rede* rede = Rede::existente();
    ASSERT_TRUE(rede);
    EXPECT_EQ(tipos(), (std::vector<std::string>{"loja_comprar"}));
    rede->_despachar({{"t", "loja"}, {"gold", 3}});
    EXPECT_EQ(loja_->gold(), 3);
}

TEST_F(LojaTest, EventosRelogioDoServidorEDecoracao) {
    iniciar();
    rede_->loja_estado.emit(ESTADO);
    // Kept as the reference for the offset: once the server reports T, its clock runs T - local
    // seconds ahead of this one.
    const int64_t local = arvore_->clock().unix_s();
    EXPECT_EQ(loja_->agora_servidor(), local) << "no events yet: the local clock";

    // All dates are relative to T, the server's present. The first event is on sale but has no
    // theme. The second has left the shop, at T - 10, but decorates until T + 500. The third
    // starts at the same moment as the second, and the fourth started earlier.
    const int64_t T = 2'000'000'000;
    const base::Json lista = {
        {{"libera_em", T - 100}, {"venda_ate", T + 100}, {"decoracao_ate", T + 500}, {"tema_ui", ""}, {"skin", "x"}},
        {{"libera_em", T - 50},
         {"venda_ate", T - 10},
         {"decoracao_ate", T + 500},
         {"tema_ui", "natal"},
         {"skin", "natal"}},
        {{"libera_em", T - 50},
         {"venda_ate", T + 100},
         {"decoracao_ate", T + 500},
         {"tema_ui", "outro"},
         {"skin", "Natal"}},
        {{"libera_em", T - 200},
         {"venda_ate", T + 100},
         {"decoracao_ate", T + 500},
         {"tema_ui", "antigo"},
         {"skin", "antigo"}},
    };
    // The time is sent as a floating-point number with a whole value, which must be accepted.
    rede_->eventos_estado.emit({{"agora", double(T)}, {"lista", lista}});
    EXPECT_EQ(eventos_mudou_, 1);
    EXPECT_EQ(loja_->agora_servidor(), T);
    // The later start decorates; on equal starts the first in the list. Theme "" never does.
    EXPECT_EQ(loja_->decoracao_ativa(), "natal");
    EXPECT_EQ(loja_->skin_do_mapa(), "natal");
    EXPECT_EQ(base::texto(loja_->evento_ativo(), "skin"), "x") << "the first on sale, in list order";

    // The offset survives a restart; time moves with the local clock.
    for (int i = 0; i < 60; ++i) arvore_->step(1.0);
    // Sixty frames of one second move the local clock by 60, and the server time must follow
    // without a new message.
    EXPECT_EQ(loja_->agora_servidor(), T + 60);
    iniciar();
    // The restart brings a new tree with its own clock, so the expected value is T plus whatever
    // that clock differs from the first reading.
    EXPECT_EQ(loja_->agora_servidor(), T + (arvore_->clock().unix_s() - local));
    EXPECT_EQ(loja_->decoracao_ativa(), "natal");

    // An invalid skin is no map skin; the theme still decorates.
    rede_->eventos_estado.emit({{"agora", T}, {"lista", base::Json::array({lista[2]})}});
    EXPECT_EQ(loja_->decoracao_ativa(), "outro");
    EXPECT_EQ(loja_->skin_do_mapa(), "");
    // Without a whole-number "agora" the server clock counts from 0: no dated event is active.
    rede_->eventos_estado.emit({{"agora", "ontem"}, {"lista", lista}});
    // The bound leaves room for a few seconds of local time. With the clock near 0, the start
    // dates close to 2,000,000,000 are all still ahead.
    EXPECT_LT(loja_->agora_servidor(), 10);
    EXPECT_EQ(loja_->decoracao_ativa(), "");
    EXPECT_TRUE(loja_->evento_ativo().empty());
}

}  // namespace
