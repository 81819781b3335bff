/*
 * Plays whole sessions of the online lobby: tests press controls found by name, inject network
 * events through the signals of rede_ or as server messages through servidor(), then check the
 * lobby's state, its texts and the messages recorded in linha_. abrir() has to come first, since
 * the text helpers read the lobby it stores. An injected event is normally followed by quadro()
 * before the screen is checked, and time passes either by running frames or by moving relogio_
 * forward in one jump. The closing tests measure the layout with ordinary and hostile texts.
 */
#include "game/ui/duelo/online/lobby_online.hpp"

#include <gtest/gtest.h>

#include "jogo/ui/tema/encaixe_toque.hpp"
#include "engine/os/shell.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/text_field.hpp"
#include "game/regras/jogada_online.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "game/ui/duelo/online/tela_ranqueada.hpp"
#include "jogo/ui/duelo/online/online_fixture.hpp"
#include "comum/valores_hostis.hpp"

namespace {

using base::Json;

// Turns the end of the versus screen into a flag a test can poll: fim becomes true only once
// mostrar_vs has finished. The lobby and the flag are held by reference, so both must outlive the
// task.
eng::Task<> esperar_vs(LobbyOnline& lobby, Json d, bool& fim) {
    co_await lobby.mostrar_vs(std::move(d));
    fim = true;
}

class LobbyOnlineTest : public TelasOnlineTest {
protected:
    // Does not remove an earlier lobby. A test that opens another one first calls queue_free() on
    // the old one and runs a frame.
    LobbyOnline& abrir() {
        lobby_ = tela().add<LobbyOnline>();
        quadro();
        return *lobby_;
    }
    // Reads the text as displayed, so it is compared with Textos::t(...). acao() below reads the
    // raw text instead and is compared with the translation key itself.
    std::string titulo() { return achar<eng::Label>(*lobby_, "Titulo")->shown_text(); }
    std::string subtitulo() { return achar<eng::Label>(*lobby_, "Subtitulo")->shown_text(); }
    std::string acao() { return achar<eng::Button>(*lobby_, "Acao")->text(); }
    // The emblem carries its icon's name as metadata; an emblem without one reads as an empty
    // string.
    std::string icone_emblema() { return achar(*lobby_, "Emblema")->meta_or<std::string>("icone", ""); }
    // Counts the rows a player would see. The scroll area's first child is the box holding the
    // rows, and a row that is hidden or already queued for deletion is still its child, so both
    // kinds are left out.
    size_t linhas_salas() {
        size_t n = 0;
        auto* lista = achar<eng::ScrollArea>(*lobby_, "ListaSalas");
        const auto* v = static_cast<eng::Control*>(lista->child(0));
        for (size_t i = 0; i < v->child_count(); ++i)
            n += static_cast<eng::Control*>(v->child(i))->is_visible() && !v->child(i)->is_queued_for_deletion();
        return n;
    }
    LobbyOnline* lobby_ = nullptr;
};

TEST_F(LobbyOnlineTest, FilaCasualDoBotaoAoCancelar) {
    LobbyOnline& l = abrir();
    EXPECT_EQ(l.estado(), LobbyOnline::PRONTO);
    tocar(achar(l, "ProximaPartida"));
    EXPECT_EQ(l.estado(), LobbyOnline::CONECTANDO);
    EXPECT_EQ(titulo(), Textos::t("online.lobby.conectando"));
    const auto entrar = linha_.de("entrar");
    ASSERT_EQ(entrar.size(), 1u);
    // The deck travels encoded in the message, so it is decoded before being compared with the
    // player's current list.
    EXPECT_EQ(JogadaOnline::deck(entrar[0]["deck"]), DecksOnline::lista());

    // The first number is the count of players online that the subtitle shows below.
    rede_->fila.emit(7, 2);
    quadro();
    EXPECT_EQ(l.estado(), LobbyOnline::FILA);
    // 65 seconds of waiting must read as 1:05, with the seconds padded to two digits.
    quadros(65);
    EXPECT_EQ(achar<eng::Label>(l, "Relogio")->text(), "1:05");
    EXPECT_EQ(subtitulo(), Textos::n("online.lobby.jogadores_online", 7));
    // Even after a long wait, a casual search does not offer the computer; the ranked search does.
    EXPECT_FALSE(achar(l, "JogarIA")->is_visible());

    // The back key cancels the search and keeps the lobby.
    int saiu = 0;
    // Counts exits from the lobby. The back key reports itself handled without adding one, while
    // the top bar's button does add one.
    l.voltar.connect([&] { ++saiu; });
    EXPECT_TRUE(l.tratar_voltar());
    EXPECT_EQ(l.estado(), LobbyOnline::PRONTO);
    EXPECT_EQ(saiu, 0);
    // The top bar's back button leaves.
    tocar(achar(l, "Voltar"));
    EXPECT_EQ(saiu, 1);
}

TEST_F(LobbyOnlineTest, BuscaCasualTerminaNoLimite) {
    LobbyOnline& l = abrir();
    tocar(achar(l, "ProximaPartida"));
    // With just one player online the subtitle falls back to the plain queue text instead of a
    // player count.
    rede_->fila.emit(1, 1);
    quadro();
    quadros(10);
    EXPECT_EQ(subtitulo(), Textos::t("online.lobby.na_fila"));
    // The limit is in seconds and the clock in milliseconds, hence the factor of 1000. One jump
    // replaces running the whole search frame by frame.
    relogio_.avancar(int64_t(Rede::BUSCA_MAX * 1000));
    quadro();
    EXPECT_EQ(l.estado(), LobbyOnline::ERRO);
    EXPECT_EQ(titulo(), Textos::t("online.lobby.ninguem_apareceu"));
    EXPECT_EQ(subtitulo(), Textos::t("online.lobby.busca_dura", {{"n", 20}}));
}

TEST_F(LobbyOnlineTest, RanqueadaSozinhaOfereceOComputador) {
    // Opens ranked play for this account. Without this call, procurar_ranqueada() sends nothing
    // and opens the ranked screen instead, as the next test checks.
    liberar();
    LobbyOnline& l = abrir();
    l.procurar_ranqueada();
    EXPECT_EQ(linha_.de("ranqueada").size(), 1u);
    rede_->fila.emit(1, 1);
    quadro();
    quadros(1);
    EXPECT_EQ(titulo(), Textos::t("online.lobby.procurando_ranqueada"));
    EXPECT_EQ(subtitulo(), Textos::t("online.lobby.procurando_nivel"));
    // Waiting alone this long changes the texts and reveals the button to play the computer, but
    // the search goes on.
    relogio_.avancar(int64_t(LobbyOnline::RANQ_SOZINHO * 1000));
    quadro();
    EXPECT_EQ(titulo(), Textos::t("online.lobby.ranq_sozinho"));
    EXPECT_EQ(subtitulo(), Textos::t("online.lobby.ranq_esperar"));
    EXPECT_TRUE(achar(l, "JogarIA")->is_visible());
    // Twice the casual limit, so a casual search would have ended in an error by now.
    relogio_.avancar(int64_t(Rede::BUSCA_MAX * 2000));
    quadro();
    EXPECT_EQ(l.estado(), LobbyOnline::FILA);  // a ranked search never ends by itself
    int treino = 0;
    l.treino.connect([&] { ++treino; });
    tocar(achar(l, "JogarIA"));
    EXPECT_EQ(treino, 1);
}

TEST_F(LobbyOnlineTest, RanqueadaTravadaAbreATela) {
    LobbyOnline& l = abrir();
    // Records each change of the covered background. Opening and closing the ranked screen must
    // give exactly one true and then one false.
    std::vector<bool> coberto;
    l.fundo_coberto.connect([&](bool c) { coberto.push_back(c); });
    l.procurar_ranqueada();
    quadro();
    ASSERT_NE(l.tela_ranqueada(), nullptr);
    EXPECT_TRUE(linha_.de("ranqueada").empty());
    EXPECT_TRUE(l.tratar_voltar());  // the back key closes the ranked screen first
    quadro();
    EXPECT_EQ(l.tela_ranqueada(), nullptr);
    EXPECT_EQ(coberto, (std::vector<bool>{true, false}));
}

TEST_F(LobbyOnlineTest, ListaDeSalasEEspera) {
    LobbyOnline& l = abrir();
    // The middle entry is a bare number, not a room, and must be skipped: three entries give two
    // rows. The last room has no avatar and is still listed.
    const Json lista = Json::array({Json{{"codigo", "AB3CD"}, {"nome", "Sala"}, {"dono", "Ana"}, {"avatar", "mago"}},
                                    Json(3), Json{{"codigo", "XY7ZQ"}, {"nome", "Outra"}, {"dono", "Bia"}}});
    rede_->salas.emit(lista);
    quadro();
    EXPECT_EQ(linhas_salas(), 2u);
    // Kept to compare by address: the same pointer after the repeated list proves the row was
    // reused, not rebuilt with equal content.
    auto* primeira = achar(l, "LinhaSala");
    rede_->salas.emit(lista);  // the same list keeps its rows
    quadro();
    EXPECT_EQ(achar(l, "LinhaSala"), primeira);
    EXPECT_FALSE(achar(l, "NenhumaSala")->is_visible());
    // Searched inside the row because the rows share their control names; the code sent must
    // belong to this room.
    tocar(achar(*primeira, "Entrar"));
    EXPECT_EQ(l.estado(), LobbyOnline::CONECTANDO);
    ASSERT_EQ(linha_.de("entrar_sala").size(), 1u);
    EXPECT_EQ(base::texto(linha_.de("entrar_sala")[0], "codigo"), "AB3CD");
    // Leaves the connecting state before the empty list arrives.
    l.tratar_voltar();
    rede_->salas.emit(Json::array());
    quadro();
    EXPECT_TRUE(achar(l, "NenhumaSala")->is_visible());
    EXPECT_EQ(linhas_salas(), 0u);
}

// A server may send a list as long as a frame holds (a hundred thousand
// empty records): the lobby shows the first rooms only, and shows them
// again from the same list without rebuilding.
TEST_F(LobbyOnlineTest, ListaEnormeDeSalasMostraAsPrimeiras) {
    LobbyOnline& l = abrir();
    // The one named room comes first, so finding "Primeira" in the top row shows that the start of
    // the list is what is kept.
    std::string quadro_srv = R"({"t":"salas","lista":[{"codigo":"AB3CD","nome":"Primeira"})";
    for (int i = 0; i < 100000; ++i) quadro_srv += ",{}";
    quadro_srv += "]}";
    // Each ",{}" adds 3 bytes, about 300,000 in all. Staying below the buffer size keeps this a
    // message the connection could really deliver.
    ASSERT_LT(quadro_srv.size(), Rede::BUFFER);
    servidor(*base::parse_json(quadro_srv));
    quadro();
    EXPECT_EQ(linhas_salas(), LobbyOnline::SALAS_MAX);
    auto* primeira = achar(l, "LinhaSala");
    // Stops the test here, since the next check dereferences the row.
    ASSERT_NE(primeira, nullptr);
    EXPECT_EQ(achar<eng::Label>(*primeira, "Nome")->text(), "Primeira");
}

TEST_F(LobbyOnlineTest, PedidoDaListaRecuaSemServidor) {
    // The connection never opens, so every request for the list fails and the wait before the next
    // one grows.
    linha_.abre = false;
    LobbyOnline& l = abrir();
    EXPECT_EQ(std::round(l.prox_lista() - tree_.time()), 4);  // asked at once on opening
    std::vector<double> intervalos;
    double antes = l.prox_lista();
    // A change of prox_lista() marks a new request. The five changes come at about 4, 12, 28, 60
    // and 120 seconds, well within the 240 seconds this loop allows.
    for (int i = 0; i < 240 * 4 && intervalos.size() < 5; ++i) {
        quadro(0.25);
        if (l.prox_lista() != antes) {
            // Rounded because a change is noticed only at the end of a quarter-second step.
            intervalos.push_back(std::round(l.prox_lista() - tree_.time()));
            antes = l.prox_lista();
        }
    }
    // The wait doubles from the initial 4 seconds and is capped at 60, so 32 is followed by 60 and
    // not 64.
    EXPECT_EQ(intervalos, (std::vector<double>{8, 16, 32, 60, 60}));
}

TEST_F(LobbyOnlineTest, RecusasDoServidor) {
    LobbyOnline& l = abrir();
    int contas = 0;
    std::vector<std::string> decks;
    l.pedir_conta.connect([&] { ++contas; });
    l.trocar_deck.connect([&](const std::string& a) { decks.push_back(a); });

    tocar(achar(l, "ProximaPartida"));
    // An empty message makes the lobby use its own text for the code; a message that is not empty
    // is shown as sent, as in the table below.
    rede_->recusado.emit("deck", "");
    quadro();
    EXPECT_EQ(l.estado(), LobbyOnline::ERRO);
    EXPECT_TRUE(l.erro_deck());
    EXPECT_EQ(icone_emblema(), "layers");
    EXPECT_EQ(titulo(), Textos::t("online.lobby.deck_invalido"));
    EXPECT_EQ(subtitulo(), Textos::t("online.srv.deck_invalido"));
    EXPECT_EQ(acao(), "online.lobby.trocar_deck");
    tocar(achar(l, "Acao"));
    // The listener receives the reason along with the request, so the deck screen can show why it
    // was opened.
    EXPECT_EQ(decks, (std::vector<std::string>{Textos::t("online.srv.deck_invalido")}));

    // Maps a refusal code to the emblem and title it must produce; "outro" exercises the general
    // fallback.
    struct Caso {
        const char* codigo;
        const char* icone;
        const char* titulo;
    } casos[] = {{"sala", "door-open", "online.lobby.sala_nao_encontrada"},
                 {"ranqueada", "trophy", "online.lobby.ranqueada_indisponivel"},
                 {"outro", "wifi-off", "online.lobby.nao_deu"}};
    // The lobby is already in the error state, so each refusal has to replace the emblem and texts
    // of the previous one.
    for (const Caso& c : casos) {
        rede_->recusado.emit(c.codigo, "Texto do servidor");
        quadro();
        EXPECT_EQ(l.estado(), LobbyOnline::ERRO) << c.codigo;
        EXPECT_EQ(icone_emblema(), c.icone) << c.codigo;
        EXPECT_EQ(titulo(), Textos::t(c.titulo)) << c.codigo;
        EXPECT_EQ(subtitulo(), "Texto do servidor");
    }
    // A missing nickname is not shown as an error: the lobby returns to ready and asks for the
    // account instead.
    rede_->recusado.emit("nick", "");
    quadro();
    EXPECT_EQ(l.estado(), LobbyOnline::PRONTO);
    EXPECT_EQ(contas, 1);
}

TEST_F(LobbyOnlineTest, DialogoDeCriarSala) {
    LobbyOnline& l = abrir();
    tocar(achar(l, "CriarSala"));
    ASSERT_NE(l.dialogo(), nullptr);
    auto* nome = achar<eng::TextField>(*l.dialogo(), "NomeSala");
    auto* aviso = achar<eng::Label>(*l.dialogo(), "Aviso");
    // Spaces at the ends do not count: this trims to two characters, which is too short, so the
    // warning appears and nothing is sent.
    nome->set_text("  ab ");
    tocar(achar(*l.dialogo(), "Criar"));
    EXPECT_TRUE(aviso->is_visible());
    EXPECT_EQ(aviso->shown_text(), Textos::t("online.lobby.nome_curto"));
    EXPECT_TRUE(linha_.de("criar_sala").empty());
    // These 24 digits alone exceed the limit, so the field must cut the text at 20.
    nome->insert("123456789012345678901234");
    EXPECT_EQ(nome->text().size(), 20u);
    // Three characters after trimming is enough, and the trimmed name is what gets sent.
    nome->set_text(" abc ");
    tocar(achar(*l.dialogo(), "Privada"));
    tocar(achar(*l.dialogo(), "Criar"));
    ASSERT_EQ(linha_.de("criar_sala").size(), 1u);
    EXPECT_EQ(base::texto(linha_.de("criar_sala")[0], "nome"), "abc");
    // The fallback is true, so a message that left the field out would fail here too.
    EXPECT_FALSE(base::booleano(linha_.de("criar_sala")[0], "publica", true));
    EXPECT_EQ(l.estado(), LobbyOnline::CONECTANDO);
    ASSERT_NE(l.dialogo(), nullptr);  // stays open while the room is made

    // While the dialog is open, a room refusal is written inside it and the lobby returns to
    // ready, which lets the player correct the name and try again.
    rede_->recusado.emit("sala", "Nome em uso");
    quadro();
    EXPECT_EQ(l.estado(), LobbyOnline::PRONTO);
    ASSERT_NE(l.dialogo(), nullptr);
    EXPECT_EQ(aviso->shown_text(), "Nome em uso");

    tocar(achar(*l.dialogo(), "Criar"));
    // Only the opened room closes the dialog and moves the lobby to the waiting state.
    rede_->sala_aberta.emit(Json{{"codigo", "AB3CD"}});
    quadro();
    EXPECT_EQ(l.dialogo(), nullptr);
    EXPECT_EQ(l.estado(), LobbyOnline::SALA);
    EXPECT_TRUE(achar(l, "Codigo")->is_visible());
}

TEST_F(LobbyOnlineTest, DialogoDeCodigo) {
    LobbyOnline& l = abrir();
    tocar(achar(l, "TenhoCodigo"));
    auto* c = achar<eng::TextField>(*l.dialogo(), "CodigoSala");
    // Starts from an empty field, so the text and caret checked below come from the insert alone.
    c->set_text("");
    // Letters are turned into capitals as they are inserted, and the caret must still end up after
    // the third one.
    c->insert("ab3");
    EXPECT_EQ(c->text(), "AB3");
    EXPECT_EQ(c->caret(), 3);
    tocar(achar(*l.dialogo(), "EntrarSala"));
    EXPECT_EQ(achar<eng::Label>(*l.dialogo(), "Aviso")->shown_text(), Textos::t("online.lobby.codigo_5"));
    // Four characters cannot be a code, so pasting only shows the warning.
    eng::set_clipboard_text("abcd");
    tocar(achar(*l.dialogo(), "Colar"));
    EXPECT_EQ(achar<eng::Label>(*l.dialogo(), "Aviso")->shown_text(), Textos::t("online.lobby.sem_codigo_copiado"));
    // The code is picked out of the surrounding sentence and capitalised before it reaches the
    // field.
    eng::set_clipboard_text("Room code: xy7zq");
    tocar(achar(*l.dialogo(), "Colar"));
    EXPECT_EQ(c->text(), "XY7ZQ");
    tocar(achar(*l.dialogo(), "EntrarSala"));
    quadro();
    EXPECT_EQ(l.dialogo(), nullptr);
    // One message in total: the earlier attempt with three characters sent nothing. Unlike the
    // create dialog, this one closes as soon as the code is submitted.
    ASSERT_EQ(linha_.de("entrar_sala").size(), 1u);
    EXPECT_EQ(base::texto(linha_.de("entrar_sala")[0], "codigo"), "XY7ZQ");
    // A room refusal with the dialog already closed shows the error state.
    rede_->recusado.emit("sala", "Sala não encontrada.");
    quadro();
    EXPECT_EQ(titulo(), Textos::t("online.lobby.sala_nao_encontrada"));
}

// A candidate is a run of exactly five characters, so "abcd" and "abcdef" give nothing, and
// punctuation ends a run, as in "AB3CD!". Among several, one already in capitals wins wherever it
// stands: both orders of ab3cd and XY7ZQ give XY7ZQ. With no capitals the last one is taken, so
// "hello world" gives WORLD.
TEST(LobbyOnline, CodigoDoTextoColado) {
    struct Caso {
        const char* texto;
        const char* codigo;
    } casos[] = {{"Room code: AB3CD", "AB3CD"}, {"ab3cd", "AB3CD"},       {"code: ab3cd", "AB3CD"},
                 {"AB3CD!", "AB3CD"},           {"hello world", "WORLD"}, {"abcd", ""},
                 {"ab3cd XY7ZQ", "XY7ZQ"},      {"XY7ZQ ab3cd", "XY7ZQ"}, {"abcdef", ""}};
    for (const Caso& c : casos) EXPECT_EQ(LobbyOnline::codigo_do_texto(c.texto), c.codigo) << c.texto;
}

TEST_F(LobbyOnlineTest, TrocaDeAvatar) {
    // Set before the lobby opens, because opening is what replaces an avatar that is not valid.
    rede_->avatar = "";
    LobbyOnline& l = abrir();
    EXPECT_TRUE(LobbyOnline::e_avatar(rede_->avatar));  // an empty avatar is replaced
    rede_->avatar = "ariete";
    tocar(achar(l, "AvatarProximo"));
    EXPECT_EQ(rede_->avatar, "guerreiro");
    tocar(achar(l, "AvatarAnterior"));
    EXPECT_EQ(rede_->avatar, "ariete");
    // Repeated because a single draw could differ by luck; the draw must exclude the current
    // avatar every time.
    for (int i = 0; i < 20; ++i) {
        const std::string antes = rede_->avatar;
        tocar(achar(l, "AvatarSorteado"));
        EXPECT_NE(rede_->avatar, antes);
    }
    // Reads the file back to confirm that the last avatar drawn was also saved.
    EXPECT_EQ(base::ler_config(usuario_, "opcoes.cfg", "online", "avatar"), Json(rede_->avatar));
}

TEST_F(LobbyOnlineTest, VersaoDiferente) {
    LobbyOnline& l = abrir();
    // The number is the server's version. One equal to the client's own is read as an outdated
    // server, so the action is to try again; a higher one means the client is outdated, and the
    // action then quits the game.
    rede_->versao_diferente.emit(JogadaOnline::VERSAO);
    quadro();
    EXPECT_EQ(l.estado(), LobbyOnline::VERSAO);
    EXPECT_EQ(titulo(), Textos::t("online.lobby.servidor_velho"));
    EXPECT_EQ(acao(), "online.lobby.tentar_de_novo");
    rede_->versao_diferente.emit(JogadaOnline::VERSAO + 1);
    quadro();
    EXPECT_EQ(titulo(), Textos::t("online.lobby.versao_nova"));
    tocar(achar(l, "Acao"));
    EXPECT_TRUE(tree_.quit_requested());
}

TEST_F(LobbyOnlineTest, VersusDaPartidaAchada) {
    LobbyOnline& l = abrir();
    // Differs on purpose from the "monge" the server sends for this seat: the player's own card
    // must use the local avatar.
    rede_->avatar = "mago";
    bool pronto = false;
    // "voce" is the player's index into every list here. With 1, the player is Ana and the
    // opponent, at index 0, is Bia with the dragon avatar and the only rank record.
    const Json d = {{"voce", 1},
                    {"nicks", {"Bia", "Ana"}},
                    {"avatares", {"dragao", "monge"}},
                    {"ranq", true},
                    {"aviso", "nivel"},
                    {"elos", Json::array({Json{{"elo", 2}, {"classif", 0}, {"nome", "prata II"}}, Json()})}};
    eng::Task<> vs = esperar_vs(l, d, pronto);
    quadro();
    EXPECT_EQ(l.estado(), LobbyOnline::ACHOU);
    EXPECT_EQ(titulo(), Textos::t("online.lobby.ranqueada"));
    EXPECT_EQ(subtitulo(), Textos::t("online.lobby.nivel_diferente"));
    auto* versus = achar<eng::HBox>(l, "Versus");
    // The player's card comes first even though the player sits at index 1 in the server's lists.
    auto* meu = static_cast<eng::Control*>(versus->child(0));
    EXPECT_EQ(meu->name(), "CartaoVoce");
    EXPECT_EQ(achar(*meu, "PilulaVs")->theme_type_variation(), "PilulaVermelha");
    EXPECT_EQ(achar<eng::Label>(*meu, "NickVs")->text(), "Ana");
    EXPECT_EQ(achar(*meu, "AvatarVs")->meta_or<std::string>("avatar", ""), "mago");
    auto* outro = achar(*versus, "CartaoOponente");
    EXPECT_EQ(achar(*outro, "AvatarVs")->meta_or<std::string>("avatar", ""), "dragao");
    EXPECT_EQ(achar(*meu, "EloVs"), nullptr);  // no record for the player's side
    ASSERT_NE(achar(*outro, "EloVs"), nullptr);

    // Late refusals and the back key change nothing now.
    rede_->recusado.emit("outro", "x");
    EXPECT_TRUE(l.tratar_voltar());
    quadro();
    EXPECT_EQ(l.estado(), LobbyOnline::ACHOU);
    EXPECT_TRUE(achar<eng::Button>(l, "Acao")->disabled());
    // Brackets the length of the versus screen: it must still be up after about 1.9 seconds and be
    // over by about 2.2.
    quadros(1.9);
    EXPECT_FALSE(pronto);
    quadros(0.3);
    EXPECT_TRUE(pronto);
}

// The opponent's tier badge for any number the server sends: one in range
// is clamped to the eight tiers, one past the range reads as the first tier
// instead of wrapping into another.
TEST_F(LobbyOnlineTest, EloDoOponenteEmFaixa) {
    // In-range numbers are clamped, so 12 gives 7 and -3 gives 0. The larger ones catch narrowing:
    // 2^32 + 3 cut to 32 bits would become 3 and show a believable but wrong tier, where 0 is
    // expected.
    const struct {
        Json elo;
        int tier;
    } casos[] = {{5, 5},
                 {12, 7},
                 {-3, 0},
                 {int64_t{4294967299}, 0},    // 2^32 + 3
                 {int64_t{-4294967291}, 0},   // -2^32 + 5
                 {int64_t{2147483653}, 0},    // 2^31 + 5
                 {Json(uint64_t{1} << 63), 0},
                 {1e300, 0}};
    LobbyOnline& l = abrir();
    for (const auto& c : casos) {
        bool pronto = false;
        const Json d = {{"voce", 0},
                        {"nicks", {"Ana", "Bia"}},
                        {"elos", Json::array({Json(), Json{{"elo", c.elo}, {"classif", 0}, {"nome", "x"}}})}};
        eng::Task<> vs = esperar_vs(l, d, pronto);
        quadro();
        auto* elo = achar(*achar(l, "CartaoOponente"), "EloVs");
        ASSERT_NE(elo, nullptr) << c.elo.dump();
        auto* emblema = static_cast<eng::ImageRect*>(elo->child(0));
        // Checked before the comparison, since two missing textures would also be equal.
        ASSERT_TRUE(emblema->texture()) << c.elo.dump();
        EXPECT_EQ(emblema->texture(), RanqueUI::emblema(c.tier)) << c.elo.dump();
        EXPECT_EQ(static_cast<eng::Control*>(elo->child(1))->theme_color("font_color"), RanqueUI::cor(c.tier))
            << c.elo.dump();
        // All the cases share one lobby, so each versus screen must finish before the next one
        // starts.
        quadros(2.3);
        ASSERT_TRUE(pronto);
    }
}

TEST_F(LobbyOnlineTest, CartaoDoJogador) {
    rede_->nick = "Ana";
    rede_->recompensa = {{"elo", 4}, {"temporada", 2}, {"participacao", true}};
    // Set before opening, because the card draws its deck from this hook: nine letters give nine
    // portraits.
    DecksOnline::atuais().carregar = [] { return DeckDuelo::contar("GGGLLLAAM"); };
    LobbyOnline& l = abrir();
    EXPECT_EQ(achar<eng::Label>(l, "Nick")->text(), "Ana");
    EXPECT_TRUE(achar(l, "EmblemaConta")->is_visible());
    EXPECT_TRUE(achar(l, "Participacao")->is_visible());
    auto* deck = achar(l, "DeckCartao");
    EXPECT_EQ(deck->child_count(), 9u);
    EXPECT_EQ(static_cast<eng::Control*>(deck->child(0))->custom_minimum_size().x, 58);
    rede_->recompensa = Json::object();
    // Clearing the reward alone changes nothing on screen; this signal makes the card read it
    // again and hide the emblem.
    rede_->conta.emit(true);
    quadro();
    EXPECT_FALSE(achar(l, "EmblemaConta")->is_visible());
    // The account's decks arriving brings up a notice that must go away by itself, within the 8.2
    // seconds run below.
    rede_->decks_conta.emit(Json::array({"Meu deck"}));
    quadro();
    EXPECT_TRUE(achar(l, "AvisoDeck")->is_visible());
    quadros(8.2, 0.25);
    EXPECT_FALSE(achar(l, "AvisoDeck")->is_visible());
}

TEST_F(LobbyOnlineTest, CabeEmCadaTela) {
    rede_->nick = "Jogador Comprido";
    LobbyOnline& l = abrir();
    // One second of frames lets the opening movement finish, so that resting positions are
    // measured.
    quadros(1);
    auto falhas = comum::conferir_telas_toque(ui_, l);
    EXPECT_TRUE(falhas.empty()) << comum::descrever(falhas);
    tocar(achar(l, "ProximaPartida"));
    rede_->fila.emit(3, 1);
    quadros(1);
    falhas = comum::conferir_telas_toque(ui_, l);
    EXPECT_TRUE(falhas.empty()) << comum::descrever(falhas);
    // Its dialogs: a new room and a room code.
    for (const char* botao : {"CriarSala", "TenhoCodigo"}) {
        SCOPED_TRACE(botao);
        // Frees the lobby of the previous round through lobby_, and the frame completes the
        // removal. From here on l no longer refers to a live lobby, which is why the loop works
        // with d.
        lobby_->queue_free();
        quadro();
        LobbyOnline& d = abrir();
        quadros(1);
        tocar(achar(d, botao));
        quadros(1);
        ASSERT_NE(d.dialogo(), nullptr);
        falhas = comum::conferir_telas_toque(ui_, d);
        EXPECT_TRUE(falhas.empty()) << comum::descrever(falhas);
    }
}

// What the server names, however long or strange, stays inside a phone's
// screen: the player's nickname, the rooms listed, a refusal's text and the
// cards of the versus screen.
TEST_F(LobbyOnlineTest, TextosHostisDoServidor) {
    constexpr eng::Vec2 TELA[] = {{360, 640}};
    for (const auto& [nome, s] : comum::textos_hostis()) {
        SCOPED_TRACE(nome);
        rede_->sessao = "s";
        // Sent as server messages and not as signals, so the hostile text also passes through the
        // network layer's own reading.
        servidor({{"t", "conta"}, {"nick", s}, {"avatar", "mago"}});
        LobbyOnline& l = abrir();
        servidor({{"t", "salas"}, {"lista", Json::array({{{"codigo", s}, {"nome", s}, {"dono", s}}})}});
        quadros(0.5);
        auto falhas = comum::conferir_telas(ui_, l, TELA);
        EXPECT_TRUE(falhas.empty()) << "lista\n" << comum::descrever(falhas);
        for (const char* codigo : {"sala", "outro", "ranqueada"}) {
            servidor({{"t", "erro"}, {"codigo", codigo}, {"msg", s}});
            quadros(0.3);
            falhas = comum::conferir_telas(ui_, l, TELA);
            EXPECT_TRUE(falhas.empty()) << codigo << "\n" << comum::descrever(falhas);
        }
        bool pronto = false;
        const Json elo = {{"elo", 2}, {"classif", 0}, {"nome", "prata " + s}};
        // The same text fills both nicknames and the tier names, so the two cards have to cope
        // with it side by side.
        eng::Task<> vs = esperar_vs(l, {{"voce", 0}, {"nome", s}, {"nicks", {s, s}}, {"ranq", true},
                                        {"elos", Json::array({elo, elo})}},
                                    pronto);
        quadros(0.5);
        falhas = comum::conferir_telas(ui_, l, TELA);
        EXPECT_TRUE(falhas.empty()) << "vs\n" << comum::descrever(falhas);
        // Together with the half second above, this lets the versus screen end before the lobby is
        // freed, since the waiting task still holds references to the lobby and to pronto.
        quadros(2);
        lobby_->queue_free();
        quadro();
    }
}

}  // namespace
