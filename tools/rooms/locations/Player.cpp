// The close-up "Player" (data folder _Locations/CloseUps/Player/):
// a cassette deck and its tape, played with subtitles. Its door
// in the Hall is drawn by HallCodes.cpp. The close-up (600 x 420) sits at (212, 105)
// in the play area; the pixels below are close-up pixels.
//
// Pictures and click targets (x, y, size; # names are hot spots drawn on the backdrop):
//   player_bg            0,   0  600 x 420  the backdrop; click to step back
//   cassette            60, 300  100 x  60
//   kaseta_in          220, 110  160 x  70  (hidden)
//   #M_PLAY            200, 200   60 x  40
//   play_on            200, 245   60 x  10  (hidden)
//   #M_PAUSE           270, 200   60 x  40
//   pause_on           270, 245   60 x  10  (hidden)
//   #M_STOP            340, 200   60 x  40
//   stop_on            340, 245   60 x  10  (hidden)
//   all_done           420,  20  160 x  40  (hidden)
// Sounds (Sounds/): cassette_pause.
// The tape (Language/English/Sounds/DialogVoices/tape_recording.ogg) is made by
// tools/sounds/TapeSounds.cpp.
#include "CloseUpGen.h"

namespace roomgen {

namespace {

std::vector<Output> PlayerFiles()
{
    using closeup::Piece;
    const std::vector<Piece> drawn = {
        {"m_play", 200, 200, 60, 40, 0xFF2A6A3A, "PLAY"},
        {"m_pause", 270, 200, 60, 40, 0xFF6A6A2A, "PAUSE"},
        {"m_stop", 340, 200, 60, 40, 0xFF6A2A2A, "STOP"},
    };
    const std::vector<Piece> pictures = {
        {"cassette", 60, 300, 100, 60, 0xFF303030, "TAPE"},
        {"kaseta_in", 220, 110, 160, 70, 0xFF505050, "TAPE IN"},
        {"play_on", 200, 245, 60, 10, 0xFF40F040, ""},
        {"pause_on", 270, 245, 60, 10, 0xFFF0F040, ""},
        {"stop_on", 340, 245, 60, 10, 0xFFF04040, ""},
        {"all_done", 420, 20, 160, 40, 0xFF2A7A3A, "TAPE OVER"},
    };
    std::vector<Output> files = closeup::Files("Player", "TAPE", 0xFF2A2A34, drawn, pictures);
    files.push_back({closeup::Folder("Player") + "Sounds/cassette_pause.ogg",
                     closeup::Ogg(soundgen::Tone(soundgen::NoteHz(50), 0.08, 44100, 1, 0.3f))});
    return files;
}

const bool registered = RegisterRoom("Player", &PlayerFiles);

} // namespace

} // namespace roomgen
