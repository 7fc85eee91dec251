#include "umbr/resources/aImageManager.h"

#include "ResGfxSupport.h"
#include "umbr/gfx/aImageData.h"

namespace {

std::vector<std::string> g_callbackFiles;
void RecordFile(std::string& file) { g_callbackFiles.push_back(file); }

class aImageManagerTest : public restest::GfxFixture {
protected:
    void SetUp() override
    {
        GfxFixture::SetUp();
        WritePng("Images/bg.png", imagegen::Shapes(8, 4));
        WritePng("Images/old map.png", imagegen::Shapes(6, 6));
        g_callbackFiles.clear();
        manager.SetLoadCallback(&RecordFile);
    }
    aImageManager manager;
};

} // namespace

TEST_F(aImageManagerTest, LinesRegisterTheirNamesWithFormatsOrLogTheirFault)
{
    struct Case {
        std::string line;
        std::string key;        // registered name ("" none)
        uint32_t format16, format32;
        std::string log;        // expected log line ("" none)
    } cases[] = {
        {"bg.png 0565 8888", "bg", 23, 21, ""},
        {"bg.png   1555   4444 anything else", "bg", 25, 26, ""},
        {"bg.png 0888 DXT5", "bg", 20, plat::gfx::FourCC('D', 'X', 'T', '5'), ""},
        {"bg.png 0566 8888", "bg", 0, 21, "aImageManager. Unknown image format: bg.png 0566 8888"},
        {"old map.png 0565 8888", "old map", 23, 21, ""},
        {"bg.png 0565", "", 0, 0, "aImageManager: Error in line: bg.png 0565"},
        {"bg.png 0565 ", "", 0, 0, "aImageManager: Error in line: bg.png 0565 "},
        {"bg.png", "", 0, 0, "aImageManager: Error in line: bg.png"},
        {"nodot 0565 8888", "", 0, 0, "aImageManager: Error in line: nodot 0565 8888"},
    };
    for (const Case& c : cases) {
        aImageManager fresh;
        log.Clear();
        fresh.LoadFile(Dir("Images"), c.line, "");
        if (c.key.empty()) {
            EXPECT_EQ(fresh.GetImageCount(), 0u) << c.line;
        } else {
            ASSERT_TRUE(fresh.HasImage(c.key, "")) << c.line;
            const aImage* image = fresh.GetImage(c.key, "");
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->getData()->format16, c.format16) << c.line;
            EXPECT_EQ(image->getData()->format32, c.format32) << c.line;
        }
        if (c.log.empty())
            EXPECT_TRUE(log.Lines().empty()) << c.line << ": " << (log.Lines().empty() ? "" : log.Lines()[0]);
        else
            EXPECT_TRUE(log.HasLine(c.log)) << c.line;
    }
}

TEST_F(aImageManagerTest, GroupsNamesAndLookupsIgnoreCase)
{
    const std::string list = WriteText("Images/_images.list", "bg.png 0565 8888\nold map.png 0565 8888\n");
    manager.LoadList(list, "Menu");
    aImage* bg = manager.GetImage("BG", "menu");
    ASSERT_NE(bg, nullptr);
    EXPECT_TRUE(bg->isLoaded());
    EXPECT_EQ(bg->getWidth(), 8);
    EXPECT_EQ(manager.GetImage("bg", "Menu"), bg);
    EXPECT_TRUE(manager.HasImage("old map", "Menu"));
    EXPECT_EQ(g_callbackFiles, (std::vector<std::string>{"bg.png", "old map.png"}));

    // Without the group it is another name.
    log.Clear();
    EXPECT_FALSE(manager.HasImage("bg", ""));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(manager.GetImage("bg", ""), nullptr);
    EXPECT_EQ(manager.GetImage("nothing", "Menu"), nullptr);
    EXPECT_TRUE(log.HasLine("aImageManager. Cannot find image: bg"));
    EXPECT_TRUE(log.HasLine("aImageManager. Cannot find image: nothing : Menu"));
}

TEST_F(aImageManagerTest, SecondRegistrationKeepsTheFirstAndUnloadRemoves)
{
    manager.LoadFile(Dir("Images"), "bg.png 0565 8888", "G");
    aImage* first = manager.GetImage("bg", "G");
    manager.LoadFile(Dir("Images"), "bg.png 1555 1555", "G");
    EXPECT_TRUE(log.HasLine("aImageManager. Image with name \"bg.png\" already loaded!"));
    EXPECT_EQ(manager.GetImage("bg", "G"), first);
    EXPECT_EQ(first->getData()->format16, 23u);
    EXPECT_EQ(g_callbackFiles.size(), 1u);

    // A missing picture is registered all the same.
    manager.LoadFile(Dir("Images"), "missing.png 0565 8888", "G");
    ASSERT_TRUE(manager.HasImage("missing", "G"));
    EXPECT_FALSE(manager.GetImage("missing", "G")->isLoaded());

    EXPECT_FALSE(manager.UnloadFile("bg.png 0565 8888", ""));
    EXPECT_TRUE(manager.UnloadFile("bg.png 0565 8888", "G"));
    EXPECT_FALSE(manager.HasImage("bg", "G"));
    EXPECT_TRUE(manager.UnloadFile("missing.png", "G"));
    EXPECT_EQ(manager.GetImageCount(), 0u);
}

TEST_F(aImageManagerTest, FilePartOfALine)
{
    EXPECT_EQ(manager.GetFileFromLine("old map.png 0565 8888"), "old map.png");
    EXPECT_EQ(manager.GetFileFromLine("a.b.png 0565 8888"), "a.b.png");
    log.Clear();
    EXPECT_EQ(manager.GetFileFromLine("bg.png"), "");
    EXPECT_TRUE(log.HasLine("aImageManager: Error in line: bg.png"));
}
