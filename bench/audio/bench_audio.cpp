// The mixer against a plain sum: 32 channels, 10 s of stereo audio at 44.1 kHz;
// and 32 looping Ogg streams mixed beside libvorbisfile decoding the same
// streams alone.
#include "platform/audio/System.h"

#include "SoundGen.h"

#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <cstring>

#include <memory>
#include <vector>

namespace {
constexpr int Channels = 32;
constexpr int Rate = 44100;
constexpr int Seconds = 10;
// Frames asked of the mixer in one call. A stereo frame is two floats, so the output buffers below
// hold Block * 2 values.
constexpr int Block = 1024;

// 32 tones of one second, mono, each at its own pitch.
std::vector<soundgen::Pcm> Tones()
{
    // The pitches run from 220 Hz for tone 0 to 840 Hz for tone 31, in steps of 20 Hz.
    std::vector<soundgen::Pcm> tones;
    for (int i = 0; i < Channels; ++i)
        tones.push_back(soundgen::Tone(220.0 + 20.0 * i, 1.0, Rate, 1, 0.02f));
    return tones;
}

// Common body of the two mixer benchmarks. With stream set the tones are encoded as Ogg and opened
// as streams, otherwise they are encoded as WAV. The sounds are made once, before the timed loop.
void MixerRun(benchmark::State& state, bool stream)
{
    using namespace plat::snd;
    std::unique_ptr<System> sys;
    (void)System::Create(sys);
    (void)sys->setOutput(OutputType::Manual);
    (void)sys->init(64);
    // Keeps the encoded bytes that createSound is pointed at. When the outer vector grows it moves
    // the inner ones, which keep their heap buffers, so the addresses already handed out stay
    // good.
    std::vector<std::vector<uint8_t>> files;
    std::vector<Sound> sounds;
    for (const auto& tone : Tones()) {
        files.push_back(stream ? soundgen::EncodeOgg(tone) : soundgen::EncodeWav(tone, true));
        CreateSoundExInfo info;
        info.length = static_cast<uint32_t>(files.back().size());
        Sound s;
        (void)sys->createSound(files.back().data(), Mode::OpenMemory | (stream ? Mode::CreateStream : 0u), &info, s);
        sounds.push_back(s);
    }
    std::vector<float> out(Block * 2);
    for (auto _ : state) {
        // Starting and stopping the channels stays outside the clock, so the measured time is that
        // of the Mix calls.
        state.PauseTiming();
        std::vector<Channel> playing;
        // Pan spreads the channels from left to right: sound 0 gets -1, sound 16 gets 0 and sound
        // 31 gets 0.9375.
        for (size_t i = 0; i < sounds.size(); ++i) {
            Channel ch;
            (void)sys->playSound(ChannelFree, sounds[i], false, ch);
            (void)ch.setMode(Mode::LoopNormal);
            (void)ch.setVolume(0.8f);
            (void)ch.setPan(static_cast<float>(i) / Channels * 2.0f - 1.0f);
            playing.push_back(ch);
        }
        state.ResumeTiming();
        // Whole blocks only, so the length is rounded up: 441000 frames take 431 calls, which mix
        // 441344 frames.
        for (int done = 0; done < Rate * Seconds; done += Block)
            (void)sys->Mix(out.data(), Block);
        benchmark::DoNotOptimize(out.data());
        state.PauseTiming();
        for (auto& ch : playing)
            (void)ch.stop();
        state.ResumeTiming();
    }
    // Items are output frames, not frames times channels. The three benchmarks here count them
    // alike, so their rates can be compared directly.
    state.SetItemsProcessed(state.iterations() * Rate * Seconds);
}

void BM_Mixer32DecodedChannels(benchmark::State& state) { MixerRun(state, false); }
void BM_Mixer32OggStreams(benchmark::State& state) { MixerRun(state, true); }

// Baseline: each of the 32 Ogg files decoded for 10 s with libvorbisfile,
// from memory, starting again at its end; nothing mixed.
struct MemoryFile {
    // Borrowed, not owned: the vector has to outlive the decoder that reads through this struct.
    const std::vector<uint8_t>* bytes;
    size_t pos = 0;
};

// Follows the fread contract that vorbisfile expects: the request is cut to the bytes left, and
// the answer is in items, not bytes. At the end of the data it answers 0.
size_t ReadMemory(void* ptr, size_t size, size_t count, void* source)
{
    auto* f = static_cast<MemoryFile*>(source);
    const size_t n = std::min(size * count, f->bytes->size() - f->pos);
    std::memcpy(ptr, f->bytes->data() + f->pos, n);
    f->pos += n;
    return size ? n / size : 0;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    auto* f = static_cast<MemoryFile*>(source);
    // As with fseek, the offset counts from the start, the current position or the end. In a file
    // of 1000 bytes, -100 from the end gives 900.
    const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(f->pos) : int64_t(f->bytes->size());
    const int64_t to = base + offset;
    // The position just past the last byte is allowed. A refused seek leaves pos as it was.
    if (to < 0 || to > int64_t(f->bytes->size()))
        return -1;
    f->pos = size_t(to);
    return 0;
}

long TellMemory(void* source) { return long(static_cast<MemoryFile*>(source)->pos); }

void BM_Vorbisfile32Streams(benchmark::State& state)
{
    std::vector<std::vector<uint8_t>> files;
    for (const auto& tone : Tones())
        files.push_back(soundgen::EncodeOgg(tone));
    for (auto _ : state) {
        for (const auto& bytes : files) {
            MemoryFile mf{&bytes};
            OggVorbis_File vf;
            // The null entry is the close callback: ov_clear then leaves the source alone, as the
            // bytes belong to files.
            const ov_callbacks callbacks{&ReadMemory, &SeekMemory, nullptr, &TellMemory};
            if (ov_open_callbacks(&mf, &vf, nullptr, 0, callbacks) != 0) {
                state.SkipWithError("cannot open the stream");
                return;
            }
            int64_t decoded = 0;
            // ov_read_float counts samples per channel, so decoded is compared with frames. A tone
            // of one second has to be restarted several times to reach ten.
            while (decoded < int64_t(Rate) * Seconds) {
                float** pcm = nullptr;
                int link = 0;
                const long n = ov_read_float(&vf, &pcm, 4096, &link);
                // Zero means the end of the stream, so decoding goes on from sample 0. A negative
                // result is an error and ends this stream, as does a failed seek.
                if (n == 0 && ov_pcm_seek(&vf, 0) == 0)
                    continue;
                if (n <= 0)
                    break;
                benchmark::DoNotOptimize(pcm[0][0]);
                decoded += n;
            }
            ov_clear(&vf);
        }
    }
    state.SetItemsProcessed(state.iterations() * Rate * Seconds);
}

// Baseline: the same 32 buffers summed with a volume and a balance, no mixer.
void BM_PlainSum32Buffers(benchmark::State& state)
{
    std::vector<soundgen::Pcm> tones = Tones();
    std::vector<float> out(Block * 2);
    for (auto _ : state) {
        int64_t pos = 0;
        for (int done = 0; done < Rate * Seconds; done += Block) {
            std::fill(out.begin(), out.end(), 0.0f);
            for (int c = 0; c < Channels; ++c) {
                const std::vector<float>& src = tones[static_cast<size_t>(c)].samples;
                // The same pan steps as in MixerRun. A pan lowers only the opposite side: channel
                // 24 has pan 0.5, so left is 0.4 and right stays 0.8.
                const float pan = static_cast<float>(c) / Channels * 2.0f - 1.0f;
                const float left = 0.8f * (pan > 0.0f ? 1.0f - pan : 1.0f);
                const float right = 0.8f * (pan < 0.0f ? 1.0f + pan : 1.0f);
                const auto size = static_cast<int64_t>(src.size());
                for (int i = 0; i < Block; ++i) {
                    // The index wraps so that the tone loops: with 44100 samples, pos 44032 and i
                    // 68 read sample 0 again.
                    float v = src[static_cast<size_t>((pos + i) % size)];
                    out[2 * i] += v * left;
                    out[2 * i + 1] += v * right;
                }
            }
            pos += Block;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * Rate * Seconds);
}
} // namespace

BENCHMARK(BM_Mixer32DecodedChannels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mixer32OggStreams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vorbisfile32Streams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSum32Buffers)->Unit(benchmark::kMillisecond);
