// The in-game pictures: sizes the layouts rely on, repeatable bytes, and
// drawn content where the layouts expect it.
#include "IngameGen.h"
#include "ArrowPictures.h"
#include "ConversationPictures.h"
#include "ItemDialogPictures.h"
#include "JournalPictures.h"
#include "OverlaysGen.h"
#include "testing/LabelCheck.h"

#include <gtest/gtest.h>

#include <set>

TEST(IngameGen, PicturesHaveTheirSizesAndTheSameBytesEveryRun)
{
    const struct {
        imagegen::Picture picture;
        int width, height;
    } cases[] = {
        {ingamegen::MessageBox(), ingamegen::MessageBoxWidth, ingamegen::MessageBoxHeight},
        {ingamegen::MessageArrow(), ingamegen::ArrowWidth, ingamegen::ArrowHeight},
        {ingamegen::MenuFrame(), ingamegen::MenuWidth, ingamegen::MenuHeight},
        {ingamegen::QuestionFrame(), ingamegen::QuestionWidth, ingamegen::QuestionHeight},
        {ingamegen::EndPicture("THE END"), ingamegen::EndWidth, ingamegen::EndHeight},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.picture.width, c.width);
        EXPECT_EQ(c.picture.height, c.height);
        // Opaque in the middle of every plate (the arrow is a triangle).
        if (c.width != ingamegen::ArrowWidth) {
            EXPECT_GE(c.picture.At(c.width / 2, c.height / 2) >> 24, 0xF0u);
        }
    }
    const auto first = ingamegen::Outputs();
    const auto second = ingamegen::Outputs();
    ASSERT_EQ(first.size(), 7u + ingamegen::JournalOutputs().size() + ingamegen::ItemDialogOutputs().size() +
                                ingamegen::ConversationOutputs().size() + ingamegen::ArrowOutputs().size());
    std::set<std::string> paths;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].path, second[i].path);
        EXPECT_EQ(first[i].bytes, second[i].bytes) << first[i].path;
        EXPECT_FALSE(first[i].bytes.empty());
        paths.insert(first[i].path);
    }
    for (const char* name : {"The_end", "Investigation_complete", "The_end_find_all"})
        EXPECT_EQ(paths.count(std::string("Images/InGame/") + name + ".png"), 1u) << name;
}

TEST(IngameGen, EndPicturesCarryTheirLabelsInTheMiddle)
{
    const imagegen::Picture a = ingamegen::EndPicture("THE END");
    const imagegen::Picture b = ingamegen::EndPicture("CASE CLOSED");
    EXPECT_NE(a.argb, b.argb);
    // Rim at the edge, dark plate in the corner inside it.
    EXPECT_EQ(a.At(ingamegen::EndWidth / 2, 1), 0xFFC0A060u);
    EXPECT_EQ(a.At(20, 20), 0xFF101828u);
}

TEST(IngameGen, TheDownArrowsFramesShareTheirShaft)
{
    const imagegen::Picture p = ingamegen::ArrowDown();
    const int size = ingamegen::PointerSize;
    ASSERT_EQ(p.width, size);
    ASSERT_EQ(p.height, size * ingamegen::PointerFrames);
    // The shaft's middle is yellow in both frames, the corners clear; the
    // second frame's tip is lower.
    for (int frame = 0; frame < ingamegen::PointerFrames; ++frame) {
        EXPECT_EQ(p.At(size / 2, frame * size + 18), 0xFFF0D040u) << frame;
        EXPECT_EQ(p.At(1, frame * size + 1) >> 24, 0u) << frame;
    }
    EXPECT_EQ(p.At(size / 2, size - 4) >> 24, 0u);
    EXPECT_EQ(p.At(size / 2, 2 * size - 4) >> 24, 0xFFu);
}

// Every label of the in-game pictures and the story overlays lies inside its
// picture, on a ground of its own, and stands out from that ground (the same
// least contrast as the rooms' labels).
TEST(IngameGen, EveryLabelStandsOutInsideItsPicture)
{
    const auto labels = screengen::testing::LabelsDrawnBy([] { ingamegen::Outputs(); overlaysgen::Outputs(); });
    EXPECT_EQ(screengen::testing::ExpectLabelsStandOut(labels), int(labels.size()));
    EXPECT_GE(labels.size(), 5u);
}
