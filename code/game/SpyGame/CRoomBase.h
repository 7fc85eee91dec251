#pragma once
#include <string>

class CSpyItem;

// The room being played as the game panel reads it. Not built yet beyond its
// name: GetItem logs once that the piece is missing and answers none.
class CRoomBase {
public:
    explicit CRoomBase(std::string name = {}) : m_name(std::move(name)) {}
    virtual ~CRoomBase() = default;

    const std::string& GetName() const { return m_name; }
    virtual CSpyItem* GetItem(const std::string& name);

private:
    std::string m_name;
    bool m_logged = false;
};
