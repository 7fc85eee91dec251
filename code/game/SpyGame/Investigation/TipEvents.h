#pragma once

class CInGameDialogs;
class CInvestigation;

// The first-time tips of play. Not built yet: each operation logs once that
// the piece is missing; no tip is ever put up.
class TipEvents {
public:
    TipEvents() = default;
    TipEvents(const TipEvents&) = delete;
    TipEvents& operator=(const TipEvents&) = delete;

    void Init(CInGameDialogs* dialogs, CInvestigation* investigation);
    void Reset();
    bool Update(float dt);

private:
    void LogMissing(const char* operation);

    bool m_logged = false;
};
