#pragma once
// The GUI server under the real input server, for tests that script input
// frames: a 640x480 game screen, a pinned clock and injected events.
#include "platform/core/Clock.h"
#include "platform/input/Input.h"
#include "umbr/gui/Server.h"
#include "umbr/gui/Widget.h"
#include "umbr/kernel/aInputServer.h"

#include <memory>
#include <string>

namespace testkit::gui {

// Adds the servers to a fixture base: made after the base's SetUp, gone before
// its TearDown.
template <class Base>
class WithInputServer : public Base {
protected:
    std::unique_ptr<aInputServer> input;
    std::unique_ptr<GUI::Server> server;
    GUI::Widget* root = nullptr;

    void SetUp() override
    {
        Base::SetUp();
        plat::input::Reset();
        plat::clock::Pin(5'000'000'000);
        aInputServer::Screen screen;
        screen.valid = true;
        screen.gameWidth = screen.clientWidth = 640;
        screen.gameHeight = screen.clientHeight = 480;
        aInputServer::SetScreenMapping(std::make_shared<aInputServer::FixedScreen>(screen));
        input = std::make_unique<aInputServer>();
        server = std::make_unique<GUI::Server>(nullptr, nullptr);
        server->SetInputServer(input.get());
        root = server->GetRoot();
        root->SetArea(aRect(0, 0, 640, 480));
    }
    void TearDown() override
    {
        server.reset();
        input.reset();
        aInputServer::SetScreenMapping(nullptr);
        plat::clock::Unpin();
        plat::input::Reset();
        Base::TearDown();
    }
    template <class T = GUI::Widget>
    T* Add(GUI::Widget* parent, const std::string& name, aRect area)
    {
        T* w = static_cast<T*>(parent->AddChild(std::make_unique<T>(name)));
        w->SetArea(area);
        return w;
    }
    // One frame of dt seconds.
    void Frame(float dt = 0.05f)
    {
        plat::clock::Advance(int64_t(dt * 1e9));
        input->Update();
        server->Update(dt);
    }
};

} // namespace testkit::gui
