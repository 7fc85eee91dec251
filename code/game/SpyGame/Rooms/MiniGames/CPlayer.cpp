/*
 * Times a recorded tape and its subtitles by the frame clock. Update starts the tape once the
 * cassette item is visible, advances m_elapsed while TapeRuns allows it, and lets UpdateWords
 * choose the line to show, which may go on after the tape has finished. Pauses are kept apart:
 * m_paused is the player's, m_heldByGamePause the game's, and HoldTape serves leaving the room, so
 * lifting one of the others does not undo the player's. AfterLoadInit has to come before play, as
 * it creates the sound and reads the subtitles.
 */
#include "game/SpyGame/Rooms/MiniGames/CPlayer.h"

#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/sound/aSound.h"

#include <algorithm>

namespace {

const bool registeredCPlayer = GetRoomClassRegistry().Register(CPlayer::GetClassStaticName(), &CPlayer::Create);

} // namespace

std::unique_ptr<CRoomBase> CPlayer::Create() { return std::make_unique<CPlayer>(); }

CPlayer::CPlayer() = default;

CPlayer::~CPlayer() = default;

void CPlayer::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    m_playButton = FindItem("#M_PLAY");
    m_playOn = FindItem("PLAY_ON");
    m_pauseButton = FindItem("#M_PAUSE");
    m_pauseOn = FindItem("PAUSE_ON");
    m_stopButton = FindItem("#M_STOP");
    m_stopOn = FindItem("STOP_ON");
    m_cassetteIn = FindItem("KASETA_IN");
    m_tape = std::make_unique<aSound>();
    // Without its tape the room still finishes, so the story goes on.
    if (!m_tape->Load(TapePath, "DialogVoices", true))
        a_log("CPlayer::AfterLoadInit(). Cannot load the tape '%s'", TapePath.c_str());
    m_subtitles.Load(GetPaths().textFolder + "subtitles.srt");
    // A room without TEXT plays its tape with no words; ShowSubtitle then does nothing.
    m_textItem = m_items.HasItem("TEXT") ? FindItem("TEXT") : nullptr;
}

void CPlayer::Reset()
{
    CRoomBase::Reset();
    m_elapsed = 0.f;
    m_subtitles.SetTime(0.f);
    m_line = -1;
    m_nextLine = 0;
    m_lineTime = 0.f;
    m_started = false;
    m_paused = false;
    m_finished = false;
    m_heldByGamePause = false;
    m_roomFlags[2] = 0;
}

// A tape not yet started is left alone, and so is one the player paused, so coming back to the
// room does not set it going.
void CPlayer::HoldTape(bool hold)
{
    if (m_started && !m_paused && m_tape)
        m_tape->SetPause(hold);
}

void CPlayer::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    HoldTape(false);
}

void CPlayer::Leave()
{
    CRoomBase::Leave();
    HoldTape(true);
}

// The tape is paused rather than stopped, so the next Entry can take it up from the same place.
void CPlayer::StopSounds()
{
    CRoomBase::StopSounds();
    HoldTape(true);
}

void CPlayer::Show(CSpyItem* item, bool visible)
{
    if (item)
        item->SetVisible(visible);
}

// Counts the steps from blank to non-blank, so double spaces add no words and an empty line has 0.
// Eight words give 2 seconds, raised to 3; twenty give 5.
float CPlayer::ReadTime(const std::u16string& line)
{
    int words = 0;
    bool inWord = false;
    for (char16_t c : line) {
        const bool blank = c == u' ' || c == u'\t' || c == u'\n';
        if (!blank && !inWord)
            ++words;
        inWord = !blank;
    }
    return std::max(3.f, 0.25f * float(words));
}

// Null stands for an index of -1, one past the end, or an entry without lines. Just the first line
// of an entry is used.
const std::u16string* CPlayer::LineText(int line) const
{
    const auto& entries = m_subtitles.GetEntries();
    if (line < 0 || size_t(line) >= entries.size() || entries[size_t(line)].lines.empty())
        return nullptr;
    return &entries[size_t(line)].lines.front();
}

void CPlayer::ShowSubtitle()
{
    if (!m_textItem)
        return;
    const std::u16string* text = LineText(m_line);
    m_textItem->SetText(text ? *text : std::u16string(), false);
}

// The shown line has its own clock, m_lineTime, so a long line delays the next one without holding
// the tape. A line timed from 10 to 12 s with 20 words stays 5 s, until 15 s; one due at 13 s
// waits until then.
void CPlayer::UpdateWords(float dt)
{
    const auto& entries = m_subtitles.GetEntries();
    if (m_line >= 0) {
        const aSubtitleEntry& entry = entries[size_t(m_line)];
        m_lineTime += dt;
        const std::u16string* text = LineText(m_line);
        if (m_lineTime >= std::max(entry.end - entry.start, text ? ReadTime(*text) : 0.f))
            m_line = -1;
    }
    // Lines without words are skipped; once the tape is over the rest follow at once.
    while (m_line < 0 && size_t(m_nextLine) < entries.size() &&
           (m_finished || m_elapsed >= entries[size_t(m_nextLine)].start)) {
        // The index moves on even when the entry has no text; otherwise the loop would stay on
        // that entry for ever.
        const int32_t next = m_nextLine++;
        if (LineText(next)) {
            m_line = next;
            m_lineTime = 0.f;
        }
    }
    ShowSubtitle();
}

bool CPlayer::TapeRuns()
{
    // The game's clock times the tape, so a tape that no device plays still
    // takes its length and shows its words.
    const uint32_t length = m_tape->GetLength();
    // The length is in milliseconds and m_elapsed in seconds: with a length of 90000, 89.9 s makes
    // 89900 and still runs, 90 s does not. A length of 0 leaves the answer to the sound itself.
    if (length > 0)
        return m_elapsed * 1000.f < float(length);
    return m_tape->IsPlaying();
}

uint32_t CPlayer::Update(float dt, bool paused)
{
    if (paused) {
        // The flag records that the game's pause stopped the tape, so it is stopped once and the
        // branch below resumes just that, not a pause made by the player.
        if (m_started && !m_paused && !m_heldByGamePause && m_tape) {
            m_tape->SetPause(true);
            m_heldByGamePause = true;
        }
    } else if (!m_finished) {
        if (m_heldByGamePause) {
            if (m_tape)
                m_tape->SetPause(false);
            m_heldByGamePause = false;
        }
        // m_started makes this happen once. The tape's first step is then counted in the same
        // frame by the test that follows.
        if (!m_started && !m_paused && m_cassetteIn && m_cassetteIn->IsVisible()) {
            m_started = true;
            // The tape speaks now: the word that asked for it gives way.
            if (m_ui)
                m_ui->CloseMessage();
            if (m_tape && m_tape->IsLoaded())
                m_tape->Play(false, false);
            Show(m_playOn, true);
        }
        if (m_started && !m_paused && m_tape) {
            if (TapeRuns()) {
                // Both clocks take the same dt, which is what lets Serialize rebuild the subtitle
                // clock from m_elapsed.
                m_subtitles.Update(dt);
                m_elapsed += dt;
                UpdateWords(dt);
            } else {
                m_finished = true;
                ShowItem("ALL_DONE", true);
                Show(m_playOn, false); // run out: nothing plays any more
            }
        }
    } else if (m_started && !m_paused) {
        UpdateWords(dt); // the last lines are read after the tape
    }
    return CRoomBase::Update(dt, paused);
}

// The STOP button uses this too. m_nextLine goes to the end because Update keeps calling
// UpdateWords after the finish, which would otherwise run through the remaining lines.
void CPlayer::Cheat()
{
    if (m_tape)
        m_tape->Stop();
    m_finished = true;
    ShowItem("ALL_DONE", true);
    // Stopped: no more words.
    m_line = -1;
    m_nextLine = int32_t(m_subtitles.GetEntries().size());
    ShowSubtitle();
}

bool CPlayer::OnClick(float dt)
{
    const bool handled = CRoomBase::OnClick(dt);
    // The test for a focused item also keeps a button the room lacks, held as null, from matching
    // when nothing is focused.
    if (m_finished || !PuzzleRoom::LeftPressed() || !m_started || !m_tape || !m_focusedItem)
        return handled;
    if (m_paused && m_focusedItem == m_playButton) {
        m_tape->SetPause(false);
        m_paused = false;
        Show(m_playOn, true);
        Show(m_pauseOn, false);
    } else if (!m_paused && m_focusedItem == m_pauseButton) {
        m_tape->SetPause(true);
        m_paused = true;
        PuzzleRoom::PlaySound(GetSound("cassette_pause"));
        Show(m_playOn, false);
        Show(m_pauseOn, true);
    } else if (m_focusedItem == m_stopButton) {
        Cheat();
        Show(m_playOn, false);
        Show(m_pauseOn, false);
        Show(m_stopOn, true);
    }
    return handled;
}

void CPlayer::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    SerializeValue(unit, m_started);
    SerializeValue(unit, m_paused);
    SerializeValue(unit, m_finished);
    SerializeSound(unit, m_tape.get());
    SerializeValue(unit, m_heldByGamePause);
    SerializeValue(unit, m_elapsed);
    // A save made before the line on screen was kept ends here: its lines follow the tape's clock.
    const bool lineKept = unit.mode != aSerializeUnit::MODE_LOAD || unit.BytesLeft() > 0;
    if (lineKept) {
        SerializeValue(unit, m_line);
        SerializeValue(unit, m_nextLine);
        SerializeValue(unit, m_lineTime);
    }
    if (unit.mode == aSerializeUnit::MODE_LOAD) {
        // The subtitle clock follows the restored tape.
        m_subtitles.SetTime(0.f);
        m_subtitles.Update(m_elapsed);
        const int32_t count = int32_t(m_subtitles.GetEntries().size());
        if (!lineKept) {
            m_line = -1;
            m_lineTime = 0.f;
            // Without a saved line, the next one is the first not yet ended, so a line cut off
            // midway is shown again: with ends at 3, 6 and 9 s and 5 s elapsed the count is 1, and
            // entry 1 follows.
            m_nextLine = m_finished ? count
                                    : int32_t(std::count_if(m_subtitles.GetEntries().begin(),
                                                            m_subtitles.GetEntries().end(),
                                                            [this](const aSubtitleEntry& e) { return e.end <= m_elapsed; }));
        }
        // UpdateWords indexes the entries by m_line unchecked, so a saved index beyond the loaded
        // subtitles becomes none.
        if (m_line < 0 || m_line >= count)
            m_line = -1;
        // The count itself is a valid value and means no line is left.
        m_nextLine = std::clamp(m_nextLine, 0, count);
        ShowSubtitle();
    }
}

// Once finished it returns true without a message.
bool CPlayer::OnHint()
{
    if (m_finished)
        return true;
    return PuzzleRoom::SayHint(*this, m_started ? "HINT_LISTEN" : "HINT_TAPE_IN");
}
