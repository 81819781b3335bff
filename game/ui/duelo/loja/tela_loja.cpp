/*
 * Builds the shop screen and runs its purchases. Entering the tree builds the fixed frame once,
 * connects to the shop, cash and language signals, and fills the list for the current tab; later
 * signals repaint the balances or rebuild that list whole. Spending passes through confirmar, then
 * pedir, which lets one request out at a time, and _ao_resposta frees the slot and shows the
 * result. One window is open at most, and closing it also clears the state that says what it was
 * showing.
 */
#include "game/ui/duelo/loja/tela_loja.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/images.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/comum/modelos_peca.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/duelo/guia_peca.hpp"
#include "game/scripts/duelo/loja.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/icones_peca.hpp"
#include "game/ui/duelo/hud/visual_cash.hpp"
#include "game/ui/duelo/loja/tela_loja_partes.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/cartao_tocavel.hpp"
#include "game/ui/tema/estilo.hpp"

using namespace tela_loja;

namespace tela_loja {

std::unique_ptr<eng::ImageRect> icone(std::string_view nome, float lado, eng::Color cor) {
    auto img = std::make_unique<eng::ImageRect>(Estilo::icone(nome), "Icone");
    img->set_stretch(eng::Stretch::KeepAspectCentered);
    img->set_custom_minimum_size({lado, lado});
    img->set_h_size_flags(eng::ShrinkCenter);
    img->set_v_size_flags(eng::ShrinkCenter);
    img->set_mouse_filter(eng::MouseFilter::Ignore);
    img->set_self_modulate(Estilo::tinta(nome, cor));
    return img;
}

eng::Label* texto(eng::Control& pai, std::string_view s, int tamanho, eng::Color cor, bool quebrar) {
    auto* l = pai.add_child(Estilo::rotulo(s, tamanho, cor, false));
    // The string is final text by now, often with names or numbers filled in, so it must not be
    // looked up again as a translation key.
    l->set_auto_translate(false);
    if (quebrar) {
        l->set_wrap(true);
        l->set_h_size_flags(eng::Fill | eng::Expand);
    }
    return l;
}

eng::HBox* linha_icone(eng::Control& pai, std::string_view nome, std::string_view s, eng::Color cor, int tamanho) {
    auto* h = pai.add<eng::HBox>("Linha");
    h->set_spacing(8);
    h->set_mouse_filter(eng::MouseFilter::Ignore);
    h->add_child(icone(nome, tamanho * 1.1f, cor));
    texto(*h, s, tamanho, cor, true)->set_v_size_flags(eng::ShrinkCenter);
    return h;
}

BotaoToque* botao(eng::Control& pai, std::string_view s, std::string_view ic, std::string_view variacao, float alto,
                  int fonte, float minimo_fonte) {
    auto* b = pai.add_child(Estilo::botao(s, ic, variacao, alto, fonte));
    // Fitting is opt-in: with zero or less the button keeps the size given in fonte, however long
    // its text is.
    if (minimo_fonte > 0) {
        b->set_overrun(eng::Overrun::Ellipsis);
        Estilo::caber(*b, float(fonte), minimo_fonte);
    }
    return b;
}

}  // namespace tela_loja

TelaLoja::TelaLoja() : eng::Control("TelaLoja") {}
TelaLoja::~TelaLoja() = default;

Loja* TelaLoja::no() {
    return Loja::no();
}

bool TelaLoja::visivel() {
    Loja* l = no();
    return l && l->visivel();
}

// Static helpers ----------------------------------------------------------

namespace {

// Makes a readable name from an id when no translation exists: "gelo_azul" becomes "Gelo Azul".
// The cast to unsigned char matters, since toupper is undefined for negative char values.
std::string capitalizado(std::string_view id) {
    std::string r(id);
    bool inicio = true;
    for (char& c : r) {
        if (c == '_') c = ' ';
        if (inicio && c != ' ') c = char(std::toupper(static_cast<unsigned char>(c)));
        inicio = c == ' ';
    }
    return r;
}

// Finds the class letter whose model file has this name. Zero means no class uses it, and callers
// test the result as a condition.
char letra_de(std::string_view arquivo) {
    for (const auto& [k, a] : ModelosPeca::ARQUIVO)
        if (a == arquivo) return k;
    return 0;
}

}  // namespace

std::string TelaLoja::nome_skin(std::string_view skin) {
    const std::string chave = "loja.skin_" + std::string(skin);
    return Textos::tem(chave) ? Textos::t(chave) : capitalizado(skin);
}

std::string TelaLoja::nome_pack_skin(std::string_view skin) {
    return Textos::t("loja.pack_skin", {{"nome", nome_skin(skin)}});
}

std::string TelaLoja::nome_arquivo(std::string_view arquivo) {
    if (arquivo == "torre") return Textos::t("loja.torre");
    if (char k = letra_de(arquivo)) return DadosDuelo::nome_classe(k);
    return capitalizado(arquivo);
}

std::string_view TelaLoja::icone_skin(std::string_view skin) {
    return skin == "natal" ? "gift" : "sparkles";
}

// Picks the first picture available: the skin's own portrait, the piece's plain portrait, the
// class texture, then a castle icon. When a skin was asked for but its portrait can't be used, the
// plain picture gets a corner seal, so the card still reads as a skin.
std::unique_ptr<eng::Control> TelaLoja::retrato_skin(std::string_view arquivo, std::string_view skin, float lado) {
    auto c = std::make_unique<eng::Control>("RetratoSkin");
    c->set_custom_minimum_size({lado, lado});
    c->set_mouse_filter(eng::MouseFilter::Ignore);
    const base::Fonte* pacote = Estilo::pacote();
    auto existe = [&](const std::string& p) { return pacote && pacote->existe(p); };
    auto imagem = [&](eng::Texture t) {
        auto* img = c->add<eng::ImageRect>(t, "Retrato");
        img->set_stretch(eng::Stretch::KeepAspectCentered);
        img->fill_parent();
        img->set_mouse_filter(eng::MouseFilter::Ignore);
        return img;
    };
    const std::string da_skin =
        std::string(IconesPeca::RETRATOS) + "skins/" + std::string(skin) + "/" + std::string(arquivo) + ".png";
    if (!skin.empty() && ModelosPeca::skin_valida(skin) && existe(da_skin) && Estilo::imagens()) {
        imagem(Estilo::imagens()->get(da_skin));
        return c;
    }
    const std::string proprio = std::string(IconesPeca::RETRATOS) + std::string(arquivo) + ".png";
    const char k = letra_de(arquivo);
    if (existe(proprio) && Estilo::imagens())
        imagem(Estilo::imagens()->get(proprio));
    else if (k)
        imagem(IconesPeca::textura_retrato(k));
    else
        imagem(Estilo::icone("castle"));
    if (!skin.empty()) {
        // The seal takes 30% of the side but never less than 26: a side of 100 gives 30, while 60
        // would give 18 and so gets 26.
        const float s = std::max(26.0f, std::floor(lado * 0.3f));
        auto* selo = c->add_child(icone(icone_skin(skin), s, COR_SKIN));
        selo->set_name("SeloSkin");
        // All four anchors sit on the bottom right corner, so the negative offsets make the seal
        // grow inwards from it.
        selo->set_anchors(1, 1, 1, 1);
        selo->set_offsets(-s, -s, 0, 0);
    }
    return c;
}

std::vector<std::string> TelaLoja::arquivos() {
    std::vector<std::string> r;
    for (char k : DadosDuelo::ORDEM_CLASSES) r.emplace_back(ModelosPeca::arquivo(k));
    r.emplace_back("torre");
    return r;
}

// Prices only the pieces of the set the player still lacks, and returns 0 for a set with no
// targets or one fully owned. A target that is not a string counts as lacking.
int TelaLoja::preco_conjunto(const base::Json& s, const Loja& loja) {
    const base::Json* alvos = base::lista(s, "alvos");
    const int64_t n = alvos ? int64_t(alvos->size()) : 0;
    if (n == 0) return 0;
    const std::string id = base::texto(s, "id");
    int64_t m = 0;
    for (const base::Json& a : *alvos)
        if (!a.is_string() || !loja.tem_skin(id, a.get_ref<const std::string&>())) ++m;
    const int64_t peca = base::inteiro(s, "gold_peca", 0, 0, 1'000'000'000);
    const int64_t conjunto = base::inteiro(s, "gold_conjunto", 0, 0, 1'000'000'000);
    // Charges the cheaper of single prices and a proportional share of the set price, rounded up.
    // With 3 targets, 1 lacking, a piece at 400 and the set at 1000, the share is (1000 + 2) / 3 =
    // 334, so 334 wins. The 64-bit arithmetic keeps the products from overflowing.
    return int(std::min(m * peca, (conjunto * m + n - 1) / n));
}

// Gives the class letter as a string when that class has a guide script, and an empty string for
// the rest, including files with no class.
std::string TelaLoja::classe_treino(std::string_view arquivo) {
    const char k = letra_de(arquivo);
    return k && GuiaPeca::tem_roteiro(k) ? std::string(1, k) : std::string();
}

void TelaLoja::soltar_toque(eng::Control& c) {
    CartaoTocavel::soltar(c);
}

// Opening -------------------------------------------------------------------

void TelaLoja::on_entered_tree() {
    add_to_group("voltar");
    set_layer(CAMADA);
    fill_parent();
    set_mouse_filter(eng::MouseFilter::Ignore);
    // The frame survives leaving the tree, so coming back reuses it. The connections don't, and
    // are made anew on each entry.
    if (!_raiz) _construir();
    _conexoes.clear();
    if (Loja* loja = no()) {
        _conexoes += loja->mudou.connect([this] { _ao_mudar_loja(); });
        _conexoes += loja->eventos_mudou.connect([this] { _ao_mudar_loja(); });
        _conexoes += loja->resposta.connect(
            [this](const std::string& p, bool ok, const std::string& m, int f) { _ao_resposta(p, ok, m, f); });
    }
    _conexoes += Cash::ligar_mudou([this] { _pintar_saldos(); });
    _conexoes += Textos::aviso().mudou.connect([this] { _reconstruir(); });
    // No tab has this index, so trocar_aba(0) sees a change and rebuilds the list even if tab 0
    // was the one last shown.
    _aba = -1;
    trocar_aba(0);
    _pintar_saldos();
    Cash::atualizar();
    // Asked for last, once the signals are connected, so that a change it brings reaches this
    // screen.
    if (Loja* loja = no()) loja->atualizar();
}

void TelaLoja::on_exiting_tree() {
    // The handlers capture this screen, so none may stay connected while it is out of the tree.
    _conexoes.clear();
}

void TelaLoja::on_resized() {
    _encaixar_raiz();
}

// Laid out for a screen at least LARGURA_MIN wide; a narrower phone shows it
// scaled down whole, as it shows a game drawn for its width.
void TelaLoja::_encaixar_raiz() {
    if (!_raiz) return;
    const eng::Vec2 t = size();
    // A 360 by 800 screen gives a scale of 0.5: the root is laid out at 720 by 1600 and drawn at
    // half size, which fills the screen exactly. A width of zero, before any layout, counts as
    // full scale and avoids a zero divisor below.
    const float s = t.x > 0 ? std::min(1.0f, t.x / LARGURA_MIN) : 1.0f;
    if (s >= 1.0f) {
        _raiz->set_scale({1, 1});
        _raiz->fill_parent();
        return;
    }
    _raiz->set_anchors(0, 0, 0, 0);
    _raiz->set_offsets(0, 0, t.x / s, t.y / s);
    // Scaling about the top left corner keeps the shrunken root aligned with the screen's origin.
    _raiz->set_pivot({0, 0});
    _raiz->set_scale({s, s});
}

void TelaLoja::_construir() {
    _raiz = add<eng::Control>("Raiz");
    _raiz->fill_parent();
    _raiz->set_theme(Estilo::tema());
    _encaixar_raiz();
    FichaClasse::fundo(*_raiz);

    auto* seguro = _raiz->add<eng::Control>("Seguro");
    seguro->fill_parent();
    seguro->set_mouse_filter(eng::MouseFilter::Ignore);
    Estilo::encaixar_seguro(*seguro, {14, 22, 14, 0});
    auto* col = seguro->add<eng::VBox>("Coluna");
    col->fill_parent();
    col->set_spacing(12);

    auto* topo = col->add<eng::HBox>("Topo");
    topo->set_spacing(14);
    auto* voltar_b = botao(*topo, "", "chevron-left", "BotaoNeutro", 72, 30);
    voltar_b->set_custom_minimum_size({72, 72});
    voltar_b->pressed.connect([this] { voltar.emit(); });
    auto* titulo = topo->add_child(Estilo::rotulo("loja.titulo", 48));
    titulo->set_v_size_flags(eng::ShrinkCenter);

    auto* saldos = col->add<eng::HBox>("Saldos");
    saldos->set_spacing(14);
    _botao_gold = botao(*saldos, "0", "gem", "BotaoAzul", 68, 30);
    _botao_gold->set_auto_translate(false);
    _botao_gold->set_custom_minimum_size({200, 68});
    _botao_gold->pressed.connect([this] { trocar_aba(0); });
    VisualCash::reflexo(*_botao_gold, 3.8f, 0.6f, 0.4f);
    _selo_cash = saldos->add_child(VisualCash::selo(68, 30));
    _selo_cash->set_auto_translate(false);
    _selo_cash->set_custom_minimum_size({200, 68});

    auto* abas = col->add<eng::HBox>("Abas");
    abas->set_spacing(12);
    for (int i = 0; i < 2; ++i) {
        _abas[i] = botao(*abas, ABAS[i], ICONES_ABA[i], "BotaoNeutro", 80, 30);
        _abas[i]->set_h_size_flags(eng::Fill | eng::Expand);
        _abas[i]->pressed.connect([this, i] { trocar_aba(i); });
    }

    _rolagem = col->add<eng::ScrollArea>("Lista");
    _rolagem->set_v_size_flags(eng::Fill | eng::Expand);
    _conteudo = _rolagem->add<eng::VBox>("Conteudo");
    _conteudo->set_spacing(14);
}

// Balances and rebuilds -----------------------------------------------------

void TelaLoja::_pintar_saldos() {
    if (!tree() || !_botao_gold) return;
    Loja* loja = no();
    const std::string gold = milhar(loja ? loja->gold() : 0);
    if (gold != _gold_visto) {
        // An empty _gold_visto, like a _cash_visto of -1 below, means nothing has been painted
        // yet. The first balance therefore appears without a bounce, and only later changes get
        // one.
        if (!_gold_visto.empty()) VisualCash::pulo(_botao_gold);
        _gold_visto = gold;
        _botao_gold->set_text(gold);
    }
    const int64_t cash = Cash::saldo();
    if (cash != _cash_visto) {
        if (_cash_visto >= 0) VisualCash::pulo(_selo_cash);
        _cash_visto = cash;
        _selo_cash->set_text(milhar(cash));
    }
}

void TelaLoja::_ao_mudar_loja() {
    if (!tree()) return;
    // With the shop gone, any open window closes first, so a confirmation can't be accepted while
    // the navigator is being asked to leave.
    if (!visivel()) {
        fechar_janela();
        if (!_saindo) voltar.emit();  // a reset changes the state and the events: ask once
        _saindo = true;
        return;
    }
    _pintar_saldos();
    _reconstruir();
}

void TelaLoja::trocar_aba(int i) {
    for (int j = 0; j < 2; ++j)
        if (_abas[j]) _abas[j]->set_theme_type_variation(j == i ? "BotaoOuro" : "BotaoNeutro");
    // Pressing the tab already shown keeps its list and scroll position. An empty list is filled
    // whichever tab is asked for.
    if (i != _aba || _conteudo->child_count() == 0) {
        _aba = i;
        // Must come before _reconstruir, which reads the scroll position and puts it back after
        // rebuilding.
        _rolagem->set_scroll(0);
        _reconstruir();
    }
}

void TelaLoja::_reconstruir() {
    if (!_conteudo) return;
    // Read before the old rows go, because emptying the list can move the scroll position.
    const float rolagem = _rolagem->scroll();
    while (_conteudo->child_count() > 0) _conteudo->remove_child(*_conteudo->child(_conteudo->child_count() - 1));
    if (_aba == 1)
        _aba_skins(*_conteudo);
    else
        _aba_comprar(*_conteudo);
    auto* fim = _conteudo->add<eng::Control>("Fim");
    // Empty space at the end lets the last card scroll clear of the screen's bottom margin.
    fim->set_custom_minimum_size({0, 24 + Estilo::margem_base(this)});
    soltar_toque(*_conteudo);
    // Deferred because the new rows have no laid-out height yet, and a position set now could be
    // cut to the old or empty range.
    call_deferred([this, rolagem] { _rolagem->set_scroll(rolagem); });
    // The piece choice lives in a window outside the list, so it needs its own repaint when the
    // shop or language changes.
    if (!_esc_arquivo.empty()) _pintar_escolha();
}

eng::Control* TelaLoja::_titulo_secao(eng::VBox& lista, std::string_view s, std::string_view ic) {
    auto* h = lista.add<eng::HBox>("Secao");
    h->set_spacing(10);
    h->add_child(icone(ic, 34, COR_CASH));
    h->add_child(Estilo::rotulo(s, 32, COR_CASH))->set_v_size_flags(eng::ShrinkCenter);
    return h;
}

void TelaLoja::_tocavel(eng::Control& c, std::function<void()> acao) {
    // Shared so that the press and the later release, two separate calls, see the same starting
    // point.
    auto inicio = std::make_shared<eng::Vec2>();
    CartaoTocavel::ligar(c, [this, inicio, acao = std::move(acao)](bool soltou, eng::Vec2 global) {
        if (!soltou) *inicio = global;
        // Tells a tap from a scroll drag. A press at (100, 200) released at (106, 208) moved 10
        // and runs the action; released at (100, 220) it moved 20 and does nothing. Cards under an
        // open window don't react.
        if (soltou && !_janela && eng::length(global - *inicio) < 14) {
            Som::tocar("clique");
            acao();
        }
    });
}

// Requests and answers --------------------------------------------------------

void TelaLoja::pedir(std::string_view tipo, const std::vector<std::string>& args) {
    Loja* loja = no();
    // While a request is waiting, further ones are dropped, not queued, so a double press can't
    // send two purchases.
    if (!loja || !_pendente.empty()) return;
    _pendente = tipo;
    const int n = ++_pedido_n;
    // Callers must supply the arguments their type needs: at() throws when one is missing, and
    // stoi when the amount is not a number.
    if (tipo == "loja_cambio")
        loja->cambio(std::stoi(args.at(0)));
    else if (tipo == "loja_comprar")
        loja->comprar(args.at(0));
    else if (tipo == "skin_equipar")
        loja->equipar(args.at(0), args.at(1));
    else if (tipo == "skin_equipar_todos")
        loja->equipar_todos(args.at(0));
    call_after(ESPERA, [this, n] {
        // The number ties each timer to its own request. If request 1 is answered after 3 seconds
        // and request 2 leaves at 5, the first timer fires at 10, finds the counter at 2 and
        // leaves the newer request alone.
        if (n != _pedido_n || _pendente.empty()) return;
        _pendente.clear();
        mostrar_toast(Textos::t("loja.sem_resposta"), COR_FALTA);
    });
}

void TelaLoja::_ao_resposta(const std::string& pedido, bool ok, const std::string& motivo, int falta) {
    if (!tree()) return;
    // Cleared before looking at the result, so a refusal also lets the player try again.
    _pendente.clear();
    if (!ok) {
        std::string s;
        // Only the gold refusal uses the missing amount. Four other reasons have texts of their
        // own, and an unknown reason gets the general one instead of a raw key.
        if (motivo == "gold")
            s = Textos::n("loja.falta_gold", falta);
        else if (motivo == "tem" || motivo == "fora" || motivo == "nao_tem" || motivo == "cheio")
            s = Textos::t("loja.erro_" + motivo);
        else
            s = Textos::t("loja.erro_outro");
        mostrar_toast(s, COR_FALTA);
        return;
    }
    if (pedido == "loja_cambio") {
        // The answer carries no amount, so the toast takes it from _cambio_feito.
        mostrar_toast(Textos::t("loja.ok_cambio", {{"n", milhar(_cambio_feito)}}), COR_CASH);
        // Goes through global coordinates because the two balances sit deep in nested containers,
        // while the coins are drawn in the root's own, possibly scaled, space.
        auto centro = [this](eng::Control* c) { return _raiz->to_local(c->to_global(c->size() * 0.5f)); };
        VisualCash::chuva(*_raiz, centro(_botao_gold), centro(_selo_cash), 10);
    } else if (pedido == "loja_comprar") {
        mostrar_toast(Textos::t("loja.ok_compra"), COR_LIBERADA);
        VisualCash::estouro(*_raiz, _raiz->size() * 0.5f, 30, 1.2f);
    } else if (pedido == "skin_equipar") {
        mostrar_toast(Textos::t("loja.ok_equipar"), COR_LIBERADA);
    } else if (pedido == "skin_equipar_todos") {
        mostrar_toast(Textos::t(_todos_skin.empty() ? "loja.ok_padrao_todos" : "loja.ok_aplicar_todos"), COR_LIBERADA);
    }
}

void TelaLoja::mostrar_toast(std::string s, eng::Color cor) {
    // A new toast replaces the one on screen, so messages never overlap.
    if (auto* velho = _toast.get()) velho->queue_free();
    auto* pil = _raiz->add<eng::PanelContainer>("Toast");
    pil->set_theme_type_variation("Pilula");
    pil->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* l = texto(*pil, s, 28, cor, false);
    l->set_wrap(true);
    l->set_h_align(eng::TextAlign::Center);
    l->set_custom_minimum_size({std::min(560.0f, _raiz->size().x - 28), 0});
    pil->set_modulate(eng::colors::white.with_alpha(0));
    _toast = *pil;
    call_deferred([this, pil] {
        // A second toast may have taken over before this deferred call runs, so pil is compared
        // with the current one before anything is read from it.
        if (_toast.get() != pil) return;
        const eng::Vec2 tam = pil->minimum_size();
        pil->set_position({(_raiz->size().x - tam.x) / 2, _raiz->size().y - 40 - Estilo::margem_base(this) - tam.y});
    });
    auto t = pil->create_tween();
    auto alfa = [pil](float a) { pil->set_modulate(eng::colors::white.with_alpha(a)); };
    // Fades in over 0.15 seconds, holds for 2.4 and fades out over 0.4, so the toast frees itself
    // after about 3 seconds.
    t->method<float>(alfa, 0.0f, 1.0f, 0.15);
    t->interval(2.4);
    t->method<float>(alfa, 1.0f, 0.0f, 0.4);
    t->callback([pil] { pil->queue_free(); });
}

// Windows -------------------------------------------------------------------

FichaClasse::Janela TelaLoja::_nova_janela(std::string_view titulo) {
    FichaClasse::Janela j = FichaClasse::nova_janela(*_raiz, titulo, true, [this] { fechar_janela(); });
    _janela = *j.janela;
    _rodape = *j.rodape;
    return j;
}

void TelaLoja::fechar_janela() {
    if (auto* j = _janela.get()) j->queue_free();
    // queue_free removes the window later, so the references are emptied here for tratar_voltar
    // and the card taps to see at once that nothing is open.
    _janela = {};
    _rodape = {};
    _ficha.clear();
    _esc_arquivo.clear();
    _esc_previa = {};
    _esc_opcoes = {};
}

bool TelaLoja::tratar_voltar() {
    if (_janela) {
        fechar_janela();
    } else {
        Som::tocar("clique");
        voltar.emit();
    }
    return true;
}

void TelaLoja::confirmar(std::string s, int64_t gastar, std::function<void()> acao, std::string nota) {
    fechar_janela();
    FichaClasse::Janela j = _nova_janela(Textos::t("loja.confirmar_titulo"));
    texto(*j.conteudo, s, 28, Estilo::COR_TEXTO, true);
    if (!nota.empty()) linha_icone(*j.conteudo, "wand-sparkles", nota, COR_LIBERADA, 24);
    Loja* loja = no();
    const int64_t gold = loja ? loja->gold() : 0;
    // With 300 gold and a cost of 450, f is 150: the window states the shortfall and gets no
    // buttons, so acao can't run. A cost equal to the balance gives 0 and goes ahead, leaving 0.
    const int64_t f = gastar - gold;
    if (f > 0) {
        texto(*j.conteudo, Textos::n("loja.falta_gold", f), 26, COR_FALTA, true);
        return;
    }
    texto(*j.conteudo, Textos::t("loja.saldo_depois", {{"n", milhar(gold - gastar)}}), 26, COR_GOLD, true);
    auto* fila = j.rodape->add<eng::HBox>("Botoes");
    fila->set_spacing(14);
    j.rodape->show();
    auto* nao = botao(*fila, "loja.nao", "x", "BotaoNeutro", 84, 28, 16);
    nao->pressed.connect([this] { fechar_janela(); });
    auto* sim = botao(*fila, "loja.sim", "check", "BotaoVerde", 84, 28, 16);
    sim->pressed.connect([this, acao = std::move(acao)] {
        auto a = acao;  // the window and this closure go together
        fechar_janela();
        // Runs after the window has closed, so an action that opens another window doesn't have it
        // closed straight away.
        a();
    });
    for (auto* b : {nao, sim}) b->set_h_size_flags(eng::Fill | eng::Expand);
}

// The price serves the question and the balance check here; the request itself carries only the
// item id.
void TelaLoja::comprar(std::string item, std::string nome, int64_t preco, std::string nota) {
    confirmar(
        Textos::t("loja.confirmar_compra", {{"item", nome}, {"preco", milhar(preco)}}), preco,
        [this, item] { pedir("loja_comprar", {item}); }, std::move(nota));
}

void TelaLoja::abrir_ficha(std::string_view k) {
    if (k.empty()) return;
    fechar_janela();
    const char letra = k[0];
    FichaClasse::Janela j = _nova_janela(DadosDuelo::nome_classe(letra));
    // Set after the window exists, since the fechar_janela call above clears _ficha.
    _ficha = std::string(k);
    FichaClasse::preencher(*j.conteudo, letra);
    // A class with no such button gets no footer. The handler is connected before the move, which
    // leaves b empty.
    if (auto b = FichaClasse::botao_ver_em_acao(letra)) {
        b->pressed.connect([this, kk = std::string(k)] { ver_peca.emit(kk, ""); });
        j.rodape->add_child(std::move(b));
        j.rodape->show();
    }
}
