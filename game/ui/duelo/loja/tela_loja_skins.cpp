// The shop screen's skins tab, the skin choice of one piece and the
// snapshot that brings the player back after a preview.
#include "engine/ui/container.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/scripts/duelo/loja.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/loja/tela_loja.hpp"
#include "game/ui/duelo/loja/tela_loja_partes.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"

using namespace tela_loja;

// Lists first a band for each set with something owned in it, then a card for every piece,
// including pieces that wear the default look.
void TelaLoja::_aba_skins(eng::VBox& lista) {
    Loja* loja = no();
    if (!loja) return;
    // Counts the bands drawn, since the text below them is either a usage hint or the notice that
    // no skin is owned yet.
    int faixas = 0;
    if (const base::Json* skins = base::lista(loja->catalogo_em_uso(), "skins"))
        for (const base::Json& s : *skins)
            if (s.is_object() && loja->tem_skin(base::texto(s, "id"))) {
                _faixa_conjunto(lista, s);
                ++faixas;
            }
    texto(lista, Textos::t(faixas > 0 ? "loja.skins_dica" : "loja.skins_vazio"), 24, COR_TEXTO_FRACO, true);
    auto* grade = lista.add<eng::GridContainer>(1, "Pecas");
    grade->set_columns(3);
    grade->add_constant_override("h_separation", 12);
    grade->add_constant_override("v_separation", 12);
    for (const std::string& a : arquivos()) _cartao_peca(*grade, a);
}

// Draws one set's band: the owned count, the apply-to-all control and, when useful, the way back
// to the default look.
void TelaLoja::_faixa_conjunto(eng::VBox& lista, const base::Json& s) {
    Loja* loja = no();
    const std::string id = base::texto(s, "id");
    const base::Json* alvos = base::lista(s, "alvos");
    int donos = 0;
    bool todas = true;
    if (alvos)
        for (const base::Json& a : *alvos)
            if (a.is_string() && loja->tem_skin(id, a.get_ref<const std::string&>())) {
                ++donos;
                todas = todas && loja->skin_equipada(a.get_ref<const std::string&>()) == id;
            }
    auto* c = lista.add<eng::PanelContainer>("Faixa");
    // Gold marks a set worn by all of its owned pieces. The count is tested too, because `todas`
    // is still true when no piece was counted.
    c->set_theme_type_variation(donos > 0 && todas ? "CartaOuro" : "Carta");
    auto* col = c->add<eng::VBox>("Coluna");
    col->set_spacing(10);
    auto* titulo = col->add<eng::HBox>("Titulo");
    titulo->set_spacing(10);
    titulo->add_child(icone(icone_skin(id), 32, COR_SKIN));
    texto(*titulo, nome_pack_skin(id), 28, COR_CASH, true)->set_v_size_flags(eng::ShrinkCenter);
    texto(*titulo, Textos::t("loja.pecas_de", {{"n", int64_t(donos)}, {"total", int64_t(alvos ? alvos->size() : 0)}}),
          22, COR_TEXTO_FRACO, false)
        ->set_v_size_flags(eng::ShrinkCenter);
    auto* linha = col->add<eng::HBox>("Botoes");
    linha->set_spacing(12);
    _aplicar_todos(*linha, s, 72);
    bool alguma = false;
    // Looks at the pieces of all sets, not just this one, because the button below resets
    // everything. An empty skin id stands for the default look.
    for (const auto& [arquivo, skin] : loja->equipadas()) alguma = alguma || !skin.empty();
    if (alguma) {
        auto* b = botao(*linha, "loja.voltar_padrao", "rotate-ccw", "BotaoNeutro", 72, 24, 18);
        b->set_h_size_flags(eng::Fill | eng::Expand);
        b->pressed.connect([this] {
            // The remembered set is cleared first, since the empty id sent next asks for the
            // default look on all pieces.
            _todos_skin.clear();
            pedir("skin_equipar_todos", {""});
        });
    }
}

void TelaLoja::_cartao_peca(eng::Control& grade, const std::string& arquivo) {
    Loja* loja = no();
    // Kept as a copy: it sets the card's style, the portrait and the state line, and is captured
    // by the tap handler.
    const std::string e = loja->skin_equipada(arquivo);
    auto* c = grade.add<eng::PanelContainer>("Peca");
    c->set_theme_type_variation(e.empty() ? "Carta" : "CartaOuro");
    c->set_h_size_flags(eng::Fill | eng::Expand);
    auto* col = c->add<eng::VBox>("Coluna");
    col->set_spacing(6);
    auto* palco = col->add<eng::Control>("Palco");
    // The stage is 150 tall. The portrait takes 0 to 120 and the name strip the last 32, from 118
    // to 150, so the strip just overlaps the portrait's foot.
    palco->set_custom_minimum_size({0, 150});
    auto* centro = palco->add<eng::CenterContainer>("Centro");
    centro->set_anchors(0, 0, 1, 0);
    centro->set_offsets(0, 0, 0, 120);
    centro->add_child(retrato_skin(arquivo, e, 120));
    auto* faixa = palco->add<eng::PanelContainer>("Nome");
    faixa->set_theme_type_variation("Pilula");
    faixa->set_anchors(0, 1, 1, 1);
    faixa->set_offsets(0, -32, 0, 0);
    auto* nome = texto(*faixa, nome_arquivo(arquivo), 20, Estilo::COR_TEXTO, false);
    nome->set_h_align(eng::TextAlign::Center);
    nome->set_overrun(eng::Overrun::Ellipsis);
    auto* estado = col->add<eng::HBox>("Estado");
    estado->set_custom_minimum_size({0, 36});
    estado->set_spacing(6);
    estado->set_alignment(eng::Align::Center);
    if (e.empty()) {
        estado->add_child(icone("shirt", 24, COR_TEXTO_FRACO));
        texto(*estado, Textos::t("loja.padrao"), 20, COR_TEXTO_FRACO, false);
    } else {
        estado->add_child(icone(icone_skin(e), 24, COR_SKIN));
        texto(*estado, nome_skin(e), 20, COR_CASH, false);
    }
    // Opens the choice with the skin now worn as the one previewed.
    _tocavel(*c, [this, arquivo, e] { abrir_escolha(arquivo, e); });
}

// Skin choice -----------------------------------------------------------------

void TelaLoja::abrir_escolha(std::string_view arquivo, std::string_view ver) {
    // The previous window is closed before the _esc_ fields are filled, so they describe the new
    // window and not the old one.
    fechar_janela();
    Loja* loja = no();
    FichaClasse::Janela j = _nova_janela(nome_arquivo(arquivo));
    _esc_arquivo = std::string(arquivo);
    _esc_ver = loja ? loja->skin_equipada(arquivo) : std::string();
    auto* previa = j.conteudo->add<eng::CenterContainer>("Previa");
    previa->set_custom_minimum_size({240, 240});
    // This handle and _esc_opcoes must be stored before the first _pintar_escolha, which returns
    // at once if either is missing.
    _esc_previa = *previa;
    texto(*j.conteudo, Textos::t("loja.escolher_skin"), 26, COR_TEXTO_FRACO, false)
        ->set_h_align(eng::TextAlign::Center);
    auto* opcoes = j.conteudo->add<eng::VBox>("Opcoes");
    opcoes->set_spacing(10);
    _esc_opcoes = *opcoes;
    _pintar_escolha();
    _esc_ver = std::string(ver);
    _pintar_escolha();
}

// Rebuilds the preview, the option buttons and the footer from _esc_arquivo and _esc_ver. Each
// choice changes those fields and repaints, so nothing in the window is patched in place.
void TelaLoja::_pintar_escolha() {
    Loja* loja = no();
    auto* previa = _esc_previa.get();
    auto* opcoes = _esc_opcoes.get();
    auto* rodape = _rodape.get();
    // A repaint can be deferred and run after the window is gone; the handles are then empty and
    // there is nothing to paint.
    if (!loja || !previa || !opcoes || !rodape || _esc_arquivo.empty()) return;
    const std::string a = _esc_arquivo, e = loja->skin_equipada(a);
    while (previa->child_count() > 0) previa->remove_child(*previa->child(0));
    previa->add_child(retrato_skin(a, _esc_ver, 240));
    while (opcoes->child_count() > 0) opcoes->remove_child(*opcoes->child(0));
    while (rodape->child_count() > 0) rodape->remove_child(*rodape->child(0));
    // Starts hidden and is shown again only by the branches that put something in it.
    rodape->hide();

    // An empty result means the piece has no class to show in action, so k[0] is read only after
    // the test.
    if (const std::string k = classe_treino(a); !k.empty())
        if (auto b = FichaClasse::botao_ver_em_acao(k[0])) {
            // The previewed skin is copied at paint time. Picking another option repaints the
            // footer, which gives the button a fresh copy.
            b->pressed.connect([this, k, ver = _esc_ver] { ver_peca.emit(k, ver); });
            rodape->add_child(std::move(b));
            rodape->show();
        }

    // These pointers lead into the catalogue and serve only during this repaint. The handlers
    // capture copied strings, not the pointers.
    std::vector<const base::Json*> conjuntos;
    if (const base::Json* skins = base::lista(loja->catalogo_em_uso(), "skins"))
        for (const base::Json& s : *skins)
            if (const base::Json* alvos = base::lista(s, "alvos"))
                for (const base::Json& x : *alvos)
                    if (x.is_string() && x.get_ref<const std::string&>() == a) {
                        // The search of a set's targets stops at the first match, so a set that
                        // lists the piece twice still gives one option.
                        conjuntos.push_back(&s);
                        break;
                    }
    // The empty id comes first and stands for the default look, so there is at least one option
    // even if no set covers the piece.
    std::vector<std::string> ids = {""};
    for (const base::Json* s : conjuntos) ids.push_back(base::texto(*s, "id"));
    for (const std::string& i : ids) {
        // The default look counts as owned by everyone; other skins are checked for this very
        // piece, not for the set as a whole.
        const bool dono = i.empty() || loja->tem_skin(i, a), em_uso = i == e;
        std::string rotulo = i.empty() ? Textos::t("loja.padrao") : nome_skin(i);
        if (em_uso) rotulo += "  -  " + Textos::t("loja.em_uso");
        // The order of the tests matters: in use wins over locked, and locked wins over the skin's
        // own icon.
        const std::string_view ic = em_uso ? "check" : !dono ? "lock" : i.empty() ? "shirt" : icone_skin(i);
        const std::string_view estilo = em_uso ? "BotaoVerde" : i == _esc_ver ? "BotaoAzul" : "BotaoNeutro";
        auto* b = botao(*opcoes, rotulo, ic, estilo, 80, 28, 16);
        // The label is finished text, already translated and joined with the "in use" mark, so it
        // must not be looked up as a key.
        b->set_auto_translate(false);
        b->pressed.connect([this, i, dono, em_uso, a] {
            // A tap always moves the preview. The equip request goes out only for an owned skin
            // not yet worn, so a locked one can be looked at without asking for anything.
            _esc_ver = i;
            if (dono && !em_uso) pedir("skin_equipar", {a, i});
            call_deferred([this] { _pintar_escolha(); });  // this button goes with the repaint
        });
    }

    // The footer gets a purchase or a notice only while the previewed skin is not owned for this
    // piece.
    if (!_esc_ver.empty() && !loja->tem_skin(_esc_ver, a)) {
        const base::Json* conjunto = nullptr;
        for (const base::Json* s : conjuntos)
            if (base::texto(*s, "id") == _esc_ver) conjunto = s;
        // Two conditions allow the sale: some set that covers this piece carries the skin, and
        // that skin is on sale now. Failing either one shows the notice instead.
        if (conjunto && loja->a_venda(_esc_ver)) {
            const int64_t preco = base::inteiro(*conjunto, "gold_peca", 0, 0, 1'000'000'000);
            auto* b = botao(*rodape, Textos::t("loja.comprar_peca", {{"n", milhar(preco)}}), "shopping-bag",
                            "BotaoOuro", 84, 28, 16);
            b->set_auto_translate(false);
            b->set_h_size_flags(eng::Fill | eng::Expand);
            // Key of a single piece: "skin:", the set id, ":" and the file name.
            const std::string item = "skin:" + _esc_ver + ":" + a;
            const std::string nome = nome_arquivo(a) + " (" + nome_skin(_esc_ver) + ")";
            b->pressed.connect([this, item, nome, preco] { comprar(item, nome, preco); });
        } else {
            texto(*rodape, Textos::t("loja.erro_fora"), 24, COR_FALTA, true);
        }
        rodape->show();
    }
    if (eng::Control* corpo = opcoes->parent_control()) soltar_toque(*corpo);
}

// Return snapshot ---------------------------------------------------------------

base::Json TelaLoja::estado_volta() const {
    // The keys here must match those read by restaurar. Without a scroll area the position is
    // saved as 0.
    return {{"aba", _aba},
            {"rolagem", int64_t(_rolagem ? _rolagem->scroll() : 0)},
            {"ficha", _ficha},
            {"escolha", _esc_arquivo},
            {"ver", _esc_ver}};
}

// Takes the state saved by estado_volta back to the screen: tab first, then scroll position, then
// the window that was open.
void TelaLoja::restaurar(const base::Json& est) {
    // Missing values fall back to tab 0, and 0 and 1 are the bounds given for the saved number.
    trocar_aba(int(base::inteiro(est, "aba", 0, 0, 1)));
    const float rolagem = float(base::inteiro(est, "rolagem", 0, 0, 1'000'000));
    // Deferred so that the tab just switched to is in place before its scroll position is set.
    call_deferred([this, rolagem] { _rolagem->set_scroll(rolagem); });
    const std::string ficha = base::texto(est, "ficha"), escolha = base::texto(est, "escolha");
    // At most one window is reopened. If both were saved, the class sheet comes before the skin
    // choice.
    if (!ficha.empty())
        abrir_ficha(ficha);
    else if (!escolha.empty())
        abrir_escolha(escolha, base::texto(est, "ver"));
}
