#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

class cMain;

// Scripted keyboard and mouse input for unattended runs of the game: the
// end-to-end test and screenshots of the running game. The script is a text
// file named by the environment variable VORN_INPUT_SCRIPT; without it the game
// reads the real devices only. Input is fed to the platform layer as the event
// pump would feed it, one step per frame, so the game sees it exactly like a
// player's.
//
// One command a line ('#' starts a comment); positions are game pixels:
//   wait_state S [S ...]   until the frame state machine is in one of the states
//   wait_play S [S ...]    until the investigation's play state is one of the states
//   wait_room NAME         until that room is the investigation's current room
//   wait_file PATH         until the file exists (another program's answer)
//   wait_frames N          N frames
//   move X Y               the pointer to (X, Y)
//   click X Y              move, press and release the left button
//   clicks X Y N           move, then N quick clicks there (a frame down, a frame up)
//   jump_click X Y         move and press in one frame, release the next (a
//                          jump and a click in one go)
//   drag X1 Y1 X2 Y2 [N]   press at the first point, move, release at the second:
//                          N moves a frame each (4 when not given); with 0
//                          the press, the move and the release fall in one frame
//   circle X Y R N         press at (X, Y), circle it counter-clockwise R pixels out
//                          N times (1 to 5, 16 frames a turn), release
//   key K                  press and release the key of engine number K
//   type TEXT              the letters, digits and blanks of TEXT as key presses
//   screenshot             PrintScreen (the engine saves the picture)
//   cursor                 logs where the pointer is, in game pixels, and the
//                          name of the cursor shape the window shows
//   music                  logs the music track that plays
//   close                  closes the window as the player would
// A wait that lasts longer than 3000 frames is logged and closes the window.
class CInputScript {
public:
    static constexpr const char* Variable = "VORN_INPUT_SCRIPT";
    static constexpr int WaitLimit = 3000;

    // The script the variable names, or null without the variable; a file that
    // cannot be read is logged and gives null.
    static std::unique_ptr<CInputScript> FromEnvironment();
    // Null (logged) when the file cannot be read.
    static std::unique_ptr<CInputScript> FromFile(const std::string& path);
    explicit CInputScript(const std::vector<std::string>& lines);

    // One frame: feeds this frame's input or waits.
    void Step(cMain& app);
    bool IsFinished() const { return m_next >= m_lines.size() && m_actions.empty(); }

private:
    struct Action {
        enum Kind { Move, Button, Key, Close, Frame, Cursor, Music } kind = Frame;
        int x = 0, y = 0;
        bool down = false;
        int key = 0;
    };

    enum WaitKind { WaitState, WaitPlay, WaitRoom, WaitFile };

    // Whether the awaited state or room is reached.
    bool Reached(cMain& app) const;
    // Expands the next command into frame actions; false when it must wait.
    bool Expand(cMain& app);
    void Run(const Action& action, cMain& app);
    void Fail(const std::string& why, cMain& app);

    std::vector<std::string> m_lines;
    size_t m_next = 0;      // the next line to read
    size_t m_lineNo = 0;    // the line being run (1-based, for log lines)
    std::deque<Action> m_actions;
    WaitKind m_waitKind = WaitState;
    std::vector<int> m_waitStates;
    std::string m_waitRoom;
    std::string m_waitFile;
    int m_waitFrames = 0;   // frames left of wait_frames
    int m_waited = 0;       // frames spent in wait_state
    bool m_waiting = false;
};
