// The words the match controller puts on the board against the computer:
// the piece panel's title and hint, and the coach's sentence for the moment,
// shown in its box while the player keeps it on.
#include <functional>

#include "engine/ui/label.hpp"
#include "game/comum/registros_partida.hpp"
#include "jogo/scenes/duelo/partida_fixture.hpp"

namespace {

class PartidaInfo : public PartidaTest {
protected:
    Partida& comecar() {
        Partida& p = criar();
        p.iniciar("GGLLAACMS", true);
        EXPECT_TRUE(ate_livre());
        return p;
    }
    PecaDuelo& peca(Partida& p, int lado, bool torre) {
        for (PecaDuelo& q : p.e->pecas)
            if (q.viva() && q.o == lado && (q.t == 'T') == torre) return q;
        ADD_FAILURE() << "no piece";
        return p.e->pecas.front();
    }
};

// A frozen tower says so whatever else holds it; statuses join in one line;
// the title names whose piece it is.
TEST_F(PartidaInfo, PainelDaPeca) {
    Partida& p = comecar();
    PecaDuelo& torre = peca(p, 1, true);
    torre.congelada = 1;
    torre.protegida = 1;
    torre.presa = 2;
    InfoPeca d = p.info_peca(torre);
    EXPECT_EQ(d.dica, Textos::t("partida.dica_congelada_torre"));
    EXPECT_EQ(d.titulo, Textos::t(DadosDuelo::chave_com_genero("partida.info_inimiga", 'T'),
                                  {{"classe", DadosDuelo::nome_classe('T')}}));
    PecaDuelo& minha = peca(p, 0, false);
    minha.protegida = 1;
    minha.presa = 2;
    minha.maldicao = 3;
    d = p.info_peca(minha);
    EXPECT_EQ(d.dica, Textos::t("partida.dica_protegida") + " " + Textos::n("partida.dica_presa", 2) + " " +
                          Textos::n("partida.dica_amaldicoada", 3));
    EXPECT_EQ(d.titulo, Textos::t(DadosDuelo::chave_com_genero("partida.info_sua", minha.t),
                                  {{"classe", DadosDuelo::nome_classe(minha.t)}}));
    EXPECT_EQ(d.classe, minha.t);
    EXPECT_EQ(d.hp, minha.hp);
}

// The coach's sentence follows the moment: the card phase, the rewind card
// in hand, the computer's turn; the help button shows it in the box and
// hides it again.
TEST_F(PartidaInfo, DicaDoMomentoNaCaixa) {
    Partida& p = comecar();
    ASSERT_EQ(p.e->fase, Fase::carta);
    ASSERT_EQ(p.e->turno, 0);
    p.e->mao.clear();
    p.rodada_reabastecida = -1;
    EXPECT_EQ(p.dica_do_momento(), Textos::t("partida.dm_carta"));
    p.rodada_reabastecida = p.e->rodada;
    EXPECT_EQ(p.dica_do_momento(), Textos::t("partida.dm_reabastecer"));
    p.e->mao.push_back(int8_t(DadosDuelo::indice_carta(DadosDuelo::RETROCEDER)));
    EXPECT_EQ(p.dica_do_momento(), Textos::t("partida.dm_retroceder"));
    p.e->turno = 1;
    EXPECT_EQ(p.dica_do_momento(), Textos::t("partida.dm_vez_adversario"));
    p.e->turno = 0;

    auto* caixa = hud->find<eng::Control>("Coach");
    ASSERT_TRUE(caixa);
    EXPECT_FALSE(caixa->is_visible()) << "off at the start of a match";
    p.alternar_ajuda();
    quadro();
    EXPECT_TRUE(caixa->is_visible());
    bool achou = false;
    std::function<void(const eng::Node&)> ver = [&](const eng::Node& n) {
        for (size_t i = 0; i < n.child_count(); ++i) {
            if (auto* l = dynamic_cast<const eng::Label*>(n.child(i)); l && l->text() == p.dica_do_momento()) achou = true;
            ver(*n.child(i));
        }
    };
    ver(*caixa);
    EXPECT_TRUE(achou) << "the box shows the sentence of the moment";
    p.alternar_ajuda();
    quadro();
    EXPECT_FALSE(caixa->is_visible());
}

}  // namespace
