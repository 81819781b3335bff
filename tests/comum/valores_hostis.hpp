#pragma once
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"

// What a hostile server puts where a screen shows a text or a number, and a
// look over the labels a screen shows for what must never be read there.
namespace comum {

struct TextoHostil {
    const char* nome;
    std::string texto;
};

inline std::string repetir(std::string_view s, size_t n) {
    std::string r;
    r.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) r += s;
    return r;
}

inline std::vector<TextoHostil> textos_hostis() {
    return {
        {"10 KB", repetir("Ana Bia ", 1280)},
        {"200 largos", repetir("\xE5\xBD\xA2", 200)},  // 形
        {"palavra de 300", repetir("W", 300)},
        {"linhas e tabs", "Ana\n\n\nBia\tCau\r\n" + repetir("x\n", 40)},
        {"marcas e emoji", repetir("a\xCC\x81\xCC\x81\xCC\x81\xF0\x9F\x98\x80", 60)},
        {"da direita", repetir("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D ", 50)},  // שלום
        {"vazio", ""},
        {"chaves", "{{nick}} online.ranq.lp {{n}}"},
    };
}

inline const std::vector<base::Json>& numeros_hostis() {
    static const std::vector<base::Json> n = {0, -1, -1e9, 9007199254740992.0, 1e300, -1e300, 2147483648.0};
    return n;
}

// Each visible label under `raiz` whose shown text `ruim` answers true for.
inline std::vector<std::string> rotulos_com(const eng::Control& raiz,
                                            const std::function<bool(const std::string&)>& ruim) {
    std::vector<std::string> r;
    std::function<void(const eng::Control&)> ver = [&](const eng::Control& c) {
        if (!c.is_visible()) return;
        if (auto* l = dynamic_cast<const eng::Label*>(&c); l && ruim(l->shown_text()))
            r.push_back(l->path() + ": \"" + l->shown_text().substr(0, 80) + "\"");
        if (auto* b = dynamic_cast<const eng::Button*>(&c); b && ruim(b->translate(b->text())))
            r.push_back(b->path() + ": \"" + b->translate(b->text()).substr(0, 80) + "\"");
        for (size_t i = 0; i < c.child_count(); ++i)
            if (auto* k = dynamic_cast<const eng::Control*>(c.child(i))) ver(*k);
    };
    ver(raiz);
    return r;
}

// A number gone wrong: a minus before a digit, an exponent, no number at all.
inline bool numero_insano(const std::string& s) {
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if ((s[i] == '-' && s[i + 1] >= '0' && s[i + 1] <= '9') ||
            (s[i] == 'e' && (s[i + 1] == '+' || s[i + 1] == '-') && i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9'))
            return true;
    const auto palavra = [&](std::string_view w) {
        for (size_t i = s.find(w); i != std::string::npos; i = s.find(w, i + 1))
            if ((i == 0 || !std::isalpha(static_cast<unsigned char>(s[i - 1]))) &&
                (i + w.size() == s.size() || !std::isalpha(static_cast<unsigned char>(s[i + w.size()]))))
                return true;
        return false;
    };
    return palavra("inf") || palavra("nan") || s.find("{{") != std::string::npos;
}

}  // namespace comum
