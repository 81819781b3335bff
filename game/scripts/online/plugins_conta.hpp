#pragma once
#include <string>
#include <string_view>

#include "base/sinal.hpp"

// The phone's platform plugins for the Google sign-in and the push token.
// Each is a singleton that may be absent: a desktop build has neither, and
// the connection node then signs in with a test identity and keeps no push
// token. A port (or a test) installs its own object.
class VaskoConta {
public:
    virtual ~VaskoConta() = default;
    virtual void entrar(std::string_view cliente_web) = 0;
    virtual void sair() = 0;

    base::Signal<std::string> token;              // the sign-in token
    base::Signal<std::string, std::string> erro;  // code ("cancelado", "sem_conta", ...), message

    static VaskoConta* instancia() { return _instancia; }
    static void instalar(VaskoConta* p) { _instancia = p; }

private:
    static inline VaskoConta* _instancia = nullptr;
};

class VaskoFcm {
public:
    virtual ~VaskoFcm() = default;
    virtual void iniciar() = 0;

    base::Signal<std::string> token;  // the device's push token
    base::Signal<std::string> erro;

    static VaskoFcm* instancia() { return _instancia; }
    static void instalar(VaskoFcm* p) { _instancia = p; }

private:
    static inline VaskoFcm* _instancia = nullptr;
};
