#pragma once
#include "game/manager/UCServerInterface.h"

#include <string>

// Stands in for the credits player until it is built: it logs that the piece
// is missing and has ended at once, so the credits lead straight back to the
// menu.
class CMissingCredits : public UCServerInterface {
public:
    explicit CMissingCredits(const std::string& script);

    void Restart() override;
    void Update(float) override {}
    bool IsFinished() const override { return true; }
    void Render() override {}
};
