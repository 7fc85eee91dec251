/*
 * Maps a result number to a fixed English text. The strings are literals, so callers never get
 * null and must not free them.
 */
#include "platform/audio/Result.h"

namespace plat::snd {

const char* ErrorString(int code)
{
    // The enum has a fixed underlying type, so casting any int is well defined. A number without a
    // case leaves the switch and reaches the fallback below, as 1 does.
    switch (static_cast<Result>(code)) {
    case Result::Ok: return "No error.";
    case Result::ChannelAlloc: return "No free channel and none less important to take.";
    case Result::ChannelStolen: return "The channel now plays another sound.";
    case Result::FileBad: return "The sound data is damaged.";
    case Result::Format: return "The sound data is not Ogg Vorbis or PCM WAV of one or two channels.";
    case Result::Initialized: return "The sound system is already initialised.";
    case Result::InvalidHandle: return "The handle names nothing that still exists.";
    case Result::InvalidParam: return "An argument is out of range.";
    case Result::InvalidPosition: return "The position lies past the end of the sound.";
    case Result::Memory: return "The decoded sound would be too large.";
    case Result::OutputInit: return "The audio output device could not be opened.";
    case Result::Uninitialized: return "The sound system is not initialised.";
    }
    return "Unknown error.";
}

} // namespace plat::snd
