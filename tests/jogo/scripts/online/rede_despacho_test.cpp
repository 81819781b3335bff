/*
 * Feeds scripted server messages to a Rede node and checks what it emits, stores and sends back.
 * The fixture connects recorders to three of the node's signals and opens a first line; tests then
 * put JSON on the latest line with chega(), which also runs one frame, so effects can be checked
 * as soon as it returns. Tests that need a queue or a match start from na_fila() or em_partida().
 * Deck hooks, engine settings and plugin pointers live outside the fixture, so the tests that set
 * them put them back before their locals go out of scope.
 */
#include "engine/io/settings.hpp"
#include "game/scripts/online/decks_rede.hpp"
#include "game/scripts/online/plugins_conta.hpp"
#include "jogo/scripts/online/rede_fixture.hpp"

namespace {

const base::Json DECK = base::Json::array({"G", "G", "L", "L", "A", "A", "C", "M", "S"});

// The arguments of one jogada signal. srv is -1 for a move without the server mark, otherwise the
// side taken from "de", limited to 0 or 1.
struct JogadaRecebida {
    int n;
    base::Json j;
    int64_t h;
    int srv;
};

}  // namespace

class DespachoTest : public RedeTest {
protected:
    // The recorders are connected before conectar(), so signals raised while the line opens are
    // recorded too. Tests therefore start on an open connection.
    DespachoTest() {
        Rede& r = criar();
        c_ += r.jogada.connect([this](int n, const base::Json& j, int64_t h, int srv) {
            jogadas.push_back({n, j, h, srv});
        });
        c_ += r.recusado.connect([this](const std::string& c, const std::string& t) { recusas.push_back({c, t}); });
        c_ += r.conta.connect([this](bool l) { contas.push_back(l); });
        r.conectar();
        abrir();
    }
    // A connection opened by a search and answered with a queue token.
    void na_fila(bool ranqueada = false) {
        ranqueada ? rede->procurar_ranqueada(DECK) : rede->procurar(DECK);
        abrir();
        chega({{"t", "fila"}, {"token", "F1"}, {"online", 2}, {"esperando", 1}});
    }
    // The "inicio" message turns the wait into a match: afterwards the node is em_sala, which the
    // tests that end a match rely on.
    void em_partida() {
        na_fila();
        chega({{"t", "inicio"}, {"token", "P1"}, {"voce", 0}});
    }

    // The recorders only grow during a test, so a test that feeds several messages clears them or
    // looks at the size or the last entry.
    std::vector<JogadaRecebida> jogadas;
    std::vector<std::pair<std::string, std::string>> recusas;
    std::vector<bool> contas;
    // Declared last, so it is destroyed first, before the vectors its lambdas write to. The base
    // destructor removes the node only after that.
    base::ScopedConnections c_;
};

TEST_F(DespachoTest, JogadasTestadasAntesDeSeguir) {
    em_partida();
    struct Caso {
        base::Json msg;
        bool passa;
        int n, srv;
    };
    const base::Json mover{{"k", "mover"}, {"p", 3}, {"x", 1}, {"y", 2}};
    // Numbers may arrive as doubles if they are whole: 2.0 passes as 2, while 2.5 and -1 are
    // refused. "tempo" passes only with the server mark, and "mover" only without it. An
    // out-of-range "de" is limited, not refused: 3 gives side 1 and -4 gives side 0. For refused
    // rows n and srv are not read.
    const Caso casos[] = {
        {{{"t", "jogada"}, {"n", 2.0}, {"j", mover}, {"h", 77}}, true, 2, -1},
        {{{"t", "jogada"}, {"n", 2.5}, {"j", mover}, {"h", 77}}, false, 0, 0},
        {{{"t", "jogada"}, {"n", -1}, {"j", mover}, {"h", 77}}, false, 0, 0},
        {{{"t", "jogada"}, {"n", 4}, {"j", mover}, {"h", "77"}}, false, 0, 0},
        {{{"t", "jogada"}, {"n", 4}, {"j", "mover"}, {"h", 77}}, false, 0, 0},
        {{{"t", "jogada"}, {"n", 4}, {"j", {{"k", "mover"}, {"p", 3}}}, {"h", 77}}, false, 0, 0},
        {{{"t", "jogada"}, {"n", 5}, {"j", {{"k", "tempo"}}}, {"h", 1}, {"srv", true}, {"de", 3}}, true, 5, 1},
        {{{"t", "jogada"}, {"n", 5}, {"j", {{"k", "tempo"}}}, {"h", 1}, {"de", 0}}, false, 0, 0},
        {{{"t", "jogada"}, {"n", 5}, {"j", {{"k", "desistir"}}}, {"h", 1}, {"srv", true}, {"de", -4}}, true, 5, 0},
        {{{"t", "jogada"}, {"n", 5}, {"j", mover}, {"h", 1}, {"srv", true}, {"de", 0}}, false, 0, 0},
    };
    for (const Caso& c : casos) {
        jogadas.clear();
        chega(c.msg);
        // ASSERT, because the checks below index the first entry; the dumped message tells which
        // row failed.
        ASSERT_EQ(jogadas.size(), c.passa ? 1u : 0u) << c.msg.dump();
        if (c.passa) {
            EXPECT_EQ(jogadas[0].n, c.n);
            EXPECT_EQ(jogadas[0].srv, c.srv);
        }
    }
}

TEST_F(DespachoTest, QuadrosQueNaoSaoMensagensSaoIgnorados) {
    em_partida();
    std::vector<std::string> vistos;
    c_ += rede->relogio.connect([&](const base::Json&) { vistos.push_back("relogio"); });
    // Raw text, since chega() could only send well-formed JSON. The frames cover empty text, cut
    // JSON, JSON that is not an object, a type that is not text, an unknown type and 600000 nested
    // brackets. The valid one comes last to show that the bad ones before it neither stop the
    // reading nor end the match.
    const std::string quadros[] = {"",
                                   "{",
                                   "[1,2]",
                                   "\"relogio\"",
                                   "{\"t\":5}",
                                   "{\"t\":\"desconhecido\"}",
                                   std::string(600000, '['),
                                   "{\"t\":\"relogio\",\"vez\":0}"};
    for (const auto& q : quadros) ultima().chegando.push_back(q);
    // A single frame has to drain all eight entries for the last one to be seen.
    passo();
    EXPECT_EQ(vistos, std::vector<std::string>{"relogio"});
    EXPECT_TRUE(rede->em_sala);
}

// "pontos" is merged into the stored rank data: elo goes from 2 to 3, while the history and
// statistics, absent from the second message, stay. The reward is kept in a field of its own.
TEST_F(DespachoTest, PontosGuardamHistoricoDoRanque) {
    chega({{"t", "ranque"}, {"elo", 2}, {"historico", {{{"resultado", "V"}}}}, {"estat", {{"classes", {}}}}});
    chega({{"t", "pontos"}, {"elo", 3}, {"lp_partida", 20}, {"recompensa", {{"titulo", "x"}}}});
    EXPECT_EQ(base::inteiro(rede->ranque_dados, "elo", 0), 3);
    EXPECT_EQ(rede->ranque_dados["historico"].size(), 1u);
    EXPECT_TRUE(rede->ranque_dados.contains("estat"));
    EXPECT_EQ(base::texto(rede->recompensa, "titulo"), "x");
}

TEST_F(DespachoTest, DecksPelaRevisao) {
    int64_t local = 5;
    std::vector<int64_t> importados;
    // These hooks capture locals by reference and are reached through shared state, hence the
    // reset at the end of the test.
    DecksRede::atuais().rev = [&] { return local; };
    DecksRede::atuais().importar = [&](const base::Json&, int64_t, int64_t rev) { importados.push_back(rev); };
    int emitidos = 0;
    c_ += rede->decks_conta.connect([&](const base::Json& r) {
        ++emitidos;
        EXPECT_TRUE(r.is_array());
    });
    // Revision 4 is older than the local 5, so nothing is imported or announced. Without a
    // revision the decks are imported as -1, and 7.0 is read as 7.
    chega({{"t", "decks"}, {"rev", 4}, {"dados", {{"ativo", 0}}}});
    EXPECT_TRUE(importados.empty());
    EXPECT_EQ(emitidos, 0);
    // "recusados" is text here, yet listeners must still receive an array.
    chega({{"t", "decks"}, {"dados", {{"ativo", 0}}}, {"recusados", "x"}});
    chega({{"t", "decks"}, {"rev", 7.0}, {"dados", {{"ativo", 0}}}});
    EXPECT_EQ(importados, (std::vector<int64_t>{-1, 7}));
    EXPECT_EQ(emitidos, 2);
    DecksRede::atuais() = {};
}

TEST_F(DespachoTest, RecusaDeNickGuardaTresSugestoes) {
    // The list is cut to three entries before the unusable ones are dropped: "ana1", "" and 3
    // leave only "ana1". Filtering first would have let "ana4" and "ana5" in.
    chega({{"t", "erro"}, {"codigo", "nick"}, {"msg", "Em uso"}, {"sugestoes", {"ana1", "", 3, "ana4", "ana5"}}});
    EXPECT_EQ(rede->sugestoes_nick, std::vector<std::string>{"ana1"});
    ASSERT_EQ(recusas.size(), 1u);
    EXPECT_EQ(recusas[0].first, "nick");
    EXPECT_EQ(recusas[0].second, "Em uso");
    // A refusal with another code clears the suggestions left by the earlier one.
    chega({{"t", "erro"}, {"codigo", "sala"}, {"msg", "x"}});
    EXPECT_TRUE(rede->sugestoes_nick.empty());
}

TEST_F(DespachoTest, SessaoRecusadaNaFilaContinuaEsperando) {
    // The node has already loaded its options, so the old session is set both in the file and in
    // memory; the refusal must clear both.
    opcoes([](base::Config& c) { c.definir("online", "sessao", "velho"); });
    rede->sessao = "velho";
    na_fila();
    chega({{"t", "erro"}, {"codigo", "sessao"}, {"msg", "Sessão expirou"}});
    EXPECT_EQ(rede->sessao, "");
    EXPECT_EQ(contas, std::vector<bool>{false});
    EXPECT_TRUE(rede->na_fila());
    EXPECT_EQ(opcao("sessao"), "");
    // Unlike a refused session, a refused deck ends the wait and removes the stored search.
    chega({{"t", "erro"}, {"codigo", "deck"}, {"msg", "Deck inválido."}});
    EXPECT_FALSE(rede->na_fila());
    EXPECT_TRUE(opcao("busca").is_null());
}

// The wait lasts 1200 s and the clock moves in milliseconds: after 1100 s a sem_sala error makes
// the node search again on the same line, and after 100 s more it gives up with the text for 20
// minutes.
TEST_F(DespachoTest, FilaVelhaNaRanqueadaEnviaDeNovo) {
    na_fila(true);
    unix_.avancar(1100 * 1000);  // 100 s left
    const size_t antes = ultima().enviados.size();
    chega({{"t", "erro"}, {"sem_sala", true}, {"msg", "?"}});
    ASSERT_EQ(ultima().enviados.size(), antes + 1);
    // The repeated search must keep its kind, ranked and not plain.
    EXPECT_EQ(base::texto(ultima().enviados.back(), "t"), "ranqueada");
    EXPECT_TRUE(rede->na_fila());
    EXPECT_TRUE(erros.empty());
    unix_.avancar(100 * 1000);  // nothing left
    chega({{"t", "erro"}, {"sem_sala", true}, {"msg", "?"}});
    EXPECT_FALSE(rede->na_fila());
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0], Textos::n("online.rede.ninguem", 20));
}

TEST_F(DespachoTest, SalaFechada) {
    rede->criar_sala("  Minha sala ", true, DECK);
    abrir();
    EXPECT_EQ(base::texto(ultima().enviados.back(), "nome"), "Minha sala");
    chega({{"t", "sala_aberta"}, {"token", "S1"}, {"codigo", "ABCDE"}, {"nome", "Minha sala"}});
    EXPECT_EQ(rede->sala_codigo, "ABCDE");
    EXPECT_EQ(base::texto(opcao("busca"), "token"), "S1");
    // The same sem_sala error that renews a queue search ends a room, with a text of its own.
    chega({{"t", "erro"}, {"sem_sala", true}});
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0], Textos::t("online.rede.sala_fechou"));
    EXPECT_EQ(rede->sala_codigo, "");
}

TEST_F(DespachoTest, PartidaSumidaComVersaoDiferente) {
    em_partida();
    std::vector<int> versoes;
    c_ += rede->versao_diferente.connect([&](int v) { versoes.push_back(v); });
    // With the code "versao" the lost match is reported through versao_diferente alone, so no
    // error text is emitted. 25.0 arrives as the integer 25.
    chega({{"t", "erro"}, {"sem_sala", true}, {"codigo", "versao"}, {"versao", 25.0}});
    EXPECT_FALSE(rede->em_sala);
    EXPECT_EQ(rede->token(), "");
    EXPECT_TRUE(opcao("partida").is_null());
    EXPECT_EQ(versoes, std::vector<int>{25});
    EXPECT_TRUE(erros.empty());
}

// "caiu" leaves the match running, while "saiu" ends it and erases the stored match. Listeners are
// told of both.
TEST_F(DespachoTest, OponenteSaiEncerraAPartida) {
    em_partida();
    std::vector<std::string> estados_op;
    c_ += rede->oponente.connect([&](const std::string& e) { estados_op.push_back(e); });
    chega({{"t", "oponente"}, {"estado", "caiu"}});
    EXPECT_TRUE(rede->em_sala);
    chega({{"t", "oponente"}, {"estado", "saiu"}});
    EXPECT_FALSE(rede->em_sala);
    EXPECT_TRUE(opcao("partida").is_null());
    EXPECT_EQ(estados_op, (std::vector<std::string>{"caiu", "saiu"}));
}

TEST_F(DespachoTest, LojaSoParaEquipe) {
    // One counter serves both signals, so zero shows that neither the shop nor the events reached
    // a listener.
    int lojas = 0;
    c_ += rede->loja_estado.connect([&](const base::Json&) { ++lojas; });
    c_ += rede->eventos_estado.connect([&](const base::Json&) { ++lojas; });
    chega({{"t", "loja"}, {"gold", 1}});
    chega({{"t", "eventos"}});
    EXPECT_EQ(lojas, 0);
    rede->equipe = true;
    chega({{"t", "loja"}, {"gold", 1}});
    EXPECT_EQ(lojas, 1);
}

TEST_F(DespachoTest, ContaMantemOTokenEAvisaONick) {
    rede->sessao = "guardado";
    std::vector<std::pair<std::string, std::string>> avisos;
    c_ += rede->aviso_nick.connect([&](const std::string& a, const std::string& n) { avisos.push_back({a, n}); });
    abrir();
    // The message carries no token, so the session already held must survive it.
    chega({{"t", "conta"},
           {"nick", "Ana"},
           {"equipe", true},
           {"troca_nick", 3.0},
           {"aviso_nick", {{"antigo", "Palavrao"}, {"novo", "Jogador1"}}}});
    EXPECT_EQ(rede->sessao, "guardado");
    EXPECT_EQ(rede->nick, "Ana");
    EXPECT_TRUE(rede->equipe);
    EXPECT_EQ(rede->troca_nick, 3);
    EXPECT_EQ(contas, std::vector<bool>{true});
    EXPECT_EQ(avisos.size(), 1u);
    EXPECT_EQ(base::texto(rede->aviso_nick_pendente, "novo"), "Jogador1");
    EXPECT_EQ(opcao("nick"), "Ana");
    EXPECT_EQ(ultima().tipos().back(), "decks") << "a conta manda os decks";
    // An account message marked "saiu" must not overwrite the nick, even though it brings one.
    chega({{"t", "conta"}, {"saiu", true}, {"nick", "Outro"}});
    EXPECT_EQ(rede->nick, "Ana");
    // The notice stays pending after the signal until it is confirmed; confirming tells the server
    // and empties it.
    rede->confirmar_aviso_nick();
    EXPECT_EQ(ultima().tipos().back(), "aviso_nick_ok");
    EXPECT_TRUE(rede->aviso_nick_pendente.empty());
}

TEST_F(DespachoTest, ContaExcluidaAntesDoFimDaConta) {
    rede->sessao = "t";
    bool apagou = false;
    DecksRede::atuais().apagar_tudo = [&] { apagou = true; };
    // Listeners must hear of the deletion before the general account signal, so both write to one
    // list that keeps the order.
    std::vector<std::string> ordem;
    c_ += rede->conta_excluida.connect([&](bool existia) { ordem.push_back(existia ? "excluida" : "nao_existia"); });
    c_ += rede->conta.connect([&](bool) { ordem.push_back("conta"); });
    chega({{"t", "conta_excluida"}, {"existia", true}});
    EXPECT_EQ(ordem, (std::vector<std::string>{"excluida", "conta"}));
    EXPECT_TRUE(apagou);
    EXPECT_FALSE(rede->logado());
    DecksRede::atuais() = {};
}

TEST_F(DespachoTest, BalancoNovoGuardadoPorServidor) {
    std::vector<int64_t> versoes;
    c_ += rede->balanco.connect([&](int64_t v) { versoes.push_back(v); });
    chega({{"t", "balanco"}, {"versao", 3}});  // without values: nothing
    const base::Json tabela{{"t", "balanco"}, {"versao", 3}, {"valores", {{"orcamento", 38}}}};
    // The earlier message without values must not count as version 3, or this table would pass for
    // one already known. Sending it twice shows that a repeated version is not announced again.
    chega(tabela);
    chega(tabela);
    EXPECT_EQ(versoes, std::vector<int64_t>{3});
    EXPECT_EQ(Balanco::versao_cache(rede->servidor), 3);
}

// ---- the account's sign-in and push plugins

namespace {

// Records the calls and does nothing else; the test emits the token and erro signals itself to
// play the plugin's answers. The view is copied into a string because it may not outlive the call.
struct ContaFalsa final : VaskoConta {
    void entrar(std::string_view c) override { entradas.push_back(std::string(c)); }
    void sair() override { ++saidas; }
    std::vector<std::string> entradas;
    int saidas = 0;
};

struct FcmFalso final : VaskoFcm {
    void iniciar() override { ++iniciado; }
    int iniciado = 0;
};

}  // namespace

TEST_F(DespachoTest, EntrarSemPluginUsaIdentidadeDeTeste) {
    rede->entrar_google();
    const base::Json login = ultima().enviados.back();
    EXPECT_EQ(base::texto(login, "t"), "login");
    const std::string g = base::texto(login, "google");
    // "teste:" takes 6 of the 16 characters, which leaves 10 for the identity.
    EXPECT_EQ(g.size(), 16u);
    EXPECT_TRUE(g.starts_with("teste:"));
    rede->entrar_google();
    EXPECT_EQ(base::texto(ultima().enviados.back(), "google"), g) << "a mesma pasta, a mesma identidade";
}

TEST_F(DespachoTest, PluginDeContaLigadoUmaVez) {
    ContaFalsa plugin;
    // The node already exists when the plugin is installed, so the link is made by a later call.
    // Three sign-ins must still leave a single receiver, or one token would send several logins.
    VaskoConta::instalar(&plugin);
    eng::settings().set("online/google_cliente_web", "cliente.apps");
    for (int i = 0; i < 3; ++i) rede->entrar_google();
    EXPECT_EQ(plugin.entradas.size(), 3u);
    EXPECT_EQ(plugin.token.receivers(), 1u);
    // A cancelled sign-in is reported with empty text, dropping the plugin's own words, while
    // "sem_conta" gets the game's text.
    plugin.erro.emit("cancelado", "fechou");
    plugin.erro.emit("sem_conta", "");
    ASSERT_EQ(recusas.size(), 2u);
    EXPECT_EQ(recusas[0].second, "");
    EXPECT_EQ(recusas[1].second, Textos::t("online.conta.google_sem_conta"));
    plugin.token.emit("tokgoogle");
    EXPECT_EQ(base::texto(ultima().enviados.back(), "google"), "tokgoogle");
    // With an empty client setting the refusal comes from the node itself, under the code
    // "config", and the plugin is not called.
    eng::settings().set("online/google_cliente_web", "");
    rede->entrar_google();
    EXPECT_EQ(recusas.back().first, "config");
    EXPECT_EQ(plugin.entradas.size(), 3u);
    rede->sessao = "x";
    rede->sair_conta();
    EXPECT_EQ(plugin.saidas, 1);
    EXPECT_EQ(ultima().tipos().back(), "sair_conta");
    EXPECT_EQ(contas.back(), false);
    eng::settings().erase("online/google_cliente_web");
    VaskoConta::instalar(nullptr);
}

TEST_F(DespachoTest, TokenDePushNovoNaFila) {
    FcmFalso fcm;
    VaskoFcm::instalar(&fcm);
    // The fixture's node was made before this plugin was installed, so it is replaced by a new
    // one, which starts the plugin as it is created. The recorders in c_ belonged to the old node.
    tree_.root().remove_child(*rede);
    Rede& r = criar();
    EXPECT_EQ(fcm.iniciado, 1);
    r.procurar(DECK);
    abrir();
    fcm.token.emit("p1");
    EXPECT_EQ(ultima().tipos().back(), "push");
    const size_t n = ultima().enviados.size();
    // A token equal to the one already sent produces no second message.
    fcm.token.emit("p1");
    EXPECT_EQ(ultima().enviados.size(), n);
    r.sair();
    r.procurar(DECK);
    abrir();
    // Once known, the token travels inside the search itself, the first message on the line.
    EXPECT_EQ(base::texto(ultima().enviados.at(0), "fcm"), "p1");
    VaskoFcm::instalar(nullptr);
}
