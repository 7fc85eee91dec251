// fuzz_seeds <target> <folder>: writes small valid inputs of one fuzz target,
// made by our generators, into the folder. Inputs stay under the fuzzers'
// length limit (8 KiB), so pictures and sounds are tiny.
#include "CursorGen.h"
#include "FontGen.h"
#include "ImageGen.h"
#include "RegionGen.h"
#include "SoundGen.h"
#include "VideoGen.h"
#include "game/shell/Profile.h"
#include "game/shell/ProfilesManager.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/testing/TempHome.h"
#include "umbr/gfx/aCurve.h"
#include "umbr/kernel/aFileServer.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The folder that Write puts its files in. main sets it before it calls a maker, and the makers
// pass bare file names.
std::string g_folder;

// A failed open leaves the stream in a failed state, so the one check after write covers it as
// well. An existing file of the same name is replaced.
bool Write(const std::string& name, const Bytes& bytes)
{
    std::ofstream out(g_folder + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "fuzz_seeds: cannot write %s/%s\n", g_folder.c_str(), name.c_str());
        return false;
    }
    return true;
}

// Puts the separator between the parts, not before the first or after the last: parts A and B with
// 0x01 give A 01 B, and a single part comes back unchanged.
Bytes Join(std::initializer_list<Bytes> parts, uint8_t separator)
{
    Bytes out;
    bool first = true;
    for (const Bytes& p : parts) {
        if (!first)
            out.push_back(separator);
        first = false;
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// Takes the string's own characters without a terminating zero. A format that needs the zero has
// to have it in the string, as the frame labels in Movie do.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

bool Cursors()
{
    using namespace cursorgen;
    const Picture small = imagegen::Shapes(8, 8);
    cursorgen::Animation anim;
    // The frames are 4, 5 and 6 wide, in opaque black, 0x404040 and 0x808080, so no two are alike
    // in size or colour.
    for (int f = 0; f < 3; ++f)
        anim.frames.push_back({imagegen::Blank(4 + f, 4, 0xFF000000u | uint32_t(f) * 0x404040u), f, 1});
    // Four steps over three frames, with frame 1 shown twice, and one entry in jiffies for each
    // step.
    anim.steps = {0, 1, 2, 1};
    anim.jiffies = {3, 4, 5, 6};
    anim.title = "seed";
    // Sets frames only and leaves the steps, jiffies and title as they are by default. Its frames
    // differ in height, 2 and 3.
    cursorgen::Animation plain;
    plain.frames.push_back({imagegen::Blank(2, 2, 0xFFFFFFFFu), 1, 1});
    plain.frames.push_back({imagegen::Blank(2, 3, 0x80FF0000u), 0, 2});
    // Raw resource data: hot spot, then the picture.
    Bytes raw = {3, 0, 4, 0};
    const Bytes dib = EncodeDib(small);
    raw.insert(raw.end(), dib.begin(), dib.end());
    // A ".cur" whose picture is a PNG.
    const Bytes png = imagegen::EncodePng(small);
    // The cursor directory by hand: reserved 0, type 2 for cursors and one entry, then that
    // entry's 8 x 8 size, no palette, a reserved byte, one word each for the hot spot's x and y,
    // here 2 and 3.
    Bytes curPng = {0, 0, 2, 0, 1, 0, 8, 8, 0, 0, 2, 0, 3, 0};
    plat::le::Append32(curPng, uint32_t(png.size()));
    // The picture's offset in the file: 6 bytes of directory header and 16 of the one entry, so
    // the PNG has to follow directly.
    plat::le::Append32(curPng, 22);
    curPng.insert(curPng.end(), png.begin(), png.end());
    return Write("arrow8.cur", EncodeCur(small, 1, 2)) && Write("steps.ani", EncodeAni(anim)) &&
           Write("plain.ani", EncodeAni(plain)) && Write("raw.bin", raw) && Write("png.cur", curPng);
}

bool Sounds()
{
    using namespace soundgen;
    const Pcm mono = Tone(440, 0.01, 8000, 1);
    const Pcm stereo = Tone(660, 0.005, 11025, 2);
    bool ok = Write("mono.wav", EncodeWav(mono, false)) && Write("float.wav", EncodeWav(stereo, true)) &&
              Write("tone.ogg", EncodeOgg(Tone(440, 0.02, 8000, 1), 0.f));
    // 8-bit and 24-bit PCM, written byte by byte.
    for (int bits : {8, 24}) {
        // For 8 bits this gives 1 byte a sample and 16 bytes of data, for 24 bits 3 and 48.
        const uint32_t frames = 16, bytesPer = uint32_t(bits / 8), data = frames * bytesPer;
        Bytes w = Text("RIFF");
        // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
        // for the data chunk's header make 36, so the two files state 52 and 84.
        plat::le::Append32(w, 36 + data);
        Bytes rest = Text("WAVEfmt ");
        w.insert(w.end(), rest.begin(), rest.end());
        plat::le::Append32(w, 16);
        // The format chunk's 16 bytes: format 1 (PCM), one channel, the sample rate, bytes a
        // second, bytes a frame and bits a sample. With one channel a frame is one sample, so 24
        // bits give 24000 bytes a second.
        plat::le::Append16(w, 1);
        plat::le::Append16(w, 1);
        plat::le::Append32(w, 8000);
        plat::le::Append32(w, 8000 * bytesPer);
        plat::le::Append16(w, bytesPer);
        plat::le::Append16(w, uint32_t(bits));
        rest = Text("data");
        w.insert(w.end(), rest.begin(), rest.end());
        plat::le::Append32(w, data);
        // The cast keeps the low byte, so the ramp wraps: i = 7 gives 259, stored as 3.
        for (uint32_t i = 0; i < data; ++i)
            w.push_back(uint8_t(i * 37));
        ok = ok && Write("pcm" + std::to_string(bits) + ".wav", w);
    }
    // MP3 seeds go here once the mixer decodes MP3.
    return ok;
}

// A Flash movie header: stage RECT, frame rate, frame count, then tags.
Bytes Movie(int width, int height, uint16_t rate, uint16_t frames, bool labels)
{
    // The body is what follows the 8-byte file header. MovieFile adds that header and, if asked,
    // compresses the body.
    Bytes body;
    // Each side of the RECT gets 16 bits, signed, in twentieths of a pixel. 800 pixels become
    // 16000, and 1638 is the largest width or height that still fits below 32768.
    const int bits = 16;
    uint64_t acc = 0;
    int used = 0;
    // Writes the low n bits of value, highest first, and moves each full group of 8 into the body.
    // Bits left in acc are not in the body yet, so the RECT has to be padded before whole bytes
    // are appended.
    auto put = [&](uint32_t value, int n) {
        for (int i = n - 1; i >= 0; --i) {
            acc = acc << 1 | ((value >> i) & 1);
            if (++used == 8) {
                body.push_back(uint8_t(acc));
                acc = 0;
                used = 0;
            }
        }
    };
    put(bits, 5);
    put(0, bits);
    put(uint32_t(width * 20), bits);
    put(0, bits);
    put(uint32_t(height * 20), bits);
    // 5 bits of field size and four fields of 16 make 69 bits. That leaves 5 in the last byte, so
    // 3 zero bits fill it.
    if (used)
        put(0, 8 - used);
    // The rate is 8.8 fixed point, low byte first: 24 << 8 is 24 frames a second and 0x0C80 is
    // 12.5.
    plat::le::Append16(body, rate);
    plat::le::Append16(body, frames);
    // A tag's header word holds the code in its upper 10 bits and the length in the lower 6. The
    // length 0x3F means that a 32-bit length follows, so data of 63 bytes or more needs the long
    // form. Tag 43 with 7 bytes of data gives 43 << 6 | 7 = 0x0AC7.
    auto tag = [&](uint16_t code, const Bytes& data, bool longForm) {
        if (longForm || data.size() >= 0x3F) {
            plat::le::Append16(body, uint32_t(code << 6 | 0x3F));
            plat::le::Append32(body, uint32_t(data.size()));
        } else {
            plat::le::Append16(body, uint32_t(code << 6 | data.size()));
        }
        body.insert(body.end(), data.begin(), data.end());
    };
    // Three frames are written whatever the header's count says, so count0.swf states 0 frames and
    // still holds three.
    for (int f = 0; f < 3; ++f) {
        // The label needs its closing zero byte, which Text would not add. Frame 1 uses the long
        // header although its data is short, so that one file has labels in both forms.
        if (labels)
            tag(43, Text("frame" + std::to_string(f) + std::string(1, '\0')), f == 1);
        tag(9, {0x10, 0x20, 0x30}, false); // background colour
        // Tag 1 shows the frame, so the label and the colour that belong to it have to come
        // before. Tag 0 after the loop ends the movie.
        tag(1, {}, false);
    }
    tag(0, {}, false);
    return body;
}

Bytes MovieFile(const Bytes& body, bool compress)
{
    Bytes file = Text(compress ? "CWS" : "FWS");
    file.push_back(10);
    // The length counts the file as it is when unpacked, with the 8 bytes of signature, version
    // and length itself. It is therefore the same for a packed file, whose first 8 bytes stay
    // uncompressed.
    plat::le::Append32(file, uint32_t(body.size() + 8));
    if (!compress) {
        file.insert(file.end(), body.begin(), body.end());
        return file;
    }
    // compressBound gives the largest size the result can have. compress2 then sets packed to the
    // real one, and just that many bytes go into the file.
    uLongf packed = compressBound(uLong(body.size()));
    Bytes out(packed);
    compress2(out.data(), &packed, body.data(), uLong(body.size()), 9);
    file.insert(file.end(), out.begin(), out.begin() + long(packed));
    return file;
}

bool Movies()
{
    return Write("labels.swf", MovieFile(Movie(320, 240, 24 << 8, 3, true), false)) &&
           Write("count0.swf", MovieFile(Movie(64, 48, 0x0C80, 0, false), false)) &&
           Write("packed.swf", MovieFile(Movie(800, 600, 30 << 8, 3, true), true));
}

// Theora target input: flags, seek index length (u16), seek index, video.
bool Videos()
{
    bool ok = true;
    // Runs on over both key frame intervals, so the names go from video0.bin to video5.bin and
    // none is written twice.
    int n = 0;
    for (uint32_t key : {4u, 1u}) {
        videogen::VideoParams params;
        params.frames = 8;
        params.width = 16;
        params.height = 16;
        params.keyframeInterval = key;
        params.quality = 8;
        const Bytes video = videogen::EncodeVideo(params);
        for (uint8_t flags : {0x07, 0x02, 0x0D}) {
            // The two zero bytes are the length of an empty seek index, so the video follows at
            // once.
            Bytes input = {flags, 0, 0};
            input.insert(input.end(), video.begin(), video.end());
            ok = ok && Write("video" + std::to_string(n++) + ".bin", input);
        }
        // With a seek index of every frame from its last key frame (offsets are found again).
        Bytes index;
        plat::le::Append32(index, params.frames);
        for (uint32_t f = 0; f < params.frames; ++f) {
            // Integer division rounds down to the last key frame: with key 4 frames 0 to 3 give 0
            // and frames 4 to 7 give 4, with key 1 each frame gives itself.
            plat::le::Append32(index, f / key * key);
            plat::le::Append32(index, 0);
        }
        Bytes input = {0x06};
        // The index is 4 bytes of count and 8 for each of the 8 frames, 68 in all, well inside the
        // 16-bit length.
        plat::le::Append16(input, uint16_t(index.size()));
        input.insert(input.end(), index.begin(), index.end());
        input.insert(input.end(), video.begin(), video.end());
        ok = ok && Write("indexed" + std::to_string(key) + ".bin", input);
    }
    return ok;
}

// Subtitles, then 0x01 and the text table of their "#" lines.
bool Subtitles()
{
    const std::string table = "video_sample_end = \"The end\"\n";
    // The second file has no 0x01 and so no text table. Its second entry starts at the very time
    // the first one ends.
    return Write("sample.srt", Join({Text(videogen::SubtitleText(4.f)), Text(table)}, 0x01)) &&
           Write("plain.srt", Text("$\n00:00:01,000 --> 00:00:02,500\nOne\n$+\n00:00:02,500 --> 01:00:00,000\nTwo\n"));
}

// Curve target input: 0 and a trajectory file, or 1 and a saved curve state.
bool Curves()
{
    bool ok = true;
    for (int32_t type : {aTrajectory::CatmullRom, aTrajectory::Bezier, aTrajectory::Polyline}) {
        aCurve curve;
        curve.SetType(type);
        const float points[][2] = {{0, 0}, {40, 10}, {80, 60}, {20, 90}, {-10, 40}};
        for (const auto& p : points)
            curve.AddPoint(p[0], p[1]);
        // Called with null, Serialize gives the size needed; the second call fills a block of that
        // size. SaveState below is used in the same two steps.
        Bytes block(curve.Serialize(nullptr));
        curve.Serialize(block.data());
        Bytes file = {0};
        file.insert(file.end(), block.begin(), block.end());
        ok = ok && Write("open" + std::to_string(type) + ".trj", file);
        // The 1 steps over the mode byte in front, the 16 is the flag's place in the serialized
        // curve. Only these copied bytes change: the curve itself is not touched, and the walk
        // below runs on it as it was built.
        file[1 + 16] = 1; // the closed flag
        ok = ok && Write("closed" + std::to_string(type) + ".trj", file);
        curve.SetStopPoint(2);
        curve.StartWalk();
        // The state is saved after the curve has been set walking, so the seed does not hold just
        // the values of a fresh curve.
        curve.Walk(30.0);
        Bytes state(curve.SaveState(nullptr));
        curve.SaveState(state.data());
        state.insert(state.begin(), 1);
        ok = ok && Write("walking" + std::to_string(type) + ".state", state);
    }
    return ok;
}

// Font descriptions of the sample font's kind, naming the picture "font.png".
bool Fonts()
{
#ifdef VORN_SANS_REGULAR
    fontgen::Options options;
    options.ttf = VORN_SANS_REGULAR;
    options.pixelHeight = 12;
    options.textureName = "font.png";
    // Printable ASCII and the first 16 Cyrillic capitals, enough for two separate ranges while the
    // description stays small.
    options.ranges = {{0x20, 0x7E}, {0x410, 0x41F}};
    fontgen::Font font;
    std::string error;
    if (!fontgen::Render(options, font, error)) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
        return false;
    }
    // Only the description becomes a seed. The rendered texture is dropped, and "font.png" is just
    // a name in the text.
    return Write("sans.ini", Text(font.description));
#else
    return true; // no sample font on this machine: the committed seeds only
#endif
}

// Click masks: 1-bit bitmaps.
bool Regions()
{
    // The widths cover rows of different packing: 16 bits fill whole bytes, 37 bits end inside the
    // fifth byte, and 1 x 1 is the smallest mask.
    return Write("round.bmp", regiongen::EncodeMaskBmp(regiongen::Round(16, 16))) &&
           Write("wide.bmp", regiongen::EncodeMaskBmp(regiongen::Round(37, 5))) &&
           Write("dot.bmp", regiongen::EncodeMaskBmp(regiongen::Round(1, 1)));
}

// Profiles files as the game writes them, in a private home folder: a mode
// byte 1 and the whole file, and 0 and the file without its check value.
bool Profiles()
{
    // Declared before the server and the managers, so it is there before they touch any file and
    // goes away after them.
    testkit::TempHome home("fuzz_seeds_");
    aFileServer server("Vorn");
    const std::string name = ProfilesManager::GetFileName();
    // Cuts the name after its last slash to get the folder. A name without a slash would give an
    // empty string, since npos + 1 wraps to 0.
    server.makeDir(name.substr(0, name.rfind('/') + 1));
    bool ok = true;
    int n = 0;
    // First a single name, then three: a plain one, a Cyrillic one and one with a blank.
    for (auto names : {std::vector<std::u16string>{u"Anna"}, std::vector<std::u16string>{u"Player", u"\u0411\u043e\u0440", u"x y"}}) {
        Profile current;
        ProfilesManager manager(current);
        for (const auto& profile : names) {
            // Opens the dialog just when it is closed, so the loop works whether or not confirming
            // a name has closed it.
            if (manager.GetDialogMode() == ProfilesManager::ModeClosed)
                manager.ShowDialog(false);
            manager.ConfirmNewProfile(profile);
        }
        manager.SelectProfile(int(names.size()) - 1);
        manager.CloseList();
        manager.Save();
        // Both rounds save under the same file name, so the bytes have to be read back before the
        // next round saves.
        std::ifstream in(server.manglePath(name), std::ios::binary);
        Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that cannot be opened reads as no bytes and ends here too. The check also has to
        // come before file.end() - 4 below, which needs at least 4 bytes.
        if (file.size() < 4) {
            std::fprintf(stderr, "fuzz_seeds: no profiles file was written\n");
            return false;
        }
        Bytes whole = {1};
        whole.insert(whole.end(), file.begin(), file.end());
        Bytes body = {0};
        body.insert(body.end(), file.begin(), file.end() - 4);
        ok = ok && Write("whole" + std::to_string(n) + ".dat", whole) && Write("body" + std::to_string(n) + ".dat", body);
        ++n;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Exit codes: 2 for a wrong call, 1 for an unknown target or a failed maker, 0 when the maker
    // reports success.
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds <target> <folder>\n");
        return 2;
    }
    const std::map<std::string, std::function<bool()>> makers = {
        {"cursor_fuzz", Cursors},
        {"sound_fuzz", Sounds},
        {"movie_fuzz", Movies},
        {"theora_fuzz", Videos},
        {"subtitles_fuzz", Subtitles},
        {"curve_fuzz", Curves},
        {"font_metrics_fuzz", Fonts},
        {"region_fuzz", Regions},
        {"profiles_fuzz", Profiles},
    };
    // Has to be set before the maker runs, as Write reads it.
    g_folder = argv[2];
    auto it = makers.find(argv[1]);
    if (it == makers.end()) {
        std::fprintf(stderr, "fuzz_seeds: no seeds for %s\n", argv[1]);
        return 1;
    }
    return it->second() ? 0 : 1;
}
