// The frame probe: a line a second while frames come, and the spread of
// every figure at the end.
#include "engine/gfx/frame_probe.hpp"

#include <gtest/gtest.h>

namespace {

using eng::FrameSample;

FrameSample quadro(double passo, int desenhos) {
    FrameSample s;
    s[FrameSample::StepMs] = passo;
    s[FrameSample::MainDraws] = desenhos;
    return s;
}

TEST(FrameProbe, TellsTheSpreadOfEveryFigure) {
    eng::FrameProbe sonda;
    for (int i = 1; i <= 100; ++i) sonda.add(quadro(i, 200 - i));
    const auto passo = sonda.spread(FrameSample::StepMs);
    EXPECT_EQ(passo.min, 1);
    EXPECT_EQ(passo.median, 50);
    EXPECT_EQ(passo.p95, 95);
    EXPECT_EQ(passo.max, 100);
    const auto desenhos = sonda.spread(FrameSample::MainDraws);
    EXPECT_EQ(desenhos.min, 100);
    EXPECT_EQ(desenhos.max, 199);
    const std::string resumo = sonda.summary();
    EXPECT_NE(resumo.find("step_ms 1 / 50 / 95 / 100"), std::string::npos) << resumo;
    EXPECT_NE(resumo.find("main_draws 100 / 149 / 194 / 199"), std::string::npos) << resumo;
}

TEST(FrameProbe, PrintsOnceASecondAboutTheFramesSinceTheLastLine) {
    eng::FrameProbe sonda;
    sonda.add(quadro(2, 10));
    EXPECT_EQ(sonda.tick(10.0), "");  // the first call starts the second
    sonda.add(quadro(4, 30));
    EXPECT_EQ(sonda.tick(10.5), "");
    const std::string linha = sonda.tick(11.0);
    EXPECT_NE(linha.find("frames 2"), std::string::npos) << linha;
    EXPECT_NE(linha.find("main_draws=10"), std::string::npos) << linha;  // the median of 10 and 30, by rank
    sonda.add(quadro(8, 50));
    EXPECT_EQ(sonda.tick(11.5), "");
    EXPECT_NE(sonda.tick(12.1).find("frames 1 "), std::string::npos);
}

}  // namespace
