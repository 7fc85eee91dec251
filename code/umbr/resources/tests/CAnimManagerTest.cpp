/*
 * Checks how animations are built from ini sections and then found by name and group, using
 * textures from one generated picture. The fixture registers that picture; each test hands the
 * image manager to its own animation manager, writes ini text to disk and loads it directly,
 * through a queue or through a list. Results are read back by lookup and from the captured log,
 * which is cleared where an earlier line could satisfy a later check.
 */
#include "umbr/resources/CAnimManager.h"

#include "ResGfxSupport.h"
#include "umbr/gfx/aAdvAnim.h"
#include "umbr/gfx/aAnim.h"
#include "umbr/resources/aAdvAnimManager.h"
#include "umbr/resources/aImageManager.h"

namespace {

class CAnimManagerTest : public restest::GfxFixture {
protected:
    void SetUp() override
    {
        GfxFixture::SetUp();
        WritePng("Images/strip.png", imagegen::Shapes(32, 16));
        // One picture under both groups the tests load animations into, so the name "strip" can be
        // found with no group and in "Room".
        images.LoadFile(Dir("Images"), "strip.png 8888 8888", "");
        images.LoadFile(Dir("Images"), "strip.png 8888 8888", "Room");
    }
    // Being a member, it is built before SetUp and destroyed after TearDown, so it outlives the
    // graphics server and the application.
    aImageManager images;
};

using aAdvAnimManagerTest = CAnimManagerTest;

} // namespace

TEST_F(CAnimManagerTest, FramesRunLeftToRightAndWrapAtTheTextureEdge)
{
    CAnimManager anims;
    anims.SetImageManager(&images);
    WriteText("animations.ini", "[walk]\nTextureName = strip\nRectFirstSprite = 1 0 10 5\nFramesCount = 5\n"
                                "PixelsStep = 1\nAnimSpeed = 0.1\nAnimMode = 4\n");
    anims.LoadFile(Path("animations.ini"), "");
    aAnim* walk = anims.GetAnimation("walk", "");
    ASSERT_NE(walk, nullptr);
    ASSERT_EQ(walk->getFramesCount(), 5);
    // x 1, 12; a third at 23 would end past 32: the next row, 5 + 1 px down, from x 1 again.
    const aRect expected[] = {{1, 0, 10, 5}, {12, 0, 10, 5}, {1, 6, 10, 5}, {12, 6, 10, 5}, {1, 12, 10, 5}};
    // The fifth rectangle starts at y 12 and is 5 high, so it ends at 17 in a picture 16 high:
    // only the right edge wraps, and the bottom edge neither clips nor drops a frame.
    for (uint16_t i = 0; i < 5; ++i) {
        EXPECT_EQ(walk->getFrameAt(i)->rect, expected[i]) << i;
        EXPECT_EQ(walk->getFrameAt(i)->duration, 1);
    }
    EXPECT_EQ(walk->getFrame(), 0);
    EXPECT_FLOAT_EQ(walk->getFrameTime(), 0.1f);
    EXPECT_EQ(walk->defaultMode, 4u);
    EXPECT_FALSE(walk->stopped);
}

TEST_F(CAnimManagerTest, NamesGroupsDefaultsAndFaults)
{
    CAnimManager anims;
    // The same path is loaded for real below, so this refused call must not leave it marked as
    // loaded.
    anims.LoadFile(Path("animations.ini"), "");
    EXPECT_TRUE(log.HasLine("CAnimManager. Class Not Initialized!"));
    anims.SetImageManager(&images);

    WriteText("animations.ini", "[Walk]\nTextureName = strip\nRectFirstSprite = 0 0 8 8\nFramesCount = 2\n"
                                "[ghost]\nTextureName = nothing\nRectFirstSprite = 0 0 8 8\nFramesCount = 2\n"
                                "[bare]\nTextureName = strip\n");
    anims.LoadFile(Path("animations.ini"), "Room");
    // Letter case does not matter; the group does.
    aAnim* walk = anims.GetAnimation("WALK", "room");
    ASSERT_NE(walk, nullptr);
    // [Walk] gives neither AnimSpeed nor AnimMode, so these are the defaults: 0.025 per frame and
    // mode 1.
    EXPECT_FLOAT_EQ(walk->getFrameTime(), 0.025f);
    EXPECT_EQ(walk->defaultMode, 1u);
    EXPECT_FALSE(anims.HasAnimation("walk", ""));
    // Cleared after the HasAnimation call, so the messages checked next can only come from
    // GetAnimation.
    log.Clear();
    EXPECT_EQ(anims.GetAnimation("walk", ""), nullptr);
    EXPECT_TRUE(log.HasLine("AnimManager. Cannot find animation: walk"));
    EXPECT_EQ(anims.GetAnimation("walk", "Hall"), nullptr);
    EXPECT_TRUE(log.HasLine("AnimManager. Cannot find animation: walk : Hall"));
    // A missing texture skips the section; missing keys read as 0 frames.
    EXPECT_FALSE(anims.HasAnimation("ghost", "Room"));
    ASSERT_TRUE(anims.HasAnimation("bare", "Room"));
    EXPECT_EQ(anims.GetAnimation("bare", "Room")->getFramesCount(), 0);

    // The file is not read again; a second load of the same keys keeps the first.
    log.Clear();
    anims.LoadFile(Path("animations.ini"), "Room");
    EXPECT_TRUE(log.HasLine("AnimManager. Animation with name \"Walk:Room\" already exist!"));
    EXPECT_EQ(anims.GetAnimation("walk", "Room"), walk);

    // Both registered sections, Walk and bare, go with their file.
    anims.UnloadFile(Path("animations.ini"), "Room");
    EXPECT_EQ(anims.GetAnimationCount(), 0u);
}

TEST_F(CAnimManagerTest, QueuedFilesLoadInOrder)
{
    CAnimManager anims;
    anims.SetImageManager(&images);
    WriteText("a.ini", "[one]\nTextureName = strip\nRectFirstSprite = 0 0 8 8\nFramesCount = 1\n");
    WriteText("b.ini", "[one]\nTextureName = strip\nRectFirstSprite = 0 0 8 8\nFramesCount = 3\n");
    // Both files define "one", with 1 and 3 frames, so the frame count tells which file supplied
    // the animation. The same name in "Room" is a separate key and does not clash.
    anims.AddFileToLoad(Path("a.ini"), "");
    anims.AddFileToLoad(Path("b.ini"), "");
    anims.AddFileToLoad(Path("b.ini"), "Room");
    EXPECT_EQ(anims.GetQueueSize(), 3u);
    anims.LoadQueuedFiles();
    EXPECT_EQ(anims.GetQueueSize(), 0u);
    EXPECT_EQ(anims.GetAnimation("one", "")->getFramesCount(), 1); // a.ini first
    EXPECT_EQ(anims.GetAnimation("one", "Room")->getFramesCount(), 3);
    anims.AddFileToLoad(Path("a.ini"), "Other");
    anims.ClearLoadQueue();
    anims.LoadQueuedFiles();
    EXPECT_FALSE(anims.HasAnimation("one", "Other"));
}

TEST_F(aAdvAnimManagerTest, ListLinesNameDescriptionFiles)
{
    aAdvAnimManager manager;
    manager.LoadFile(Dir("Anims"), "door", "");
    EXPECT_TRUE(log.HasLine("aAdvAnimManager::LoadFile(). Class Not Initialized!"));
    manager.SetImageManager(&images);

    WriteText("Anims/door.ini", "[_General_]\nWidth = 8\nHeight = 8\nAutoStart = 1\n[_Play_]\nopen = (Fps=10)\n"
                                "[open]\nTexture = strip\nAutoFrames = 3\n");
    const std::string list = WriteText("Anims/_animations.list", "door\nmissing\n");
    manager.AddListToTask(list, "Room", "");
    // Runs both queued lines; "missing" has no ini file behind it and must not stop the list or
    // add an entry, so the count is 1.
    manager.ExecuteTasks();
    EXPECT_EQ(manager.GetAnimationCount(), 1u);
    std::shared_ptr<aAdvAnim> door = manager.GetAnimation("DOOR", "room");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->width, 8);
    EXPECT_TRUE(door->playing);
    EXPECT_EQ(manager.GetFileFromLine("door"), "door");

    log.Clear();
    manager.LoadFile(Dir("Anims"), "door", "Room");
    EXPECT_TRUE(log.HasLine("aAdvAnimManager::LoadFile(). Animation with name \"door.ini\" already loaded!"));
    EXPECT_EQ(manager.GetAnimation("door", "Room"), door);
    // A lookup without a group does not fall back to the entry in "Room".
    EXPECT_EQ(manager.GetAnimation("door", ""), nullptr);
    EXPECT_TRUE(log.HasLine("aAdvAnimManager. Cannot find animation: door"));

    // Unloading takes the list line, as loading does, not the path of the ini file.
    EXPECT_TRUE(manager.UnloadFile("door", "Room"));
    EXPECT_FALSE(manager.HasAnimation("door", "Room"));
    EXPECT_EQ(door->width, 8); // a holder keeps its copy alive
}
