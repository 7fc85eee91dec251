#pragma once

// What the application shell asks of the input server. The input server
// implements it and is handed to aApplication::SetInputServer, which owns it.
class aInputServerInterface {
public:
    // Key and button states.
    enum KeyState { Up = 0, Released = 1, Pressed = 2, Held = 3 };

    virtual ~aInputServerInterface() = default;

    // Samples keyboard and mouse for this frame.
    virtual void Update() = 0;
    // State of a key by the engine's key number (0 up, 1 released, 2 pressed, 3 held).
    virtual int GetKeyState(int key) const = 0;
    // The mouse is held exclusively: the system cursor is hidden.
    virtual bool IsMouseExclusive() const = 0;
};
