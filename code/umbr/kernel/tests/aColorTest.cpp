/*
 * Checks that float channels are cut to bytes, 0.5 * 255 = 127.5 giving 127, and that an alpha
 * above 1 throws.
 */
#include "umbr/kernel/aColor.h"
#include "umbr/kernel/aException.h"

#include <gtest/gtest.h>

TEST(aColor, FloatChannelsTruncate)
{
    aColor c(1.f, 1.f, 0.5f, 0.f);
    EXPECT_EQ(c.A(), 255);
    EXPECT_EQ(c.R(), 255);
    EXPECT_EQ(c.G(), 127);
    EXPECT_EQ(c.B(), 0);
}

TEST(aColor, SetNormalAlpha)
{
    aColor c(0x00112233u);
    c.SetNormalAlpha(1.f);
    EXPECT_EQ(c.value, 0xFF112233u);
    EXPECT_THROW(c.SetNormalAlpha(1.5f), aException);
    try {
        c.SetNormalAlpha(2.f);
    } catch (const aException& e) {
        std::string text = e.what();
        // rfind from position 0 tests the prefix only, leaving what follows the bracket open.
        EXPECT_EQ(text.rfind("Application generated exception!\nalpha <= 1.f\nCatch stack:\naColor::SetNormalAlpha (", 0), 0u)
            << text;
    }
}
