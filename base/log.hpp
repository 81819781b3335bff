#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace base {

// Diagnostics with a subsystem prefix: log::aviso("Textos", "chave sem texto: x")
// prints "Textos: chave sem texto: x". An empty prefix prints the message alone.
// Safe from any thread. Never pass a token or a whole network frame.
enum class Nivel { Info, Aviso, Erro };

void registrar(Nivel nivel, std::string_view prefixo, std::string_view mensagem);
inline void info(std::string_view prefixo, std::string_view mensagem) { registrar(Nivel::Info, prefixo, mensagem); }
inline void aviso(std::string_view prefixo, std::string_view mensagem) { registrar(Nivel::Aviso, prefixo, mensagem); }
inline void erro(std::string_view prefixo, std::string_view mensagem) { registrar(Nivel::Erro, prefixo, mensagem); }

// Where lines go (standard error by default); tests install their own. A null
// function restores the default.
using LogSink = std::function<void(Nivel, const std::string& linha)>;
void set_log_sink(LogSink sink);

}  // namespace base
