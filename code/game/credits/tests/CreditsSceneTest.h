#pragma once
// The credits over a game folder the test writes: the resource hub, a headless
// graphics server the application knows, fonts of fixed glyph sizes and plain
// pictures.
#include "ImageGen.h"
#include "game/credits/CameraState.h"
#include "game/credits/UCServer.h"
#include "game/manager/testing/ManagerTestFixture.h"
#include "umbr/resources/aImageManager.h"

#include <cstdio>
#include <memory>
#include <string>

namespace credtest {

class CreditsScene : public testkit::game::ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        UC::CameraState::Reset();
        app->SetGraphServer(graph.get());
        MakeServers();
    }
    void TearDown() override
    {
        credits.reset();
        UC::CameraState::Reset();
        app->SetGraphServer(nullptr);
        ManagerTest::TearDown();
    }

    // A font whose printable ASCII glyphs are all `advance` by `height` pixels, white.
    void WriteFont(const std::string& name, int advance, int height)
    {
        WriteData("GameData/Language/English/Fonts/" + name + ".png",
                  imagegen::EncodePng(imagegen::Blank(advance, height, 0xFFFFFFFF)));
        std::string ini = "[General]\nTexture = " + name + ".png\nFormat16 = 4444\nFormat32 = 8888\n[Charlist]\n";
        char line[64];
        for (int c = 0x20; c < 0x7F; ++c) {
            std::snprintf(line, sizeof line, "%X = 0 0 %d %d\n", c, advance, height);
            ini += line;
        }
        WriteData("GameData/Language/English/Fonts/" + name + ".ini", ini);
    }
    // Plain pictures "name width height argb", registered in the group "".
    struct Picture {
        std::string name;
        int width;
        int height;
        uint32_t argb;
    };
    void WritePictures(std::initializer_list<Picture> pictures)
    {
        std::string list;
        for (const Picture& p : pictures) {
            WriteData("GameData/Images/Credits/" + p.name + ".png",
                      imagegen::EncodePng(imagegen::Blank(p.width, p.height, p.argb)));
            list += p.name + ".png 8888 8888\n";
        }
        WriteData("GameData/Images/Credits/_images.list", list);
        hub->GetImageManager()->LoadList("images:Credits/_images.list", "");
    }
    // The script: the text table, fonts S (8 x 30) and L (8 x 40), then the given sections.
    UCServer& Play(const std::string& sections)
    {
        WriteFont("S", 8, 30);
        WriteFont("L", 8, 40);
        WriteData("GameData/Language/English/credits.txt", "a = \"AAAA\"\nb = \"BB\"\nc = \"CCCCCC\"\n");
        WriteData("GameData/Language/English/credits.ini",
                  "[Loc]\nFile = language:credits.txt\n[Fonts]\nS = fonts:S.ini\nL = fonts:L.ini\n" + sections);
        credits = std::make_unique<UCServer>("language:credits.ini", hub->GetImageManager());
        return *credits;
    }
    // Frames of dt seconds.
    void Run(int frames, float dt)
    {
        for (int i = 0; i < frames; ++i)
            credits->Update(dt);
    }
    // The credits drawn in one frame on a black screen.
    void Draw()
    {
        graph->setClearColor(0xFF000000);
        if (graph->beginScene()) {
            credits->Draw();
            graph->endScene();
        }
    }
    uint32_t Pixel(int x, int y) { return graph->getDevice()->BackBuffer()->TexelAt(x, y) | 0xFF000000; }

    std::unique_ptr<UCServer> credits;
};

// A trajectory that stays put at a point and never ends.
inline const char* const Still = "[Trajectory]\nClass = Position\nName = still\nPosition = 512 384\n"
                                 "FadeUpTime = 0\nPeriodShow = 1000\nFadeDnTime = 0\nPeriodAfterDn = 0\n";

} // namespace credtest
