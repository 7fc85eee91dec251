#include "ConversationSounds.h"

namespace soundgen {

namespace {

// One recorded line: a phrase of notes around a speaker's pitch, with a pause
// in the middle, said over and over for as long as its text takes to read
// (letters of the line's text at 14 a second, at least one phrase): the
// conversation holds a line while its voice plays.
std::pair<std::string, Pcm> Line(const std::string& id, int base, std::vector<int> steps, int letters)
{
    constexpr double Note = 0.2, LettersPerSecond = 14.0;
    const double seconds = letters / LettersPerSecond;
    std::vector<double> notes;
    do {
        for (const int step : steps)
            notes.push_back(step < 0 ? NoteHz(0) : NoteHz(base + step));
        notes.push_back(NoteHz(0));
    } while (double(notes.size()) * Note < seconds);
    return {"Language/English/Sounds/DialogVoices/" + id + ".ogg", Tune(notes, Note, 44100, 1, 0.35f)};
}

} // namespace

std::vector<std::pair<std::string, Pcm>> ConversationSounds()
{
    // The caretaker speaks low, Mira higher; -1 is a rest; the last figure is
    // the length of the line's text (speaks.txt).
    constexpr int Caretaker = 50, Mira = 62;
    return {
        Line("caretaker_hello", Caretaker, {5, 7, 3, -1, 5, 2, 0}, 48),
        Line("caretaker_name", Caretaker, {3, 5, -1, 5, 3, 1}, 46),
        Line("caretaker_hello_again", Caretaker, {5, 3, -1, 4, 2}, 37),
        Line("caretaker_farm", Caretaker, {2, 4, 6, -1, 4, 2}, 63),
        Line("caretaker_attic", Caretaker, {6, 4, -1, 6, 2, 1}, 28),
        Line("caretaker_attic_found", Caretaker, {4, 6, -1, 2, 4, 1}, 96),
        Line("caretaker_key", Caretaker, {4, 7, 4, -1, 2, 4}, 91),
        Line("caretaker_bye", Caretaker, {7, 5, -1, 3, 1}, 17),
        Line("caretaker_bye_key", Caretaker, {7, 5, 3, -1, 3, 1}, 49),
        Line("caretaker_bye_found", Caretaker, {5, 7, -1, 5, 3, 0}, 62),
        Line("caretaker_key_found", Caretaker, {3, 5, -1, 6, 4, 2}, 48),
        Line("mira_hello", Mira, {2, 5, -1, 4, 2}, 65),
        Line("mira_ask_farm", Mira, {1, 3, 5, -1, 5, 7}, 44),
        Line("mira_ask_attic", Mira, {3, 1, -1, 3, 5, 7}, 32),
        Line("mira_ask_attic_found", Mira, {5, 3, -1, 1, 3, 6}, 56),
        Line("mira_ask_key", Mira, {5, 3, -1, 5, 7, 9}, 22),
        Line("mira_ask_key_found", Mira, {4, 6, -1, 3, 5, 8}, 67),
        Line("mira_projector_reel", Mira, {4, 6, -1, 2, 4}, 19),
        Line("caretaker_projector_reel", Caretaker, {3, 1, -1, 4, 6, 3}, 72),
        Line("mira_square4_tobin", Mira, {5, 2, -1, 4, 6}, 65),
        Line("caretaker_square4_tree", Caretaker, {2, 5, 3, -1, 4, 1}, 88),
        Line("mira_square4_case", Mira, {3, 5, -1, 2, 4, 1}, 71),
        Line("caretaker_square4_end", Caretaker, {4, 2, -1, 5, 3, 0}, 64),
    };
}

} // namespace soundgen
