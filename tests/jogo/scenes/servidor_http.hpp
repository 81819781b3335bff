/*
 * Answers HTTP requests on a loopback port from a background thread, so a test can run a real
 * client in its own process. The test thread sets routes and reads request counts while the server
 * thread looks up and counts, so one mutex guards both maps. Each answer is built in memory, then
 * sent in up to two stretches, which puts a cut or a stall at a chosen byte of the body.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// A loopback HTTP server for the update road's tests: one thread, one
// request per connection, answers by path. A route may cut its body short
// (it announces the whole length, sends part and closes).
class ServidorHttp {
public:
    struct Rota {
        int status = 200;
        std::string corpo;
        size_t cortar_em = std::string::npos;  // bytes sent before closing early
        size_t pausar_em = std::string::npos;  // bytes sent before a pause
        int pausa_ms = 0;                       // then the rest after this long (a stall)
    };

    ServidorHttp() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int sim = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname reads it back for base().
        a.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 16);
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        porta_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { servir(); });
    }
    ~ServidorHttp() {
        // Raised before the shutdown that wakes a blocked accept, so the loop sees it and ends; it
        // also cuts a pause short.
        parar_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(porta_); }
    void rota(const std::string& caminho, Rota r) {
        std::lock_guard l(m_);
        rotas_[caminho] = std::move(r);
    }
    // A path not yet requested counts 0.
    int pedidos(const std::string& caminho) {
        std::lock_guard l(m_);
        return contagem_[caminho];
    }

private:
    void servir() {
        while (!parar_) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            std::string pedido;
            char buf[2048];
            while (pedido.find("\r\n\r\n") == std::string::npos) {
                const ssize_t k = ::recv(c, buf, sizeof buf, 0);
                if (k <= 0) break;
                pedido.append(buf, size_t(k));
            }
            // "GET /apk HTTP/1.1" gives a = 3 and b = 8, so the path is the 4 characters from 4.
            const size_t a = pedido.find(' '), b = pedido.find(' ', a + 1);
            const std::string caminho = a == std::string::npos ? "" : pedido.substr(a + 1, b - a - 1);
            Rota r{404, "nada"};
            {
                std::lock_guard l(m_);
                ++contagem_[caminho];
                // Copied, so the lock is not held through a slow send.
                if (auto it = rotas_.find(caminho); it != rotas_.end()) r = it->second;
            }
            std::string resp = "HTTP/1.1 " + std::to_string(r.status) +
                               " X\r\nContent-Length: " + std::to_string(r.corpo.size()) +
                               "\r\nConnection: close\r\n\r\n";
            const size_t cabecalho = resp.size();
            resp += r.corpo.substr(0, std::min(r.cortar_em, r.corpo.size()));
            // An offset into the whole answer: a 90-byte header with pausar_em 500 pauses at 590.
            // With npos it equals the answer's size, which the loop never reaches.
            const size_t pausa = std::min(resp.size(), cabecalho + std::min(r.pausar_em, r.corpo.size()));
            size_t enviado = 0;
            while (enviado < resp.size()) {
                if (enviado == pausa)
                    for (int ms = 0; ms < r.pausa_ms && !parar_; ms += 10)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                // The first stretch ends exactly at the pause, even after partial sends.
                const size_t ate = enviado < pausa ? pausa : resp.size();
                const ssize_t k = ::send(c, resp.data() + enviado, ate - enviado, MSG_NOSIGNAL);
                if (k <= 0) break;
                enviado += size_t(k);
            }
            ::close(c);
        }
    }

    int fd_ = -1;
    unsigned short porta_ = 0;
    std::atomic<bool> parar_{false};
    std::mutex m_;
    std::map<std::string, Rota> rotas_;
    std::map<std::string, int> contagem_;
    std::thread thread_;
};
