#pragma once
#include "umbr/gui/CDialogBase.h"

#include <string>
#include <utility>

// The notice that a location is finished: "Ok" leaves 3 until the window is drawn again.
// The search-finished notice is the same dialog over another window.
class CDialogLocFinish : public CDialogBase {
public:
    CDialogLocFinish() : CDialogLocFinish("LocFinish") {}
    ~CDialogLocFinish() override;
    void OneTimeInit() override;

protected:
    explicit CDialogLocFinish(std::string windowName) : m_windowName(std::move(windowName)) {}

private:
    std::string m_windowName;
};
