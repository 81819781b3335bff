#pragma once
// The local game server as a child process of a test: started on a free
// loopback port, stopped (SIGTERM, then waited for) when the object dies.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

class ServidorTeste {
public:
    explicit ServidorTeste(std::vector<std::string> extra = {}) { iniciar(std::move(extra)); }
    ~ServidorTeste() { parar(); }
    ServidorTeste(const ServidorTeste&) = delete;
    ServidorTeste& operator=(const ServidorTeste&) = delete;

    // Starts it (again, after parar) with these options.
    void iniciar(std::vector<std::string> extra) {
        parar();
        porta_ = 0;
        int tubo[2];
        if (::pipe(tubo) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // The server never outlives the test, even one that crashes.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::dup2(tubo[1], STDOUT_FILENO);
            ::close(tubo[0]);
            ::close(tubo[1]);
            std::vector<std::string> args{DUELO_SERVIDOR_BIN, "--porta", "0"};
            args.insert(args.end(), extra.begin(), extra.end());
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(tubo[1]);
        FILE* f = ::fdopen(tubo[0], "r");
        unsigned p = 0;
        if (f && std::fscanf(f, "porta %u", &p) == 1) porta_ = static_cast<int>(p);
        if (f) std::fclose(f);
    }

    void parar() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int st = 0;
        ::waitpid(pid_, &st, 0);
        pid_ = -1;
    }
    bool vivo() const { return pid_ > 0 && porta_ > 0; }
    int porta() const { return porta_; }
    std::string endereco() const { return "127.0.0.1:" + std::to_string(porta_); }
    std::string url() const { return "ws://" + endereco(); }

private:
    pid_t pid_ = -1;
    int porta_ = 0;
};
