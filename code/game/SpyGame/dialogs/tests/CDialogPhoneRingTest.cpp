// The phone call: which speaker says a line, where the call ends, portraits
// and alignment per side, Continue during a cross-fade, and the darkening
// read back from the device.
#include "game/SpyGame/dialogs/tests/OverlaysTestSupport.h"
#include "umbr/gui/StaticImage.h"
#include "umbr/gui/StaticText.h"

#include "ImageGen.h"

using namespace dialogstest;

namespace {

// Plays phone calls assembled from numbered text ids such as CALL_Anna_1, where the number is the
// line and the name its speaker. BuildPhone() prepares the texts, portraits and this layout,
// StartCall() shows line one, Continue() moves to the next line, and Update() runs the portrait
// cross-fades and the darkening. The dialog's widgets are looked up by the names given here.
inline const char* PhoneLayout = R"(
window PhoneRing
{
    AreaRect    0 0 1024 768
    Visible     0
    staticimage LeftPersBig
    {
        AreaRect    100 200 200 300
    }
    staticimage LeftPersSmall
    {
        AreaRect    100 400 100 100
    }
    staticimage LeftPersName
    {
        AreaRect    100 520 200 30
    }
    staticimage RightPersBig
    {
        AreaRect    700 200 200 300
    }
    staticimage RightPersSmall
    {
        AreaRect    800 400 100 100
    }
    staticimage RightPersName
    {
        AreaRect    700 520 200 30
    }
    statictext PhoneDialogText
    {
        AreaRect    300 600 400 60
    }
    widget Continue
    {
        AreaRect    450 680 120 40
    }
}
)";

class PhoneTest : public OverlaysTest {
protected:
    CDialogPhoneRing& Dialog() { return set->phoneRing; }
    GUI::Widget* W(const char* name) { return Find("PhoneRing")->FindChild(name, true); }
    // The name must belong to a staticimage of the layout, since the cast result is used directly.
    const aImage* ImageOf(const char* name) { return dynamic_cast<GUI::StaticImage*>(W(name))->GetImage(); }
    // The texts and picture files are written before the overlays are built, and the picture list
    // is loaded afterwards through the hub's image manager. A test must call this before
    // StartCall().
    void BuildPhone(const std::string& texts)
    {
        WriteData("GameData/Language/English/Text/Main.txt", texts);
        std::string list;
        // Anna has pictures for the left side only, Boris and Carl for the right only, which fixes
        // the side on which the tests can expect a portrait.
        for (const char* name : {"anna_left_1", "anna_left_0", "anna_name", "boris_right_1", "boris_right_0",
                                 "boris_name", "carl_right_1", "carl_right_0", "carl_name"}) {
            WriteData(std::string("GameData/Images/PhoneRings/") + name + ".png",
                      imagegen::EncodePng(imagegen::Blank(8, 8, 0xFF00FF00u)));
            list += std::string(name) + ".png 8888 8888\n";
        }
        WriteData("GameData/Images/PhoneRings/_images.list", list);
        BuildOverlays(PhoneLayout);
        hub->GetImageManager()->LoadList("images:PhoneRings/_images.list", "PhoneRings");
    }
    // Calls the handler directly, so these tests do not depend on the mouse or on the button's
    // place.
    void Continue() { Dialog().OnContinue(GUI::EventArgs()); }
};

TEST_F(PhoneTest, AFreshDialogStartsBeforeLineOne)
{
    Build();
    // Lines count from 1, so 0 means that no line has been shown.
    EXPECT_EQ(Dialog().GetLineNumber(), 0);
}

TEST_F(PhoneTest, LinesBySpeakerOrderUntilTheFirstGap)
{
    BuildPhone("CALL_Anna_1 = \"Anna one\"\nCALL_Boris_1 = \"Boris one\"\nCALL_Boris_2 = \"Boris two\"\n"
               "CALL_Carl_3 = \"Carl three\"\nCALL_Anna_4 = \"Anna four\"\nCALL_Boris_6 = \"Boris six\"\n");
    struct Line {
        const char16_t* text;
        int32_t align;
        const char* right; // the right participant after the line
        bool leftSpeaks;
    } lines[] = {
        {u"Anna one", GUI::StaticText::FormatLeft, "", true},
        {u"Boris two", GUI::StaticText::FormatRight, "Boris", false},
        {u"Carl three", GUI::StaticText::FormatRight, "Carl", false},
        {u"Anna four", GUI::StaticText::FormatLeft, "Carl", true},
    };
    ASSERT_TRUE(Dialog().StartCall("CALL", "", "Anna", {"Anna", "Boris", "Carl"}));
    EXPECT_EQ(Dialog().GetState(), 2);
    for (size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(i + 1);
        if (i > 0)
            Continue();
        const Line& l = lines[i];
        auto* text = dynamic_cast<GUI::StaticText*>(Dialog().GetLineText());
        EXPECT_EQ(text->GetText(), l.text);
        EXPECT_EQ(text->GetHorzFormatting(), l.align);
        EXPECT_EQ(Dialog().GetRightName(), l.right);
        EXPECT_EQ(Dialog().GetLineNumber(), int32_t(i + 1));
        // The speaker's big portrait and the listener's small one fade in.
        for (int k = 0; k < 20; ++k)
            Dialog().Update(0.05f);
        // The loop above ran for 20 * 0.05 = 1 s, about three times a fade, so the alphas must sit
        // exactly on 0 or 1.
        EXPECT_EQ(W("LeftPersBig")->GetAlpha(true), l.leftSpeaks ? 1.f : 0.f);
        EXPECT_EQ(W("LeftPersSmall")->GetAlpha(true), l.leftSpeaks ? 0.f : 1.f);
        EXPECT_EQ(W("RightPersBig")->GetAlpha(true), l.leftSpeaks ? 0.f : 1.f);
        EXPECT_NE(ImageOf(l.leftSpeaks ? "LeftPersBig" : "RightPersBig"), nullptr);
        EXPECT_EQ(Dialog().GetState(), 2);
    }
    EXPECT_NE(ImageOf("RightPersName"), nullptr);
    // Line 5 is missing: the call ends although line 6 exists.
    Continue();
    EXPECT_EQ(Dialog().GetState(), 1);
    EXPECT_FALSE(Find("PhoneRing")->IsVisible(true));
}

TEST_F(PhoneTest, ContinueDuringACrossFadeCompletesItFirst)
{
    BuildPhone("CALL_Anna_1 = \"one\"\nCALL_Boris_2 = \"two\"\nCALL_Anna_3 = \"three\"\n");
    ASSERT_TRUE(Dialog().StartCall("CALL", "", "Anna", {"Anna", "Boris"}));
    // Line 1 appears at once.
    EXPECT_EQ(W("LeftPersBig")->GetAlpha(true), 1.f);
    EXPECT_EQ(W("LeftPersSmall")->GetAlpha(true), 0.f);
    // The first line has nothing to fade from, so the portraits are set at once and no fade is
    // pending.
    EXPECT_EQ(Dialog().GetLeft().fadingIn, nullptr);
    Continue();
    Dialog().Update(0.1f);
    EXPECT_NEAR(W("LeftPersSmall")->GetAlpha(true), 0.3f, 1e-4f);
    EXPECT_NEAR(W("LeftPersBig")->GetAlpha(true), 0.7f, 1e-4f);
    // Line 3: the small portrait's fade ends at 1, then the big one fades in from 0.
    Continue();
    // The second Continue() comes 0.1 s into a fade of about a third of a second. The running fade
    // is finished first, and only then do the portraits swap roles.
    EXPECT_EQ(Dialog().GetLeft().fadingIn, W("LeftPersBig"));
    EXPECT_EQ(W("LeftPersBig")->GetAlpha(true), 0.f);
    EXPECT_EQ(W("LeftPersSmall")->GetAlpha(true), 1.f);
    EXPECT_EQ(W("RightPersSmall")->GetAlpha(true), 0.f);
    Dialog().Update(0.1f);
    // 0.3 after 0.1 s shows that the big portrait started from 0; going on from its interrupted
    // 0.7 would have given full alpha.
    EXPECT_NEAR(W("LeftPersBig")->GetAlpha(true), 0.3f, 1e-4f);
}

TEST_F(PhoneTest, TheScreenDarkensToHalfBlackInHalfASecond)
{
    BuildPhone("CALL_Anna_1 = \"one\"\n");
    ASSERT_TRUE(Dialog().StartCall("CALL", "", "Anna", {"Anna"}));
    // Half black is reached in 0.5 s, so at 0.25 s a quarter is black and white drops to about
    // 0.75 * 255 = 191, within the tolerance of 2 around 0xC0.
    const struct {
        float after;
        uint32_t corner; // white under the dimmer
    } cases[] = {{0.f, 0xFFFFFF}, {0.25f, 0xC0C0C0}, {0.5f, 0x808080}, {2.f, 0x808080}};
    float time = 0.f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        // Time runs on from case to case. The small slack keeps rounding in the summed 0.05 steps
        // from adding one step too many.
        while (time + 1e-4f < c.after) {
            Dialog().Update(0.05f);
            time += 0.05f;
        }
        Render([this] {
            // White is drawn first so that the pixel shows the dimmer alone; the corner at 5,5
            // lies outside the layout's portraits, text and button.
            hub->DrawRect(aVec2(0.f, 0.f), 1024, 768, aColor(0xFFFFFFFFu));
            Draw();
        });
        const uint32_t got = Pixel(5, 5);
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(int((got >> shift) & 0xFF), int((c.corner >> shift) & 0xFF), 2) << std::hex << got;
    }
    // Darkness measures the progress of the dimming, not the opacity: it reads 1 when the screen
    // is half black.
    EXPECT_EQ(Dialog().GetDarkness(), 1.f);
}

TEST_F(PhoneTest, ACallWithoutLineOneDoesNotShow)
{
    BuildPhone("CALL_Anna_2 = \"two\"\n");
    EXPECT_FALSE(Dialog().StartCall("CALL", "", "Anna", {"Anna"}));
    EXPECT_EQ(Dialog().GetState(), 1);
    EXPECT_FALSE(Find("PhoneRing")->IsVisible(true));
}

} // namespace
