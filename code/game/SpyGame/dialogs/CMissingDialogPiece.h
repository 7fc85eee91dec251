#pragma once

// The log line of a member of the in-game dialog set whose piece is not built
// yet; each operation logs once per member.
class CMissingDialogPiece {
public:
    explicit CMissingDialogPiece(const char* className) : m_className(className) {}
    void LogMissing(const char* operation);

private:
    const char* m_className;
    bool m_logged = false;
};
