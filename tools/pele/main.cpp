// Draws the skin pictures of the interface and their margins file:
//   pele <folder>            writes every picture and margens.json into the folder
//   pele --folha <file.png>  writes a contact sheet of the pictures, the skins
//                            also stretched as nine-patches, for people to look at
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "skins.hpp"

namespace {

using pele::Canvas;
using pele::Picture;

// Stops at the first picture that cannot be saved, before the margins file is touched. Returns
// true only once that file has been renamed into place.
bool write_folder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::vector<Picture> pictures = pele::all_pictures();
    nlohmann::ordered_json margins = nlohmann::ordered_json::object();
    for (const Picture& p : pictures) {
        if (!p.canvas.save_png(folder + "/" + p.name + ".png")) {
            std::fprintf(stderr, "pele: could not write %s/%s.png\n", folder.c_str(), p.name.c_str());
            return false;
        }
        // Pictures without borders are saved but get no entry in the margins.
        if (!p.borders) continue;
        nlohmann::ordered_json e = {{"l", p.borders->l}, {"r", p.borders->r}, {"t", p.borders->t}, {"b", p.borders->b}};
        if (p.borders->lip > 0) e["conteudo_b"] = p.borders->lip;
        margins[p.name] = e;
    }
    // Written last: the build treats it as the mark that the folder is complete.
    std::string path = folder + "/margens.json";
    // Writing beside the target and renaming keeps a half-written margens.json from appearing
    // under its final name.
    std::ofstream out(path + ".tmp", std::ios::binary);
    out << margins.dump(1) << "\n";
    // Closing flushes the buffer, so a late write error shows in the test below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "pele: could not write %s\n", path.c_str());
        return false;
    }
    std::filesystem::rename(path + ".tmp", path, ec);
    return !ec;
}

// Lays pictures out left to right in rows.
class Flow {
public:
    Flow(Canvas& c, int margin) : c_(c), margin_(margin), x_(margin), y_(margin) {}
    void place(int w, int h, auto&& draw) {
        // Wraps when the picture and its right margin no longer fit. On a 1600-wide sheet with
        // margin 14, pictures 340 wide land at x = 14, 368, 722 and 1076; a fifth would start at
        // 1430 and needs a new row.
        if (x_ + w + margin_ > c_.width()) new_row();
        draw(x_, y_);
        x_ += w + margin_;
        row_h_ = std::max(row_h_, h);
    }
    void new_row() {
        // An empty row is not closed, so calling this twice adds no gap, and a picture wider than
        // the canvas is still placed at the left margin.
        if (row_h_ == 0) return;
        x_ = margin_;
        y_ += row_h_ + margin_;
        row_h_ = 0;
    }
    int bottom() const { return y_ + row_h_ + margin_; }

private:
    Canvas& c_;
    int margin_, x_, y_, row_h_ = 0;
};

// Fills rows y0 up to but not including y1 with squares of 16 pixels, clipped to the canvas
// height.
void checker(Canvas& c, int y0, int y1, pele::Color a, pele::Color b) {
    for (int y = y0; y < std::min(y1, c.height()); ++y)
        for (int x = 0; x < c.width(); ++x) c.blend(x, y, ((x / 16 + y / 16) % 2) ? a : b, 1.0f);
}

// Draws everything onto one tall canvas, then cuts it to the height used, since that is known only
// after the last row.
bool write_sheet(const std::string& path) {
    std::vector<Picture> pictures = pele::all_pictures();
    // Returns a reference into pictures, so the vector must not change while the result is in use.
    // A name that is not found yields the first picture.
    auto find = [&](const std::string& name) -> const Picture& {
        for (const Picture& p : pictures)
            if (p.name == name) return p;
        return pictures.front();
    };
    Canvas sheet(1600, 2600);
    checker(sheet, 0, sheet.height(), pele::hex("#26303D"), pele::hex("#2D3848"));
    Flow flow(sheet, 14);

    // Every picture at its own size (the rays scaled down).
    for (const Picture& p : pictures) {
        int w = p.canvas.width(), h = p.canvas.height();
        if (p.name == "raios") w = h = 320;
        flow.place(w, h, [&](int x, int y) {
            if (p.name == "raios")
                sheet.draw_scaled(p.canvas, x, y, w, h);
            else
                sheet.draw_nine_patch(p.canvas, 0, 0, 0, 0, x, y, w, h);
        });
    }
    flow.new_row();

    // Skins stretched the way the interface draws them.
    auto nine = [&](const Picture& p, int w, int h) {
        flow.place(w, h, [&](int x, int y) {
            const pele::Borders& b = *p.borders;
            sheet.draw_nine_patch(p.canvas, b.l, b.r, b.t, b.b, x, y, w, h);
        });
    };
    for (const Picture& p : pictures) {
        // rfind with position 0 can match only at the start, so this keeps names that begin with
        // "botao_".
        if (!p.borders || p.name.rfind("botao_", 0) != 0) continue;
        nine(p, 240, 84);
    }
    flow.new_row();
    for (const char* n : {"botao_verde", "botao_verde_p", "botao_cinza", "botao_azul", "botao_desab"}) nine(find(n), 88, 64);
    for (const char* n : {"botao_ouro", "botao_vermelho_p"}) nine(find(n), 420, 120);
    flow.new_row();
    for (const char* n : {"painel", "painel_escuro", "painel_creme", "painel_ouro"}) nine(find(n), 340, 220);
    for (const char* n : {"carta", "carta_ouro"}) nine(find(n), 170, 230);
    flow.new_row();
    for (const char* n : {"pilula", "pilula_ouro", "pilula_rosa", "pilula_azul", "pilula_vermelha"}) nine(find(n), 150, 54);
    flow.new_row();
    for (const char* n : {"faixa_ouro", "faixa_azul"}) nine(find(n), 640, 120);
    for (const char* n : {"faixa_vermelha", "faixa_rosa"}) nine(find(n), 331, 120);
    flow.new_row();
    for (const char* n : {"gema_ouro", "gema_roxa", "moeda"}) {
        // Each icon appears at two sizes, to show how it holds up when small.
        for (int s : {78, 36}) {
            const Picture& p = find(n);
            flow.place(s, s, [&](int x, int y) { sheet.draw_scaled(p.canvas, x, y, s, s); });
        }
    }
    int used = flow.bottom();
    // Drawing below the sheet is skipped by the compositing, so the height is also capped at that
    // of the sheet.
    Canvas cropped(sheet.width(), std::min(used, sheet.height()));
    for (int y = 0; y < cropped.height(); ++y)
        for (int x = 0; x < cropped.width(); ++x) cropped.premul(x, y) = sheet.premul(x, y);
    return cropped.save_png(path);
}

}  // namespace

// Exit status 0 means written, 1 a failed write and 2 wrong usage.
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--folha") return write_sheet(argv[2]) ? 0 : 1;
    if (argc == 2) return write_folder(argv[1]) ? 0 : 1;
    std::fprintf(stderr, "usage: pele <folder> | pele --folha <sheet.png>\n");
    return 2;
}
