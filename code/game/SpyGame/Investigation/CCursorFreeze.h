#pragma once

// The click-penalty slowdown of the mouse. Not built yet: each operation logs
// once that the piece is missing; the cursor is never frozen.
class CCursorFreeze {
public:
    CCursorFreeze() = default;
    CCursorFreeze(const CCursorFreeze&) = delete;
    CCursorFreeze& operator=(const CCursorFreeze&) = delete;

    void Init();
    void Freeze();
    void Unfreeze(bool immediate);
    void Update(float dt, bool enabled);
    bool IsFrozen();
    void UpdateMouse(float) {}
    void Render() {}

private:
    void LogMissing(const char* operation);

    bool m_logged = false;
};
