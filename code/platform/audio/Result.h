#pragma once

// Results of the mixer's operations. The numbers are part of the interface:
// the sound engine tells a stolen channel (11) from an ended or never valid
// one (36) and the missing output device (62) from every other failure.
namespace plat::snd {

enum class [[nodiscard]] Result : int {
    Ok = 0,
    ChannelAlloc = 10,    // every channel is busy with more important sounds
    ChannelStolen = 11,   // the channel was taken over by another play
    FileBad = 19,         // damaged sound data
    Format = 25,          // sound data of a kind the mixer does not read
    Initialized = 33,     // init called twice
    InvalidHandle = 36,   // ended, stopped, released or never valid
    InvalidParam = 37,    // an argument out of range
    InvalidPosition = 38, // a position past the end of the sound
    Memory = 43,          // the decoded sound would be too large
    OutputInit = 62,      // the audio device did not open
    Uninitialized = 75,   // the system is not initialised (or closed)
};

inline int Code(Result r) { return static_cast<int>(r); }
inline bool Failed(Result r) { return r != Result::Ok; }

// Our own short text for a result code; "Unknown error." for a code we never give.
const char* ErrorString(int code);
inline const char* ErrorString(Result r) { return ErrorString(Code(r)); }

} // namespace plat::snd
