/*
 * Checks the operating system layer on a machine that may have no display or GPU: device id,
 * device details, safe area, clipboard, opening of web pages, thread priority and application
 * events. The device id tests work on storage folders they pass in, and the event test feeds
 * hand-made SDL events to its own AppEvents. The safe area, the settings and the URL opener are
 * shared by the whole process, so the tests that change them put them back before they end.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <thread>

#include "base/arquivos.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/io/settings.hpp"
#include "engine/os/app_events.hpp"
#include "engine/os/device.hpp"
#include "engine/os/display.hpp"
#include "engine/os/shell.hpp"
#include "engine/os/threads.hpp"

// An id is 32 lowercase hexadecimal digits stored as "device.id" in the given folder, so it
// belongs to the folder and not to the machine.
TEST(DeviceId, KeptPerUserFolderAndRemadeWhenDamaged) {
    PastaTemporaria a, b;
    base::PastaArmazem pasta_a(a.caminho()), pasta_b(b.caminho());
    const std::string id = eng::device_id(pasta_a);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(eng::device_id(pasta_a), id) << "the same folder keeps its id";
    EXPECT_NE(eng::device_id(pasta_b), id) << "two clients on one machine differ";

    // Each value breaks the format in one way: empty, too short, 32 characters with a capital F,
    // and 33 characters.
    for (const char* estragado :
         {"", "curto", "0123456789abcdef0123456789abcdeF", "0123456789abcdef0123456789abcdef0"}) {
        ASSERT_TRUE(pasta_a.gravar("device.id", estragado));
        const std::string novo = eng::device_id(pasta_a);
        EXPECT_EQ(novo.size(), 32u) << estragado;
        EXPECT_NE(novo, estragado);
        // A second call returning the same id shows the replacement was kept, not made afresh each
        // time.
        EXPECT_EQ(eng::device_id(pasta_a), novo);
    }
}

TEST(DeviceId, FolderThatCannotBeWrittenStillGivesOneIdPerRun) {
    // Nothing can be created under /proc, so the second call cannot read the id back from the
    // folder and it has to be remembered within the process.
    base::PastaArmazem nenhuma("/proc/nao/pode");
    const std::string id = eng::device_id(nenhuma);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(eng::device_id(nenhuma), id);
}

TEST(DeviceInfo, ReportStringsAreFilledWithoutAGpu) {
    EXPECT_FALSE(eng::device_model().empty());
    EXPECT_FALSE(eng::system_version().empty());
    EXPECT_NE(eng::architecture(), "unknown");
    const eng::GraphicsAdapter g = eng::graphics_adapter();  // no GL context here
    EXPECT_TRUE(g.vendor.empty() && g.renderer.empty() && g.version.empty());
}

TEST(Display, SafeAreaFromTheProbeSettingOrByHand) {
    struct Caso {
        const char* texto;
        std::optional<eng::Insets> esperado;
    };
    // Spaces and one pair of brackets are accepted and a negative inset becomes 0. A wrong count,
    // a gap, a letter or a fraction gives no value at all, which is different from four zeros.
    const Caso casos[] = {
        {"0,88,0,68", eng::Insets{0, 88, 0, 68}},
        {" [ 10 , 20 ,30,40 ] ", eng::Insets{10, 20, 30, 40}},
        {"-5,0,0,0", eng::Insets{0, 0, 0, 0}},
        {"1,2,3", std::nullopt},
        {"1,2,3,4,5", std::nullopt},
        {"1,,3,4", std::nullopt},
        {"a,b,c,d", std::nullopt},
        {"1.5,2,3,4", std::nullopt},
        {"", std::nullopt},
    };
    for (const Caso& c : casos) EXPECT_EQ(eng::parse_insets(c.texto), c.esperado) << c.texto;

    EXPECT_EQ(eng::safe_area(), eng::Insets{}) << "a desktop window has no covered edge";
    // Checks the precedence: the setting applies when nothing was set by hand, and a value set by
    // hand hides it.
    eng::settings().set("sonda/area_segura", std::string("0,88,0,68"));
    EXPECT_EQ(eng::display_info().safe_area, (eng::Insets{0, 88, 0, 68}));
    eng::set_simulated_safe_area(eng::Insets{44, 0, 44, 21});
    EXPECT_EQ(eng::safe_area(), (eng::Insets{44, 0, 44, 21})) << "set by hand wins";
    // Both sources must be removed, or the check below and later tests in this process would see
    // their insets.
    eng::set_simulated_safe_area(std::nullopt);
    eng::settings().erase("sonda/area_segura");
    EXPECT_EQ(eng::safe_area(), eng::Insets{});

    const eng::DisplayInfo d = eng::display_info();  // no video device: fallbacks
    EXPECT_GT(d.dpi, 0.0f);
    EXPECT_EQ(d.density, 1.0f);
    EXPECT_EQ(eng::virtual_keyboard_height(), 0);
    // Nothing to compare here; the call only has to return when there is no video device.
    eng::hide_virtual_keyboard();
}

TEST(Shell, ClipboardRoundTripsWithoutADisplay) {
    eng::set_clipboard_text("K7Q2P");
    EXPECT_EQ(eng::clipboard_text(), "K7Q2P");
    eng::set_clipboard_text("");
    EXPECT_EQ(eng::clipboard_text(), "");
}

TEST(Shell, OpensOnlyWebPages) {
    std::vector<std::string> abertas;
    // The recorder stands in for the real opener, so no browser starts and the addresses that get
    // through can be compared at the end.
    eng::set_url_opener([&](const std::string& u) {
        abertas.push_back(u);
        return true;
    });
    for (const char* ok : {"https://jogo.example/apk", "HTTP://127.0.0.1:8080/termos"})
        EXPECT_TRUE(eng::open_url(ok)) << ok;
    for (const char* nao : {"", "file:///etc/passwd", "javascript:alert(1)", "intent://x", "https://", "https://a b",
                            "https://a\n", "ftp://x/y", "/apk"}) {
        EXPECT_FALSE(eng::open_url(nao)) << nao;
    }
    // The recorder refers to the local vector, so it must be taken out before the vector goes
    // away.
    eng::set_url_opener({});
    // Refused addresses never reached the opener, and accepted ones arrive as written, capitals in
    // the scheme included.
    EXPECT_EQ(abertas, (std::vector<std::string>{"https://jogo.example/apk", "HTTP://127.0.0.1:8080/termos"}));
}

TEST(Threads, LowerPriorityOfTheCallingThreadOnly) {
    // On Linux a thread id given to getpriority reads that thread's own nice value. A higher
    // number means a lower priority and 19 is the highest, so from there nothing could be lowered.
    const int principal = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    if (principal >= 19) GTEST_SKIP() << "the tests run at the lowest priority already (nice 19)";
    int antes = 0, depois = 0;
    bool ok = false;
    // Uses a thread of its own because an unprivileged thread normally cannot lower its nice value
    // again, and the rest of the test run would stay slowed down.
    std::thread t([&] {
        antes = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
        ok = eng::lower_thread_priority();
        depois = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    });
    // The plain variables written by the thread may be read only after this join.
    t.join();
    ASSERT_TRUE(ok);
    EXPECT_GT(depois, antes);
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), principal);
}

// Each signal adds one letter, so a single string checks which signals fired, how often and in
// what order.
TEST(AppEvents, SystemEventsBecomeSignals) {
    eng::AppEvents ev;
    std::string visto;
    base::ScopedConnections c;
    c += ev.paused.connect([&] { visto += "P"; });
    c += ev.resumed.connect([&] { visto += "R"; });
    c += ev.close_requested.connect([&] { visto += "C"; });
    c += ev.back_requested.connect([&] { visto += "B"; });
    c += ev.focus_lost.connect([&] { visto += "F"; });

    auto tipo = [](Uint32 t) {
        SDL_Event e{};
        e.type = t;
        return e;
    };
    auto tecla = [](SDL_Keycode k, Uint8 repete = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.repeat = repete;
        return e;
    };
    auto janela = [](Uint8 w) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = w;
        return e;
    };
    // The background pair gives P, the first foreground pair R, the lost focus F, the Android back
    // key B, and quit with terminating a single C. Gained focus, Escape, a letter and mouse
    // movement add nothing, hence "PRFBC".
    const SDL_Event seq[] = {
        tipo(SDL_APP_WILLENTERBACKGROUND),
        tipo(SDL_APP_DIDENTERBACKGROUND),  // one pause
        tipo(SDL_APP_WILLENTERFOREGROUND),
        tipo(SDL_APP_DIDENTERFOREGROUND),  // one resume
        tipo(SDL_APP_DIDENTERFOREGROUND),  // not paused: nothing
        janela(SDL_WINDOWEVENT_FOCUS_LOST),
        janela(SDL_WINDOWEVENT_FOCUS_GAINED),
        tecla(SDLK_AC_BACK),
        tecla(SDLK_ESCAPE),  // the interface's, see SdlInput
        tecla(SDLK_ESCAPE, 1),
        tecla(SDLK_a),
        tipo(SDL_QUIT),
        tipo(SDL_APP_TERMINATING),  // one close request
        tipo(SDL_MOUSEMOTION),
    };
    for (const SDL_Event& e : seq) ev.handle(e);
    EXPECT_EQ(visto, "PRFBC");
    EXPECT_FALSE(ev.is_paused());
}
