#pragma once
#include "umbr/kernel/aSerializeUnit.h"

class aSound;

// The state of a sound in a saved game: playing, paused, muted and looped
// flags, position (ms), pan, volume, priority and sub-group name. Loading sets
// the sound up again and, when it was playing, plays it from the saved position.
namespace aSerialize {

void SerializeSoundState(aSerializeUnit& node, aSound& sound);
// A presence byte, then the state; a state saved for a sound that is null on
// load is read into a temporary sound and dropped.
void SerializeSound(aSerializeUnit& node, aSound* sound);

} // namespace aSerialize
