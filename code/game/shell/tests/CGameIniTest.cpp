/*
 * Checks which settings come from the constructor, from an ini text and from the defaults of the
 * reader. Tests put a short Game.ini below the fixture's root, load it into a fresh CGameIni and
 * compare fields, often through one helper for the Setup section and one for the other sections.
 * The two sets of defaults differ: Load replaces the Setup values even when the section or the
 * file is missing, while the other fields then keep what the constructor gave.
 */
#include "game/shell/CGameIni.h"

#include "ShellTestFixture.h"

#include <gtest/gtest.h>

namespace {

using CGameIniTest = shelltest::Fixture;

// Filled by position in braces, so the order of the fields must match the lists in the tests.
struct Setup {
    float messageMinTime, messageSpeed, velocityItemInv, speakPause, speakAdd;
};

void ExpectSetup(const CGameIni& ini, Setup s)
{
    EXPECT_FLOAT_EQ(ini.MessageMinTime, s.messageMinTime);
    EXPECT_FLOAT_EQ(ini.MessageSpeed, s.messageSpeed);
    EXPECT_FLOAT_EQ(ini.VelocityItemInv, s.velocityItemInv);
    EXPECT_FLOAT_EQ(ini.SpeakPause, s.speakPause);
    EXPECT_FLOAT_EQ(ini.SpeakAdd, s.speakAdd);
}

// The values of the sections Graphics, Other and Sound as the constructor
// leaves them.
void ExpectConstructorOthers(const CGameIni& ini)
{
    EXPECT_TRUE(ini.VSync);
    EXPECT_TRUE(ini.HiColor);
    EXPECT_FALSE(ini.ShowFPS);
    EXPECT_TRUE(ini.FullScr);
    EXPECT_FALSE(ini.WideScr);
    EXPECT_FALSE(ini.EnableCheatKeys);
    EXPECT_TRUE(ini.SplashScrEnabled);
    EXPECT_FALSE(ini.FastStart);
    EXPECT_FALSE(ini.DisableSaves);
    EXPECT_TRUE(ini.Ambient);
    EXPECT_TRUE(ini.Music);
    EXPECT_EQ(ini.ScrWidth, 1024);
    EXPECT_EQ(ini.ScrHeight, 768);
    EXPECT_EQ(ini.Language, "English");
}

// What Load gives for absent Setup keys. Only the first value equals the constructor's 3.0, 0.25,
// 1.0, 1.0, 0.0, so a test can tell whether Load touched the section.
const Setup ReaderDefaults{3.0f, 0.3f, 0.5f, 0.1f, 0.7f};

TEST_F(CGameIniTest, ConstructorValues)
{
    CGameIni ini;
    ExpectConstructorOthers(ini);
    ExpectSetup(ini, {3.0f, 0.25f, 1.0f, 1.0f, 0.0f});
    EXPECT_EQ(ini.GetLanguage(), "English");
}

TEST_F(CGameIniTest, IsTheSingletonWhileItLives)
{
    {
        CGameIni ini;
        EXPECT_EQ(CGameIni::getSingleton(), &ini);
    }
    // Cleared first, so that the message found below can only come from the call that returns
    // null.
    log.Clear();
    EXPECT_EQ(CGameIni::getSingleton(), nullptr);
    EXPECT_TRUE(log.HasFragment("ms_Singleton"));
}

TEST_F(CGameIniTest, MissingSetupSectionGivesReaderDefaults)
{
    shelltest::WriteBytes(root + "Game.ini", "[Other]\nLanguage = French\n");
    CGameIni ini;
    ini.Load(root + "Game.ini");
    ExpectSetup(ini, ReaderDefaults);
    EXPECT_EQ(ini.GetLanguage(), "French");
}

TEST_F(CGameIniTest, EmptySetupSectionGivesReaderDefaults)
{
    // The section holds one key: SpeakAdd is read as 2, and the other four values fall back one by
    // one to the reader's defaults.
    shelltest::WriteBytes(root + "Game.ini", "[Setup]\nSpeakAdd = 2\n");
    CGameIni ini;
    ini.Load(root + "Game.ini");
    ExpectSetup(ini, {3.0f, 0.3f, 0.5f, 0.1f, 2.0f});
    ExpectConstructorOthers(ini);
}

TEST_F(CGameIniTest, MissingFileKeepsConstructorValuesButSetupDefaults)
{
    CGameIni ini;
    ini.Load(root + "NoSuch.ini");
    ExpectConstructorOthers(ini);
    ExpectSetup(ini, ReaderDefaults);
}

TEST_F(CGameIniTest, GraphicsSectionWithoutWideScrGivesWideScreen)
{
    struct Case {
        const char* text;
        bool wideScr, fullScr, vsync;
    };
    // The default of WideScr depends on the section: true when Graphics is there without the key,
    // as in the first case, but the constructor's false when the whole section is absent, as in
    // the third.
    const Case cases[] = {
        {"[Graphics]\nShowFPS = 1\n", true, true, true},
        {"[Graphics]\nWideScr = 0\nFullScr = 0\nVSync = 0\n", false, false, false},
        {"[Other]\nFastStart = 1\n", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        shelltest::WriteBytes(root + "Game.ini", c.text);
        CGameIni ini;
        ini.Load(root + "Game.ini");
        EXPECT_EQ(ini.WideScr, c.wideScr);
        EXPECT_EQ(ini.FullScr, c.fullScr);
        EXPECT_EQ(ini.VSync, c.vsync);
    }
}

TEST_F(CGameIniTest, ValuesAreReadAsNumbersAndText)
{
    // Numbers are read up to the first character that does not fit: "800px" gives 800 and "1.5s"
    // gives 1.5. A text without a number gives 0, not the default, so "fast" ends as 0.0 instead
    // of 0.3. For switches, 2 and -1 both count as true.
    shelltest::WriteBytes(root + "Game.ini",
                          "[Graphics]\nHiColor = yes\nScrWidth = 800px\nScrHeight = abc\nShowFPS = 2\n"
                          "[Other]\nLanguage = Deutsch\nSplashScrEnabled = 0\nEnableCheatKeys = 1\n"
                          "DisableSaves = -1\n"
                          "[Sound]\nSound = 0\nAmbient = 0\n"
                          "[Setup]\nMessageMinTime = 1.5s\nMessageSpeed = fast\n");
    CGameIni ini;
    ini.Load(root + "Game.ini");
    EXPECT_FALSE(ini.HiColor); // not a number: 0
    EXPECT_TRUE(ini.ShowFPS);
    EXPECT_EQ(ini.ScrWidth, 800);
    EXPECT_EQ(ini.ScrHeight, 0);
    EXPECT_EQ(ini.GetLanguage(), "Deutsch");
    EXPECT_FALSE(ini.SplashScrEnabled);
    EXPECT_TRUE(ini.EnableCheatKeys);
    EXPECT_TRUE(ini.DisableSaves);
    // "Sound" is no key of its section.
    EXPECT_FALSE(ini.Ambient);
    EXPECT_TRUE(ini.Music);
    EXPECT_FLOAT_EQ(ini.MessageMinTime, 1.5f);
    EXPECT_FLOAT_EQ(ini.MessageSpeed, 0.0f);
    EXPECT_FLOAT_EQ(ini.VelocityItemInv, 0.5f);
}

TEST_F(CGameIniTest, SampleGameIni)
{
    CGameIni ini;
    ini.Load(UMBR_SOURCE_DIR "/data/sample/Game.ini");
    EXPECT_TRUE(ini.HiColor);
    EXPECT_TRUE(ini.VSync);
    EXPECT_FALSE(ini.ShowFPS);
    EXPECT_FALSE(ini.FullScr);
    EXPECT_FALSE(ini.WideScr);
    EXPECT_EQ(ini.ScrWidth, 1024);
    EXPECT_EQ(ini.ScrHeight, 768);
    EXPECT_EQ(ini.GetLanguage(), "English");
    EXPECT_TRUE(ini.SplashScrEnabled);
    EXPECT_FALSE(ini.FastStart);
    EXPECT_FALSE(ini.EnableCheatKeys);
    EXPECT_FALSE(ini.DisableSaves);
    EXPECT_TRUE(ini.Ambient);
    EXPECT_TRUE(ini.Music);
    // The 2.5 differs from the default of 3.0, which shows that the section was read from the
    // sample.
    ExpectSetup(ini, {2.5f, 0.3f, 0.5f, 0.1f, 0.7f});
    EXPECT_FALSE(log.HasFragment("aOptionsFile"));
}

} // namespace
