#pragma once
// What the two car interiors at the rest stop share: the comment channel
// (one comment sound at a time, its text shown by the next frame), the radio
// that always loops and fades its volume towards on or off, the glove
// compartment's cross-fade, the air vents, the gear shift and the letter
// inset that closes instead of being taken. Each room keeps its own sounds
// (in its save order), flags and save block.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <string>
#include <utility>
#include <vector>

class aSound;

class CCarInterior : public CRoomBase {
protected:
    explicit CCarInterior(std::vector<std::string> soundIds);

    // The room's sounds by id, each found once its resources are loaded.
    void ReadSounds();
    aSound* Sound(const std::string& id) const;
    const std::vector<std::pair<std::string, aSound*>>& GetSounds() const { return m_sounds; }
    void SerializeSounds(aSerialize::aSerializeUnit& unit);
    // The room's items that its rules use, each missing one logged.
    void CheckItems(const char* className, const std::vector<std::string>& names);

    // The comment playing now is cut off and this one plays.
    void PlayComment(aSound* sound, bool loop);
    // A comment of a room sound with its text for the next frame.
    void Comment(const char* soundId, const char* textId);
    // A comment that has ended is forgotten; a pending text is shown.
    void StepComment();
    virtual void ShowPending(const std::string& textId);
    // A word on a thing of the car, shown now; the next click ends it.
    void SayAbout(const std::string& textId);
    // The last word on a thing of the car ends: another thing was clicked.
    void EndWordAbout();
    // Cross-fades the glove compartment (3 per second) while it opens or shuts.
    void StepGlove(float dt);
    // The radio's volume one second towards on or off.
    void StepRadio(float dt);
    void StartRadio();
    void SetRadioVolume(float volume);

    // The radio, the vents and the gear shift; true when the item was one of them.
    bool OperateShared(CSpyItem* focused);
    void OpenGlove();
    void ShutGlove();
    // The letter inset closed instead of taken; true when it was the picked item.
    bool CloseInset(CSpyItem* picked);

    static bool Is(const CSpyItem* item, const char* name);
    bool Visible(const char* name);
    void Show(const char* name, bool visible);
    float AlphaOf(const char* name);
    void SetAlphaOf(const char* name, float alpha);
    void SetCursor(const char* name, const std::string& cursor);
    bool Holds(const std::string& inventoryItem) const;

    aSound* m_commentSound = nullptr;
    std::string m_pendingMessage;
    std::string m_wordAbout; // the text id of the last word on a thing, while it may show
    bool m_radioOn = false;
    bool m_ashtrayOpening = false;
    bool m_ashtrayClosing = false;
    bool m_caseContentAppearing = false;
    bool m_letterMessagePending = false;
    bool m_gloveOpening = false;
    bool m_gloveClosing = false;

public:
    const std::string& GetPendingMessage() const { return m_pendingMessage; }
    aSound* GetCommentSound() const { return m_commentSound; }
    bool IsRadioOn() const { return m_radioOn; }

private:
    std::vector<std::pair<std::string, aSound*>> m_sounds;
};
