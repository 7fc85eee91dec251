#pragma once
#include "game/SpyGame/puzzles/CPuzzleControlBase.h"

// A control that reports to one delegate (never owned), none until the owner
// sets it. Every report is guarded: without a delegate nothing is told and
// every question is answered false.
template <typename Delegate>
class CPuzzleControl : public CPuzzleControlBase {
public:
    void SetDelegate(Delegate* delegate) { m_delegate = delegate; }
    Delegate* GetDelegate() const { return m_delegate; }

protected:
    explicit CPuzzleControl(CRoomBase* room) : CPuzzleControlBase(room) {}
    ~CPuzzleControl() = default;

    template <typename Call>
    void Tell(Call&& call) const
    {
        if (m_delegate)
            call(*m_delegate);
    }
    template <typename Call>
    bool Ask(Call&& call) const
    {
        return m_delegate ? bool(call(*m_delegate)) : false;
    }

    Delegate* m_delegate = nullptr;
};
