/*
 * Covers the path from command line to settings: arguments are parsed into LaunchArgs, whose
 * probes are then laid over those stored in the user's folder. The remaining test checks where
 * that folder is and how it is created. Tests that expect warnings silence the log sink and reset
 * it afterwards.
 */
#include "engine/io/settings.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "base/log.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/io/launch_args.hpp"
#include "engine/io/user_data.hpp"

namespace {

using eng::LaunchArgs;

TEST(LaunchArgs, ReadsEachArgument) {
    base::set_log_sink([](base::Nivel, const std::string&) {});
    // "--frames" takes its value from the next argument, while the others use "=". Both forms must
    // work.
    LaunchArgs a = LaunchArgs::parse({"--headless", "--frames", "120", "--boot-base=7", "--boot-host=https://h.test",
                                      "--user-data=/tmp/b", "--sonda/semente=42", "--sonda/leve", "--screenshot=x.png",
                                      "--desconhecido"});
    EXPECT_TRUE(a.headless);
    EXPECT_EQ(a.frames, 120);
    EXPECT_EQ(a.boot_base, 7);
    EXPECT_EQ(a.boot_host, "https://h.test");
    EXPECT_EQ(a.user_data, "/tmp/b");
    using Probe = std::pair<std::string, std::string>;
    // A probe loses its leading dashes, keeps the order given, and reads as "true" when it has no
    // value.
    EXPECT_EQ(a.probes, (std::vector<Probe>{{"sonda/semente", "42"}, {"sonda/leve", "true"}}));
    EXPECT_EQ(a.value("--screenshot"), "x.png");
    // Lookup is by whole name, so the start of "--screenshot" doesn't match.
    EXPECT_FALSE(a.value("--screen"));
    EXPECT_TRUE(a.has("--desconhecido"));

    struct Case {
        std::vector<std::string> args;
        int frames;
        std::optional<int64_t> base;
    };
    // -1 and nullopt are what remains when an argument is refused. "3x" fails because the whole
    // text must be a number, and the long boot base because it overflows 64 bits. -2 is a valid
    // base, and a probe with no name is dropped.
    const Case cases[] = {
        {{"--frames=30"}, 30, std::nullopt},  {{"--frames=3x"}, -1, std::nullopt},  // malformed: ignored
        {{"--frames"}, -1, std::nullopt},     {{"--boot-base=-2"}, -1, -2},
        {{"--boot-base="}, -1, std::nullopt}, {{"--boot-base=99999999999999999999"}, -1, std::nullopt},
        {{"--sonda/"}, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        LaunchArgs b = LaunchArgs::parse(c.args);
        EXPECT_EQ(b.frames, c.frames) << c.args[0];
        EXPECT_EQ(b.boot_base, c.base) << c.args[0];
        EXPECT_TRUE(b.probes.empty()) << c.args[0];
    }
    base::set_log_sink(nullptr);
}

TEST(LaunchArgs, TamanhoDaJanela) {
    base::set_log_sink([](base::Nivel, const std::string&) {});
    using Tam = std::optional<std::pair<int, int>>;
    // Exactly two numbers are needed, and zero or an oversized width refuses the whole argument
    // instead of being clamped.
    const std::pair<const char*, Tam> casos[] = {
        {"--janela=360x640", Tam{{360, 640}}}, {"--janela=1280x720", Tam{{1280, 720}}},
        {"--janela=360", std::nullopt},       {"--janela=0x640", std::nullopt},
        {"--janela=x640", std::nullopt},      {"--janela=360x", std::nullopt},
        {"--janela=99999x640", std::nullopt}, {"--janela=360x640x2", std::nullopt},
    };
    for (const auto& [arg, tam] : casos) EXPECT_EQ(LaunchArgs::parse({arg}).window, tam) << arg;
    EXPECT_FALSE(LaunchArgs::parse({}).window);
    base::set_log_sink(nullptr);
}

TEST(Settings, BuildAndProbeSettings) {
    PastaTemporaria pasta;
    base::PastaArmazem user(pasta.caminho());
    user.gravar("sondas.cfg", "[sonda]\nsemente=7\nleve=true\ndecoracao=\"natal\"\nlista=[1]\n");
    eng::Settings s;
    s.load_build();
    EXPECT_TRUE(s.has(eng::Settings::BASE));
    EXPECT_EQ(s.integer(eng::Settings::BASE, -1), 0);
    EXPECT_FALSE(s.text(eng::Settings::VERSION).empty());
    // Probes appear only after load_probes, not with the build's own settings.
    EXPECT_FALSE(s.has("sonda/leve"));

    base::set_log_sink([](base::Nivel, const std::string&) {});
    // The file gives semente 7 and the arguments give 9, so this one call shows which source wins.
    // leve is only in the file and must survive the merge.
    s.load_probes(user, LaunchArgs::parse({"--sonda/semente=9", "--sonda/decoracao=halloween"}));
    base::set_log_sink(nullptr);
    EXPECT_EQ(s.integer("sonda/semente", -1), 9);  // the command line wins
    EXPECT_TRUE(s.boolean("sonda/leve", false));
    EXPECT_EQ(s.text("sonda/decoracao"), "halloween");
    EXPECT_FALSE(s.has("sonda/lista"));          // not a plain value
    EXPECT_EQ(s.integer("sonda/leve", -1), -1);  // a boolean is never a number
    // A value of another type gives the caller's default: semente holds the number 9, and reading
    // it as text doesn't produce "9".
    EXPECT_EQ(s.text("sonda/semente", "x"), "x");

    s.set(eng::Settings::VERSION, std::string("1.4.2"));  // a mounted pack sets its own version
    EXPECT_EQ(s.text(eng::Settings::VERSION), "1.4.2");
    s.erase("sonda/leve");
    EXPECT_FALSE(s.has("sonda/leve"));
}

TEST(UserData, ChosenFolderOrXdgDataHome) {
    PastaTemporaria pasta;
    std::string chosen = pasta.caminho() + "/cliente_b";
    EXPECT_EQ(eng::user_data_folder(chosen), chosen);
    struct stat st {};
    ASSERT_EQ(::stat(chosen.c_str(), &st), 0);
    // The mask drops the file-type bits and leaves the permissions: access for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", pasta.caminho().c_str(), 1);
    // A chosen folder is used as it is, while the XDG one gets "/duelo" added.
    EXPECT_EQ(eng::user_data_folder(), pasta.caminho() + "/duelo");
    EXPECT_TRUE(std::filesystem::is_directory(pasta.caminho() + "/duelo"));
    // An unset variable is not the same as an empty one, so it is removed again instead of being
    // set to "".
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
