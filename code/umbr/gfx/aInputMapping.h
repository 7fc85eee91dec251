#pragma once
#include "umbr/kernel/aInputServer.h"

// Hands the graphics server's mapping between window, client and game pixels
// to the input server and to the platform pointer. It asks the current
// graphics server on every call; without one, points pass unchanged.
class aInputMapping : public aInputServer::ScreenMapping {
public:
    // Makes this mapping the one of the input server and the platform pointer.
    static void Install();
    // Back to the input server's own arithmetic and unmapped pointer positions.
    static void Remove();

    void ClientToGame(int clientX, int clientY, int& x, int& y) const override;
    void GameToClient(int x, int y, int& clientX, int& clientY) const override;
    bool GetGameArea(aRect& area) const override;
};
