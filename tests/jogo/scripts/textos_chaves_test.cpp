// Every text key the program's sources look up has a text in every packaged
// language, and a key's placeholders are the same in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path RAIZ{DUELO_RAIZ_FONTE};

// A file that can't be opened reads as an empty string, with no error of its own.
std::string ler(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

using Catalogo = std::map<std::string, std::string>;

// Entries without a text codigo are skipped, and an unreadable list gives an empty result, which
// SetUp turns into a failure.
std::vector<std::string> linguas() {
    std::vector<std::string> r;
    const auto json = base::parse_json(ler(RAIZ / "i18n" / "linguas.json"));
    if (json && json->is_array())
        for (const auto& l : *json)
            if (l.is_object() && l.contains("codigo") && l["codigo"].is_string()) r.push_back(l["codigo"]);
    return r;
}

// Every file of the language's folder, as the text service reads them.
Catalogo catalogo(const std::string& lingua) {
    Catalogo c;
    for (const auto& arq : fs::directory_iterator(RAIZ / "i18n" / lingua)) {
        if (arq.path().extension() != ".json") continue;
        const auto json = base::parse_json(ler(arq.path()));
        // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a
        // value. The bad file is then skipped and the rest are still read.
        EXPECT_TRUE(json && json->is_object()) << arq.path();
        if (!json || !json->is_object()) continue;
        // An empty text is left out, so the tests report it as a missing key.
        for (const auto& [k, v] : json->items())
            if (v.is_string() && !v.get<std::string>().empty()) c[k] = v.get<std::string>();
    }
    return c;
}

struct Uso {
    std::string chave;
    std::string onde;  // file:line
};

// The string literals of one C++ source, outside comments.
std::vector<std::pair<std::string, int>> literais(const std::string& s) {
    std::vector<std::pair<std::string, int>> r;
    // Counted by hand, so each branch that jumps ahead must add the line breaks it passes over.
    int linha = 1;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\n') {
            ++linha;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n') ++i;
            // Steps back so that the loop's own ++i lands on the line break, which then gets
            // counted.
            --i;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const size_t fim = s.find("*/", i + 2);
            const size_t ate = fim == std::string::npos ? s.size() : fim + 2;
            linha += static_cast<int>(
                std::count(s.begin() + static_cast<long>(i), s.begin() + static_cast<long>(ate), '\n'));
            // The last character consumed; the loop's ++i moves on to the first one after it.
            i = ate - 1;
        } else if (c == '\'' && !(i > 0 && std::isalnum(static_cast<unsigned char>(s[i - 1])))) {  // not 1'000
            // Character literals are stepped over because one holding a double quote would
            // otherwise open a string. An escaped character is skipped along with its backslash.
            for (++i; i < s.size() && s[i] != '\''; ++i)
                if (s[i] == '\\') ++i;
        } else if (c == '"' && i > 0 && s[i - 1] == 'R') {
            const size_t abre = s.find('(', i);
            // Rebuilds the closing mark from the delimiter: R"x(...)x" ends at )x". Raw strings
            // are skipped whole and never collected, so quotes inside them can't upset the scan.
            const std::string fecha = ")" + s.substr(i + 1, abre - i - 1) + "\"";
            const size_t fim = s.find(fecha, abre);
            const size_t ate = fim == std::string::npos ? s.size() : fim + fecha.size();
            linha += static_cast<int>(
                std::count(s.begin() + static_cast<long>(i), s.begin() + static_cast<long>(ate), '\n'));
            i = ate - 1;
        } else if (c == '"') {
            std::string lit;
            for (++i; i < s.size() && s[i] != '"' && s[i] != '\n'; ++i) {
                // Drops the backslash and keeps the next character, so an escaped quote does not
                // end the literal.
                if (s[i] == '\\' && i + 1 < s.size()) ++i;
                lit += s[i];
            }
            r.emplace_back(std::move(lit), linha);
        }
    }
    return r;
}

// Quoted keys of the catalogues' families in game/ and src/. A literal that
// ends in "." or "_" is the head of a key composed at run time; a file name
// of the family ("loja.cfg") is no key.
std::vector<Uso> chaves_nas_fontes(const std::set<std::string>& familias) {
    std::string alternativas;
    for (const auto& f : familias) alternativas += (alternativas.empty() ? "" : "|") + f;
    // regex_match needs the whole literal to fit. With loja among the families, "loja.comprar"
    // matches but "loja.item_" does not, because the last character must be a letter or digit.
    // Capitals and spaces rule a literal out too.
    const std::regex chave("(" + alternativas + ")\\.[a-z0-9_.]*[a-z0-9]");
    const std::regex arquivo(".*\\.(cfg|json|png|ogg|wav|glb|txt)");
    std::vector<Uso> r;
    for (const char* pasta : {"game", "src"})
        for (const auto& arq : fs::recursive_directory_iterator(RAIZ / pasta)) {
            const auto ext = arq.path().extension();
            if (ext != ".cpp" && ext != ".hpp") continue;
            for (const auto& [lit, linha] : literais(ler(arq.path())))
                if (std::regex_match(lit, chave) && !std::regex_match(lit, arquivo))
                    r.push_back({lit, fs::relative(arq.path(), RAIZ).string() + ":" + std::to_string(linha)});
        }
    return r;
}

// A set, so order and repetition don't count: "{{n}} de {{total}}" and "{{total}}: {{n}}" are
// equal.
std::set<std::string> marcadores(const std::string& texto) {
    std::set<std::string> r;
    static const std::regex m("\\{\\{[A-Za-z0-9_]+\\}\\}");
    for (auto it = std::sregex_iterator(texto.begin(), texto.end(), m); it != std::sregex_iterator(); ++it)
        r.insert(it->str());
    return r;
}

class TextosChaves : public ::testing::Test {
protected:
    std::map<std::string, Catalogo> cats;
    // Fixed names to start with, so that a family is still searched for in the sources when no
    // catalogue has a text of it. SetUp adds the others.
    std::set<std::string> familias{"comum", "menu", "regras", "partida", "loja", "online"};

    void SetUp() override {
        const auto lista = linguas();
        ASSERT_FALSE(lista.empty());
        for (const auto& l : lista) {
            cats[l] = catalogo(l);
            ASSERT_FALSE(cats[l].empty()) << l;
            // The family is the part before the first dot, "menu" for "menu.jogar"; a key without
            // a dot is its own family.
            for (const auto& [k, v] : cats[l]) familias.insert(k.substr(0, k.find('.')));
        }
    }

    // A plural key is looked up as key_one / key_other, with key_other as the fall-back.
    static bool tem(const Catalogo& c, const std::string& k) { return c.count(k) || c.count(k + "_other"); }
};

}  // namespace

TEST_F(TextosChaves, ChavesDasFontesTemTextoEmTodaLingua) {
    std::vector<Uso> usos = chaves_nas_fontes(familias);
    // A scan that found nothing would make the checks below pass without testing anything.
    ASSERT_FALSE(usos.empty());
    // Keys composed at run time, from the tables that compose them (the guides'
    // step keys are checked by the piece training's own tests).
    for (const auto& [l, c] : cats) {
        // The key uses the code in lower case: pt_BR becomes menu.lingua_pt_br.
        std::string minusc = l;
        std::transform(minusc.begin(), minusc.end(), minusc.begin(), [](unsigned char x) { return std::tolower(x); });
        usos.push_back({"menu.lingua_" + minusc, "options sheet, language list"});
    }
    for (std::string_view elo : RanqueUI::ELOS) usos.push_back({"online.elo." + std::string(elo), "RanqueUI::ELOS"});

    for (const auto& [l, c] : cats)
        for (const auto& u : usos) EXPECT_TRUE(tem(c, u.chave)) << l << ": " << u.chave << " (" << u.onde << ")";
}

TEST_F(TextosChaves, MesmasChavesEMarcadoresEmTodaLingua) {
    const std::string padrao = "pt_BR";
    // Has to come first: cats[padrao] would quietly create an empty catalogue for a missing
    // language.
    ASSERT_TRUE(cats.count(padrao));
    const Catalogo& base_cat = cats[padrao];
    for (const auto& [l, c] : cats) {
        if (l == padrao) continue;
        // Keys are compared exactly, without the plural fall-back of tem, so each language needs
        // the same plural forms as pt_BR.
        for (const auto& [k, v] : base_cat) {
            auto it = c.find(k);
            if (it == c.end()) {
                ADD_FAILURE() << l << " lacks " << k;
                continue;
            }
            EXPECT_EQ(marcadores(v), marcadores(it->second)) << l << ": " << k;
        }
        // The other direction: keys that pt_BR does not have.
        for (const auto& [k, v] : c) EXPECT_TRUE(base_cat.count(k)) << padrao << " lacks " << k << " of " << l;
    }
}
