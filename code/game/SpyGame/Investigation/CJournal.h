#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/dialogs/CJournalRoomView.h"

#include <string>

// The guide's start pages, left and right, for the whole game.
inline int g_guideLeftPage = 0;
inline int g_guideRightPage = 1;

// The journal room. Not built yet: no room is made of this class, so the
// investigation finds no journal; its operations log once that the piece is
// missing.
class CJournal : public CRoomBase, public CJournalRoomView {
public:
    void Render() override { CRoomBase::Render(); }
    bool HasJournalPages() const override { return false; }

    void SetShowSecondList(bool journalPages);
    void ResetForInvestigation(bool keepOthers, const std::string& investigation);
    void ClearSecondList();
    void AddNewThemeInJournal(const std::string& theme, const std::string& owner, bool toGuide);

private:
    void LogMissing(const char* operation);

    bool m_logged = false;
};
