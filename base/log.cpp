/*
 * Builds one diagnostic line and hands it, under a mutex, to the installed sink, or to standard
 * error when none is set.
 */
#include "base/log.hpp"

#include <cstdio>
#include <mutex>

namespace base {

namespace {
std::mutex& trava() {
    static std::mutex m;
    return m;
}
LogSink& sink() {
    static LogSink s;
    return s;
}
}  // namespace

void registrar(Nivel nivel, std::string_view prefixo, std::string_view mensagem) {
    std::string linha;
    linha.reserve(prefixo.size() + mensagem.size() + 2);
    if (!prefixo.empty()) {
        linha += prefixo;
        linha += ": ";
    }
    linha += mensagem;
    // Held while the sink runs, so a sink must not log or call set_log_sink itself: std::mutex
    // cannot be locked twice by one thread.
    std::lock_guard lock(trava());
    if (sink()) {
        sink()(nivel, linha);
        return;
    }
    const char* marca = nivel == Nivel::Erro ? "ERRO " : nivel == Nivel::Aviso ? "AVISO " : "";
    std::fprintf(stderr, "%s%s\n", marca, linha.c_str());
}

void set_log_sink(LogSink s) {
    std::lock_guard lock(trava());
    sink() = std::move(s);
}

}  // namespace base
