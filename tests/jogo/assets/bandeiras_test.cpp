// The flags the build copies for the languages the game offers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/json.hpp"

namespace {

// A file that cannot be opened gives an empty string, not an error, so callers judge the text
// itself.
std::string ler(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Bandeiras, CadaLinguaOferecidaTemSuaBandeira) {
    // Without the package there are no flags to copy, so the test is skipped rather than failed.
    if (!std::filesystem::exists(std::string(DUELO_RAIZ_FONTE) + "/assets/npm/node_modules/flag-icons"))
        GTEST_SKIP() << "flag-icons não instalado (tools/setup)";
    std::optional<base::Json> linguas = base::parse_json(ler(std::string(DUELO_RAIZ_FONTE) + "/i18n/linguas.json"));
    ASSERT_TRUE(linguas && linguas->is_array() && !linguas->empty());
    for (const base::Json& l : *linguas) {
        std::string codigo = base::texto(l, "codigo");
        SCOPED_TRACE(codigo);
        std::string svg = ler(std::string(DUELO_RAIZ_GERADO) + "/assets/ui/bandeiras/" + codigo + ".svg");
        // Searching backwards from position 0 can match just the very start, so a missing file,
        // read as empty, fails too.
        EXPECT_EQ(svg.rfind("<svg", 0), 0u) << "falta a bandeira";
    }
}

}  // namespace
