#include "ConversationSounds.h"

namespace soundgen {

namespace {

// One recorded line: a short phrase of notes around a speaker's pitch, with a
// pause in the middle, about 1.4 s.
std::pair<std::string, Pcm> Line(const std::string& id, int base, std::vector<int> steps)
{
    std::vector<double> notes;
    for (const int step : steps)
        notes.push_back(step < 0 ? NoteHz(0) : NoteHz(base + step));
    return {"Language/English/Sounds/DialogVoices/" + id + ".ogg", Tune(notes, 0.2, 44100, 1, 0.35f)};
}

} // namespace

std::vector<std::pair<std::string, Pcm>> ConversationSounds()
{
    // The caretaker speaks low, Mira higher; -1 is a rest.
    constexpr int Caretaker = 50, Mira = 62;
    return {
        Line("caretaker_hello", Caretaker, {5, 7, 3, -1, 5, 2, 0}),
        Line("caretaker_name", Caretaker, {3, 5, -1, 5, 3, 1}),
        Line("caretaker_farm", Caretaker, {2, 4, 6, -1, 4, 2}),
        Line("caretaker_attic", Caretaker, {6, 4, -1, 6, 2, 1}),
        Line("caretaker_key", Caretaker, {4, 7, 4, -1, 2, 4}),
        Line("caretaker_bye", Caretaker, {7, 5, -1, 3, 1}),
        Line("caretaker_bye_key", Caretaker, {7, 5, 3, -1, 3, 1}),
        Line("caretaker_bye_found", Caretaker, {5, 7, -1, 5, 3, 0}),
        Line("mira_hello", Mira, {2, 5, -1, 4, 2}),
        Line("mira_ask_farm", Mira, {1, 3, 5, -1, 5, 7}),
        Line("mira_ask_attic", Mira, {3, 1, -1, 3, 5, 7}),
        Line("mira_ask_key", Mira, {5, 3, -1, 5, 7, 9}),
        Line("mira_projector_reel", Mira, {4, 6, -1, 2, 4}),
        Line("caretaker_projector_reel", Caretaker, {3, 1, -1, 4, 6, 3}),
    };
}

} // namespace soundgen
