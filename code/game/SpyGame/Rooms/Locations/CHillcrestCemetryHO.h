#pragma once
// The cemetery's hidden-object scene: a word the first time the charcoal
// pencil or the rice paper is clicked, and on entry a word that the shed is
// empty once its rubbing tools are gone.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

class CHillcrestCemetryHO : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "HillcrestCemetryHO"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    bool OnClick(float dt) override;

    bool IsFirstItemShown() const { return m_firstItemShown; }

private:
    bool m_firstItemShown = false;
};
