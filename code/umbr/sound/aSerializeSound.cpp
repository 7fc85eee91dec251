/*
 * Writes or reads a sound's state through one shared sequence of calls, with the node's mode
 * deciding the direction. Saving fills the locals from the sound first; loading fills them from
 * the node and then applies them. SerializeSound puts a presence byte in front, so saved and
 * present sounds need not match.
 */
#include "umbr/sound/aSerializeSound.h"

#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSound.h"

namespace aSerialize {

void SerializeSoundState(aSerializeUnit& node, aSound& sound)
{
    const bool load = node.mode == aSerializeUnit::MODE_LOAD;
    bool playing = load ? false : sound.IsPlaying();
    bool paused = load ? false : sound.GetPause();
    bool muted = load ? false : sound.GetMute();
    bool looped = load ? false : sound.GetLoop();
    int32_t position = load ? 0 : static_cast<int32_t>(sound.GetPosition());
    float pan = load ? 0.0f : sound.GetPan();
    float volume = load ? 0.0f : sound.GetVolume();
    uint8_t priority = load ? 0 : sound.GetPriority();
    std::string group = load ? std::string() : sound.GetGroup();
    // The order of these calls is the saved layout, the same for both directions.
    SerializeValue(node, playing);
    SerializeValue(node, paused);
    SerializeValue(node, muted);
    SerializeValue(node, looped);
    SerializeValue(node, position);
    SerializeValue(node, pan);
    SerializeValue(node, volume);
    SerializeValue(node, priority);
    SerializeString(node, group);
    if (!load)
        return;
    // Volume, pan, priority and group are stored before Play, which applies them to the new
    // channel.
    sound.SetVolume(volume);
    sound.SetPan(pan);
    sound.SetMute(muted);
    sound.SetPriority(priority);
    sound.SetGroup(group);
    if (playing) {
        sound.Play(looped, false);
        // Position and pause act only on a playing channel, and Play ends by unpausing, so both
        // must follow it.
        sound.SetPosition(static_cast<uint32_t>(position));
        sound.SetPause(paused);
        // Mute lives on the channel: set it again on the new one, or a muted sound comes back heard.
        sound.SetMute(muted);
    } else {
        sound.Stop();
    }
}

void SerializeSound(aSerializeUnit& node, aSound* sound)
{
    uint8_t present = sound ? 1 : 0;
    SerializeValue(node, present);
    if (node.mode != aSerializeUnit::MODE_LOAD) {
        if (sound)
            SerializeSoundState(node, *sound);
        return;
    }
    if (present == 0)
        return;
    if (sound) {
        SerializeSoundState(node, *sound);
    } else {
        // Reading into a temporary moves the node past the state, so whatever follows is read from
        // the right place. With no file loaded, its Play does nothing.
        aSound scratch;
        SerializeSoundState(node, scratch);
    }
}

} // namespace aSerialize
