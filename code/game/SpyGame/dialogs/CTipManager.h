#pragma once
#include "game/SpyGame/dialogs/CMissingDialogPiece.h"
#include "umbr/kernel/aSerializeEntity.h"
#include "umbr/kernel/aSingleton.h"

#include <cstdint>
#include <string>

namespace aSerialize {
class aSerializeUnit;
}

// The first-time tips, waiting for their piece: the operations log once that
// they are missing and do nothing. The save block "<TipManager>" keeps its
// layout with no tips: a count of 0; entries of a loaded block are read and
// dropped.
class CTipManager : public aSingleton<CTipManager>, public aSerialize::aSerializeEntity {
public:
    CTipManager();

    void Init(const std::string& path);
    void Update(float dt);
    void HideTip();
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

private:
    CMissingDialogPiece m_missing{"CTipManager"};
};
