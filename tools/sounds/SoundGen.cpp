/*
 * Synthesises the sample game's sounds and music from sines and noise, encodes them and writes
 * them below a data folder. The generators return interleaved float samples in a Pcm, which the
 * encoders turn into the bytes of a whole file in memory. WriteSampleSounds drives the path used
 * here: it gathers its own table and the lists of the other sound modules, passes each Pcm through
 * EncodeOgg and saves the result with WriteFile. An encoder that fails returns no bytes, which
 * WriteFile reports as a failed write.
 */
#include "SoundGen.h"
#include "ItemDialogSounds.h"
#include "InventorySounds.h"
#include "InvestigationSounds.h"
#include "RoomSounds.h"
#include "CupSounds.h"
#include "MicroscopeSounds.h"
#include "ChestSounds.h"
#include "DriveSounds.h"
#include "TapeSounds.h"
#include "GoatSounds.h"
#include "Soundtracks.h"
#include "CursorFreezeSounds.h"
#include "StorylineSounds.h"
#include "ConversationSounds.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/LittleEndian.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>

namespace soundgen {
namespace {
constexpr double Pi = 3.14159265358979323846;

// Appends exactly four characters and no terminator, so a shorter tag name must be padded, as "fmt
// " is with a space.
void PutTag(std::vector<uint8_t>& v, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(static_cast<uint8_t>(tag[i]));
}

// The folder is made as needed; an empty encoding counts as a failure.
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    // Passing an error code keeps create_directories from throwing on a file system error. The
    // code is not looked at afterwards; the write below decides success.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (bytes.empty() || !plat::fs::WriteFileAtomic(path.string(), bytes.data(), bytes.size())) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

// Adds one note into `out` from frame `start`: a quick attack, a decay to a soft
// sustain and a short release; a little of the octave above warms the sine.
// `gains` holds the level of each channel (a slight pan).
void AddNote(Pcm& out, int64_t start, int64_t frames, double frequency, float amplitude, const float* gains)
{
    // A rest leaves its frames as they are, so whatever another voice has added there still
    // sounds.
    if (frequency <= 0.0 || frames <= 0)
        return;
    // At 44100 Hz the attack is 441 frames (10 ms) and the release 1764 (40 ms). Capping each at a
    // quarter of the note keeps the two ramps from overlapping in short notes.
    const int64_t attack = std::min<int64_t>(out.rate / 100, frames / 4);
    const int64_t release = std::min<int64_t>(out.rate / 25, frames / 4);
    for (int64_t i = 0; i < frames; ++i) {
        // The level starts at 1.0 and sinks towards 0.45; after one second it is about 0.48. The
        // ramps below multiply this curve, so the note starts and ends at zero without a click.
        double env = 0.45 + 0.55 * std::exp(-3.0 * static_cast<double>(i) / out.rate);
        if (attack > 0 && i < attack)
            env *= static_cast<double>(i) / attack;
        if (release > 0 && i >= frames - release)
            env *= static_cast<double>(frames - 1 - i) / release;
        const double phase = 2.0 * Pi * frequency * static_cast<double>(i) / out.rate;
        // The octave adds up to a quarter of the sine's height, so dividing by 1.25 keeps the sum
        // within the amplitude.
        const double v = amplitude * env * (std::sin(phase) + 0.25 * std::sin(2.0 * phase)) / 1.25;
        // Samples are added, not assigned, which lets melody and bass overlap. The caller must
        // have sized the buffer to hold start + frames and must supply a gain for each channel.
        for (int c = 0; c < out.channels; ++c)
            out.samples[static_cast<size_t>((start + i) * out.channels + c)] += static_cast<float>(v * gains[c]);
    }
}

// Note numbers (MIDI, 0 a rest) to frequencies.
std::vector<double> Notes(std::initializer_list<int> midi)
{
    std::vector<double> hz;
    for (int n : midi)
        hz.push_back(NoteHz(n));
    return hz;
}
} // namespace

// Computes one enveloped sine and copies it to every channel. A frequency of 0 gives silence of
// the full length, which is how Tune keeps time through a rest.
Pcm Tone(double frequency, double seconds, int rate, int channels, float amplitude)
{
    Pcm pcm{channels, rate, {}};
    auto frames = static_cast<int64_t>(std::llround(seconds * rate));
    // The fade is 5 ms, 220 frames at 44100 Hz, and at most half the tone, so the ramps at the two
    // ends never overlap. Both reach zero, which avoids clicks where tones are joined.
    const int64_t fade = std::min<int64_t>(rate / 200, frames / 2);
    pcm.samples.resize(static_cast<size_t>(frames * channels));
    for (int64_t i = 0; i < frames; ++i) {
        double env = 1.0;
        if (fade > 0 && i < fade)
            env = static_cast<double>(i) / fade;
        else if (fade > 0 && i >= frames - fade)
            env = static_cast<double>(frames - 1 - i) / fade;
        auto v = static_cast<float>(amplitude * env * std::sin(2.0 * Pi * frequency * i / rate));
        for (int c = 0; c < channels; ++c)
            pcm.samples[static_cast<size_t>(i * channels + c)] = v;
    }
    return pcm;
}

// Joins separately rendered tones end to end. Each brings its own fades and restarts its phase, so
// neighbours meet at silence; an empty list gives a Pcm without samples.
Pcm Tune(const std::vector<double>& frequencies, double noteSeconds, int rate, int channels, float amplitude)
{
    Pcm pcm{channels, rate, {}};
    for (double f : frequencies) {
        Pcm note = Tone(f, noteSeconds, rate, channels, amplitude);
        pcm.samples.insert(pcm.samples.end(), note.samples.begin(), note.samples.end());
    }
    return pcm;
}

double NoteHz(int midi)
{
    // Twelve steps double the frequency and 69 is 440 Hz, so 81 gives 880 Hz. Zero and negative
    // numbers become 0 Hz, the rest understood by Tone and AddNote.
    return midi <= 0 ? 0.0 : 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Mixes two voices into one buffer whose length is set by the melody alone. The gain tables hold
// two entries, so channels must be 1 or 2.
Pcm Song(const std::vector<double>& melody, const std::vector<double>& bass, double noteSeconds, int notesPerBass,
         int rate, int channels, float amplitude)
{
    Pcm pcm{channels, rate, {}};
    // Rounding the note length once and multiplying it keeps both voices on one frame grid: 0.5 s
    // at 44100 Hz is 22050 frames, so 48 notes fill 1058400.
    const auto note = static_cast<int64_t>(std::llround(noteSeconds * rate));
    const auto frames = static_cast<int64_t>(melody.size()) * note;
    pcm.samples.resize(static_cast<size_t>(frames * channels));
    // The melody leans left, the bass right; mono takes both in the middle.
    const float melodyGains[2] = {1.0f, channels == 1 ? 1.0f : 0.8f};
    const float bassGains[2] = {channels == 1 ? 1.0f : 0.8f, 1.0f};
    for (size_t i = 0; i < melody.size(); ++i)
        AddNote(pcm, static_cast<int64_t>(i) * note, note, melody[i], amplitude, melodyGains);
    // With 4 melody notes to a bass note, 12 bass notes span 48 melody notes. The lower limit of 1
    // keeps the bass moving forward when notesPerBass is zero or negative.
    const int64_t bassNote = note * std::max(1, notesPerBass);
    for (size_t i = 0; i < bass.size(); ++i) {
        const int64_t start = static_cast<int64_t>(i) * bassNote;
        if (start >= frames)
            break;
        // The last bass note is cut to the frames left, because AddNote does not check the
        // buffer's end. At 0.6 of the melody's amplitude, a mono mix can peak near 1.6 times the
        // amplitude passed in.
        AddNote(pcm, start, std::min(bassNote, frames - start), bass[i], amplitude * 0.6f, bassGains);
    }
    return pcm;
}

// The generator depends only on the seed, so equal arguments give the same samples on each run.
// All channels carry the same signal.
Pcm Noise(double seconds, int rate, int channels, float amplitude, uint32_t seed)
{
    Pcm pcm{channels, rate, {}};
    auto frames = static_cast<int64_t>(std::llround(seconds * rate));
    pcm.samples.resize(static_cast<size_t>(frames * channels));
    uint32_t state = seed;
    float low = 0.0f;
    for (int64_t i = 0; i < frames; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits, 0 to 16777215, are scaled to the range from -1 up to just below 1.
        float white = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        low += 0.05f * (white - low); // a gentle low-pass: a rushing, wind-like sound
        // The filter moves only 5% towards each new value and so flattens the noise; the factor 4
        // brings some of the level back.
        for (int c = 0; c < channels; ++c)
            pcm.samples[static_cast<size_t>(i * channels + c)] = amplitude * low * 4.0f;
    }
    return pcm;
}

// Fills every channel with one unchanging value, with no fade at either end.
Pcm Constant(float value, int64_t frames, int rate, int channels)
{
    return Pcm{channels, rate, std::vector<float>(static_cast<size_t>(frames * channels), value)};
}

// Runs the samples through the Vorbis encoder and collects the finished Ogg pages. Quality is the
// encoder's variable bit rate setting, and serial identifies the logical stream within the Ogg
// data.
std::vector<uint8_t> EncodeOgg(const Pcm& pcm, float quality, int serial)
{
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, pcm.channels, pcm.rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "vorn soundgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    // Page memory belongs to the Ogg stream and is reused, so its bytes are copied out at once.
    auto emit = [&out](const ogg_page& og) {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    ogg_packet header, comments, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    // Flushing forces the three header packets out now, because Vorbis requires the audio to begin
    // on a fresh page.
    while (ogg_stream_flush(&os, &og) != 0)
        emit(og);

    const int64_t frames = pcm.Frames();
    int64_t done = 0;
    bool eos = false;
    while (!eos) {
        const int64_t chunk = std::min<int64_t>(1024, frames - done);
        if (chunk > 0) {
            // The encoder wants one array per channel, so the interleaved samples are split here.
            // Feeding at most 1024 frames at a time keeps its buffer small.
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(chunk));
            for (int64_t i = 0; i < chunk; ++i)
                for (int c = 0; c < pcm.channels; ++c)
                    buffer[c][i] = pcm.samples[static_cast<size_t>((done + i) * pcm.channels + c)];
            vorbis_analysis_wrote(&vd, static_cast<int>(chunk));
            done += chunk;
        } else {
            // Writing zero frames tells the encoder that the input has ended. It then marks the
            // last packet, and the page carrying that mark ends the outer loop.
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
                ogg_stream_packetin(&os, &op);
                while (!eos && ogg_stream_pageout(&os, &og) != 0) {
                    emit(og);
                    eos = ogg_page_eos(&og) != 0;
                }
            }
        }
    }
    // The block and the analysis state are cleared before the vorbis_info they were set up from.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// Writes a 44-byte header followed by little-endian samples, either 32-bit float or 16-bit
// integer.
std::vector<uint8_t> EncodeWav(const Pcm& pcm, bool asFloat)
{
    const uint32_t bytesPerSample = asFloat ? 4 : 2;
    const auto dataBytes = static_cast<uint32_t>(pcm.samples.size() * bytesPerSample);
    std::vector<uint8_t> v;
    v.reserve(44 + dataBytes);
    PutTag(v, "RIFF");
    // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44.
    plat::le::Append32(v, 36 + dataBytes);
    PutTag(v, "WAVE");
    PutTag(v, "fmt ");
    plat::le::Append32(v, 16);
    // Format code 3 means IEEE float and 1 means integer PCM.
    plat::le::Append16(v, asFloat ? 3 : 1);
    plat::le::Append16(v, static_cast<uint32_t>(pcm.channels));
    plat::le::Append32(v, static_cast<uint32_t>(pcm.rate));
    // Bytes per second, then bytes per frame: 16-bit stereo at 44100 Hz gives 176400 and 4.
    plat::le::Append32(v, static_cast<uint32_t>(pcm.rate) * pcm.channels * bytesPerSample);
    plat::le::Append16(v, pcm.channels * bytesPerSample);
    plat::le::Append16(v, bytesPerSample * 8);
    PutTag(v, "data");
    plat::le::Append32(v, dataBytes);
    for (float s : pcm.samples) {
        if (asFloat) {
            uint32_t bits;
            std::memcpy(&bits, &s, sizeof bits);
            plat::le::Append32(v, bits);
        } else {
            // Clamping comes before the conversion, since a mix above 1.0 would not fit in 16
            // bits. Full scale becomes 32767 or -32767; float output keeps its peaks.
            float c = std::fmax(-1.0f, std::fmin(1.0f, s));
            plat::le::Append16(v, static_cast<uint16_t>(static_cast<int16_t>(std::lrint(c * 32767.0f))));
        }
    }
    return v;
}

// Encodes at a constant bit rate and accepts mono or stereo only. An unsupported channel count, a
// refused setting or an encoding error gives an empty result.
std::vector<uint8_t> EncodeMp3(const Pcm& pcm, int kbps)
{
    if (pcm.channels < 1 || pcm.channels > 2)
        return {};
    lame_global_flags* lame = lame_init();
    if (!lame)
        return {};
    lame_set_num_channels(lame, pcm.channels);
    lame_set_in_samplerate(lame, pcm.rate);
    // Matching the output rate to the input rate keeps LAME from choosing another one and
    // resampling.
    lame_set_out_samplerate(lame, pcm.rate);
    lame_set_mode(lame, pcm.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame, kbps);
    lame_set_VBR(lame, vbr_off);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 1);
    std::vector<uint8_t> out;
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return out;
    }
    // Planar channels; LAME takes float samples in -1..1 through the ieee call.
    const int64_t frames = pcm.Frames();
    std::vector<float> left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames));
    for (int64_t i = 0; i < frames; ++i) {
        left[static_cast<size_t>(i)] = pcm.samples[static_cast<size_t>(i * pcm.channels)];
        // For mono, channels - 1 is 0, so the right side repeats the left and the call below has
        // two valid arrays.
        right[static_cast<size_t>(i)] = pcm.samples[static_cast<size_t>(i * pcm.channels + pcm.channels - 1)];
    }
    const int chunk = 4096;
    // LAME's worst case is 1.25 bytes per sample plus 7200, here 5120 + 7200 = 12320 bytes.
    std::vector<unsigned char> buffer(static_cast<size_t>(chunk) * 5 / 4 + 7200);
    for (int64_t at = 0; at < frames; at += chunk) {
        const int n = static_cast<int>(std::min<int64_t>(chunk, frames - at));
        const int written = lame_encode_buffer_ieee_float(lame, left.data() + at, right.data() + at, n, buffer.data(),
                                                          static_cast<int>(buffer.size()));
        if (written < 0) {
            lame_close(lame);
            return {};
        }
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    // LAME holds back samples between calls; without the flush the end of the sound would be lost.
    const int flushed = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (flushed > 0)
        out.insert(out.end(), buffer.begin(), buffer.begin() + flushed);
    // The info frame was written empty at the start; now it can be filled.
    const size_t tag = lame_get_lametag_frame(lame, buffer.data(), buffer.size());
    // The tag takes the place of the reserved first frame, so the file's length stays the same. It
    // is fetched after the flush, when the totals are known.
    if (tag > 0 && tag <= out.size())
        std::memcpy(out.data(), buffer.data(), tag);
    lame_close(lame);
    return out;
}

// Renders, encodes and saves the whole sample set, returning true only if every file was written.
// Existing folders are reused.
bool WriteSampleSounds(const std::string& gameData)
{
    namespace fs = std::filesystem;
    const fs::path root(gameData);
    struct Item {
        const char* path;
        Pcm pcm;
    };
    // Notes of the tunes (Hz): a calm one in C major, a tense one in A minor.
    const std::vector<double> theme{261.63, 329.63, 392.00, 523.25, 392.00, 329.63, 293.66, 261.63};
    // Used twice at different speeds: eight notes last 4 s at 0.5 s each and 3.2 s at 0.4 s.
    const std::vector<double> tense{220.00, 261.63, 246.94, 207.65, 220.00, 164.81, 196.00, 220.00};
    // The menu theme: C major, C Am F G three times round, 48 notes of 0.5 s (24 s).
    const std::vector<double> mainMelody = Notes({
        64, 67, 72, 67, 69, 72, 76, 72, 65, 69, 72, 69, 67, 71, 74, 71, //
        72, 71, 69, 67, 69, 67, 64, 60, 65, 64, 65, 69, 67, 0, 62, 67,  //
        64, 67, 72, 76, 74, 72, 69, 72, 71, 74, 71, 67, 72, 67, 64, 60});
    const std::vector<double> mainBass = Notes({48, 45, 41, 43, 48, 45, 41, 43, 48, 45, 43, 48});
    // The credits theme: A minor, slower, 40 notes of 0.6 s (24 s).
    const std::vector<double> pastMelody = Notes({
        76, 72, 69, 72, 77, 72, 69, 0, 76, 72, 67, 72, 74, 71, 67, 0, 74, 77, 74, 69, //
        72, 69, 64, 0, 68, 71, 74, 71, 69, 0, 64, 69, 72, 69, 65, 69, 76, 72, 71, 69});
    const std::vector<double> pastBass = Notes({45, 41, 48, 43, 38, 45, 40, 45, 41, 45});
    // All of these sounds are rendered in memory before the first is written.
    const Item items[] = {
        {"Sounds/click.ogg", Tone(880.0, 0.08)},
        {"Sounds/pickup.ogg", Tune({659.25, 987.77}, 0.12, 44100, 1, 0.5f)},
        {"Sounds/wrong.ogg", Tone(196.0, 0.3)},
        {"Sounds/Ambient/wind.ogg", Noise(4.0)},
        {"Sounds/Ambient/bird.ogg", Tune({2093.0, 2637.0, 2093.0}, 0.07, 44100, 1, 0.3f)},
        {"Music/Theme.ogg", Tune(theme, 0.5)},
        {"Music/Tension.ogg", Tune(tense, 0.5)},
        {"Music/vorn_main_theme.ogg", Song(mainMelody, mainBass, 0.5, 4)},
        {"Music/vorn_thoughts_about_the_past.ogg", Song(pastMelody, pastBass, 0.6, 4)},
        // The story movie's own music.
        {"Music/story_movie.ogg", Tune(tense, 0.4)},
        // Played by the options when the sound volume changes.
        {"Sounds/test_volume.ogg", Tune({NoteHz(76), NoteHz(81)}, 0.15, 44100, 1, 0.5f)},
        // A message box opens.
        {"Sounds/message_appear.ogg", Tune({NoteHz(72), NoteHz(79)}, 0.06, 44100, 1, 0.3f)},
        // A first-time tip opens.
        {"Sounds/show_tip.ogg", Tune({NoteHz(79), NoteHz(84)}, 0.05, 44100, 1, 0.25f)},
        // The end notice: its whole seconds (7) time the picture, long enough to be read.
        {"Sounds/investigation_completed.ogg",
         Tune({NoteHz(60), NoteHz(64), NoteHz(67), NoteHz(72), NoteHz(67), NoteHz(72), NoteHz(76), NoteHz(84),
               NoteHz(79), NoteHz(76), NoteHz(72), NoteHz(72)},
              0.6, 44100, 1, 0.4f)},
        // The Study's sound on entry: a clock's two chimes.
        {"_Locations/Rooms/Study/Sounds/study_chime.ogg", Tune({NoteHz(72), NoteHz(67)}, 0.4, 44100, 1, 0.4f)},
    };
    bool ok = true;
    // WriteFile stands before && so that it still runs after an earlier failure; swapping the
    // operands would skip the remaining files.
    for (const Item& item : items)
        ok = WriteFile(root / item.path, EncodeOgg(item.pcm)) && ok;
    for (const SampleSound& sound : ItemDialogSounds())
        ok = WriteFile(root / sound.path, EncodeOgg(sound.pcm)) && ok;
    for (const auto& [path, pcm] : InventorySounds())
        ok = WriteFile(root / path, EncodeOgg(pcm)) && ok;
    for (const auto& [path, pcm] : Soundtracks())
        ok = WriteFile(root / path, EncodeOgg(pcm)) && ok;
    for (const auto& [path, pcm] : ConversationSounds())
        ok = WriteFile(root / path, EncodeOgg(pcm)) && ok;
    for (const auto& [path, pcm] : RoomSounds())
        ok = WriteFile(root / path, EncodeOgg(pcm)) && ok;
    for (const auto& [path, pcm] : InvestigationSounds())
        ok = WriteFile(root / path, EncodeOgg(pcm)) && ok;
    for (const auto& [path, pcm] : CursorFreezeSounds())
        ok = WriteFile(root / path, EncodeOgg(pcm)) && ok;
    for (const auto& [path, pcm] : CupSounds())
        ok = WriteFile(root / path, EncodeOgg(pcm)) && ok;
    for (const auto& [path, pcm] : GoatSounds())
        ok = WriteFile(root / path, EncodeOgg(pcm)) && ok;
    for (const auto& [path, pcm] : StorylineSounds())
        ok = WriteFile(root / path, EncodeOgg(pcm)) && ok;
    for (const auto& [path, pcm] : MicroscopeSounds())
        ok = WriteFile(root / path, EncodeOgg(pcm)) && ok;
    for (const auto& [path, pcm] : ChestSounds())
        ok = WriteFile(root / path, EncodeOgg(pcm)) && ok;
    for (const auto& [path, pcm] : DriveSounds())
        ok = WriteFile(root / path, EncodeOgg(pcm)) && ok;
    for (const auto& [path, pcm] : TapeSounds())
        ok = WriteFile(root / path, EncodeOgg(pcm)) && ok;
    // The list is kept by hand, so a tune added under Music needs its own line here to be listed.
    const std::string playlist =
        "Theme.ogg\r\nTension.ogg\r\nvorn_main_theme.ogg\r\nvorn_thoughts_about_the_past.ogg\r\nstory_movie.ogg\r\nvorn_storyline.ogg\r\n";
    ok = WriteFile(root / "Music/playlist.txt", std::vector<uint8_t>(playlist.begin(), playlist.end())) && ok;
    return ok;
}

} // namespace soundgen
