#pragma once
#include "umbr/kernel/aApplication.h"

#include <memory>

namespace plat {
class Window;
}

// The game's application until the game proper arrives: opens the window and
// runs the engine's loop with nothing to draw.
class CShellApp : public aApplication {
public:
    CShellApp();
    ~CShellApp() override;

    int Init(const std::string& name, const std::string& commandLine, const std::string& company) override;
    int Shutdown() override;

private:
    class Screen;
    std::unique_ptr<Screen> m_screen;
};
