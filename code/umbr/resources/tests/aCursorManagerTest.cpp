/*
 * Checks how aCursorManager registers cursor files from list lines and hands them out by name and
 * group. Small generated cursor files with known hot spots are written first, then loaded through
 * a list or line by line, and the filled records are compared with what the files hold. Names that
 * are not registered yield the system arrow, while bad lines and unreadable files are logged and
 * leave nothing behind.
 */
#include "umbr/resources/aCursorManager.h"

#include "ResTestSupport.h"
#include "platform/input/tests/CursorFiles.h"

namespace {

class aCursorManagerTest : public restest::Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // The two numbers are the hot spot, which the tests expect back in the record.
        Write("Cursors/arrow.cur", cursorfiles::MonoCursor(3, 9));
        // The blank in the name shows that the file part of a line does not end at the first
        // blank.
        Write("Cursors/hand 2.cur", cursorfiles::MonoCursor(5, 1));
        Write("Cursors/broken.cur", {1, 2, 3});
    }
    aCursorManager manager;
};

} // namespace

TEST_F(aCursorManagerTest, LinesRegisterCursorsWithTheirHotSpots)
{
    const std::string list = WriteText("Cursors/_cursors.list", "arrow.cur 0 CURSOR 0 0\nhand 2.cur 0 CURSOR 1 1\n");
    manager.LoadList(list, "Game");
    aCursorRecord record;
    // A stale value, to show that a found cursor sets this field to 0.
    record.reserved = 77;
    ASSERT_TRUE(manager.GetCursor("arrow", "Game", record));
    ASSERT_TRUE(record.handle);
    // The arrow is the fallback for unknown names, so a different handle proves that the file was
    // loaded.
    EXPECT_NE(record.handle, plat::cursor::SystemArrow());
    EXPECT_EQ(record.reserved, 0u);
    EXPECT_EQ(record.hotSpotX, 3u);
    EXPECT_EQ(record.hotSpotY, 9u);
    ASSERT_TRUE(manager.GetCursor("hand 2", "Game", record));
    // The line ends in "1 1" but the file says 5: the hot spot comes from the file, not from the
    // numbers in the line.
    EXPECT_EQ(record.hotSpotX, 5u);
    EXPECT_EQ(manager.FindNameByHandle(record.handle), "hand 2");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(aCursorManagerTest, UnknownNamesGiveTheSystemArrowAndKeysKeepCase)
{
    manager.LoadFile(Dir("Cursors"), "arrow.cur 0 CURSOR 0 0", "");
    aCursorRecord record;
    record.reserved = 5;
    record.hotSpotX = 9;
    // The result is true even for an unknown name. To notice the fallback, a caller has to compare
    // the handle with the system arrow.
    EXPECT_TRUE(manager.GetCursor("ARROW", "", record));
    EXPECT_EQ(record.handle, plat::cursor::SystemArrow());
    EXPECT_EQ(record.hotSpotX, 0u);
    EXPECT_EQ(record.hotSpotY, 0u);
    EXPECT_EQ(record.reserved, 5u); // left as it was
    EXPECT_TRUE(manager.GetCursor("arrow", "", record));
    EXPECT_NE(record.handle, plat::cursor::SystemArrow());
    // Only keys with a group give a name by handle.
    EXPECT_EQ(manager.FindNameByHandle(record.handle), "");
    EXPECT_EQ(manager.FindNameByHandle(plat::cursor::SystemArrow()), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(aCursorManagerTest, FaultyLinesAndFilesAreLogged)
{
    // The first four lines fail while being split: too few fields, or a name without an extension.
    // The others are well formed but give no cursor.
    struct Case {
        std::string line;
        std::string log;
    } cases[] = {
        {"arrow.cur 0 CURSOR 0", "aCursorManager: Error in line: arrow.cur 0 CURSOR 0"},
        {"arrow.cur 0 CURSOR", "aCursorManager: Error in line: arrow.cur 0 CURSOR"},
        {"arrow.cur", "aCursorManager: Error in line: arrow.cur"},
        {"arrow 0 CURSOR 0 0", "aCursorManager: Error in line: arrow 0 CURSOR 0 0"},
        {"broken.cur 0 CURSOR 0 0", "aCursorManager. Cursor with name \"broken.cur\" not loaded!"},
        {"missing.cur 0 CURSOR 0 0", "aCursorManager. Cursor with name \"missing.cur\" not loaded!"},
        // No cursor of that id is compiled into the program.
        {"builtin.cur 4242 CURSOR 0 0", "aCursorManager. Cursor with name \"builtin.cur\" not loaded!"},
    };
    for (const Case& c : cases) {
        // The manager is shared by all cases, so the log is cleared to tie each message to its own
        // line.
        log.Clear();
        manager.LoadFile(Dir("Cursors"), c.line, "");
        EXPECT_TRUE(log.HasLine(c.log)) << c.line;
    }
    // No failed line may leave an entry, or a later lookup would find a cursor that was never
    // loaded.
    EXPECT_EQ(manager.GetCursorCount(), 0u);

    manager.LoadFile(Dir("Cursors"), "arrow.cur 0 CURSOR 0 0", "G");
    manager.LoadFile(Dir("Cursors"), "arrow.cur 0 CURSOR 0 0", "G");
    EXPECT_TRUE(log.HasLine("aCursorManager. Cursor with name \"arrow.cur\" already loaded!"));
    EXPECT_EQ(manager.GetCursorCount(), 1u);
    EXPECT_EQ(manager.GetFileFromLine("hand 2.cur 0 CURSOR 0 0"), "hand 2.cur");

    // The group is part of the key: the same line with another group matches nothing and removes
    // nothing.
    EXPECT_FALSE(manager.UnloadFile("arrow.cur 0 CURSOR 0 0", ""));
    EXPECT_TRUE(manager.UnloadFile("arrow.cur 0 CURSOR 0 0", "G"));
    EXPECT_EQ(manager.GetCursorCount(), 0u);
}
