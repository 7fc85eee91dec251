#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include "umbr/video/aSubtitles.h"

#include <memory>
#include <string>

class aSound;
class CSpyItem;

// A cassette player: once the cassette is in ("KASETA_IN") the recorded tape
// plays by itself with its subtitles in "TEXT"; PLAY, PAUSE and STOP drive
// it. Its end, or STOP, shows "ALL_DONE". The tape pauses while the room is
// left and while the game is paused. Each line stays long enough to read,
// past the tape's end if need be.
class CPlayer : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "Player"; }
    static std::unique_ptr<CRoomBase> Create();
    static inline const std::string TapePath = "voices:tape_recording.ogg";

    CPlayer();
    ~CPlayer() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    void Leave() override;
    uint32_t Update(float dt, bool paused) override;
    void Cheat() override;
    bool OnClick(float dt) override;
    void StopSounds() override;
    bool OnHint() override;

    aSound* GetTape() const { return m_tape.get(); }
    const aSubtitles& GetSubtitles() const { return m_subtitles; }
    bool IsStarted() const { return m_started; }
    bool IsPaused() const { return m_paused; }
    bool IsFinished() const { return m_finished; }
    bool IsHeldByGamePause() const { return m_heldByGamePause; }
    float GetElapsed() const { return m_elapsed; }
    // How long a line stays up unless clicked: a quarter second a word, at
    // least three seconds.
    static float ReadTime(const std::u16string& line);

private:
    // The tape paused or resumed unless the player paused it.
    void HoldTape(bool hold);
    // The tape has time left to play.
    bool TapeRuns();
    void ShowSubtitle();
    // The line up stays its read time (or its own, if longer); the next
    // comes once the tape has reached it.
    void UpdateWords(float dt);
    const std::u16string* LineText(int line) const;
    void Show(CSpyItem* item, bool visible);

    std::unique_ptr<aSound> m_tape;
    CSpyItem* m_playButton = nullptr;
    CSpyItem* m_playOn = nullptr;
    CSpyItem* m_pauseButton = nullptr;
    CSpyItem* m_pauseOn = nullptr;
    CSpyItem* m_stopButton = nullptr;
    CSpyItem* m_stopOn = nullptr;
    CSpyItem* m_cassetteIn = nullptr;
    CSpyItem* m_textItem = nullptr;
    bool m_started = false;
    bool m_paused = false;
    bool m_finished = false;
    bool m_heldByGamePause = false;
    aSubtitles m_subtitles;
    float m_elapsed = 0.f;
    int32_t m_line = -1; // the entry up, -1 for none
    int32_t m_nextLine = 0;
    float m_lineTime = 0.f;
};
