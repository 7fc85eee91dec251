// Fuzz target: the Theora player's header reading, frame decoding and seek
// index. The input is one flags byte, the seek index's length (2 bytes, little
// endian), the seek index ("v.seek", left out when its length is 0) and the
// video ("v.ogv"). The video plays twice with a sound track whose position the
// flags drive; the first play may build the index that the second one reads.
#include "umbr/kernel/a_log.h"
#include "platform/core/LittleEndian.h"
#include "umbr/video/aTheoraVideo.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

class Track : public aVideoSoundTrack {
public:
    explicit Track(uint32_t* position) : m_position(position) {}
    void Play(bool) override
    {
        m_playing = true;
        *m_position = 0;
    }
    void SetPaused(bool) override {}
    void Stop() override { m_playing = false; }
    bool IsPlaying() const override { return m_playing; }
    uint32_t GetPosition() const override { return *m_position; }
    void SetPosition(uint32_t ms) override { *m_position = ms; }

private:
    uint32_t* m_position;
    bool m_playing = false;
};

struct Setup {
    std::string dir;
    uint32_t position = 0;

    Setup()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "umbr_fuzz_XXXXXX").string();
        if (char* made = mkdtemp(pattern.data()))
            dir = std::string(made) + "/";
        // FUZZ_LOG names a log file for looking into a run.
        const char* log = std::getenv("FUZZ_LOG");
        aLogFile::Open(log ? log : "/dev/null", false);
        aVideoSoundTrack::SetLoader([this](const std::string&, const std::string&) {
            return std::unique_ptr<aVideoSoundTrack>(std::make_unique<Track>(&position));
        });
    }
    ~Setup()
    {
        aVideoSoundTrack::SetLoader(nullptr);
        aLogFile::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void WriteFile(const std::string& name, const uint8_t* data, size_t size) const
    {
        std::ofstream out(dir + name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup setup;
    if (size < 3)
        return 0;
    const uint8_t flags = data[0];
    const size_t seekSize = std::min<size_t>(size - 3, size_t{plat::le::Read16(data + 1)});
    std::error_code ec;
    std::filesystem::remove(setup.dir + "v.seek", ec);
    if (seekSize > 0)
        setup.WriteFile("v.seek", data + 3, seekSize);
    setup.WriteFile("v.ogv", data + 3 + seekSize, size - 3 - seekSize);

    const bool loop = flags & 1;
    const bool index = flags & 2;
    const bool sound = flags & 4;
    for (int round = 0; round < 2; ++round) {
        aTheoraVideo video;
        if (!video.Play(setup.dir + "v.ogv", loop, false, sound ? "s.ogg" : nullptr, nullptr, nullptr, nullptr,
                        index, false))
            continue;
        for (int i = 0; i < 48; ++i) {
            // The sound runs ahead, lags or jumps back as the flags say.
            setup.position = uint32_t(i * (20 + (flags >> 3) * 9) % 2400);
            video.Update(i % 7 == 6 ? 0.3f : 0.05f);
            if (i == 30 && (flags & 8))
                video.Pause(true);
            if (i == 34)
                video.Pause(false);
        }
        video.GetFrame();
        video.Stop();
    }
    return 0;
}
