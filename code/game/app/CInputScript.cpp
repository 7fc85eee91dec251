/*
 * Plays a text script as mouse and keyboard input, one frame for each call of Step. Expand reads
 * the next command and turns it into a queue of actions divided by Frame marks; Step runs the
 * queue up to the next mark through Run, which feeds the platform layer. Wait commands queue
 * nothing: they leave a condition in the members, and Expand checks it again each frame until it
 * holds or the limit is passed. An error goes through Fail, which ends the script and asks the
 * window to close.
 */
#include "game/app/CInputScript.h"

#include "game/SpyGame/Main/CSpyMain.h"
#include "game/SpyGame/Rooms/CRoomBase.h"

#include "game/app/cMain.h"
#include "game/manager/CGameManager.h"
#include "platform/window/Events.h"
#include "platform/input/Cursor.h"
#include "platform/input/Inject.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aStringList.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aCursorManager.h"
#include "umbr/sound/aMusicManager.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {
constexpr int KeyLeftShift = 42;
constexpr int KeyPrintScreen = 183;

// Engine key numbers of the letters, digits and the blank.
int KeyOfChar(char c)
{
    // The keys of a row have consecutive numbers, so a key is the row's first number plus its
    // place: 'e' is at place 2 of the second row, 16 + 2 = 18. The zero stands last in its row and
    // gets 2 + 9 = 11.
    static const char* Rows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const int First[] = {2, 16, 30, 44};
    if (c == ' ')
        return 57;
    // A capital gives the same key as its small letter; the caller has to add the shift key.
    if (c >= 'A' && c <= 'Z')
        c = char(c - 'A' + 'a');
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; Rows[row][i]; ++i) {
            if (Rows[row][i] == c)
                return First[row] + i;
        }
    }
    // Zero means that the character has no key here; the type command skips such characters.
    return 0;
}

void ToWindow(int x, int y, int& wx, int& wy)
{
    // Without a graphics server the position is passed on unchanged.
    wx = x;
    wy = y;
    if (aGraphServer* graph = aGraphServer::get()) {
        int cx = 0, cy = 0;
        // Two steps: from game pixels to the client area, then from the client area to the whole
        // window, which is what the injected mouse move takes.
        graph->gameToClient(x, y, cx, cy);
        graph->clientToWindow(cx, cy, wx, wy);
    }
}
} // namespace

std::unique_ptr<CInputScript> CInputScript::FromEnvironment()
{
    const char* path = std::getenv(Variable);
    // A variable that is set but empty counts as not set, and nothing is logged.
    if (!path || !*path)
        return nullptr;
    return FromFile(path);
}

std::unique_ptr<CInputScript> CInputScript::FromFile(const std::string& path)
{
    aStringList list;
    list.Load(path);
    std::vector<std::string> lines;
    for (list.First(); !list.IsEnd(); list.Next())
        lines.push_back(list.GetCurrent());
    // No lines at all is taken as a failed read, so an empty file is reported the same way.
    if (lines.empty()) {
        a_log("Input script: cannot read \"%s\"", path.c_str());
        return nullptr;
    }
    a_log("Input script: \"%s\", %u lines", path.c_str(), unsigned(lines.size()));
    return std::make_unique<CInputScript>(lines);
}

CInputScript::CInputScript(const std::vector<std::string>& lines) : m_lines(lines) {}

void CInputScript::Fail(const std::string& why, cMain&)
{
    a_log("Input script: line %u: %s", unsigned(m_lineNo), why.c_str());
    // With no line left and the queue empty IsFinished becomes true, and clearing the wait keeps
    // Expand from checking it again in later frames.
    m_next = m_lines.size();
    m_actions.clear();
    m_waiting = false;
    plat::events::PostMessage(plat::events::Msg::Close);
}

void CInputScript::Step(cMain& app)
{
    // The queue is refilled only when it is empty, so the frames of two commands never mix. False
    // means that there is nothing to feed in this frame.
    if (m_actions.empty() && !Expand(app))
        return;
    // Actions up to and including the next Frame mark run in this frame.
    while (!m_actions.empty()) {
        // Copied before the pop, which destroys the element in the queue.
        Action action = m_actions.front();
        m_actions.pop_front();
        // The mark ends this frame and the rest stays queued. A click is move, mark, press, mark,
        // release, mark, and so takes three calls of Step.
        if (action.kind == Action::Frame)
            break;
        Run(action, app);
    }
}

bool CInputScript::Reached(cMain& app) const
{
    CGameManager* manager = app.GetGameManager();
    auto* game = manager ? dynamic_cast<CSpyMain*>(manager->GetGame()) : nullptr;
    // Stands for "no state" while the game manager or the game does not exist yet, so a script can
    // start waiting before they are made.
    int state = -1;
    switch (m_waitKind) {
    case WaitState:
        state = manager ? manager->GetState() : -1;
        break;
    case WaitPlay:
        state = game ? game->GetInvestigation().GetState() : -1;
        break;
    case WaitRoom: {
        CRoomBase* room = game ? game->GetInvestigation().GetCurrentRoom() : nullptr;
        return room && room->GetName() == m_waitRoom;
    }
    case WaitFile: {
        // With the error code the check does not throw; a path that cannot be examined counts as
        // not there yet.
        std::error_code error;
        return std::filesystem::exists(m_waitFile, error);
    }
    }
    for (int wanted : m_waitStates)
        if (wanted == state)
            return true;
    return false;
}

bool CInputScript::Expand(cMain& app)
{
    // Loops until a command has queued actions or a wait needs another frame. Blank lines,
    // comments and fulfilled waits go round again, so the command after a wait starts in the frame
    // that ends it.
    for (;;) {
        if (m_waiting) {
            // Checked before the wait kind, because wait_frames does not set one. The count is
            // back at 0 when it ends, so it does not disturb a later wait.
            if (m_waitFrames > 0) {
                // With wait_frames 3 the call that reads the line counts down to 2, the next one
                // to 1, and the third reaches 0 and goes straight on to the next command.
                if (--m_waitFrames > 0)
                    return false;
                m_waiting = false;
                continue;
            }
            if (!Reached(app)) {
                // With the limit of 3000, 3000 failed checks are allowed and the next one ends the
                // script. Each command that waits for a condition sets the counter back to 0.
                if (++m_waited > WaitLimit)
                    Fail("timed out waiting for the state", app);
                return false;
            }
            m_waiting = false;
        }
        if (m_next >= m_lines.size())
            return false;
        // Taken before m_next moves on. It keeps its value during a wait, so a timeout names the
        // line of the wait command.
        m_lineNo = m_next + 1;
        std::string line = m_lines[m_next++];
        // The cut is made before the command is known, so neither the text of type nor the path of
        // wait_file can contain a '#'.
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream in(line);
        std::string command;
        if (!(in >> command))
            continue;
        a_log("Input script: %s", line.c_str());
        if (command == "wait_state" || command == "wait_play") {
            m_waitKind = command == "wait_state" ? WaitState : WaitPlay;
            m_waitStates.clear();
            // Reading stops at the first word that is not a number.
            for (int s; in >> s;)
                m_waitStates.push_back(s);
            m_waited = 0;
            m_waiting = !m_waitStates.empty();
            continue;
        }
        if (command == "wait_room") {
            m_waitKind = WaitRoom;
            m_waitRoom.clear();
            in >> m_waitRoom;
            m_waited = 0;
            m_waiting = !m_waitRoom.empty();
            continue;
        }
        if (command == "wait_file") {
            m_waitKind = WaitFile;
            // Takes the rest of the line and not one word, so that a path may contain blanks.
            // Trailing white space, such as the blank before a removed comment, is then cut off.
            std::getline(in >> std::ws, m_waitFile);
            while (!m_waitFile.empty() && std::isspace(static_cast<unsigned char>(m_waitFile.back())))
                m_waitFile.pop_back();
            m_waited = 0;
            m_waiting = !m_waitFile.empty();
            continue;
        }
        if (command == "wait_frames") {
            in >> m_waitFrames;
            // A count of zero or less sets no wait.
            m_waiting = m_waitFrames > 0;
            continue;
        }
        // Appends one action; the defaults let a mark or a logging action be added by its kind
        // alone.
        auto add = [this](Action::Kind kind, int x = 0, int y = 0, bool down = false, int key = 0) {
            Action a;
            a.kind = kind;
            a.x = x;
            a.y = y;
            a.down = down;
            a.key = key;
            m_actions.push_back(a);
        };
        if (command == "move" || command == "click") {
            int x = 0, y = 0;
            if (!(in >> x >> y)) {
                Fail("a position is missing", app);
                return false;
            }
            // The move gets a frame of its own, so the game sees the pointer in place before the
            // button goes down.
            add(Action::Move, x, y);
            add(Action::Frame);
            if (command == "click") {
                add(Action::Button, 0, 0, true);
                add(Action::Frame);
                add(Action::Button, 0, 0, false);
                add(Action::Frame);
            }
        } else if (command == "jump_click") {
            int x = 0, y = 0;
            if (!(in >> x >> y)) {
                Fail("a position is missing", app);
                return false;
            }
            // No mark between the move and the press: both reach the game in the same frame, which
            // is the difference from click.
            add(Action::Move, x, y);
            add(Action::Button, 0, 0, true);
            add(Action::Frame);
            add(Action::Button, 0, 0, false);
            add(Action::Frame);
        } else if (command == "clicks") {
            int x = 0, y = 0, count = 0;
            if (!(in >> x >> y >> count) || count < 1 || count > 20) {
                Fail("a position and a count of 1 to 20 are needed", app);
                return false;
            }
            add(Action::Move, x, y);
            add(Action::Frame);
            // Two frames for each click after one for the move: a count of 3 takes 7 frames.
            for (int i = 0; i < count; ++i) {
                add(Action::Button, 0, 0, true);
                add(Action::Frame);
                add(Action::Button, 0, 0, false);
                add(Action::Frame);
            }
        } else if (command == "drag") {
            int x1 = 0, y1 = 0, x2 = 0, y2 = 0, steps = 4;
            if (!(in >> x1 >> y1 >> x2 >> y2)) {
                Fail("the positions are missing", app);
                return false;
            }
            // The default is set again because a failed read of a word that is no number stores 0,
            // and 0 has a meaning of its own here.
            if (!(in >> steps))
                steps = 4;
            if (steps < 0 || steps > 20) {
                Fail("0 to 20 moves are needed", app);
                return false;
            }
            add(Action::Move, x1, y1);
            add(Action::Frame);
            add(Action::Button, 0, 0, true);
            // With 0 steps no mark is queued until after the release, so press, move and release
            // share a frame. The loop below then does not run, and nothing is divided by zero.
            if (steps == 0)
                add(Action::Move, x2, y2);
            else
                add(Action::Frame);
            for (int i = 1; i <= steps; ++i) {
                // Multiplying before dividing keeps the whole-number steps even: from 0 to 10 in 4
                // steps gives 2, 5, 7 and 10. The last step has i equal to steps and lands exactly
                // on the end point.
                add(Action::Move, x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
                add(Action::Frame);
            }
            add(Action::Button, 0, 0, false);
            add(Action::Frame);
        } else if (command == "circle") {
            // Pressed at the centre, then 16 steps a turn counter-clockwise around it.
            int x = 0, y = 0, radius = 0, turns = 0;
            if (!(in >> x >> y >> radius >> turns) || radius < 1 || turns < 1 || turns > 5) {
                Fail("a centre, a radius and 1 to 5 turns are needed", app);
                return false;
            }
            add(Action::Move, x, y);
            add(Action::Frame);
            add(Action::Button, 0, 0, true);
            add(Action::Frame);
            // A sixteenth of a full turn in radians, about 0.39.
            constexpr double Step = 6.283185307179586 / 16.0;
            // One position more than 16 a turn, so that the last falls on the first and closes the
            // circle: 2 turns give 33 positions.
            for (int i = 0; i <= 16 * turns; ++i) {
                const double angle = 0.1 + Step * i;
                // The sine is subtracted because y grows downwards, which makes the path
                // counter-clockwise on the screen. With radius 100 the first point is (x + 100, y
                // - 10) and the fifth, a quarter turn on, is (x - 10, y - 100).
                add(Action::Move, x + int(std::lround(radius * std::cos(angle))),
                    y - int(std::lround(radius * std::sin(angle))));
                add(Action::Frame);
            }
            add(Action::Button, 0, 0, false);
            add(Action::Frame);
        } else if (command == "key") {
            int key = 0;
            in >> key;
            // A missing or unreadable number leaves 0 and is refused here. The upper bound matters
            // because Run narrows the number to 8 bits, where 300 would become 44.
            if (key <= 0 || key > 255) {
                Fail("not a key number", app);
                return false;
            }
            add(Action::Key, 0, 0, true, key);
            add(Action::Frame);
            add(Action::Key, 0, 0, false, key);
            add(Action::Frame);
        } else if (command == "type") {
            // Cut from the line itself, since reading word by word would lose the blanks inside
            // the text. Leading blanks are dropped, trailing ones are typed.
            std::string text = line.substr(line.find("type") + 4);
            const size_t first = text.find_first_not_of(' ');
            text = first == std::string::npos ? std::string() : text.substr(first);
            for (char c : text) {
                const int key = KeyOfChar(c);
                if (!key)
                    continue;
                // Shift goes down before the letter and up after it, within the letter's own two
                // frames. "A" is shift and a down, mark, a up and shift up, mark.
                const bool shift = c >= 'A' && c <= 'Z';
                if (shift)
                    add(Action::Key, 0, 0, true, KeyLeftShift);
                add(Action::Key, 0, 0, true, key);
                add(Action::Frame);
                add(Action::Key, 0, 0, false, key);
                if (shift)
                    add(Action::Key, 0, 0, false, KeyLeftShift);
                add(Action::Frame);
            }
        } else if (command == "screenshot") {
            add(Action::Key, 0, 0, true, KeyPrintScreen);
            add(Action::Frame);
            add(Action::Key, 0, 0, false, KeyPrintScreen);
            add(Action::Frame);
        } else if (command == "cursor") {
            // Queued like input, so Run does the logging when the action's turn comes.
            add(Action::Cursor);
            add(Action::Frame);
        } else if (command == "music") {
            add(Action::Music);
            add(Action::Frame);
        } else if (command == "close") {
            add(Action::Close);
            add(Action::Frame);
        } else {
            // A mistyped command ends the run instead of being skipped, as the commands after it
            // may depend on it.
            Fail("unknown command \"" + command + "\"", app);
            return false;
        }
        // Also reached when type found no key to press; the queue is then empty and that frame
        // passes without input.
        return true;
    }
}

void CInputScript::Run(const Action& action, cMain&)
{
    switch (action.kind) {
    case Action::Move: {
        int wx = 0, wy = 0;
        // Converted when the action runs and not when it is queued, so the window's placement at
        // that moment counts.
        ToWindow(action.x, action.y, wx, wy);
        plat::input::inject::MouseMove(wx, wy);
        break;
    }
    case Action::Button:
        // The button has no position of its own: it acts where the last move left the pointer.
        plat::input::inject::MouseButton(0, action.down);
        break;
    case Action::Key:
        if (action.down)
            plat::input::inject::KeyDown(uint8_t(action.key));
        else
            plat::input::inject::KeyUp(uint8_t(action.key));
        break;
    case Action::Close:
        a_log("Input script: closing the window");
        plat::events::PostMessage(plat::events::Msg::Close);
        break;
    case Action::Cursor: {
        // Where the game sees the pointer, and the shape the window shows
        // (the name it has in the cursor group; empty for the system arrow).
        int x = -1, y = -1;
        if (auto* input = aInputServer::Get())
            input->GetMousePos(x, y);
        std::string shape = "hidden";
        // A hidden pointer is logged as "hidden", which keeps it apart from the empty name of the
        // system arrow.
        if (plat::cursor::IsShown()) {
            CResManager* hub = CResManager::getSingleton();
            aCursorManager* cursors = hub ? hub->GetCursorManager() : nullptr;
            shape = cursors ? cursors->FindNameByHandle(plat::cursor::GetCursor()) : std::string();
        }
        a_log("Input script: cursor at %d %d, shape \"%s\"", x, y, shape.c_str());
        break;
    }
    case Action::Music: {
        std::string group;
        CResManager* hub = CResManager::getSingleton();
        aMusicManager* music = hub ? hub->GetMusicManager() : nullptr;
        // Without a resource manager or a music manager the logged name is empty.
        const std::string track = music ? music->GetCurrentTrack(group) : std::string();
        a_log("Input script: music \"%s\"", track.c_str());
        break;
    }
    case Action::Frame:
        break;
    }
}
