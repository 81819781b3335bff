/*
 * Drives the online client Rede through sockets that never leave the process and checks the
 * messages it sends, the states it reports and the options it saves. A typical test writes saved
 * options with opcoes(), builds the client with criar(), then plays the server's part: abrir()
 * opens the newest socket, chega() delivers a message and cair() drops the connection. Saved
 * options must be written before criar(), because the client loads them as it is created. The
 * sockets made so far are kept in linhas, with ultima() as the newest, while estados and erros
 * collect what the client announces.
 */
#include "jogo/scripts/online/rede_fixture.hpp"
#include "engine/io/settings.hpp"
#include "engine/os/app_events.hpp"

using Tipos = std::vector<std::string>;

TEST(Rede, NormalizarEndereco) {
    struct Caso {
        const char* digitado;
        const char* esperado;
    };
    const Caso casos[] = {
        {"192.168.0.7", "ws://192.168.0.7:8767"},
        {"192.168.0.7:9000", "ws://192.168.0.7:9000"},
        {"  10.0.0.1  ", "ws://10.0.0.1:8767"},
        {"10.0.0.1/sala", "ws://10.0.0.1:8767/sala"},
        {"jogo.exemplo.com", "wss://jogo.exemplo.com/sala"},
        {"jogo.exemplo.com/outra", "wss://jogo.exemplo.com/outra"},
        {"jogo.exemplo.com:4443", "wss://jogo.exemplo.com:4443/sala"},
        {"ws://h:1/x", "ws://h:1/x"},
        {" wss://h/sala ", "wss://h/sala"},
        {"256.1.1.1", "wss://256.1.1.1/sala"},
        {"1.2.3", "wss://1.2.3/sala"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Rede::normalizar(c.digitado), c.esperado) << c.digitado;
}

TEST(Rede, NumerosDoServidor) {
    EXPECT_TRUE(Rede::inteiro(base::Json(2)));
    // A whole number written as a double still counts as an integer, so 2.0 passes and 2.5 does
    // not. Booleans and numeric strings are refused.
    EXPECT_TRUE(Rede::inteiro(base::Json(2.0)));
    EXPECT_FALSE(Rede::inteiro(base::Json(2.5)));
    EXPECT_FALSE(Rede::inteiro(base::Json(true)));
    EXPECT_FALSE(Rede::inteiro(base::Json("2")));
    EXPECT_TRUE(Rede::numero(base::Json(2.5)));
    EXPECT_FALSE(Rede::numero(base::Json(false)));
}

// Requests made while the socket is still connecting wait in a queue. On opening, the saved
// session goes first, then the request that started the connection, then "balanco", which no one
// asked for here, and then the later requests in the order they were made.
TEST_F(RedeTest, FilaDeAberturaNaOrdem) {
    opcoes([](base::Config& c) { c.definir("online", "sessao", "tok"); });
    Rede& r = criar();
    r.pedir_ranque();
    EXPECT_EQ(estados, Tipos{"conectando"});
    r.pedir_salas();
    r.pedir_lendas();
    r._mandar({{"t", "cash"}});
    EXPECT_TRUE(ultima().enviados.empty());
    abrir();
    EXPECT_EQ(ultima().tipos(), (Tipos{"sessao", "ranque", "balanco", "salas", "lendas", "cash"}));
    EXPECT_EQ(base::texto(ultima().enviados[0], "sessao"), "tok");
    EXPECT_EQ(estados, (Tipos{"conectando", "conectado"}));
    // Once the socket is open a request goes straight out, without another "conectando".
    r.pedir_salas();
    EXPECT_EQ(ultima().tipos().back(), "salas");
}

TEST_F(RedeTest, ConectarSubstituiAConexaoQueAbria) {
    Rede& r = criar();
    r.pedir_ranque();
    r._mandar({{"t", "salas"}});
    // A second conectar() during the opening makes a new socket and drops what was queued: neither
    // "ranque" nor "salas" is sent afterwards. The replaced socket opening late must not send
    // anything either.
    r.conectar();
    ASSERT_EQ(linhas.size(), 2u);
    linhas[0]->abrir();
    abrir();
    EXPECT_TRUE(linhas[0]->enviados.empty());
    EXPECT_EQ(ultima().tipos(), Tipos{"balanco"});
    r.conectar();  // open: nothing changes
    EXPECT_EQ(linhas.size(), 2u);
}

// Unlike pedir_ranque(), these two calls do not open a connection: with no socket open the message
// is simply not sent.
TEST_F(RedeTest, EnviarSoComConexaoAberta) {
    Rede& r = criar();
    r._enviar({{"t", "pronto"}});
    EXPECT_TRUE(linhas.empty());
    r.pedir_revanche();
    EXPECT_TRUE(linhas.empty());
}

TEST_F(RedeTest, MandarEntreTentativasAbreComVoltar) {
    opcoes([](base::Config& c) { c.definir("online", "sessao", "tok"); });
    Rede& r = criar();
    r.procurar(base::Json::array({"G", "G", "L", "L", "A", "A", "C", "M", "S"}));
    abrir();
    chega({{"t", "fila"}, {"token", "F1"}, {"online", 3}, {"esperando", 1}});
    ultima().cair();
    passo();
    EXPECT_EQ(estados.back(), "caiu");
    // The request opens a socket at once instead of waiting for the next scheduled attempt. The
    // new socket must still reclaim the place in the queue, so "voltar" with token F1 goes out
    // ahead of "ranque".
    r.pedir_ranque();  // between two attempts
    abrir();
    EXPECT_EQ(ultima().tipos(), (Tipos{"sessao", "voltar", "ranque", "balanco"}));
    EXPECT_EQ(base::texto(ultima().enviados[1], "token"), "F1");
}

TEST_F(RedeTest, BuscaGravadaSoComToken) {
    Rede& r = criar();
    r.procurar(base::Json::array({"G", "G", "L", "L", "A", "A", "C", "M", "S"}));
    abrir();
    // Sending "entrar" is not enough to save a search, since without the server's token there is
    // nothing to resume with. The "fila" reply brings that token and the search is written then.
    EXPECT_TRUE(opcao("busca").is_null());
    EXPECT_EQ(base::texto(ultima().enviados[0], "t"), "entrar");
    EXPECT_EQ(base::inteiro(ultima().enviados[0], "versao", 0), JogadaOnline::VERSAO);
    EXPECT_FALSE(base::texto(ultima().enviados[0], "avatar").empty());
    chega({{"t", "fila"}, {"token", "F1"}, {"online", 3}, {"esperando", 1}});
    EXPECT_EQ(base::texto(opcao("busca"), "token"), "F1");
    EXPECT_TRUE(r.busca_pendente());
    // The match replaces the search: "inicio" erases the saved "busca" and writes "partida" with
    // its own token, so the two are not left pending together.
    chega({{"t", "inicio"}, {"token", "P1"}, {"voce", 1}});
    EXPECT_TRUE(opcao("busca").is_null());
    EXPECT_EQ(base::texto(opcao("partida"), "token"), "P1");
    EXPECT_TRUE(r.em_sala);
    EXPECT_FALSE(r.na_fila());
}

TEST_F(RedeTest, IdadeDaPartidaGravada) {
    struct Caso {
        double idade;
        bool pendente;
    };
    // Ages in seconds on both sides of the two limits. A match saved 129 s ago can be resumed and
    // one of 130 s cannot. A negative age is a stamp in the future, as after a clock change: 59 s
    // ahead is accepted, 61 s is not. A refused entry is also erased from the file on load.
    for (Caso c : {Caso{129, true}, Caso{130, false}, Caso{-59, true}, Caso{-61, false}}) {
        opcoes([&](base::Config& o) {
            o.definir("online", "partida", {{"token", "P9"}, {"desde", unix_.unix_s() - c.idade}});
        });
        if (rede) tree_.root().remove_child(*rede);
        Rede& r = criar();
        EXPECT_EQ(r.partida_pendente(), c.pendente) << c.idade;
        EXPECT_EQ(opcao("partida").is_null(), !c.pendente) << "esquecida ao carregar: " << c.idade;
    }
}

TEST_F(RedeTest, BuscaSemTempoNaoRetoma) {
    opcoes([&](base::Config& o) {
        o.definir("online", "busca",
                  {{"token", "F1"}, {"desde", unix_.unix_s() - 1200}, {"entrar", {{"t", "ranqueada"}}}});
    });
    Rede& r = criar();
    EXPECT_FALSE(r.busca_pendente());
    opcoes([&](base::Config& o) {
        o.definir("online", "busca",
                  {{"token", "F1"}, {"desde", unix_.unix_s() - 1100}, {"entrar", {{"t", "ranqueada"}}}});
    });
    tree_.root().remove_child(*rede);
    Rede& r2 = criar();
    EXPECT_TRUE(r2.busca_pendente());
    EXPECT_NEAR(r2.busca_restante(), 100, 1e-9);
    r2.retomar_busca();
    EXPECT_TRUE(r2.na_fila());
    // The kind of search comes back from the saved "entrar" message, whose "t" is "ranqueada".
    EXPECT_TRUE(r2.buscando_ranqueada);
    abrir();
    EXPECT_EQ(ultima().tipos(), (Tipos{"voltar", "balanco"}));
}

TEST_F(RedeTest, RetomarPartidaEsperaInicio) {
    opcoes([&](base::Config& o) { o.definir("online", "partida", {{"token", "P9"}, {"desde", unix_.unix_s() - 10}}); });
    Rede& r = criar();
    // busca_pendente() also answers true for a saved match, and retomar_busca() then resumes that
    // match, setting em_sala before the server has replied.
    ASSERT_TRUE(r.busca_pendente());
    r.retomar_busca();
    EXPECT_TRUE(r.em_sala);
    abrir();
    EXPECT_EQ(ultima().tipos(), (Tipos{"voltar", "balanco"}));
    EXPECT_EQ(base::texto(ultima().enviados[0], "token"), "P9");
}

// A drop in a match: "caiu" once, "reconectando" at every attempt, until an
// "inicio" ends the window; a socket that opens and drops again stays inside it.
TEST_F(RedeTest, QuedaNaPartidaEVolta) {
    Rede& r = criar();
    r.procurar(base::Json::array({"G", "G", "L", "L", "A", "A", "C", "M", "S"}));
    abrir();
    chega({{"t", "inicio"}, {"token", "P1"}, {"voce", 0}});
    estados.clear();
    ultima().cair();
    passo();
    EXPECT_EQ(estados, Tipos{"caiu"});
    EXPECT_TRUE(r.reconectando());
    correr(2.1);
    EXPECT_EQ(estados, (Tipos{"caiu", "reconectando"}));
    ultima().cair();  // refused at once
    correr(2.1);
    EXPECT_EQ(estados, (Tipos{"caiu", "reconectando", "reconectando"}));
    abrir();  // open, but not back yet
    EXPECT_EQ(ultima().tipos(), (Tipos{"voltar", "balanco"}));
    ultima().cair();
    correr(2.1);
    EXPECT_TRUE(r.reconectando());
    abrir();
    // Only this message ends the return. The earlier opening sent "voltar" but got no "inicio", so
    // the drop after it added no second "caiu".
    chega({{"t", "inicio"}, {"token", "P1"}, {"voce", 0}, {"jogadas", base::Json::array()}});
    EXPECT_FALSE(r.reconectando());
    EXPECT_EQ(estados.back(), "conectado");
    const size_t n = linhas.size();
    correr(5);
    EXPECT_EQ(linhas.size(), n) << "nenhuma tentativa depois da volta";
}

TEST_F(RedeTest, ConexaoQueNaoAbreCaiEmSeisSegundos) {
    Rede& r = criar();
    r.pedir_ranque();
    // The opening limit lies between 5.9 s and 6.2 s of stepped time.
    correr(5.9);
    EXPECT_EQ(estados, Tipos{"conectando"});
    correr(0.3);
    EXPECT_EQ(estados, (Tipos{"conectando", "sem_servidor"}));
    EXPECT_EQ(ultima().fechou_com, 0);
    correr(10);
    EXPECT_EQ(linhas.size(), 1u) << "sem token não há nova tentativa";
}

TEST_F(RedeTest, JanelaDeVoltaEsgotada) {
    Rede& r = criar();
    r.procurar(base::Json::array({"G", "G", "L", "L", "A", "A", "C", "M", "S"}));
    abrir();
    chega({{"t", "fila"}, {"token", "F1"}, {"online", 2}, {"esperando", 1}});
    ultima().cair();
    correr(111, 0.5);  // every attempt times out or is refused
    // An attempt already under way when the window ends may need its own six seconds to time out,
    // so the test allows up to four more stretches of 6.5 s and stops at the first "sem_servidor".
    for (int i = 0; i < 4 && estados.back() != "sem_servidor"; ++i) correr(6.5, 0.5);
    EXPECT_EQ(estados.back(), "sem_servidor");
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0], Textos::t("online.rede.caiu"));
    EXPECT_FALSE(r.na_fila());
    EXPECT_TRUE(opcao("busca").is_null());
    // However many attempts fail, the whole outage reports one "caiu" and one error.
    EXPECT_EQ(std::count(estados.begin(), estados.end(), "caiu"), 1);
}

TEST_F(RedeTest, SairDuranteAVoltaParaAsTentativas) {
    Rede& r = criar();
    r.procurar(base::Json::array({"G", "G", "L", "L", "A", "A", "C", "M", "S"}));
    abrir();
    chega({{"t", "inicio"}, {"token", "P1"}, {"voce", 0}});
    ultima().cair();
    correr(2.1);
    estados.clear();
    r.sair();
    // sair() closes the socket with code 1000, cancels the pending attempts and erases the saved
    // match, so a restart would not offer it again.
    EXPECT_EQ(ultima().fechou_com, 1000);
    const size_t n = linhas.size();
    correr(20);
    EXPECT_EQ(linhas.size(), n);
    EXPECT_TRUE(estados.empty()) << "sair não é uma falha";
    EXPECT_FALSE(r.em_sala);
    EXPECT_TRUE(opcao("partida").is_null());
}

TEST_F(RedeTest, SalvarGuardaAContaEOServidor) {
    opcoes([](base::Config& c) {
        c.definir("online", "nick", "Ana");  // without a token the nickname does not count
        c.definir("online", "avatar", "pirata");
        c.definir("outra", "chave", 5);
    });
    Rede& r = criar();
    EXPECT_EQ(r.nick, "");
    EXPECT_TRUE(avatar_valido(r.avatar));
    EXPECT_EQ(opcao("avatar"), "pirata") << "a escolha ao acaso não é gravada ao carregar";
    EXPECT_TRUE(r.trocar_servidor("10.0.0.2"));
    EXPECT_FALSE(r.trocar_servidor("10.0.0.2"));
    EXPECT_EQ(opcao("servidor"), "10.0.0.2");
    // Saving the account and server must keep the other sections of the same options file.
    EXPECT_EQ(base::ler_config(usuario_, Rede::OPCOES, "outra", "chave"), 5);
    r.trocar_servidor(Rede::PADRAO());
    EXPECT_EQ(opcao("servidor"), "");
}

// A run aimed at a test server by the probe keeps the player's own choice in
// the file: the account's reply writes the account, not the probe's address.
TEST_F(RedeTest, SondaDoServidorNuncaVaiParaOArquivo) {
    opcoes([](base::Config& c) { c.definir("online", "servidor", "10.0.0.2"); });
    // The probe address has to be set before criar() to take the place of the saved server.
    eng::settings().set("sonda/servidor", "127.0.0.1:9999");
    Rede& r = criar();
    EXPECT_EQ(r.servidor, "127.0.0.1:9999");
    r.conectar();
    abrir();
    chega({{"t", "conta"}, {"sessao", "S1"}, {"nick", "Ana"}});
    EXPECT_EQ(opcao("sessao"), "S1");
    EXPECT_EQ(opcao("servidor"), "10.0.0.2");
    EXPECT_TRUE(r.trocar_servidor("10.0.0.3")) << "a troca do jogador ainda vale";
    EXPECT_EQ(opcao("servidor"), "10.0.0.3");
    // The setting is global and not part of the fixture, so it is removed by hand to keep later
    // tests off the probe address.
    eng::settings().erase("sonda/servidor");
}

// On desktop the window's close is the pause a phone gives before it ends
// an app: the match is stamped then, so a restart soon after resumes it
// however long the match had run.
TEST_F(RedeTest, FecharAJanelaGravaAPartidaComoAPausa) {
    Rede& r = criar();
    r.conectar();
    abrir();
    chega({{"t", "inicio"}, {"token", "P1"}, {"voce", 0}});
    ASSERT_TRUE(r.partida_pendente());
    // 200 s is past the 130 s limit for a saved match. Without a new stamp at the close, the
    // restart 30 s later would see an age of 230 s and forget the match; with it the age is 30 s.
    unix_.avancar(200 * 1000);
    // The signal must be emitted while the node is still in the tree, since it is the client that
    // writes the stamp.
    eng::app_events().close_requested.emit();
    tree_.root().remove_child(*rede);
    rede = nullptr;
    unix_.avancar(30 * 1000);
    Rede& depois = criar();
    EXPECT_TRUE(depois.partida_pendente());
    EXPECT_EQ(base::texto(depois.partida_salva(), "token"), "P1");
}
