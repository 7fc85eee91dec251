#pragma once
#include "umbr/gui/CDialogBase.h"

// The skip and next buttons over the intro sequence: "btn_skip" leaves 3,
// "btn_next" 4, kept until the intro room hides or shows the dialog again
// (the window's drawing does not reset them).
class CDialogIntro : public CDialogBase {
public:
    ~CDialogIntro() override;
    void OneTimeInit() override;
    void Show() override;

    // The alpha of both buttons.
    void SetButtonsAlpha(float alpha);
    void ShowNextButton(bool show);

    bool OnSkip(const GUI::EventArgs& args);
    bool OnNext(const GUI::EventArgs& args);

    // The owner's answer to a result code (back to 2, or on to the next code).
    void SetState(int32_t state) { m_state = state; }
    GUI::Widget* GetSkipButton() const { return m_skipButton; }
    GUI::Widget* GetNextButton() const { return m_nextButton; }

private:
    GUI::Widget* m_skipButton = nullptr;
    GUI::Widget* m_nextButton = nullptr;
};
