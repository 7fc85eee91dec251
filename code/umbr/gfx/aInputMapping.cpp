/*
 * Turns pointer positions between window, client and game pixels by forwarding them to whichever
 * graphics server exists at that moment. Install registers one object with the input server and
 * two lambdas with the platform pointer; Remove clears both. No server pointer is kept, so the
 * server may be replaced while the mapping stays installed.
 */
#include "umbr/gfx/aInputMapping.h"

#include "platform/input/Input.h"
#include "umbr/gfx/aGraphServer.h"

#include <memory>

void aInputMapping::Install()
{
    aInputServer::SetScreenMapping(std::make_shared<aInputMapping>());
    plat::input::SetClientMapping(
        [](int& x, int& y) {
            // The same variables are input and output, so windowToClient must read both before
            // writing either.
            if (const aGraphServer* g = aGraphServer::get())
                g->windowToClient(x, y, x, y);
        },
        [](int& x, int& y) {
            if (const aGraphServer* g = aGraphServer::get())
                g->clientToWindow(x, y, x, y);
        });
}

void aInputMapping::Remove()
{
    aInputServer::SetScreenMapping(nullptr);
    plat::input::SetClientMapping(nullptr, nullptr);
}

void aInputMapping::ClientToGame(int clientX, int clientY, int& x, int& y) const
{
    if (const aGraphServer* g = aGraphServer::get()) {
        g->clientToGame(clientX, clientY, x, y);
    } else {
        x = clientX;
        y = clientY;
    }
}

void aInputMapping::GameToClient(int x, int y, int& clientX, int& clientY) const
{
    if (const aGraphServer* g = aGraphServer::get()) {
        g->gameToClient(x, y, clientX, clientY);
    } else {
        clientX = x;
        clientY = y;
    }
}

bool aInputMapping::GetGameArea(aRect& area) const
{
    const aGraphServer* g = aGraphServer::get();
    if (!g)
        return false;
    area = g->getGameArea();
    return true;
}
