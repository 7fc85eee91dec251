#pragma once

// The debug check of an item's click area. Not built yet: clearing logs once
// that the piece is missing.
class ClickAreaChecker {
public:
    ClickAreaChecker() = default;
    ClickAreaChecker(const ClickAreaChecker&) = delete;
    ClickAreaChecker& operator=(const ClickAreaChecker&) = delete;

    void Clear();

private:
    bool m_logged = false;
};
