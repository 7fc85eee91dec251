// The item dialogs' frames: sizes the layouts stretch, the rim at the edge
// and an opaque inside, the same bytes every run.
#include "ItemDialogPictures.h"

#include <gtest/gtest.h>

// Checks the four item dialog frames by their pixels and encoded bytes. Each table row holds a
// drawn frame with its expected size and rim colour, and the loop probes two opposite corners and
// the centre. The sizes are asserted first, because the probes use coordinates derived from them.
// Two runs of ItemDialogOutputs must then agree in paths and bytes, with the item frame in first
// place.
TEST(ItemDialogPictures, FramesHaveTheirSizesRimsAndOpaqueInsides)
{
    const struct {
        const char* name;
        imagegen::Picture picture;
        int width, height;
        uint32_t rim;
    } cases[] = {
        {"item", ingamegen::ItemFrame(), ingamegen::ItemFrameWidth, ingamegen::ItemFrameHeight, 0xFFC0A060},
        {"evidence", ingamegen::EvidenceFrame(), ingamegen::EvidenceFrameWidth, ingamegen::EvidenceFrameHeight,
         0xFF5A3A1E},
        {"notice", ingamegen::NoticeFrame(), ingamegen::NoticeFrameWidth, ingamegen::NoticeFrameHeight, 0xFFC0A060},
        {"hint", ingamegen::HintFrame(), ingamegen::HintFrameWidth, ingamegen::HintFrameHeight, 0xFF6B4A2A},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.picture.width, c.width);
        ASSERT_EQ(c.picture.height, c.height);
        EXPECT_EQ(c.picture.At(0, 0), c.rim);
        EXPECT_EQ(c.picture.At(c.width - 1, c.height - 1), c.rim);
        // An alpha from 0xF0 up passes as opaque, so a card may be very slightly translucent.
        EXPECT_GE(c.picture.At(c.width / 2, c.height / 2) >> 24, 0xF0u);
        EXPECT_NE(c.picture.At(c.width / 2, c.height / 2), c.rim);
    }
    const auto first = ingamegen::ItemDialogOutputs();
    const auto second = ingamegen::ItemDialogOutputs();
    ASSERT_EQ(first.size(), 4u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].path, second[i].path);
        EXPECT_EQ(first[i].bytes, second[i].bytes) << first[i].path;
    }
    EXPECT_EQ(first[0].path, "Images/InGame/item_frame.png");
}
