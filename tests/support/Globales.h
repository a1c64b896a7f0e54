// The ModGlobal globals a test may set by hand (the session, the settings copied at start-up, the
// formats and the lookup switches), put back as they were when the guard goes. The test main holds
// one around every test, so a value set in a test body or a fixture's SetUp never reaches the next
// test; a test holds one of its own to put them back earlier.
#pragma once
#include <memory>

namespace testenv {

class GlobalesGuardados {
public:
    GlobalesGuardados();
    ~GlobalesGuardados();
    GlobalesGuardados(const GlobalesGuardados&) = delete;
    GlobalesGuardados& operator=(const GlobalesGuardados&) = delete;

private:
    struct Valores;
    std::unique_ptr<Valores> valores_;
};

}  // namespace testenv
