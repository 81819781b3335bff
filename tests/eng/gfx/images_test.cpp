/*
 * Checks how pictures get from packaged files to textures on a device without a GPU, so the pixels
 * can be read back on the CPU. Images reads through a PastaFonte, decodes or rasterises, and hands
 * the result to the Device; the tests then compare handles to see what was cached and pixels to
 * see what was drawn. The later tests call the codec functions directly, with no Device. The
 * Device and the file source are declared before the Images that uses them, so they outlive it.
 */
#include "engine/gfx/images.hpp"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fstream>

#include "base/arquivos.hpp"
#include "comum/pasta_temporaria.hpp"
#include "log_capture.hpp"

namespace {

using namespace eng;

TEST(Images, SvgIsRasterisedAtTheSizeDrawnAndCached) {
    Device d;
    base::PastaFonte files(DUELO_RAIZ_GERADO);
    Images images(d, files);
    const std::string star = "assets/ui/icones/star.svg";
    Texture big = images.get(star, 96, 96);
    ASSERT_FALSE(images.is_fallback(big));
    EXPECT_EQ(images.size(big), (Vec2{96, 96}));
    EXPECT_EQ(images.get(star, 96, 96), big);
    // A height of 0 follows from the width: the picture is square, so 40 gives 40 by 40. Another
    // size is another texture.
    Texture small = images.get(star, 40, 0);
    EXPECT_NE(small, big);
    EXPECT_EQ(images.size(small), (Vec2{40, 40}));
    EXPECT_EQ(images.size(images.get(star)), (Vec2{24, 24}));  // its own size
    // Drawn in currentColor: white wherever it is visible, so a tint colours it.
    const Image* img = d.texture_image(big);
    int opaque = 0;
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) {
            const uint8_t* p = img->at(x, y);
            // Pixels on the outline are only partly covered, so just the full ones are held to
            // pure white.
            if (p[3] < 255) continue;
            ++opaque;
            EXPECT_EQ(p[0] + p[1] + p[2], 3 * 255);
        }
    EXPECT_GT(opaque, 500);
}

// Icon sets write an arc's two flags run together with the next number
// ("0 00-2.474"); the picture must come out as if they were spaced.
TEST(Images, SvgArcFlagsRunTogetherDrawAsSpaced) {
    auto svg = [](const char* d) {
        return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" )"
                           R"(fill="none" stroke="currentColor" stroke-width="2"><path d=")") +
               d + "\" /></svg>";
    };
    // "00-2.474" has to be read as flag 0, flag 0, then -2.474, and "01.471" as 0, 1, .471. Taking
    // "00" or "01.471" for one number would shift each argument after it.
    const auto junto = rasterize_svg(svg("M15.914 4a1.5 1.5 0 00-2.474-1.561l-9 9A1.5 1.5 0 005.5 14h4.002a.5.5 0 "
                                         "01.471.666L8.086 20a1.5 1.5 0 002.475 1.56l9-9A1.5 1.5 0 0018.5 "
                                         "10h-3.997a.5.5 0 01-.472-.667z"),
                                     48, 48);
    const auto aparte = rasterize_svg(svg("M 15.914 4 a 1.5 1.5 0 0 0 -2.474 -1.561 l -9 9 A 1.5 1.5 0 0 0 5.5 14 "
                                          "h 4.002 a .5 .5 0 0 1 .471 .666 L 8.086 20 a 1.5 1.5 0 0 0 2.475 1.56 "
                                          "l 9 -9 A 1.5 1.5 0 0 0 18.5 10 h -3.997 a .5 .5 0 0 1 -.472 -.667 z"),
                                      48, 48);
    ASSERT_TRUE(junto && aparte);
    EXPECT_EQ(junto->pixels, aparte->pixels);
    // The bolt reaches both its top right and its bottom left.
    auto opaco = [&](int x, int y) { return aparte->at(x, y)[3] > 128; };
    // Equal pixels would also come from two drawings cut short at the same place, so two far ends
    // of the shape are probed as well.
    EXPECT_TRUE(opaco(30, 13));
    EXPECT_TRUE(opaco(18, 34));
}

// get() and get_flat() keep separate cache entries for one path: the handles differ, the pixels
// are equal, and a second get_flat() gives the first one's handle.
TEST(Images, FlatPictureIsItsOwnTextureOfTheSamePixels) {
    Device d;
    base::PastaFonte files(DUELO_RAIZ_GERADO);
    Images images(d, files);
    const Texture comum = images.get("assets/ui/pele/painel.png"), plano = images.get_flat("assets/ui/pele/painel.png");
    ASSERT_FALSE(images.is_fallback(plano));
    EXPECT_NE(comum, plano);
    EXPECT_EQ(images.get_flat("assets/ui/pele/painel.png"), plano);
    EXPECT_EQ(d.texture_image(comum)->pixels, d.texture_image(plano)->pixels);
    EXPECT_TRUE(images.is_fallback(images.get_flat("assets/ui/pele/nada.png")));
}

TEST(Images, MissingOrBrokenPicturesFallBackAndWarnOnce) {
    PastaTemporaria dir;
    std::ofstream(dir.caminho() + "/quebrada.png") << "not a picture";
    Device d;
    base::PastaFonte files(dir.caminho());
    Images images(d, files);
    LogCapture log;
    Texture a = images.get("nada.png");
    EXPECT_TRUE(images.is_fallback(a));
    EXPECT_TRUE(d.is_valid(a));
    // The failure is remembered: the second call gives the same fallback and adds no line to the
    // log, as the count of 1 below confirms.
    EXPECT_EQ(images.get("nada.png"), a);
    EXPECT_TRUE(images.is_fallback(images.get("quebrada.png")));
    EXPECT_TRUE(images.is_fallback(images.get("nada.svg", 32, 32)));
    // A path that climbs out of the source's folder ends in the fallback like a missing file.
    EXPECT_TRUE(images.is_fallback(images.get("../fora.png")));
    EXPECT_EQ(log.count("nada.png"), 1);
    EXPECT_EQ(log.count("picture unreadable: quebrada.png"), 1);
    EXPECT_EQ(log.count("nada.svg"), 1);
}

TEST(Images, PngSurvivesSavingAndLoading) {
    PastaTemporaria dir;
    Image img = Image::blank(5, 3);
    for (size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = uint8_t(i * 13 + 1);
    // Row 1 is made opaque and is the one compared later. Other pixels have mixed alpha: the last
    // byte, 59 * 13 + 1 = 768, wraps to 0, so pixel (4, 2) is fully transparent.
    for (int x = 0; x < 5; ++x) img.at(x, 1)[3] = 255;
    ASSERT_TRUE(save_png(img, dir.caminho() + "/a.png"));
    auto bytes = base::ler_arquivo(dir.caminho() + "/a.png");
    ASSERT_TRUE(bytes);
    auto back = decode_image(*bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width, 5);
    ASSERT_EQ(back->height, 3);
    for (int x = 0; x < 5; ++x)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(back->at(x, 1)[c], img.at(x, 1)[c]);
    EXPECT_FALSE(decode_image("GIF89a........"));
}

TEST(Images, JpegDecodes) {
    PastaTemporaria dir;
    Image img = Image::blank(16, 16);
    for (size_t i = 0; i < img.pixels.size(); i += 4) {
        img.pixels[i] = 200, img.pixels[i + 1] = 100, img.pixels[i + 2] = 50, img.pixels[i + 3] = 255;
    }
    // The surface borrows img's pixels without copying them, so img has to live until the surface
    // is freed. The pitch is 16 pixels of 4 bytes, 64.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.pixels.data(), 16, 16, 32, 64, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(s);
    const std::string path = dir.caminho() + "/a.jpg";
    ASSERT_EQ(IMG_SaveJPG(s, path.c_str(), 95), 0);
    SDL_FreeSurface(s);
    auto back = decode_image(*base::ler_arquivo(path));
    ASSERT_TRUE(back);
    const uint8_t* p = back->at(8, 8);
    // JPEG is lossy, so the colours may drift a little; it has no alpha, so decoding fills in 255.
    EXPECT_NEAR(p[0], 200, 4);
    EXPECT_NEAR(p[1], 100, 4);
    EXPECT_NEAR(p[2], 50, 4);
    EXPECT_EQ(p[3], 255);
}

TEST(Images, TransparentPixelsTakeTheirNeighboursColour) {
    Image img = Image::blank(3, 1);
    uint8_t* red = img.at(0, 0);
    red[0] = 255, red[3] = 255;
    bleed_edges(img);
    EXPECT_EQ(img.at(1, 0)[0], 255);  // next to red: red, still transparent
    EXPECT_EQ(img.at(1, 0)[3], 0);
    // Colour comes only from visible neighbours. Pixel 1 was tinted but is still transparent, so
    // it passes nothing on to pixel 2.
    EXPECT_EQ(img.at(2, 0)[0], 0);  // no visible neighbour: untouched
}

}  // namespace
