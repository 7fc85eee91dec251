#pragma once
#include <cstdint>
#include <memory>

namespace plat::snd {

class Mixer;

// Where the mix goes.
enum class OutputType : int {
    Device = 0,  // the SDL audio device
    NoSound = 4, // no device: update() moves the clock by wall time, nothing is heard
    Manual = 5,  // no device: the owner pulls samples with Mix() or moves time with Advance()
};

// Sound creation and channel modes (bit values of the interface).
namespace Mode {
constexpr uint32_t LoopOff = 0x1;
constexpr uint32_t LoopNormal = 0x2;
constexpr uint32_t CreateStream = 0x80;
constexpr uint32_t CreateSample = 0x100;
constexpr uint32_t OpenMemory = 0x800;
constexpr uint32_t AccurateTime = 0x4000;
} // namespace Mode

enum class TimeUnit : int { Ms = 1, Pcm = 2 };

// Channel index arguments of System::playSound.
constexpr int ChannelFree = -1;
constexpr int ChannelReuse = -2;

// Extra information for sound creation from memory.
struct CreateSoundExInfo {
    uint32_t length = 0; // bytes of the memory image
    // Keeps a stream's memory alive while the mixer reads it (optional; otherwise the
    // caller keeps the memory until the sound is released).
    std::shared_ptr<const void> keepAlive;
};

constexpr int MaxChannels = 4096;
constexpr int DefaultPriority = 128;

} // namespace plat::snd
