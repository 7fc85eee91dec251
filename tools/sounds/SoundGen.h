#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Deterministic sound data for the sample game and the tests: the same call
// gives the same bytes.
namespace soundgen {

// Interleaved float frames (one or two channels).
struct Pcm {
    int channels = 1;
    int rate = 44100;
    std::vector<float> samples;
    int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// A sine tone with 5 ms fades at both ends so it starts and ends without a click.
Pcm Tone(double frequency, double seconds, int rate = 44100, int channels = 1, float amplitude = 0.5f);
// A run of tones, one after another (a small tune).
Pcm Tune(const std::vector<double>& frequencies, double noteSeconds, int rate = 44100, int channels = 2,
         float amplitude = 0.4f);
// A small piece: `melody` notes of `noteSeconds` each with a soft attack and decay,
// over a bass line of one note for every `notesPerBass` melody notes. A frequency
// of 0 is a rest. Its length is the melody's notes times `noteSeconds`.
Pcm Song(const std::vector<double>& melody, const std::vector<double>& bass, double noteSeconds, int notesPerBass,
         int rate = 44100, int channels = 2, float amplitude = 0.35f);
// The frequency of a note by its MIDI number (69 is A4, 440 Hz; 0 is a rest).
double NoteHz(int midi);
// Soft noise from a fixed-seed generator, for wind-like ambience.
Pcm Noise(double seconds, int rate = 44100, int channels = 2, float amplitude = 0.2f, uint32_t seed = 1);
// The same value in every sample.
Pcm Constant(float value, int64_t frames, int rate = 44100, int channels = 1);

// Ogg Vorbis (quality -0.1 .. 1.0) with a fixed stream serial number.
std::vector<uint8_t> EncodeOgg(const Pcm& pcm, float quality = 0.3f, int serial = 0x566f726e);
// RIFF WAVE, 16-bit integer PCM or 32-bit float.
std::vector<uint8_t> EncodeWav(const Pcm& pcm, bool asFloat);
// MPEG layer III at a constant bit rate, with the encoder's info frame first
// (it states the encoder delay and padding, so a decoder finds the exact length).
std::vector<uint8_t> EncodeMp3(const Pcm& pcm, int kbps = 128);

// Writes the sample game's sounds below `gameData` (the GameData folder):
// Sounds/*.ogg, Sounds/Ambient/*.ogg, Music/*.ogg, Music/playlist.txt and the
// rooms' own sounds below _Locations/.
// The playlist names every track written: Theme, Tension, vorn_main_theme (the
// menu theme) and vorn_thoughts_about_the_past (the credits theme).
// Returns false (after printing the reason) when a file cannot be written.
bool WriteSampleSounds(const std::string& gameData);

} // namespace soundgen
