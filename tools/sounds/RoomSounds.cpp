/*
 * Renders mono note runs for play feedback and returns them unsaved with their paths.
 */
#include "RoomSounds.h"

namespace soundgen {

std::vector<std::pair<std::string, Pcm>> RoomSounds()
{
    // Good and bad clicks differ in direction and pitch: 84 up to 88 against 55 down to 50.
    return {
        {"Sounds/object_click_good.ogg", Tune({NoteHz(84), NoteHz(88)}, 0.05, 44100, 1, 0.3f)},
        {"Sounds/pick_quest_item.ogg", Tune({NoteHz(72), NoteHz(76), NoteHz(79)}, 0.07, 44100, 1, 0.35f)},
        {"Sounds/pick_item_on_cursor.ogg", Tune({NoteHz(67), NoteHz(72)}, 0.05, 44100, 1, 0.3f)},
        {"Sounds/found_clue.ogg", Tune({NoteHz(76), NoteHz(79), NoteHz(84), NoteHz(88)}, 0.08, 44100, 1, 0.35f)},
        {"Sounds/object_click_bad.ogg", Tune({NoteHz(55), NoteHz(50)}, 0.07, 44100, 1, 0.3f)},
    };
}

} // namespace soundgen
