/*
 * Checks the look-up of built-in resources by number and type. Bytes from Find go on to the cursor
 * decoder, and an unknown pair gives empty bytes, which the decoder turns into a null handle. A
 * hook, while set, is told of the look-ups.
 */
#include "platform/input/Resources.h"

#include "platform/input/Cursor.h"
#include "platform/input/CursorImage.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using plat::Resources;

TEST(Resources, GameIconIsAPictureWithTransparentSurroundings)
{
    const auto bytes = Resources::Find(101, Resources::Type::Icon);
    ASSERT_FALSE(bytes.empty());
    std::string error;
    const auto image = plat::cursor::CursorImage::FromBytes(bytes, &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->frames.size(), 1u);
    const plat::cursor::CursorFrame& frame = image->frames[0];
    ASSERT_EQ(frame.width, 32);
    ASSERT_EQ(frame.height, 32);
    ASSERT_EQ(frame.pixels.size(), 32u * 32u);

    int opaque = 0, transparent = 0;
    // Alpha is the top byte of a pixel. Partly transparent pixels count in neither sum, and the
    // floors of 100 and 200 out of 1024 leave room for small changes to the drawing.
    for (uint32_t p : frame.pixels) {
        opaque += (p >> 24) == 0xFF;
        transparent += (p >> 24) == 0;
    }
    EXPECT_GT(opaque, 100);
    EXPECT_GT(transparent, 200);
    // Lens rim top left, handle bottom right, nothing in the other corners.
    auto at = [&](int x, int y) { return frame.pixels[size_t(y) * 32 + size_t(x)]; };
    // Pixels are stored row by row, so (12, 3) is index 3 * 32 + 12 = 108.
    EXPECT_EQ(at(12, 3) >> 24, 0xFFu);
    EXPECT_EQ(at(26, 26) >> 24, 0xFFu);
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_EQ(at(x, y), 0u) << x << "," << y;

    // Made once: later look-ups give the same bytes; usable where icons name cursors.
    EXPECT_EQ(Resources::Find(101, Resources::Type::Icon).data(), bytes.data());
    EXPECT_TRUE(plat::cursor::CreateFromBytes(bytes));
}

TEST(Resources, UnknownIdsAreNotFound)
{
    // The type is part of the look-up: 101 is found as an icon but not as a cursor.
    const std::pair<int, Resources::Type> cases[] = {
        {101, Resources::Type::Cursor}, {0, Resources::Type::Cursor}, {0, Resources::Type::Icon},
        {102, Resources::Type::Icon},   {-101, Resources::Type::Icon}, {32512, Resources::Type::Cursor},
    };
    for (auto [id, type] : cases) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Resources::Find(id, type).empty());
    }
    EXPECT_FALSE(plat::cursor::CreateFromBytes(Resources::Find(32512, Resources::Type::Cursor)));
}

TEST(Resources, FindHookSeesEveryLookup)
{
    std::vector<std::pair<int, Resources::Type>> asked;
    // The hook refers to a local vector, so it must be removed before the test ends. It is told of
    // 7 although nothing is found there, and 8 comes after the removal and is not recorded.
    Resources::SetFindHook([&](int id, Resources::Type type) { asked.emplace_back(id, type); });
    Resources::Find(101, Resources::Type::Icon);
    Resources::Find(7, Resources::Type::Cursor);
    Resources::SetFindHook(nullptr);
    Resources::Find(8, Resources::Type::Cursor);
    const std::vector<std::pair<int, Resources::Type>> expected = {{101, Resources::Type::Icon},
                                                                   {7, Resources::Type::Cursor}};
    EXPECT_EQ(asked, expected);
}
