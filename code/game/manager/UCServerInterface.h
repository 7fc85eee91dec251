#pragma once

// What the frame state machine asks of the credits player: a run from the
// start, one frame of it, whether it has ended, and its drawing.
class UCServerInterface {
public:
    virtual ~UCServerInterface() = default;

    virtual void Restart() = 0;
    virtual void Update(float dt) = 0;
    virtual bool IsFinished() const = 0;
    virtual void Render() = 0;
};
