/*
 * Turns a note number into a pitch, then samples, then Ogg bytes.
 */
#include "ToolCloseUps.h"

#include "SoundGen.h"

namespace roomgen {

std::vector<uint8_t> ToneOgg(int note, double seconds)
{
    return soundgen::EncodeOgg(soundgen::Tone(soundgen::NoteHz(note), seconds, 44100, 1, 0.3f));
}

} // namespace roomgen
