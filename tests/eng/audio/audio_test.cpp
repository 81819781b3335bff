/*
 * Checks playback, mixing and sound decoding with sounds built in memory or read from the test
 * data folder. The silent device is judged by its list of plays and a virtual clock, while the
 * manual backend produces samples only when a test calls render, so peaks and lengths can be
 * measured in frames. Most mix tests build a sine with som, play it on a player and read the level
 * back through pico. The decoding tests write WAV headers byte by byte, then bend single fields to
 * see them refused. The last test swaps the process's stderr and log sink and has to put both
 * back.
 */
#include "engine/audio/audio.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

#include "base/arquivos.hpp"
#include "base/log.hpp"
#include "base/relogio.hpp"

namespace {

// Frames per second of the mix: pico and the length checks turn seconds into frames with it, so it
// must match the rate render works at.
constexpr int TAXA = 48000;

// A 16-bit stereo WAV of a sine at a fixed amplitude.
std::string wav_seno(double segundos, double amplitude, int taxa = TAXA, double freq = 500.0) {
    // 0.01 s gives 480 frames of 4 bytes, so 1920 bytes of samples behind a 44-byte header.
    const auto quadros = static_cast<uint32_t>(segundos * taxa);
    std::string d;
    // Both helpers copy the number as it lies in memory, which is the order WAV wants on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { d.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { d.append(reinterpret_cast<const char*>(&v), 2); };
    d += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    u32(36 + quadros * 4);
    d += "WAVEfmt ";
    // In order: size of the chunk, integer PCM, two channels, rate, bytes per second, bytes per
    // frame, bits per sample.
    u32(16), u16(1), u16(2), u32(static_cast<uint32_t>(taxa)), u32(static_cast<uint32_t>(taxa) * 4), u16(4), u16(16);
    d += "data";
    u32(quadros * 4);
    for (uint32_t i = 0; i < quadros; ++i) {
        // At 500 Hz and 48000 frames a second a cycle takes 96 frames, so every full block of 1024
        // holds the peak, and 0.1 s is 50 whole cycles that loop without a jump.
        const auto v = static_cast<int16_t>(std::lround(amplitude * 32767 * std::sin(2 * M_PI * freq * i / taxa)));
        u16(static_cast<uint16_t>(v)), u16(static_cast<uint16_t>(v));
    }
    return d;
}

std::shared_ptr<const eng::Sound> som(const std::string& nome, double segundos, double amplitude = 0.5) {
    return eng::Sound::from_bytes(nome, wav_seno(segundos, amplitude));
}

// Peak of the next `segundos` of the mix, in blocks like a device would pull.
float pico(eng::Audio& a, double segundos, float* ultimo_bloco = nullptr) {
    std::vector<float> buf(2 * 1024);
    float p = 0;
    // Rounds up to whole blocks: 0.05 s is 2400 frames, which pulls 3 blocks, or 3072 frames.
    // Calls follow on from each other, as each one moves the mix forward.
    for (int feito = 0; feito < segundos * TAXA; feito += 1024) {
        a.render(buf.data(), 1024);
        float bloco = 0;
        for (float v : buf) bloco = std::max(bloco, std::fabs(v));
        p = std::max(p, bloco);
        // Overwritten on each pass, so the caller is left with the peak of the last block alone
        // and can tell whether the sound was still going at the end.
        if (ultimo_bloco) *ultimo_bloco = bloco;
    }
    return p;
}

// A silent mix gives minus infinity, which still fails a lower bound.
float db(float linear) {
    return 20.0f * std::log10(linear);
}

}  // namespace

TEST(Audio, SilentDeviceRecordsWhatWasPlayed) {
    // Declared before the Audio that holds its address, so it is destroyed after it.
    base::RelogioVirtual relogio;
    eng::Audio a({.backend = eng::AudioBackend::Null, .clock = &relogio});
    ASSERT_TRUE(a.is_silent());
    const int efeitos = a.add_bus("Efeitos");
    EXPECT_EQ(a.add_bus("Efeitos"), efeitos) << "an existing bus keeps its index";
    EXPECT_EQ(a.bus_index("Master"), eng::Audio::MASTER);
    const int p = a.add_player("Efeitos");
    const int m = a.add_player("NaoExiste");

    const auto clique = som("assets/audio/duelo/clique.wav", 0.25);
    ASSERT_TRUE(clique);
    a.play(p, clique, {.volume_db = -6.0f, .pitch = 1.02f});
    a.play(m, som("musica", 0.1), {.loop = true});
    ASSERT_EQ(a.played().size(), 2u);
    const eng::PlayRecord& r = a.played()[0];
    EXPECT_EQ(r.sound, "assets/audio/duelo/clique.wav");
    EXPECT_EQ(r.bus, "Efeitos");
    EXPECT_FLOAT_EQ(r.volume_db, -6.0f);
    EXPECT_FLOAT_EQ(r.pitch, 1.02f);
    EXPECT_FALSE(r.loop);
    EXPECT_EQ(a.played()[1].bus, "Master") << "a missing bus plays on Master";
    EXPECT_TRUE(a.played()[1].loop);

    // A play lasts its length over its pitch; a loop until stopped.
    relogio.avancar(240);
    // 0.25 s at pitch 1.02 lasts about 245 ms: still playing at 240, over at 250. Nothing is
    // rendered here, so only the clock can end the play.
    EXPECT_TRUE(a.is_playing(p));
    relogio.avancar(10);
    EXPECT_FALSE(a.is_playing(p));
    relogio.avancar(10000);
    EXPECT_TRUE(a.is_playing(m));
    a.stop(m);
    EXPECT_FALSE(a.is_playing(m));

    // Playing a null sound leaves the player idle and adds no record, so the list stays at two.
    a.play(p, nullptr);
    EXPECT_FALSE(a.is_playing(p));
    EXPECT_EQ(a.played().size(), 2u);
    EXPECT_DOUBLE_EQ(a.output_latency_s(), 0.0);
    a.clear_played();
    EXPECT_TRUE(a.played().empty());
}

TEST(Audio, WithoutASoundDeviceTheSilentOneTakesOver) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::Audio a;
    EXPECT_TRUE(a.is_silent());
    const int p = a.add_player("Master");
    a.play(p, som("x", 0.1));
    EXPECT_EQ(a.played().size(), 1u);
}

TEST(Audio, BusesSetGainsInDecibelsThroughTheChain) {
    eng::Audio a({.backend = eng::AudioBackend::Manual});
    ASSERT_FALSE(a.is_silent());
    const int musica = a.add_bus("Musica");
    const int p = a.add_player("Musica");
    const auto s = som("seno", 2.0, 0.5);
    a.play(p, s, {.loop = true});
    // Gets the loop under way before the gains start to change.
    pico(a, 0.05);

    struct Caso {
        float bus_db, master_db, player_db;
        bool mudo_bus, mudo_master;
        float esperado;  // peak of the mix
    };
    // Gains multiply along player, bus and Master: -6.0206 dB is a factor of 0.5, so the sine's
    // 0.5 becomes 0.25 through one such bus and 0.125 through two. +6.0206 dB doubles it to 1.0,
    // and 40 log10(0.5) is -12.041 dB, a factor of 0.25.
    const Caso casos[] = {
        {0, 0, 0, false, false, 0.5f},
        {-6.0206f, 0, 0, false, false, 0.25f},
        {-6.0206f, -6.0206f, 0, false, false, 0.125f},
        {0, 0, 6.0206f, false, false, 1.0f},
        {-12.041f, 0, 0, false, false, 0.125f},  // a linear volume of 0.5 under the 40 log10 law
        {0, 0, 0, true, false, 0.0f},
        {0, 0, 0, false, true, 0.0f},
    };
    for (const Caso& c : casos) {
        // Each case sets both volumes and both mutes, so nothing carries over from the case
        // before.
        a.set_bus_volume_db(musica, c.bus_db);
        a.set_bus_volume_db(eng::Audio::MASTER, c.master_db);
        a.set_bus_mute(musica, c.mudo_bus);
        a.set_bus_mute(eng::Audio::MASTER, c.mudo_master);
        a.play(p, s, {.volume_db = c.player_db, .loop = true});
        // Throws away one block, so what the change of gains and the restart leave in it does not
        // count towards the measured peak.
        pico(a, 0.02);
        EXPECT_NEAR(pico(a, 0.1), c.esperado, 0.01) << c.bus_db << " " << c.master_db << " " << c.player_db;
    }
}

TEST(Audio, LimiterHoldsTheCeilingOnTheMix) {
    eng::Audio a({.backend = eng::AudioBackend::Manual});
    const int p = a.add_player("Master");
    const int q = a.add_player("Master");
    const auto s = som("forte", 1.0, 0.9);
    a.play(p, s, {.volume_db = 6.0f});
    a.play(q, s, {.volume_db = 6.0f});
    // 6 dB is a factor of about 2, so each play peaks near 1.8 and the two, started together and
    // in phase, near 3.6.
    EXPECT_GT(pico(a, 0.2), 3.0f) << "two loud plays sum past full scale";

    a.set_limiter({.ceiling_db = -1.0f});
    ASSERT_TRUE(a.limiter());
    // Both start again so that they stay in phase and, at 1 s long, last through the 0.5 s
    // measured.
    a.play(p, s, {.volume_db = 6.0f});
    a.play(q, s, {.volume_db = 6.0f});
    const float p_limitado = pico(a, 0.5);
    EXPECT_LE(db(p_limitado), -1.0f + 1e-4f);
    // The lower bound catches a limiter that keeps under the ceiling by turning the mix down too
    // far.
    EXPECT_GT(db(p_limitado), -1.5f);
    EXPECT_NEAR(a.output_latency_s(), 95.0 / TAXA, 1e-9) << "the look-ahead delays the mix";
}

TEST(Audio, PlaysEndAfterTheirLengthOverThePitch) {
    eng::Audio a({.backend = eng::AudioBackend::Manual});
    const int p = a.add_player("Master");
    const auto s = som("curto", 0.1);
    for (float tom : {1.0f, 2.0f, 0.5f}) {
        a.play(p, s, {.pitch = tom});
        EXPECT_TRUE(a.is_playing(p));
        std::vector<float> buf(2 * 240);
        int quadros = 0;
        // The cap of one second of frames ends the loop even if the play never does.
        while (a.is_playing(p) && quadros < TAXA) {
            a.render(buf.data(), 240);
            quadros += 240;
        }
        // 4800 frames last 4800 at pitch 1, 2400 at 2 and 9600 at 0.5. The end is only seen
        // between blocks of 240, hence part of the tolerance.
        EXPECT_NEAR(quadros, 0.1 * TAXA / tom, 500) << tom;
    }
    // A loop of a decoded sound runs over its whole buffer, again and again.
    a.play(p, s, {.loop = true});
    float ultimo = 0;
    // About five and a half rounds of the 0.1 s sound, so a loop that stopped early would leave
    // the last block silent.
    pico(a, 0.55, &ultimo);
    EXPECT_TRUE(a.is_playing(p));
    EXPECT_GT(ultimo, 0.4f);
    a.stop(p);
    EXPECT_FALSE(a.is_playing(p));
    // Lets one block pass after the stop; from then on the mix must be exactly zero.
    pico(a, 0.02);
    EXPECT_EQ(pico(a, 0.05), 0.0f);
}

TEST(Audio, StreamedOggLoopsWithoutGapsAndEnds) {
    base::PastaFonte dados(std::string(DUELO_TESTES) + "/eng/audio/dados");
    // The file lasts about 0.5 s, so a threshold of 0.1 s makes it stream instead of being decoded
    // whole.
    const auto tom = eng::load_sound(dados, "tom.ogg", {.stream_longer_than_s = 0.1});
    ASSERT_TRUE(tom);
    ASSERT_TRUE(tom->streamed());
    EXPECT_EQ(tom->rate(), TAXA);
    EXPECT_NEAR(tom->duration_s(), 0.5, 0.01);

    eng::Audio a({.backend = eng::AudioBackend::Manual});
    const int p = a.add_player("Master");
    a.play(p, tom, {.loop = true});
    EXPECT_TRUE(a.is_playing(p));
    std::vector<float> buf(2 * 1024);
    a.render(buf.data(), 1024);
    for (int bloco = 0; bloco < 2 * TAXA / 1024; ++bloco) {  // four times round
        a.render(buf.data(), 1024);
        float e = 0;
        for (float v : buf) e = std::max(e, std::fabs(v));
        // A block is about 21 ms. The check looks at its peak, so it finds a gap that covers a
        // whole block, not a shorter one.
        ASSERT_GT(e, 0.2f) << "gap in block " << bloco;
    }
    EXPECT_TRUE(a.is_playing(p));

    // The same player is used again, so this play takes the place of the loop; 0.7 s is enough for
    // the 0.5 s file to run out.
    a.play(p, tom);
    pico(a, 0.7);
    EXPECT_FALSE(a.is_playing(p)) << "a stream that does not loop ends";
}

TEST(Sound, DecodesOggAndWavForms) {
    base::PastaFonte dados(std::string(DUELO_TESTES) + "/eng/audio/dados");
    const auto tom = eng::load_sound(dados, "tom.ogg");
    ASSERT_TRUE(tom);
    EXPECT_FALSE(tom->streamed());
    EXPECT_EQ(tom->channels(), 1);
    EXPECT_NEAR(static_cast<double>(tom->frames()), 24000, 100);
    // Samples are kept as left and right pairs even for a mono file, hence two per frame while
    // channels() still says 1.
    EXPECT_EQ(tom->samples().size(), static_cast<size_t>(tom->frames()) * 2);
    const auto estereo = eng::load_sound(dados, "estereo.ogg");
    ASSERT_TRUE(estereo);
    EXPECT_EQ(estereo->channels(), 2);
    EXPECT_EQ(estereo->rate(), 44100);
    EXPECT_EQ(eng::load_sound(dados, "nada.ogg"), nullptr);

    // WAV forms: each made with two frames whose left and right are 0.5 and -0.25 of full scale.
    struct Forma {
        uint16_t tag, canais, bits;
        bool extensivel;
    };
    const Forma formas[] = {{1, 1, 8, false},  {1, 2, 16, false}, {1, 2, 24, false}, {1, 2, 32, false},
                            {3, 2, 32, false}, {3, 1, 64, false}, {1, 2, 16, true}};
    for (const Forma& f : formas) {
        std::string d;
        // Writes the lowest n bytes of v, which also cuts a negative sample down to its width in
        // two's complement.
        auto put = [&](uint64_t v, int n) { d.append(reinterpret_cast<const char*>(&v), static_cast<size_t>(n)); };
        // Bytes per frame: two channels of 24 bits take 6.
        const int bloco = f.canais * f.bits / 8;
        d += "RIFF";
        put(0, 4);  // sizes of the RIFF chunk are not checked
        d += "WAVE";
        d += "LIST";  // an unknown chunk of odd size, padded
        put(3, 4);
        d += "abc";
        // The padding byte is not counted in the chunk's size of 3; a reader that does not skip it
        // looks for "fmt " one byte too early.
        d += '\0';
        d += "fmt ";
        put(f.extensivel ? 40 : 16, 4);
        put(f.extensivel ? 0xfffe : f.tag, 2), put(f.canais, 2), put(22050, 4), put(22050 * bloco, 4);
        put(static_cast<uint64_t>(bloco), 2), put(f.bits, 2);
        // The extensible form adds 24 bytes to the usual 16: extra size, valid bits, speaker mask,
        // then an identifier of 16 bytes that opens with the real format tag.
        if (f.extensivel) put(22, 2), put(f.bits, 2), put(3, 4), put(f.tag, 2), d.append(14, '\0');
        d += "data";
        put(static_cast<uint64_t>(2 * bloco), 4);
        for (int q = 0; q < 2; ++q) {
            for (int c = 0; c < f.canais; ++c) {
                const double v = c == 0 ? 0.5 : -0.25;
                if (f.tag == 3 && f.bits == 32) {
                    const float x = static_cast<float>(v);
                    uint32_t u;
                    std::memcpy(&u, &x, 4);
                    put(u, 4);
                } else if (f.tag == 3) {
                    uint64_t u;
                    std::memcpy(&u, &v, 8);
                    put(u, 8);
                } else if (f.bits == 8) {
                    // 8-bit WAV samples are unsigned around 128, so 0.5 is written as 192.
                    put(static_cast<uint64_t>(128 + std::lround(v * 128)), 1);
                } else {
                    // Full scale is 2 to the power of bits - 1: at 16 bits 0.5 becomes 16384 and
                    // -0.25 becomes -8192.
                    const auto s = static_cast<int64_t>(std::lround(v * std::ldexp(1.0, f.bits - 1)));
                    put(static_cast<uint64_t>(s), f.bits / 8);
                }
            }
        }
        const auto s = eng::Sound::from_bytes("w", d);
        ASSERT_TRUE(s) << f.tag << "/" << f.bits << "/" << f.canais;
        EXPECT_EQ(s->frames(), 2);
        EXPECT_EQ(s->rate(), 22050);
        EXPECT_EQ(s->channels(), f.canais);
        EXPECT_NEAR(s->samples()[0], 16384, 2) << f.bits;
        // A mono file has its one channel copied to the right side, so 16384 is expected there
        // too.
        EXPECT_NEAR(s->samples()[1], f.canais == 2 ? -8192 : 16384, 2) << f.bits;
    }
}

TEST(Sound, RefusesDamagedFiles) {
    const std::string bom = wav_seno(0.01, 0.5);
    // The undamaged file has to load, or the refusals below would prove nothing about the change
    // made in each.
    ASSERT_TRUE(eng::Sound::from_bytes("bom", bom));
    // Overwrites bytes in place and keeps the length, so only the chosen header field differs. The
    // pieces passed in give their length because a zero byte would otherwise end them early.
    auto com = [&](size_t at, const std::string& trecho) {
        std::string d = bom;
        d.replace(at, trecho.size(), trecho);
        return d;
    };
    const std::string casos[] = {
        "",
        "RIFF",
        bom.substr(0, 30),                               // cut inside "fmt "
        bom.substr(0, 44),                               // no sample at all
        com(20, std::string("\x02\x00", 2)),             // ADPCM
        com(22, std::string("\x03\x00", 2)),             // three channels
        com(34, std::string("\x0c\x00", 2)),             // 12 bits
        com(32, std::string("\x03\x00", 2)),             // block size that does not fit
        com(16, std::string("\xff\xff\xff\x7f", 4)),     // fmt size past the end
        com(24, std::string("\x00\x00\x00\x00", 4)),     // rate 0
        std::string("OggS") + std::string(200, '\x01'),  // not Vorbis inside
        std::string(64, '\0'),
    };
    for (const std::string& d : casos) EXPECT_EQ(eng::Sound::from_bytes("x", d), nullptr) << d.size();
    // A data size larger than the file (a writer that never came back to fill it in) takes what is there.
    const auto cortado = eng::Sound::from_bytes("c", com(40, std::string("\xff\xff\xff\xff", 4)));
    ASSERT_TRUE(cortado);
    // The 1964 bytes less the 44 of the header leave 480 frames of 4 bytes.
    EXPECT_EQ(cortado->frames(), static_cast<int64_t>((bom.size() - 44) / 4));
}

// Opening the sound card through ALSA on a machine without one: the library's
// own complaints stay off the terminal, and one log line names what plays.
TEST(Audio, SemPlacaNaoImprimeErrosDoAlsa) {
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    std::vector<std::string> log;
    // The sink holds a reference to log, so it must be taken off before log goes out of scope.
    base::set_log_sink([&](base::Nivel, const std::string& linha) { log.push_back(linha); });
    char caminho[] = "/tmp/duelo_stderr_XXXXXX";
    const int fd = ::mkstemp(caminho);
    ASSERT_GE(fd, 0);
    // Pushes out text already buffered, which would otherwise land in the file and be taken for
    // the library's.
    std::fflush(stderr);
    // Keeps the real stderr to restore later. Swapping descriptor 2 itself also catches what a C
    // library prints without going through our log.
    const int antes = ::dup(2);
    ::dup2(fd, 2);
    { eng::Audio audio; }
    // Flushed while descriptor 2 still points at the file, so late text is caught and not sent to
    // the terminal.
    std::fflush(stderr);
    ::dup2(antes, 2);
    ::close(antes);
    ::close(fd);
    base::set_log_sink(nullptr);
    ::unsetenv("SDL_AUDIODRIVER");
    const std::string saida = base::ler_arquivo(caminho).value_or("");
    ::unlink(caminho);
    EXPECT_EQ(saida.find("ALSA lib"), std::string::npos) << saida;
    const auto linhas = std::count_if(log.begin(), log.end(), [](const std::string& l) {
        return l.find("som: ") != std::string::npos;
    });
    // Exactly one: none would hide that sound is missing, and two would repeat it. back() is read
    // only when the log has a line.
    EXPECT_EQ(linhas, 1) << (log.empty() ? "" : log.back());
}
