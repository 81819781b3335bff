#pragma once
#include <cstdint>
#include <string>

#include "servidor.hpp"

// Listens on host:porta and runs the server's logic on one thread until a
// stop signal (SIGINT, SIGTERM). Prints "porta N" first. Answers the exit code.
// With a certificate path it serves wss:// with a key made at start and
// writes the matching self-signed certificate there (never the key).
int rodar_servidor(const std::string& host, uint16_t porta, const Servidor::Opcoes& op,
                   const std::string& certificado = {});
