// The loading screen's generated files: the same bytes on every run, readable
// by the engine's picture, sound and subtitle readers, named by the sample
// list and the layout, and shown by the loader without a missing picture.
#include "ScreenGen.h"
#include "testing/LabelCheck.h"

#include "game/manager/CGameManager.h"
#include "platform/audio/Decoder.h"
#include "platform/core/testing/TempDir.h"
#include "umbr/gfx/aImageDecoder.h"
#include "umbr/resources/testing/LoaderTestSupport.h"
#include "umbr/video/aSubtitles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Paths below the folder handed to WriteLoadingScreen, for its default language, English. The
// first test compares them as a set with what is on disk, so a file the generator gains or drops
// must be changed here too.
const char* const Files[] = {
    "Images/LoadingScreen/loading_bg.png", "Images/LoadingScreen/logo.png",
    "Images/LoadingScreen/progress_bar.png", "Images/LoadingScreen/button.png",
    "Images/LoadingScreen/1.Demo.xpg", "Images/LoadingScreen/1.Demo.srt",
    "Language/English/Sounds/ComicsVoices/1.Demo.ogg",
    "Images/LoadingScreen/FindAll.xpg", "Language/English/Sounds/ComicsVoices/FindAll.ogg",
};

// Reads a whole file as raw bytes. A file that cannot be opened gives an empty vector and no
// error, so a caller that needs the file to exist has to check for emptiness.
std::vector<uint8_t> Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string ReadText(const fs::path& p)
{
    const std::vector<uint8_t> bytes = Read(p);
    return std::string(bytes.begin(), bytes.end());
}

// Each test gets its own fixture object and so its own folder. `dir` must stay declared before
// `root`, because members are initialised in that order and `root` is taken from it.
class ScreenGen : public ::testing::Test {
protected:
    testkit::TempDir dir{"umbr_screengen_"};
    const fs::path root = dir.Dir();
};

// Picks one 8-bit channel out of a packed colour: 0xFF336699 with shift 8 gives 0x66, which is
// 102. The result is signed so that two channels can be subtracted.
int Channel(uint32_t argb, int shift) { return int((argb >> shift) & 0xFFu); }

// Compares channel by channel, since packed values mislead: 0x0100 and 0x00FF differ by 1 as
// numbers, yet by 255 in the lowest channel.
void ExpectNear(uint32_t got, uint32_t want, int tolerance)
{
    for (int shift : {0, 8, 16, 24})
        EXPECT_NEAR(Channel(got, shift), Channel(want, shift), tolerance) << std::hex << got << " " << want;
}

} // namespace

TEST_F(ScreenGen, TwoRunsWriteTheSameFiles)
{
    // Neither subfolder is made here, so the writer has to create the whole path itself.
    ASSERT_TRUE(screengen::WriteLoadingScreen((root / "a").string()));
    ASSERT_TRUE(screengen::WriteLoadingScreen((root / "b").string()));
    std::set<std::string> expected(std::begin(Files), std::end(Files));
    std::set<std::string> written;
    // Paths are taken relative to the run's folder and with forward slashes, so they match the
    // entries of Files on every platform.
    for (const auto& entry : fs::recursive_directory_iterator(root / "a"))
        if (entry.is_regular_file())
            written.insert(fs::relative(entry.path(), root / "a").generic_string());
    EXPECT_EQ(written, expected);
    for (const char* file : Files) {
        const std::vector<uint8_t> bytes = Read(root / "a" / file);
        // Needed beside the comparison below: Read gives an empty vector for a missing file, so
        // two missing files would compare equal.
        EXPECT_FALSE(bytes.empty()) << file;
        EXPECT_EQ(bytes, Read(root / "b" / file)) << file;
    }
}

TEST_F(ScreenGen, PicturesDecodeAtTheSizesTheScreenUses)
{
    ASSERT_TRUE(screengen::WriteLoadingScreen(root.string()));
    using namespace screengen;
    const struct {
        const char* file;
        aImageDecoder::Kind kind;
        imagegen::Picture drawn;
        // Chooses the comparison: PNG must give back every pixel exactly, while JPEG is only
        // sampled at a few points with a tolerance.
        bool lossless;
    } cases[] = {
        {"loading_bg.png", aImageDecoder::Kind::Png, Background(), true},
        {"logo.png", aImageDecoder::Kind::Png, Logo(), true},
        {"progress_bar.png", aImageDecoder::Kind::Png, ProgressBar(), true},
        {"button.png", aImageDecoder::Kind::Png, ButtonStrip(), true},
        {"1.Demo.xpg", aImageDecoder::Kind::Jpeg, ComicsPage(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<uint8_t> bytes = Read(root / "Images/LoadingScreen" / c.file);
        // The kind is found from the bytes, not the file name; the .xpg page holds JPEG data.
        EXPECT_EQ(aImageDecoder::sniff(bytes.data(), bytes.size()), c.kind);
        aImageDecoder::Picture picture;
        // A failed decode or a wrong size ends the test here, because the pixel lookups below
        // index by the decoded width.
        ASSERT_TRUE(aImageDecoder::decode(bytes.data(), bytes.size(), picture));
        ASSERT_EQ(picture.width, c.drawn.width);
        ASSERT_EQ(picture.height, c.drawn.height);
        if (c.lossless) {
            EXPECT_TRUE(picture.argb == c.drawn.argb);
        } else {
            // JPEG: flat areas come back close to what was drawn.
            for (auto [x, y] : {std::pair{8, 8}, {636, 300}, {1010, 20}})
                ExpectNear(picture.argb[size_t(y) * size_t(picture.width) + size_t(x)], c.drawn.At(x, y), 6);
        }
    }
    // Full-screen pictures cover the screen; the logo and the button have clear corners.
    const imagegen::Picture background = Background();
    EXPECT_EQ(background.width, ScreenWidth);
    EXPECT_TRUE(std::all_of(background.argb.begin(), background.argb.end(), [](uint32_t c) { return c >> 24 == 0xFF; }));
    EXPECT_EQ(Logo().At(0, 0) >> 24, 0u);
    EXPECT_EQ(Logo().At(LogoWidth / 2, LogoHeight / 2) >> 24, 0xFFu);
    const imagegen::Picture strip = ButtonStrip();
    ASSERT_EQ(strip.width, ButtonWidth);
    ASSERT_EQ(strip.height, 4 * ButtonHeight);
    std::set<uint32_t> middles;
    // State s starts at row s * 40, so the middles are read at x 64 and rows 20, 60, 100 and 140.
    // The set drops duplicates, so it reaches four only if no two states share a middle colour.
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(strip.At(0, s * ButtonHeight) >> 24, 0u) << s;
        middles.insert(strip.At(ButtonWidth / 2, s * ButtonHeight + ButtonHeight / 2));
    }
    EXPECT_EQ(middles.size(), 4u); // four looks
    // The bar fits on the screen where the loader draws it.
    EXPECT_LE(595 + BarWidth, ScreenWidth);
    EXPECT_LE(704 + BarHeight, ScreenHeight);
}

TEST_F(ScreenGen, LabelsAreDrawnInBlockLetters)
{
    imagegen::Picture p = imagegen::Blank(40, 20, 0xFF000000);
    screengen::DrawLabel(p, 1, 1, 2, "I-", 0xFFFFFFFF);
    // Two letters of 5 cells and one blank cell between them make 11 cells, at 2 pixels each 22.
    EXPECT_EQ(screengen::LabelWidth("I-", 2), 22);
    EXPECT_EQ(p.At(1 + 2 * 2, 1), 0xFFFFFFFFu);        // the I's top bar
    EXPECT_EQ(p.At(1, 1 + 6), 0xFF000000u);            // beside its stem
    // The second letter starts 6 cells along (5 for the I, 1 blank), at x 13, and the dash fills
    // row 3 of 7, at y 7.
    EXPECT_EQ(p.At(1 + 12, 1 + 3 * 2), 0xFFFFFFFFu);   // the dash
    EXPECT_EQ(p.At(1 + 12, 1), 0xFF000000u);
    imagegen::Picture q = imagegen::Blank(40, 20, 0xFF000000);
    screengen::DrawLabel(q, 1, 1, 2, "i-", 0xFFFFFFFF); // lower case as upper case
    EXPECT_TRUE(p.argb == q.argb);
    // q already equals p, so it stays equal only if this call changes no pixel, whatever the
    // colour.
    screengen::DrawLabel(q, 1, 1, 2, "~", 0xFFFF0000); // unknown: nothing drawn
    EXPECT_TRUE(p.argb == q.argb);
}

TEST_F(ScreenGen, VoiceAndSubtitlesReadBackAndAgree)
{
    ASSERT_TRUE(screengen::WriteLoadingScreen(root.string()));
    const std::vector<uint8_t> ogg = Read(root / "Language/English/Sounds/ComicsVoices/1.Demo.ogg");
    std::unique_ptr<plat::snd::Decoder> decoder;
    ASSERT_EQ(plat::snd::Decoder::Open(ogg.data(), ogg.size(), decoder), plat::snd::Result::Ok);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->Channels(), 1);
    EXPECT_EQ(decoder->Rate(), screengen::VoiceRate);
    // 7.8 seconds at 22050 frames a second is 171990 frames; rounding absorbs the inexact product
    // of the doubles.
    EXPECT_EQ(decoder->Frames(), std::llround(screengen::VoiceSeconds * screengen::VoiceRate));
    std::vector<float> samples(size_t(decoder->Frames()));
    int64_t got = 0;
    // One read may return fewer frames than asked for, so reading goes on from where the last one
    // stopped. A return of 0 ends the loop early, and the count check after it then fails.
    while (got < decoder->Frames()) {
        const int64_t n = decoder->Read(samples.data() + got, decoder->Frames() - got);
        ASSERT_GE(n, 0);
        if (n == 0)
            break;
        got += n;
    }
    EXPECT_EQ(got, decoder->Frames());
    // The loudest absolute sample between two times in seconds, the end excluded. Nothing checks
    // the range, so `to` must not lie beyond the voice's length.
    auto peak = [&](double from, double to) {
        float m = 0.f;
        for (auto i = size_t(from * screengen::VoiceRate); i < size_t(to * screengen::VoiceRate); ++i)
            m = std::max(m, std::fabs(samples[i]));
        return m;
    };
    EXPECT_LT(peak(0.0, 0.25), 0.05f); // quiet before the first subtitle

    aSubtitles subtitles(root.string() + "/Images/LoadingScreen/1.Demo.srt");
    const std::vector<aSubtitleEntry>& entries = subtitles.GetEntries();
    // Must hold before the entries are indexed below.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].continuation, 0);
    EXPECT_EQ(entries[1].continuation, 1);
    EXPECT_EQ(entries[2].continuation, 0);
    EXPECT_TRUE(subtitles.HasNext());
    ASSERT_EQ(entries[1].lines.size(), 1u);
    EXPECT_EQ(entries[1].lines[0], u"It blinked three times.");
    for (const aSubtitleEntry& e : entries) {
        EXPECT_LT(e.start, e.end);
        EXPECT_LE(e.end, screengen::VoiceSeconds);
        EXPECT_GT(peak(e.start, e.end), 0.2f) << e.start; // the voice speaks under every subtitle
    }
}

TEST_F(ScreenGen, SampleListNamesEveryPictureTheLayoutUses)
{
    const fs::path source = UMBR_SOURCE_DIR;
    const std::string list = ReadText(source / "data/sample/GameData/Images/LoadingScreen/_images.list");
    std::set<std::string> listed;
    std::set<std::string> generated;
    // Outputs() builds the files in memory, so this test compares names without writing anything.
    for (const screengen::Output& out : screengen::Outputs())
        generated.insert(out.path);
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty())
            continue;
        // The file name ends at the first blank; a line without one is taken whole, as substr
        // accepts npos.
        const std::string file = line.substr(0, line.find(' '));
        EXPECT_TRUE(generated.count("Images/LoadingScreen/" + file)) << line;
        // Cuts at the last dot, so a name with a dot inside survives: "1.Demo.xpg" becomes
        // "1.Demo", not "1".
        listed.insert(file.substr(0, file.rfind('.')));
    }
    // The loader's bar and every "name:LoadingScreen" picture of the layout.
    std::set<std::string> used = {"progress_bar"};
    const std::string layout = ReadText(source / "data/sample/GameData/GUI/LoadingScreen.agui");
    // Matches a line whose first word ends in "Image" and captures the picture's name:
    // "ButtonImage button:LoadingScreen" gives "button".
    const std::regex ref(R"(^\s*[A-Za-z]*Image\s+([A-Za-z0-9_]+):LoadingScreen)");
    std::istringstream layoutLines(layout);
    for (std::string line; std::getline(layoutLines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, ref))
            used.insert(m[1].str());
    }
    // Guards against a pattern that matches nothing: progress_bar is put in by hand, so at least
    // three more names must come from the layout.
    EXPECT_GE(used.size(), 4u);
    for (const std::string& name : used)
        EXPECT_TRUE(listed.count(name)) << name;
}

// The loader's own fixture with the generated pictures in place of its test
// pictures, the sample list and the game's folder for comics voices.
class ScreenGenLoader : public testkit::loader::CResLoaderTest {
public:
    static void SetUpTestSuite()
    {
        // This function hides the base one, so the base setup must be called by hand, and first,
        // since s_root is used right after it.
        testkit::loader::CResLoaderTest::SetUpTestSuite();
        const fs::path data = s_root / "GameData";
        // The old folder goes first, so that no test picture can stand in for a generated one. It
        // also keeps the copy from meeting existing files, which fs::copy reports as an error
        // without an overwrite option.
        fs::remove_all(data / "Images/LoadingScreen");
        fs::copy(fs::path(UMBR_SOURCE_DIR) / "data/sample/GameData/Images/LoadingScreen",
                 data / "Images/LoadingScreen", fs::copy_options::recursive);
        ASSERT_TRUE(screengen::WriteLoadingScreen(data.string()));
    }
};

TEST_F(ScreenGenLoader, ScreenShowsTheGeneratedPicturesAndPage)
{
    using namespace screengen;
    app->GetFileServer()->setAssign("comics", "language:Sounds/ComicsVoices/");
    loader->Init();
    for (const char* name : {"loading_bg", "logo", "progress_bar", "button"})
        EXPECT_TRUE(hub->GetImageManager()->HasImage(name, "LoadingScreen")) << name;
    ASSERT_NE(loader->GetBarImage(), nullptr);
    EXPECT_EQ(loader->GetBarRect(), aRect(595, 704, BarWidth, BarHeight));
    // The buttons take the size of one state of the strip.
    ASSERT_NE(Widget("BtnSkip"), nullptr);
    EXPECT_EQ(Widget("BtnSkip")->GetWidth(), ButtonWidth);
    EXPECT_EQ(Widget("BtnSkip")->GetHeight(), ButtonHeight);

    testkit::loader::g_record.Reset();
    QueueStartupLists(CGameManager::StartupImageLists());
    testkit::loader::g_record.msPerFile = 60; // a load of several frames
    loader->Begin(5, false, true, true);
    Frame();
    const imagegen::Picture background = Background();
    EXPECT_EQ(Pixel(10, 400), background.At(10, 400));
    EXPECT_EQ(Pixel(1000, 740), background.At(1000, 740));
    // The logo's corner sits at 32,32 on the screen, so screen pixel 82,80 shows the logo's own
    // pixel 50,48.
    EXPECT_EQ(Pixel(32 + 50, 32 + 48), Logo().At(50, 48));

    loader->ShowComicsPage(PageName, 0.4f, 0.2f);
    ASSERT_NE(loader->GetScreen().GetPageImage(), nullptr);
    EXPECT_EQ(loader->GetScreen().GetPageImage()->getWidth(), ScreenWidth);
    ASSERT_NE(loader->GetScreen().GetVoice(), nullptr);
    EXPECT_EQ(loader->GetScreen().GetSubtitles().GetEntries().size(), 3u);
    loader->Start(false, false);
    ASSERT_EQ(loader->Update(0.2f), 3u);
    Frame();
    EXPECT_EQ(Pixel(596, 705), ProgressBar().At(1, 1)); // a third of the bar
    // A third of 256 is 85, so column 83 lies just inside the filled part; screen row 712 is the
    // bar's row 8.
    EXPECT_EQ(Pixel(595 + BarWidth / 3 - 2, 712), ProgressBar().At(BarWidth / 3 - 2, 8));

    uint32_t state = 3;
    // The cap of 200 updates makes a load that never finishes fail the check below instead of
    // hanging the test.
    for (int frame = 0; frame < 200 && state == 3; ++frame)
        state = loader->Update(0.2f);
    ASSERT_EQ(state, 4u); // loaded while the voice speaks
    EXPECT_TRUE(Visible("BtnSkip"));
    Frame();
    // Compared with a tolerance, unlike the PNG pictures above, because the page went through
    // JPEG.
    ExpectNear(Pixel(8, 8), ComicsPage().At(8, 8), 8); // the page has faded in

    Play(3500);
    EXPECT_EQ(loader->Update(0.6f), 4u);
    EXPECT_EQ(loader->Update(0.6f), 4u); // the loading text has faded: the skip button reacts
    EXPECT_FALSE(Widget("BtnSkip")->IsStatic());
    EXPECT_EQ(Widget("subtitles")->GetText(), u"It blinked three times.");
    EXPECT_TRUE(Visible("BtnNext"));
    Click("BtnSkip");
    // After the click each update moves the loader on by one state, 5, then 6, then 1, so the
    // order and number of these calls matter.
    EXPECT_EQ(loader->Update(0.1f), 5u);
    EXPECT_EQ(loader->Update(0.1f), 6u);
    EXPECT_EQ(loader->Update(0.1f), 1u);

    // No picture, voice or subtitle file of the screen was reported missing;
    // only the optional list of localised screen pictures is absent.
    for (const std::string& line : LogLines()) {
        EXPECT_EQ(line.find("aImageManager"), std::string::npos) << line;
        // Picks the log lines that concern this screen's files; among them only the optional list
        // is allowed.
        const bool ours = line.find("LoadingScreen/") != std::string::npos ||
                          line.find("ComicsVoices") != std::string::npos || line.find(PageName) != std::string::npos;
        const bool optionalList = line.find("language:Images/LoadingScreen/_images.list") != std::string::npos;
        EXPECT_FALSE(ours && !optionalList) << line;
    }
}

// Every label of the loading screen and the comics pages lies inside its
// picture, on a ground of its own, and stands out from that ground (the same
// least contrast as the rooms' labels).
TEST_F(ScreenGen, EveryLabelStandsOutInsideItsPicture)
{
    const auto labels = screengen::testing::LabelsDrawnBy([] { screengen::Outputs(); });
    EXPECT_EQ(screengen::testing::ExpectLabelsStandOut(labels), int(labels.size()));
    // With no labels caught, the comparison above would be 0 against 0 and pass, so a minimum is
    // required.
    EXPECT_GE(labels.size(), 5u);
}
