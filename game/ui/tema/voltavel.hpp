#pragma once

// What a member of the back group "voltar" offers the navigator's back
// chain: the chain walks the group from the last member in tree order to the
// first and stops at the first that answers true.
class Voltavel {
public:
    virtual ~Voltavel() = default;
    virtual bool tratar_voltar() = 0;
};
