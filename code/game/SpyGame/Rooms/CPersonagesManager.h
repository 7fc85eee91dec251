#pragma once
#include <string>

class CPersonage;

// The personages of the game in progress. Not built yet: each operation logs
// once that the piece is missing and answers none.
class CPersonagesManager {
public:
    CPersonagesManager() = default;
    CPersonagesManager(const CPersonagesManager&) = delete;
    CPersonagesManager& operator=(const CPersonagesManager&) = delete;

    // The non-player characters the player has met.
    bool IsNpcKnown(const std::string& name);
    void AddKnownNpc(const std::string& name);

    CPersonage* GetPersonage(const std::string& name);

private:
    bool m_knownNpcLogged = false;
    bool m_getLogged = false;
};
