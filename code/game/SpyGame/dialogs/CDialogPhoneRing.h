#pragma once
#include "umbr/gui/CDialogBase.h"

#include <cstdint>
#include <string>
#include <vector>

// A telephone call over a darkened screen: two participants with a big
// portrait while speaking and a small one while listening (images of the
// group "PhoneRings"), name plates and the current line in "PhoneDialogText".
// Line ids are "<call>_<speaker>_<n>"; "Continue" shows the next line and the
// dialog hides itself after the last one (a gap in the numbering ends the call).
class CDialogPhoneRing : public CDialogBase {
public:
    // One participant's widgets: "<Side>PersBig", "<Side>PersSmall", "<Side>PersName".
    class PhoneSide {
    public:
        void Init(GUI::Widget* window, const std::string& side);
        void SetSpeaking(const std::string& name, bool fade);
        void SetListening(const std::string& name, bool fade);
        void UpdateFade(float dt);
        // A running cross-fade finished at once.
        void FinishFade();

        GUI::Widget* bigPortrait = nullptr;
        GUI::Widget* smallPortrait = nullptr;
        GUI::Widget* namePlate = nullptr;
        GUI::Widget* fadingIn = nullptr;
        std::string sideName;

    private:
        void SetPortrait(GUI::Widget* shown, GUI::Widget* other, const std::string& name, const char* suffix,
                         bool fade);
    };

    CDialogPhoneRing() = default;
    ~CDialogPhoneRing() override;

    void OneTimeInit() override;
    void Show() override;
    void Update(float dt);

    // A call: its lines "<callId>_<speaker>_<n>" in `textSection`, tried for
    // the speakers in order; `leftName` on the left. Shows the dialog with the
    // first line, portraits at once; false (dialog hidden) when the call has no line 1.
    bool StartCall(const std::string& callId, const std::string& textSection, const std::string& leftName,
                   const std::vector<std::string>& speakers);
    bool NextLine(bool fade);
    bool FindLine(int32_t number, std::string& speaker, std::string& lineId) const;
    bool OnContinue(const GUI::EventArgs& args);
    bool DrawPhoneDimmer(const GUI::EventArgs& args);

    int32_t GetLineNumber() const { return m_lineNumber; }
    float GetDarkness() const { return m_darkness; }
    const std::string& GetRightName() const { return m_rightName; }
    const PhoneSide& GetLeft() const { return m_left; }
    const PhoneSide& GetRight() const { return m_right; }
    GUI::Widget* GetLineText() const { return m_lineText; }

private:
    std::string m_callId;
    std::string m_textSection;
    std::string m_leftName;
    std::string m_rightName;
    std::vector<std::string> m_speakers;
    int32_t m_lineNumber = 0;
    PhoneSide m_left;
    PhoneSide m_right;
    GUI::Widget* m_lineText = nullptr;
    float m_darkness = 0.f;
};
