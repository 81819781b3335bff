/*
 * Drives the real shop screen against a faked server and checks what it shows and what it sends.
 * The fixture wires shop, network, wallet and cash to a temporary folder and plugs in a socket
 * that records outgoing messages. Server answers skip that socket: estado() hands them to Rede's
 * dispatcher and runs a frame, so the screen redraws before the next check. A test opens the
 * screen with abrir(), acts through its methods, its buttons' signals or fed touches, then reads
 * back visible texts, sent message types and the count of requests to leave. Much of this wiring
 * is static, so the destructor undoes it.
 */
#include "game/ui/duelo/loja/tela_loja.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "comum/pasta_temporaria.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/comum/telas_navegador.hpp"
#include "game/scenes/telas_online.hpp"
#include "game/scripts/duelo/carteira.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/duelo/guia_peca.hpp"
#include "game/scripts/duelo/loja.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/online/soquete_rede.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "jogo/ui/tema/tema_fixture.hpp"

#include "comum/encaixe_telas.hpp"
#include "comum/valores_hostis.hpp"

namespace {

// A socket that opens on the next frame and keeps what is sent through it.
class SoqueteFalso final : public SoqueteRede {
public:
    explicit SoqueteFalso(std::vector<base::Json>& saida) : saida_(saida) {}
    // Connecting only marks the state; poll() completes it. Callers therefore see "connecting"
    // first, as with a real network, and can't count on sending right away.
    bool conectar(std::string_view, double, size_t) override {
        estado_ = Estado::conectando;
        return true;
    }
    void poll() override {
        if (estado_ == Estado::conectando) estado_ = Estado::aberto;
    }
    Estado estado() const override { return estado_; }
    bool enviar(std::string_view texto) override {
        // Text that doesn't parse as JSON is dropped from the record, yet the send still reports
        // success.
        if (auto j = base::parse_json(texto)) saida_.push_back(*j);
        return true;
    }
    // Nothing ever arrives this way. Tests deliver server messages through Rede::_despachar
    // instead.
    std::optional<std::string> receber() override { return std::nullopt; }
    void fechar(int, std::string_view) override { estado_ = Estado::fechado; }

private:
    // Refers to the fixture's own list, so each socket has to be gone before the fixture's members
    // are destroyed.
    std::vector<base::Json>& saida_;
    Estado estado_ = Estado::fechado;
};

// The prices are chosen so both ways of pricing a set can be told apart: natal has nine pieces at
// 120 each or 800 together, sombra two at 100 each or 150 together. Sombra is in the catalogue but
// is on sale only when a state lists it in "a_venda".
const base::Json CATALOGO = {
    {"versao", 9},
    {"skins",
     {{{"id", "natal"},
       {"alvos",
        {"torre", "guerreiro", "lanceiro", "arqueiro", "cavaleiro", "mago", "clerigo", "barbaro", "construtor"}},
       {"gold_peca", 120},
       {"gold_conjunto", 800}},
      {{"id", "sombra"}, {"alvos", {"mago", "assassino"}}, {"gold_peca", 100}, {"gold_conjunto", 150}}}},
    {"packs", {{{"id", "pack_linha"}, {"classes", "GLA"}}, {{"id", "pack_arcano"}, {"classes", "MSN"}}}},
    {"cambio", {{"cash_por_gold", 5}, {"min_gold", 20}}},
};

class TelaLojaTest : public TemaTest {
protected:
    TelaLojaTest() : usuario_(pasta_.caminho()) {
        Loja::configurar(&arquivos_, &usuario_);
        Rede::configurar(&usuario_);
        // The factory has to be in place before the Rede node is added, so that any connection it
        // opens gets the fake.
        SoqueteRede::fazer = [this] { return std::make_unique<SoqueteFalso>(saida_); };
        rede_ = tree_.root().add<Rede>();
        rede_->equipe = true;
        rede_->sessao = "s";
        // The wallet file is written before Carteira is given the storage. Its letters cover all
        // of pack_linha (G, L, A) but only the M of pack_arcano (M, S, N), so one pack is fully
        // owned and the other only in part.
        usuario_.gravar("carteira.cfg", "[cash]\nsaldo=1650\nliberadas=\"GLAM\"\n");
        Carteira::configurar(&usuario_);
        Cash::instalar(tree_);
        FichaClasse::tem_roteiro = [](char k) { return GuiaPeca::tem_roteiro(k); };
        loja_ = tree_.root().add<Loja>();
        quadro();
        // The starting state has 15 gold, below the exchange minimum of 20, and a price for
        // pack_linha alone. Tests that need more send their own state over it.
        estado({{"gold", 15}, {"a_venda", {"natal"}}, {"precos_packs", {{"pack_linha", 300}}}});
    }
    ~TelaLojaTest() override {
        // The nodes leave the tree here, in the destructor's body, because this class's members
        // (the storage and the sent list they use) are destroyed before the base class and its
        // tree.
        tree_.root().remove_child(*loja_);
        tree_.root().remove_child(*rede_);
        FichaClasse::tem_roteiro = nullptr;
        // The factory lambda captures this fixture, so it must not stay behind in the static hook.
        SoqueteRede::fazer = nullptr;
        Carteira::configurar(nullptr);
        Rede::configurar(nullptr);
        Loja::configurar(nullptr, nullptr);
    }

    // A shop state from the server, the catalogue above unless it says otherwise.
    void estado(base::Json m) {
        // The message is taken by value, so adding the type and the catalogue doesn't touch the
        // caller's object. A test that changed the catalogue must pass it again each time, or the
        // default one, with its minimum of 20, comes back.
        m["t"] = "loja";
        if (!m.contains("catalogo")) m["catalogo"] = CATALOGO;
        rede_->_despachar(m);
        quadro();
    }
    // Adds a new screen and points tela_loja_ at it; an earlier one isn't removed here, so a test
    // that reopens frees the old one first.
    TelaLoja& abrir() {
        tela_loja_ = tela().add<TelaLoja>();
        // The fixture only counts the request to leave. Nothing closes the screen in response, so
        // a test can go on using it afterwards.
        tela_loja_->voltar.connect([this] { ++voltou_; });
        quadro();
        quadro();
        // Whatever the screen sent while opening is dropped, so enviadas() reports only what the
        // test itself causes.
        saida_.clear();
        return *tela_loja_;
    }
    // Returns the types of the shop and skin messages sent since the last reading, in order. It
    // runs a frame first so that queued sends go out, and empties the whole record, other message
    // types included, so a message is never reported twice.
    std::vector<std::string> enviadas() {
        quadro();
        std::vector<std::string> r;
        for (const auto& m : saida_)
            if (const std::string t = base::texto(m, "t"); t.rfind("loja", 0) == 0 || t.rfind("skin", 0) == 0)
                r.push_back(t);
        saida_.clear();
        return r;
    }

    // Walks depth first, a parent before its children and siblings in index order. botao() and the
    // card search rely on this order when they take the first match.
    static void visitar(eng::Node& n, const std::function<void(eng::Node&)>& f) {
        f(n);
        for (size_t i = 0; i < n.child_count(); ++i) visitar(*n.child(i), f);
    }
    static bool visivel(eng::Node& n) {
        auto* c = dynamic_cast<eng::Control*>(&n);
        // A node that isn't a control has no visibility of its own here and counts as visible, so
        // only controls can be ruled out.
        return !c || c->is_visible_in_tree();
    }
    // Every text on show under a control (labels and buttons).
    static std::vector<std::string> textos(eng::Node* raiz) {
        std::vector<std::string> r;
        if (!raiz) return r;
        visitar(*raiz, [&](eng::Node& n) {
            if (!visivel(n)) return;
            // The translated text is collected, so a label that holds a key and one that holds
            // finished text both compare with what Textos::t returns.
            if (auto* l = dynamic_cast<eng::Label*>(&n)) r.push_back(l->translate(l->text()));
            if (auto* b = dynamic_cast<eng::Button*>(&n)) r.push_back(b->translate(b->text()));
        });
        return r;
    }
    static bool tem(eng::Node* raiz, const std::string& s) {
        // Matches part of a text: "Natal" is also found inside "Natal  -  ..." with a suffix. A
        // null root gives no texts and so false.
        for (const auto& t : textos(raiz))
            if (t.find(s) != std::string::npos) return true;
        return false;
    }
    // Finds the first visible button whose translated text contains s, or null when there is none
    // or the root is null.
    static eng::Button* botao(eng::Node* raiz, const std::string& s) {
        eng::Button* achado = nullptr;
        if (raiz)
            visitar(*raiz, [&](eng::Node& n) {
                auto* b = dynamic_cast<eng::Button*>(&n);
                if (b && !achado && visivel(n) && b->translate(b->text()).find(s) != std::string::npos) achado = b;
            });
        return achado;
    }
    void apertar(eng::Button* b) {
        // A fatal assertion only leaves this helper. The calling test carries on after a missing
        // button, with the failure recorded and nothing pressed.
        ASSERT_TRUE(b);
        // Emits the signal directly, with no touch position or hit test involved.
        // ToqueAbreCartaoArrastoNao covers real touches.
        b->pressed.emit();
        quadro();
    }

    // Declared before usuario_, which the constructor builds from this folder's path; members are
    // initialised in declaration order.
    PastaTemporaria pasta_;
    base::PastaArmazem usuario_;
    std::vector<base::Json> saida_;
    Rede* rede_ = nullptr;
    Loja* loja_ = nullptr;
    TelaLoja* tela_loja_ = nullptr;
    int voltou_ = 0;
};

TEST_F(TelaLojaTest, AbreComSaldosEPedeEstadoNovo) {
    saida_.clear();
    abrir();
    EXPECT_EQ(tela_loja_->botao_gold()->text(), "15");
    // The balance is the 1650 from the wallet file, shown with the Portuguese thousands separator,
    // while the gold above came from the server state.
    EXPECT_EQ(tela_loja_->selo_cash()->text(), "1.650");
    EXPECT_EQ(tela_loja_->aba(), 0);
    EXPECT_TRUE(tem(tela_loja_->conteudo(), Textos::t("loja.sec_cambio")));
    EXPECT_TRUE(tem(tela_loja_->conteudo(), Textos::t("loja.pack_skin", {{"nome", "Natal"}})));
    EXPECT_TRUE(tem(tela_loja_->conteudo(), Textos::t("loja.pack_linha")));
    EXPECT_TRUE(tem(tela_loja_->conteudo(), Textos::t("loja.pack_completo"))) << "the arcane pack has no price";
    EXPECT_TRUE(tem(tela_loja_->conteudo(), Textos::t("loja.pack_desconto"))) << "the front line is unlocked";
    EXPECT_TRUE(tem(tela_loja_->conteudo(), Textos::t("loja.ja_tem")));
    EXPECT_FALSE(tem(tela_loja_->conteudo(), Textos::t("loja.pack_skin", {{"nome", "Sombra"}}))) << "not on sale";
}

TEST_F(TelaLojaTest, CambioComMinimoEFalta) {
    abrir();
    // r = 5, m = 20, 15 gold: the amount is 20, 5 are missing, nothing can be confirmed.
    EXPECT_EQ(tela_loja_->cambio_qtd(), 20);
    EXPECT_TRUE(tem(tela_loja_->conteudo(), Textos::n("loja.falta_gold", 5)));
    tela_loja_->cambio_trocar();
    EXPECT_EQ(tela_loja_->janela(), nullptr);

    // Steps of 1 below 10 and of 10 from 10 up, within the minimum and the gold.
    estado({{"gold", 100}, {"catalogo", [] {
                                base::Json c = CATALOGO;
                                c["cambio"]["min_gold"] = 1;
                                return c;
                            }()}});
    struct Passo {
        const char* botao;
        int antes, depois;
    };
    // Going down, exactly 10 still takes the small step (10 to 9), while 11 takes the large one
    // (11 to 1). The 95 case is tried with 95 gold, so "mais" has nowhere to go, and 1 is already
    // the minimum.
    const Passo passos[] = {{"mais", 9, 10},  {"mais", 10, 20}, {"menos", 20, 10}, {"menos", 10, 9},
                            {"menos", 11, 1}, {"mais", 95, 95}, {"menos", 1, 1}};
    for (const Passo& p : passos) {
        SCOPED_TRACE(std::string(p.botao) + " " + std::to_string(p.antes));
        while (tela_loja_->cambio_qtd() > p.antes) tela_loja_->cambio_menos();
        while (tela_loja_->cambio_qtd() < p.antes) tela_loja_->cambio_mais();
        // Stepping can't land on these: from 9 the amount goes to 10 and then 20, jumping over 11.
        // Giving the account exactly that much gold and asking for all of it sets the amount
        // directly.
        if (tela_loja_->cambio_qtd() != p.antes) {  // 11 and 95 are reached from "all"
            estado({{"gold", p.antes}, {"catalogo", loja_->catalogo()}});
            tela_loja_->cambio_tudo();
        }
        ASSERT_EQ(tela_loja_->cambio_qtd(), p.antes);
        std::string(p.botao) == "mais" ? tela_loja_->cambio_mais() : tela_loja_->cambio_menos();
        EXPECT_EQ(tela_loja_->cambio_qtd(), p.depois);
        // Puts 100 gold back for the next case and passes the shop's own catalogue, which keeps
        // the minimum at 1.
        estado({{"gold", 100}, {"catalogo", loja_->catalogo()}});
    }

    // A confirmed exchange sends once, and its answer rains coins and toasts the cash.
    while (tela_loja_->cambio_qtd() < 10) tela_loja_->cambio_mais();
    ASSERT_EQ(tela_loja_->cambio_qtd(), 10);
    tela_loja_->cambio_trocar();
    ASSERT_TRUE(tela_loja_->janela());
    // 100 gold less the 10 being exchanged leaves 90.
    EXPECT_TRUE(tem(tela_loja_->janela(), Textos::t("loja.saldo_depois", {{"n", "90"}})));
    apertar(botao(tela_loja_->janela(), Textos::t("loja.sim")));
    EXPECT_EQ(enviadas(), (std::vector<std::string>{"loja_cambio"}));
    EXPECT_EQ(tela_loja_->pendente(), "loja_cambio");
    // The "ok" field names the request being answered, which is what clears the pending one. At 5
    // cash per gold, 10 gold give the 50 in the toast.
    estado({{"gold", 90}, {"catalogo", loja_->catalogo()}, {"ok", "loja_cambio"}});
    EXPECT_EQ(tela_loja_->pendente(), "");
    EXPECT_TRUE(tem(tela_loja_->toast(), Textos::t("loja.ok_cambio", {{"n", "50"}})));
}

TEST_F(TelaLojaTest, UmPedidoPorVezComPrazo) {
    abrir();
    tela_loja_->pedir("loja_comprar", {"pack:pack_linha"});
    // Dropped, not queued: the first purchase is still waiting for its answer, so one message goes
    // out and the second pack is never asked for.
    tela_loja_->pedir("loja_comprar", {"pack:pack_arcano"});
    EXPECT_EQ(enviadas(), (std::vector<std::string>{"loja_comprar"}));
    // No answer arrives during these frames, so the wait runs out. The screen must then free
    // itself for new requests and say why.
    for (int i = 0; i < 61 * 10; ++i) quadro();
    EXPECT_EQ(tela_loja_->pendente(), "");
    EXPECT_TRUE(tem(tela_loja_->toast(), Textos::t("loja.sem_resposta")));

    // Refusals show their reason; "gold" counts what is missing (singular for 1 in Portuguese).
    struct Caso {
        const char* motivo;
        int falta;
        std::string esperado;
    };
    // The last reason has no text of its own and falls back to the general error, so an unknown
    // code from the server still tells the player something.
    const Caso casos[] = {{"gold", 1, Textos::t("loja.falta_gold_one", {{"count", int64_t(1)}})},
                          {"gold", 30, Textos::t("loja.falta_gold_other", {{"count", int64_t(30)}})},
                          {"fora", 0, Textos::t("loja.erro_fora")},
                          {"estranho", 0, Textos::t("loja.erro_outro")}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.motivo);
        // Each pass can send only because the refusal before it cleared the pending request.
        tela_loja_->pedir("loja_comprar", {"pack:pack_linha"});
        rede_->_despachar(
            {{"t", "erro"}, {"codigo", "loja"}, {"pedido", "loja_comprar"}, {"motivo", c.motivo}, {"falta", c.falta}});
        quadro();
        EXPECT_EQ(tela_loja_->pendente(), "");
        // Comparing the whole list also proves that a new toast replaces the previous one and
        // doesn't stack under it.
        EXPECT_EQ(textos(tela_loja_->toast()), std::vector<std::string>{c.esperado});
    }
}

TEST_F(TelaLojaTest, PrecoDoConjuntoDescontaOQueJaTem) {
    estado({{"gold", 600}, {"a_venda", {"natal"}}, {"skins", {{"natal", {"torre", "guerreiro", "mago"}}}}});
    // Three of the nine pieces are owned, so six are missing: 6 x 120 = 720 one by one, against
    // 800 x 6 / 9 = 533.3, rounded up to 534. The lower price wins.
    EXPECT_EQ(TelaLoja::preco_conjunto(CATALOGO["skins"][0], *loja_), 534);  // min(6 x 120, ceil(800 x 6 / 9))
    // Nothing owned: two pieces at 100 make 200, so the full set price of 150 is lower.
    EXPECT_EQ(TelaLoja::preco_conjunto(CATALOGO["skins"][1], *loja_), 150);
    // A set without pieces costs 0 and must not end up dividing by its size.
    EXPECT_EQ(TelaLoja::preco_conjunto(base::Json{{"id", "x"}, {"alvos", base::Json::array()}}, *loja_), 0);
    abrir();
    EXPECT_TRUE(tem(tela_loja_->conteudo(), Textos::n("loja.pack_skin_desconto", 3)));
    // The 600 gold set above covers the 534, so the purchase can reach the confirmation window.
    apertar(botao(tela_loja_->conteudo(), Textos::t("loja.comprar_pack")));
    ASSERT_TRUE(tela_loja_->janela());
    apertar(botao(tela_loja_->janela(), Textos::t("loja.sim")));
    const auto m = saida_;
    EXPECT_EQ(enviadas(), (std::vector<std::string>{"loja_comprar"}));
}

TEST_F(TelaLojaTest, AbaSkinsSemSkinsEEscolhaDaPeca) {
    abrir();
    tela_loja_->trocar_aba(1);
    quadro();
    EXPECT_TRUE(tem(tela_loja_->conteudo(), Textos::t("loja.skins_vazio")));
    int cartoes = 0;
    // Adds the comparison's result, 1 for each node named "Peca" and 0 for the rest.
    visitar(*tela_loja_->conteudo(), [&](eng::Node& n) { cartoes += n.name() == "Peca"; });
    EXPECT_EQ(cartoes, 18);
    EXPECT_EQ(TelaLoja::arquivos().back(), "torre");

    // Owning two natal pieces, wearing one: a strip, the back-to-default button.
    estado({{"gold", 500},
            {"a_venda", {"natal"}},
            {"skins", {{"natal", {"guerreiro", "mago"}}}},
            {"equipadas", {{"guerreiro", "natal"}}}});
    EXPECT_TRUE(tem(tela_loja_->conteudo(), Textos::t("loja.skins_dica")));
    EXPECT_TRUE(botao(tela_loja_->conteudo(), Textos::t("loja.voltar_padrao")));
    EXPECT_TRUE(botao(tela_loja_->conteudo(), Textos::t("loja.aplicar_todos")));

    // The mage's choice: default (in use), natal (owned), sombra (not owned, not on sale).
    tela_loja_->abrir_escolha("mago", "");
    ASSERT_TRUE(tela_loja_->janela());
    apertar(botao(tela_loja_->janela(), Textos::t("loja.padrao")));
    EXPECT_TRUE(enviadas().empty()) << "the option in use sends nothing";
    // Choosing a skin that isn't owned only previews it: nothing is sent, and the footer says why
    // it can't be bought. The 500 gold would cover its price of 100, so the missing buy button is
    // down to the sale list alone.
    apertar(botao(tela_loja_->janela(), "Sombra"));
    EXPECT_TRUE(enviadas().empty());
    EXPECT_TRUE(tem(tela_loja_->rodape(), Textos::t("loja.erro_fora")));
    EXPECT_FALSE(botao(tela_loja_->rodape(), Textos::t("loja.comprar_peca", {{"n", "100"}})));
    // An owned skin is equipped by the tap itself, with no confirmation step.
    apertar(botao(tela_loja_->janela(), "Natal"));
    EXPECT_EQ(enviadas(), (std::vector<std::string>{"skin_equipar"}));
    estado({{"gold", 500},
            {"a_venda", {"natal"}},
            {"skins", {{"natal", {"guerreiro", "mago"}}}},
            {"equipadas", {{"guerreiro", "natal"}, {"mago", "natal"}}},
            {"ok", "skin_equipar"}});
    // The choice window stays open through the answer and marks the new skin as the one in use.
    EXPECT_TRUE(tem(tela_loja_->janela(), "Natal  -  " + Textos::t("loja.em_uso")));
    EXPECT_TRUE(tem(tela_loja_->toast(), Textos::t("loja.ok_equipar")));

    // The tower has a choice but no see-in-action button.
    tela_loja_->abrir_escolha("torre", "natal");
    EXPECT_EQ(tela_loja_->esc_ver(), "natal");
    EXPECT_FALSE(botao(tela_loja_->rodape(), Textos::t("regras.deck_ver_em_acao")));
    EXPECT_TRUE(botao(tela_loja_->rodape(), Textos::t("loja.comprar_peca", {{"n", "120"}}))) << "on sale";
}

TEST_F(TelaLojaTest, VoltaDaPreviaEFechamento) {
    abrir();
    tela_loja_->trocar_aba(1);
    tela_loja_->abrir_escolha("arqueiro", "natal");
    // The returned state is plain JSON and must hold enough to rebuild the screen: tab, scroll,
    // open card, and the piece and skin being looked at.
    const base::Json est = tela_loja_->estado_volta();
    EXPECT_EQ(est, (base::Json{{"aba", 1}, {"rolagem", 0}, {"ficha", ""}, {"escolha", "arqueiro"}, {"ver", "natal"}}));
    // Frees the first screen and lets a frame pass before abrir() points tela_loja_ at a new one,
    // so the state is restored into a screen that never saw the choice.
    tela_loja_->queue_free();
    quadro();
    abrir();
    tela_loja_->restaurar(est);
    quadro();
    EXPECT_EQ(tela_loja_->aba(), 1);
    EXPECT_EQ(tela_loja_->esc_arquivo(), "arqueiro");
    EXPECT_EQ(tela_loja_->esc_ver(), "natal");

    // Back closes the window first, then asks to leave.
    EXPECT_TRUE(tela_loja_->tratar_voltar());
    quadro();
    EXPECT_EQ(tela_loja_->janela(), nullptr);
    EXPECT_EQ(voltou_, 0);
    EXPECT_TRUE(tela_loja_->tratar_voltar());
    EXPECT_EQ(voltou_, 1);

    // The shop going away under the screen closes it.
    rede_->equipe = false;
    rede_->conta.emit(true);
    EXPECT_EQ(voltou_, 2) << "asked once, though both the state and the events changed";
}

}  // namespace

namespace {

TEST_F(TelaLojaTest, ToqueAbreCartaoArrastoNao) {
    abrir();
    tela_loja_->trocar_aba(1);
    quadro();
    eng::Control* cartao = nullptr;
    visitar(*tela_loja_->conteudo(), [&](eng::Node& n) {
        if (!cartao && n.name() == "Peca") cartao = dynamic_cast<eng::Control*>(&n);
    });
    ASSERT_TRUE(cartao);
    // The position is taken before any scrolling. The list is set back to 0 later so that the same
    // point falls on the same card again.
    const eng::Rect r = cartao->global_rect();
    const eng::Vec2 meio{r.x + r.w / 2, r.y + r.h / 2};
    // These events go through the interface's input handling, so it is the real code that tells a
    // drag from a tap. The finger moves up 60 units, which scrolls the list down.
    ui_.feed(toque(eng::InputType::Press, meio));
    ui_.feed(toque(eng::InputType::Move, meio - eng::Vec2{0, 30}));
    ui_.feed(toque(eng::InputType::Move, meio - eng::Vec2{0, 60}));
    ui_.feed(toque(eng::InputType::Release, meio - eng::Vec2{0, 60}));
    quadro();
    EXPECT_EQ(tela_loja_->janela(), nullptr) << "a drag only scrolls";
    EXPECT_GT(tela_loja_->lista()->scroll(), 0);
    tela_loja_->lista()->set_scroll(0);
    quadro();
    ui_.feed(toque(eng::InputType::Press, meio));
    // Lifting the finger 4 units from where it landed still counts as a tap.
    ui_.feed(toque(eng::InputType::Release, meio + eng::Vec2{4, 0}));
    quadro();
    EXPECT_EQ(tela_loja_->esc_arquivo(), "guerreiro");
}

TEST_F(TelaLojaTest, EntradasDoNavegador) {
    // The table of screen hooks is global and instalar() fills it in place. This copy puts it back
    // at the end, so other tests don't inherit these hooks.
    const TelasNavegador antes = TelasNavegador::atuais();
    TelasOnline::instalar();
    TelasNavegador& t = TelasNavegador::atuais();
    EXPECT_TRUE(t.loja);
    abrir();
    tela_loja_->trocar_aba(1);
    // The default of -1 matches no tab, so a missing "aba" can't pass for a right answer.
    EXPECT_EQ(base::inteiro(t.estado_loja(*tela_loja_), "aba", -1), 1);
    // A state with only the tab in it is accepted; the other fields may be left out.
    t.restaurar_loja(*tela_loja_, {{"aba", 0}});
    EXPECT_EQ(tela_loja_->aba(), 0);
    TelasNavegador::atuais() = antes;
}

// Gold, prices, the exchange and an event's end, however far out of range the
// server sends them, read as sane numbers and dates on both tabs.
TEST_F(TelaLojaTest, NumerosHostisDoServidor) {
    constexpr eng::Vec2 TELA[] = {{360, 640}};
    std::vector<base::Json> casos = comum::numeros_hostis();
    casos.push_back(int64_t{253402300799});   // the last second of year 9999
    casos.push_back(int64_t{-62135596800});  // the first of year 1
    for (const base::Json& n : casos) {
        SCOPED_TRACE(base::to_text(n));
        base::Json c = CATALOGO;
        // One value goes into every price, the exchange rate, the minimum, the gold and the sale's
        // end, so each number the screen derives from them is tried at the same extreme.
        for (auto& s : c["skins"]) s["gold_peca"] = s["gold_conjunto"] = n;
        c["cambio"] = {{"cash_por_gold", n}, {"min_gold", n}};
        estado({{"gold", n}, {"catalogo", c}, {"a_venda", {"natal", "sombra"}}, {"precos_packs", {{"pack_linha", n}}}});
        rede_->_despachar({{"t", "eventos"},
                           {"agora", 1767225600},
                           {"lista", base::Json::array({{{"skin", "natal"}, {"libera_em", 0}, {"venda_ate", n}}})}});
        TelaLoja& t = abrir();
        for (int aba : {0, 1}) {
            SCOPED_TRACE(aba);
            t.trocar_aba(aba);
            quadro();
            quadro();
            // Collects labels whose text looks like a broken number. The list is printed on
            // failure, so the message shows the texts themselves.
            const auto insanos = comum::rotulos_com(t, comum::numero_insano);
            EXPECT_TRUE(insanos.empty()) << ::testing::PrintToString(insanos);
            // The rays behind the title may run past the screen's edge.
            auto falhas = comum::conferir_telas(ui_, t, TELA, [](const eng::Control& k) { return k.name() == "Raios"; });
            EXPECT_TRUE(falhas.empty()) << comum::descrever(falhas);
        }
        // Each case opens its own screen, so the old one is freed first and no two are ever
        // measured together.
        t.queue_free();
        quadro();
    }
}

}  // namespace

TEST_F(TelaLojaTest, DataNaConvencaoDaLingua) {
    struct Caso {
        const char* lingua;
        int dia, mes, hora, minuto;
        const char* esperado;
    };
    // Months count from 0, as in std::tm: 0 is January and 11 December. Hours and minutes are
    // padded to two digits, so 9 and 5 read 09:05, while the day isn't padded.
    const Caso casos[] = {
        {"pt_BR", 1, 0, 9, 5, "1 de jan. às 09:05"},
        {"pt_BR", 31, 11, 23, 59, "31 de dez. às 23:59"},
        {"en", 1, 0, 9, 5, "1 Jan at 09:05"},
        {"en", 31, 11, 23, 59, "31 Dec at 23:59"},
    };
    for (const Caso& c : casos) {
        Textos::trocar(c.lingua);
        std::tm quando{};
        quando.tm_mday = c.dia;
        quando.tm_mon = c.mes;
        quando.tm_hour = c.hora;
        quando.tm_min = c.minuto;
        EXPECT_EQ(TelaLoja::data(quando), c.esperado) << c.lingua;
    }
    // The language is global, so Portuguese is put back, also for the text compared at the end of
    // this test.
    Textos::trocar("pt_BR");
    // A sale "until" past any calendar shows the last day there is, not day 0.
    const std::string fim = TelaLoja::data_local(TelaLoja::DATA_MAX);
    for (int64_t t : {std::numeric_limits<int64_t>::max(), int64_t{100'000'000'000'000'000}}) {
        EXPECT_EQ(TelaLoja::data_local(t), fim) << t;
    }
    // Negative times are held at 0, the lower end of the range.
    EXPECT_EQ(TelaLoja::data_local(std::numeric_limits<int64_t>::min()), TelaLoja::data_local(0));
    // A zeroed std::tm would print exactly this text. The equalities above would hold even if
    // every conversion failed alike, and this check rules that out.
    EXPECT_NE(fim, "0 de jan. às 00:00");
}
