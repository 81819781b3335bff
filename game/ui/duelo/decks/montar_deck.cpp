/*
 * Puts together the deck-building screen, fills it with the stored or drafted deck and wires its
 * buttons to the class's actions. On first entering the tree the state is loaded, the widgets are
 * made top to bottom, and only then are the refresh functions run, since they work on those
 * widgets. Most button presses reach their action through a deferred call, while cards pass press
 * and release to one shared touch handler. Two things run later: a single pass that evens out card
 * heights once the layout has a size, and a timer chain that plays a reflection on a random
 * visible card footer.
 */
#include "game/ui/duelo/decks/montar_deck.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/progress_track.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/duelo/conexao_cash.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/decks/animar_ui.hpp"
#include "game/ui/duelo/decks/ficha_classe.hpp"
#include "game/ui/duelo/decks/montar_deck_interno.hpp"
#include "game/ui/duelo/decks/palco_escalado.hpp"
#include "game/ui/duelo/hud/icones_peca.hpp"
#include "game/ui/duelo/hud/mini_tabuleiro.hpp"
#include "game/ui/duelo/hud/visual_cash.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/cartao_tocavel.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/margem_segura.hpp"

using namespace montar_deck_interno;

// Only the group and layer are set here. The widget pointers stay null until the node first enters
// a tree.
MontarDeck::MontarDeck() : eng::Control("MontarDeck") {
    add_to_group("voltar");
    set_layer(CAMADA);
}

MontarDeck::~MontarDeck() {
    if (brilho_) brilho_->cancel();
}

void MontarDeck::on_entered_tree() {
    // Leaving the tree and coming back must not build a second set of widgets or connect the
    // signals twice, so everything below runs once per object.
    if (montado_) return;
    cnt_ = carregar();
    _slot = ativo();
    _auto = auto_ligado();
    const auto guardados = slots();
    std::tie(_esc, _var) = escolhidas_de(_slot, guardados[_slot]);
    _forma = formacao(_slot);
    // A pending draft is laid over the stored state. Its picks, variant and formation are taken as
    // they are, but an empty draft deck leaves the loaded one in place, and a slot outside 0 to
    // SLOTS - 1 leaves the active slot. Clearing it afterwards means it is used once.
    if (tem_rascunho()) {
        if (!_rascunho.empty()) cnt_ = _rascunho;
        _esc = _rascunho_esc;
        _var = _rascunho_var;
        _forma = _rascunho_forma;
        if (_rascunho_slot >= 0 && _rascunho_slot < SLOTS) _slot = _rascunho_slot;
        limpar_rascunho();
    }
    // Must come before the refreshes at the end, and after the state above is settled.
    montar();
    // Shared by the balance and language signals. A hidden screen skips the work, and the refresh
    // passes false so that a change from outside does not animate the hand.
    auto refazer = [this] {
        if (!is_visible_in_tree()) return;
        _abas();
        _atualizar(false);
    };
    // These handlers capture this, so the connections are kept in a member whose lifetime ends
    // with the screen.
    conexoes_ += Cash::ligar_mudou(refazer);
    conexoes_ += Textos::aviso().mudou.connect(refazer);
    if (ConexaoCash* c = ConexaoCash::existente())
        conexoes_ += c->decks_conta.connect([this](const base::Json& r) { _nome_recusado(r); });
    _abas();
    _atualizar(false);
    _brilho_info();
}

void MontarDeck::on_exiting_tree() {
    if (brilho_) brilho_->cancel();
    // Dropping the pointer also makes the next _brilho_info call count as a first one, with its
    // shorter wait.
    brilho_.reset();
}

void MontarDeck::on_process(double) {
    // Called per frame, but past the first laid-out frame it returns at once. The flag is set
    // before the work, so the balance check is not started again from here.
    if (conferido_ || !montado_) return;
    // Once laid out: every card as tall as the tallest, then the balance check.
    if (raiz_->size().y <= 0) return;
    conferido_ = true;
    float alto = 0;
    // Two passes are needed because the tallest card is known only at the end of the first. With
    // minimum heights of 250, 262 and 258, all three get 262; the width of 0 leaves the columns to
    // the grid.
    for (auto& [k, l] : _linhas) alto = std::max(alto, l.painel->minimum_size().y);
    for (auto& [k, l] : _linhas) l.painel->set_custom_minimum_size({0, alto});
    _conferir_balanco();
}

void MontarDeck::montar() {
    montado_ = true;
    fill_parent();
    set_theme(Estilo::tema());
    palco_ = add<PalcoEscalado>()->add<eng::Control>("Tela");
    palco_->set_mouse_filter(eng::MouseFilter::Ignore);
    FichaClasse::fundo(*palco_);
    // Raises the backdrop's first child to full opacity, so what lies behind the screen does not
    // show through. If that child is not a ColorRect, the cast gives null and nothing changes.
    if (auto* veu = dynamic_cast<eng::ColorRect*>(palco_->child(0))) veu->set_color(veu->color().with_alpha(1));
    auto* margem = palco_->add_child(MargemSegura::cheia({14, 22, 14, 0}));
    auto* col = margem->add<eng::VBox>("Coluna");
    col->set_spacing(10);
    raiz_ = col;
    // The order of these four calls is the order on screen, as each appends to the same column.
    montar_topo(*col);
    montar_mao(*col);
    montar_lista(*col);
    montar_rodape(*col);
}

void MontarDeck::montar_topo(eng::VBox& raiz) {
    auto* topo = raiz.add<eng::HBox>("Topo");
    topo->set_spacing(10);
    auto* volta = topo->add_child(Estilo::botao("", "chevron-left", "BotaoCinza", 72, 28));
    volta->set_name("Voltar");
    volta->pressed.connect([this] { voltar.emit(); });
    titulo_ = static_cast<eng::Label*>(topo->add_child(Estilo::rotulo("", 36)));
    titulo_->set_name("Titulo");
    // The text is set at run time, so it must be shown as given and not looked up as a translation
    // key.
    titulo_->set_auto_translate(false);
    titulo_->set_h_size_flags(eng::Fill | eng::Expand);
    titulo_->set_v_size_flags(eng::ShrinkCenter);
    titulo_->set_overrun(eng::Overrun::Ellipsis);
    lapis_ = topo->add_child(Estilo::botao("", "pencil", "Botao", 72, 28));
    lapis_->set_name("Lapis");
    // Deferred, so the window is opened after the button has finished emitting its signal.
    lapis_->pressed.connect([this] { call_deferred([this] { _abrir_nome(); }); });
    auto* ajuda = topo->add_child(Estilo::botao("", "circle-help", "BotaoAzul", 72, 28));
    ajuda->set_name("Ajuda");
    ajuda->pressed.connect([this] { call_deferred([this] { _abrir_ajuda(); }); });
    // Wide enough for a touch with its gap, in the stage's scale of the moment.
    auto medir = [volta, lapis = lapis_, ajuda] {
        // Only the width grows; the height stays 72. A touch width of 60 gives 72 by 72 buttons,
        // one of 90 gives 90 by 72. It is measured now and again on each resize of the row.
        const float lado = std::max(72.0f, Estilo::largura_toque(volta, 10));
        for (BotaoToque* b : {volta, lapis, ajuda}) b->set_custom_minimum_size({lado, 72});
    };
    medir();
    topo->resized.connect(medir);

    auto* abas = raiz.add<eng::HBox>("Abas");
    abas->set_spacing(6);
    for (int i = 0; i < SLOTS; ++i) {
        auto* b = abas->add_child(Estilo::botao("", "", "BotaoCinza", 64, 20));
        b->set_name("Aba" + std::to_string(i));
        b->set_auto_translate(false);
        b->set_h_size_flags(eng::Fill | eng::Expand);
        b->set_custom_minimum_size({60, 64});
        b->set_overrun(eng::Overrun::Ellipsis);
        // The index is copied into both lambdas because they run long after the loop variable is
        // gone.
        b->pressed.connect([this, i] { call_deferred([this, i] { _trocar_slot(i); }); });
        abas_[i] = b;
    }
}

void MontarDeck::montar_mao(eng::VBox& raiz) {
    auto* painel = raiz.add<eng::PanelContainer>("PainelMao");
    painel->set_theme_type_variation("PainelEscuro");
    auto* col = painel->add<eng::VBox>();
    col->set_spacing(8);
    col->add_child(secao("menu.deck_selecionadas_titulo", "layers", cor_secao()));
    col->add_child(dica("menu.deck_selecionadas_dica"));
    auto* mao = col->add<eng::HBox>("Mao");
    mao->set_spacing(4);
    for (int i = 0; i < 9; ++i) {
        auto* lugar = mao->add<eng::Control>("Lugar" + std::to_string(i));
        // No minimum width plus Expand lets the nine places share the row equally, however narrow
        // it is.
        lugar->set_custom_minimum_size({0, 86});
        lugar->set_h_size_flags(eng::Fill | eng::Expand);
        lugar->set_mouse_filter(eng::MouseFilter::Stop);
        // Half of the 86 height, so scaling or turning is centred vertically. The x stays 0
        // because the width is not known before layout.
        lugar->set_pivot({0, 43});
        auto* ret = lugar->add<eng::ImageRect>(eng::Texture{}, "Retrato");
        ret->set_anchors(0, 0, 1, 1);
        ret->set_offsets(4, 4, -4, -4);
        ret->set_stretch(eng::Stretch::KeepAspectCentered);
        ret->set_mouse_filter(eng::MouseFilter::Ignore);
        auto* menos = lugar->add<eng::Panel>("Menos");
        eng::FlatBox bola;
        bola.fill = FichaClasse::COR_FALTA;
        bola.radius = {13, 13, 13, 13};
        bola.border = eng::Sides::all(2);
        bola.border_color = eng::colors::white;
        menos->add_style_override("panel", eng::StyleBox::flat(bola));
        menos->set_anchors(1, 0, 1, 0);
        // Pinned to the top right corner, this makes a 26 by 26 box, which the radius of 13 turns
        // into a circle. It sticks out 4 to the right and 6 above the place.
        menos->set_offsets(-22, -6, 4, 20);
        menos->set_mouse_filter(eng::MouseFilter::Ignore);
        auto* traco = menos->add<eng::ImageRect>(Estilo::icone("minus"));
        traco->fill_parent({4, 4, 4, 4});
        traco->set_stretch(eng::Stretch::KeepAspectCentered);
        traco->set_mouse_filter(eng::MouseFilter::Ignore);
        menos->hide();
        // Accepts a touch or mouse button 1. Both press and release are reported as handled, but
        // only the release acts, and not while a window is open. Moves and other buttons return
        // false.
        lugar->set_input_hook([this, i](eng::Control&, const eng::InputEvent& e) {
            if (!e.is_pointer() || (!e.touch && e.button != 1)) return false;
            if (e.type == eng::InputType::Release && !_janela) call_deferred([this, i] { _tocar_mao(i); });
            return e.type == eng::InputType::Press || e.type == eng::InputType::Release;
        });
        lugares_[i] = lugar;
    }
    auto* linha = col->add<eng::HBox>("Orcamento");
    linha->set_spacing(8);
    auto* gema = linha->add<eng::ImageRect>(figura(IconesPeca::GEMA_OURO), "Gema");
    gema->set_custom_minimum_size({36, 36});
    gema->set_stretch(eng::Stretch::KeepAspectCentered);
    gema->set_v_size_flags(eng::ShrinkCenter);
    pontos_ = static_cast<eng::Label*>(linha->add_child(Estilo::rotulo("", 22)));
    pontos_->set_name("Pontos");
    pontos_->set_auto_translate(false);
    pontos_->set_v_size_flags(eng::ShrinkCenter);
    barra_ = linha->add<eng::ProgressTrack>();
    barra_->set_name("Barra");
    barra_->set_h_size_flags(eng::Fill | eng::Expand);
    barra_->set_v_size_flags(eng::ShrinkCenter);
    barra_->set_custom_minimum_size({40, 14});
    modo_ = linha->add_child(Estilo::botao("menu.deck_auto_on", "wand-sparkles", "BotaoVerde", 56, 20));
    modo_->set_name("Modo");
    modo_->pressed.connect([this] { call_deferred([this] { _alternar_auto(); }); });
    aviso_bloq_ = static_cast<eng::Label*>(col->add_child(IconesPeca::texto("", 20)));
    aviso_bloq_->set_name("AvisoBloqueadas");
    aviso_bloq_->set_auto_translate(false);
    aviso_bloq_->add_color_override("font_color", FichaClasse::COR_FALTA);
    aviso_bloq_->set_h_size_flags(eng::Fill);
    aviso_auto_ = static_cast<eng::Label*>(col->add_child(IconesPeca::texto("", 20)));
    aviso_auto_->set_name("AvisoAuto");
    aviso_auto_->set_auto_translate(false);
    aviso_auto_->add_color_override("font_color", FichaClasse::COR_CASH);
    aviso_auto_->set_h_size_flags(eng::Fill);
}

void MontarDeck::montar_lista(eng::VBox& raiz) {
    rolagem_ = raiz.add<eng::ScrollArea>("Rolagem");
    // The list takes the height left over by the top, the hand and the footer, which keep their
    // own sizes.
    rolagem_->set_v_size_flags(eng::Fill | eng::Expand);
    auto* lista = rolagem_->add<eng::VBox>("Lista");
    lista->set_spacing(10);
    lista->add_child(secao("menu.deck_disponiveis_titulo", "users", cor_secao()));
    lista->add_child(dica("menu.deck_disponiveis_dica"));
    grade_livre_ = lista->add<eng::GridContainer>(4, "GradeLivres");
    auto* bloq = lista->add<eng::VBox>("SecaoBloqueadas");
    bloq->set_spacing(10);
    auto* fio = bloq->add<eng::ColorRect>(eng::Color{1, 1, 1, 0.12f}, "Fio");
    fio->set_custom_minimum_size({0, 2});
    bloq->add_child(secao("menu.deck_bloqueadas_titulo", "lock", FichaClasse::COR_CASH));
    grade_bloq_ = bloq->add<eng::GridContainer>(4, "GradeBloqueadas");
    secao_bloq_ = bloq;
    // Both grids have four columns and equal gaps, so a card keeps the same look in either one.
    for (auto* g : {grade_livre_, grade_bloq_}) {
        g->add_constant_override("h_separation", 6);
        g->add_constant_override("v_separation", 6);
        g->set_h_size_flags(eng::Fill);
    }
    // Leaves a gap of 24 below the last row when the list is scrolled to its end.
    lista->add<eng::Control>("Fim")->set_custom_minimum_size({0, 24});
    int i = 0;
    // The class order sets both the place in the grid and the fade-in delay. Every card starts in
    // the free grid.
    for (char k : DadosDuelo::ORDEM_CLASSES) montar_cartao(k, i++);
}

void MontarDeck::montar_rodape(eng::VBox& raiz) {
    auto* fila = raiz.add<eng::HBox>("Rodape");
    fila->set_spacing(8);
    // Takes the action as a member pointer and copies it into the press handlers, which outlive
    // this function. The row itself is captured by reference, which is fine because the helper is
    // only called here.
    auto quadrado = [&](std::string nome, std::string_view icone, std::string_view estilo, void (MontarDeck::*f)()) {
        auto* b = fila->add_child(Estilo::botao("", icone, estilo, 96, 40));
        b->set_name(std::move(nome));
        b->set_custom_minimum_size({96, 96});
        b->set_icon_max_width(40);
        b->pressed.connect([this, f] { call_deferred([this, f] { (this->*f)(); }); });
        return b;
    };
    b_equil_ = quadrado("Equilibrado", "scale", "BotaoAzul", &MontarDeck::_equilibrado);
    b_aleat_ = quadrado("Aleatorio", "shuffle", "BotaoRoxo", &MontarDeck::_aleatorio);
    b_limpar_ = quadrado("Limpar", "eraser", "BotaoAzul", &MontarDeck::_limpar_escolhidas);
    b_var_ = quadrado("Variante", "refresh-cw", "BotaoRoxo", &MontarDeck::_outra_variante);
    // Unlike the square buttons, these expand. Four squares of 96 and five gaps of 8 use 424 of
    // the row, and the two text buttons share the rest, cutting long labels with an ellipsis.
    auto texto = [&](std::string nome, std::string_view chave, std::string_view icone, std::string_view estilo) {
        auto* b = fila->add_child(Estilo::botao(chave, icone, estilo, 96, 26));
        b->set_name(std::move(nome));
        b->set_custom_minimum_size({96, 96});
        b->set_h_size_flags(eng::Fill | eng::Expand);
        b->set_overrun(eng::Overrun::Ellipsis);
        return b;
    };
    b_forma_ = texto("Posicoes", "menu.posicoes", "move", "BotaoAzul");
    b_forma_->pressed.connect([this] { call_deferred([this] { abrir_posicoes(); }); });
    b_pronto_ = texto("Pronto", "regras.deck_pronto", "check", "BotaoVerde");
    b_pronto_->pressed.connect([this] { call_deferred([this] { _pronto(); }); });
}

void MontarDeck::montar_cartao(char k, int indice) {
    // Creates the entry for this class. The reference stays valid while other cards are added,
    // because std::map does not move its elements.
    Linha& l = _linhas[k];
    auto carta = FichaClasse::cartao(k, std::make_unique<eng::ImageRect>(IconesPeca::textura_retrato_minha(k)),
                                     {.raio = 10, .altura = 168, .sobra_brilho = 10});
    // The panel is handed over to the grid here. The other pointers in carta refer to nodes inside
    // it, so they remain usable below.
    auto* painel = grade_livre_->add_child(std::move(carta.painel));
    l.painel = painel;
    auto* col = carta.coluna;
    auto* palco = carta.palco;
    l.brilho = carta.brilho;
    l.retrato = carta.retrato;
    l.retrato->set_anchors(0.5f, 0, 0.5f, 0);
    // A 132 by 132 portrait, centred across the card and starting 6 from the top. It ends at 138,
    // which leaves 30 of the 168 height.
    l.retrato->set_offsets(-66, 6, 66, 138);
    l.cadeado = carta.cadeado;
    l.cadeado->set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
    l.cadeado->set_offsets(-22, -34, 22, 10);

    // The top row: the cost gem on the left, the count pill on the right.
    auto* topo = palco->add<eng::HBox>("Topo");
    topo->set_anchors(0, 0, 1, 0);
    topo->set_offsets(4, 4, -4, 34);
    topo->set_mouse_filter(eng::MouseFilter::Ignore);
    // The gem shows the cost of a deck holding a single piece of this class, so the price comes
    // from the same rule that prices whole decks.
    l.gema = topo->add_child(IconesPeca::atributo_gema(std::to_string(DeckDuelo::custo({{k, 1}})), 26));
    l.gema->set_name("Gema");
    // An empty stretching node that pushes the count pill to the right edge.
    topo->add<eng::Control>("Vao")->set_h_size_flags(eng::Fill | eng::Expand);
    auto* pilula = topo->add<eng::PanelContainer>("Pilula");
    pilula->set_v_size_flags(eng::ShrinkBegin);
    pilula->set_mouse_filter(eng::MouseFilter::Ignore);
    pilula->add_style_override("panel", FichaClasse::caixa_lisa({0.02f, 0.04f, 0.08f, 0.8f}, 11));
    auto* pfila = pilula->add<eng::HBox>();
    pfila->set_spacing(2);
    auto* pino = pfila->add<eng::ImageRect>(Estilo::icone("pin"), "Pino");
    pino->set_custom_minimum_size({18, 18});
    pino->set_stretch(eng::Stretch::KeepAspectCentered);
    pino->set_v_size_flags(eng::ShrinkCenter);
    pino->set_modulate(IconesPeca::COR_OURO);
    l.pino = pino;
    l.qtd = static_cast<eng::Label*>(pfila->add_child(Estilo::rotulo("", 20)));
    l.qtd->set_name("Qtd");
    l.qtd->set_auto_translate(false);
    l.pilula = pilula;

    auto* mais = palco->add<eng::ImageRect>(Estilo::icone("circle-plus"), "Mais");
    mais->set_anchors(1, 1, 1, 1);
    mais->set_offsets(-34, -62, -4, -32);
    mais->set_stretch(eng::Stretch::KeepAspectCentered);
    mais->set_modulate(FichaClasse::COR_LIBERADA);
    mais->set_mouse_filter(eng::MouseFilter::Ignore);
    l.mais = mais;

    auto* preco = palco->add<eng::CenterContainer>("Preco");
    preco->set_anchors(0, 0, 1, 0);
    // Starts at 34, exactly where the top row ends, so the two strips do not overlap.
    preco->set_offsets(0, 34, 0, 64);
    preco->set_mouse_filter(eng::MouseFilter::Ignore);
    l.preco = preco;
    auto* selo_auto = palco->add<eng::Control>("SeloAuto");
    selo_auto->set_anchors(0, 1, 0, 1);
    // Placed with no width at the left edge, level with the plus sign: both span from 62 to 32
    // above the bottom.
    selo_auto->set_offsets(4, -62, 4, -32);
    selo_auto->set_mouse_filter(eng::MouseFilter::Ignore);
    l.selo_auto = selo_auto;

    l.rodape = col->add_child(Estilo::botao("", "", "BotaoNeutro", 70, 20));
    l.rodape->set_name("Rodape");
    l.rodape->set_custom_minimum_size({0, 70});
    l.rodape->set_h_size_flags(eng::Fill);
    auto* rcentro = l.rodape->add<eng::HBox>();
    rcentro->fill_parent();
    rcentro->set_alignment(eng::Align::Center);
    rcentro->set_spacing(4);
    // The row covers the whole button, so it and the small board must ignore the pointer or the
    // press would not reach the button.
    rcentro->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* mini = rcentro->add<MiniTabuleiro>();
    mini->set_classe(std::string(1, k));
    mini->set_custom_minimum_size({56, 56});
    mini->set_v_size_flags(eng::ShrinkCenter);
    mini->set_mouse_filter(eng::MouseFilter::Ignore);
    rcentro->add_child(bolinha_info());
    l.rodape->pressed.connect([this, k] { call_deferred([this, k] { abrir_ficha(k); }); });

    painel->set_modulate(eng::colors::white.with_alpha(0));
    auto t = painel->create_tween();
    // Cards appear one after another. The card at index 8 waits 0.2 seconds, then fades in for
    // 0.2, and is done at 0.4.
    t->interval(0.025 * indice);
    animar_ui::tinta(*t, painel, eng::colors::white, 0.2);
    CartaoTocavel::ligar(*painel, [this, k](bool soltou, eng::Vec2 global) {
        // The last card pressed owns the touch. If a second card is pressed before the first is
        // released, the first one's release is dropped, so a release is passed on only for the
        // card that was pressed last.
        if (!soltou) toque_k_ = k;
        if (toque_k_ == k) _tocar_cartao(k, soltou, global);
    });
}

void MontarDeck::_brilho_info() {
    if (!tree()) return;
    // The first wait is 2 to 3.5 seconds and later ones 4 to 7. A timer already held in brilho_ is
    // what marks a later round.
    const double espera = brilho_ ? sorteio_real(4.0, 7.0) : sorteio_real(2.0, 3.5);
    // Cancelling before replacing keeps a single chain running, even if this is called while a
    // timer is pending.
    if (brilho_) brilho_->cancel();
    brilho_ = tree()->create_timer(espera);
    // The callback checks this reference before touching any member, in case the screen is gone
    // when the timer fires.
    eng::NodeRef<eng::Control> eu(*this);
    brilho_->timeout.connect([this, eu] {
        if (!eu) return;
        if (!_janela && rolagem_ && rolagem_->is_visible_in_tree()) {
            const eng::Rect vis = rolagem_->global_rect();
            std::vector<BotaoToque*> dentro;
            for (auto& [k, l] : _linhas) {
                const eng::Rect r = l.rodape->global_rect();
                // Only footers wholly inside the scroll view count. With a view from 300 to 900, a
                // footer at 850 with height 70 ends at 920 and is left out.
                if (l.rodape->is_visible_in_tree() && r.y >= vis.y && r.y + r.h <= vis.y + vis.h)
                    dentro.push_back(l.rodape);
            }
            if (!dentro.empty())
                VisualCash::reflexo_uma_vez(
                    *dentro[static_cast<size_t>(sorteio_real(0, 1) * dentro.size()) % dentro.size()], 0.45f, 0.8);
        }
        // Schedules the next round even when nothing was shown, so the effect resumes after a
        // window closes or the list becomes visible again.
        _brilho_info();
    });
}
