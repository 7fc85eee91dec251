// Fuzz target: the saved game through the steps of Continue. The input is the
// profile's save file of the investigation "Case" (two rooms and a close-up)
// without its CRC-32: the target appends the check value of the input as it
// stands, so that mutations reach the blocks instead of the check. The file is
// opened and its first block read, the investigation reset and its block read,
// then entered or resumed as the game does (a block that does not fit restarts
// it), and a few frames are played and drawn.
//
// FUZZ_WRITE_SEED=<file> writes a save of the case in play (the close-up open
// over the hall), without its check value, to that file and ends: the seed of
// this target.
#include "CaseWorld.h"

#include "game/SpyGame/Investigation/CSavedGame.h"

#include "umbr/kernel/aCrc32.h"
#include "umbr/kernel/aStringList.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

struct Continue {
    static constexpr size_t CheckBytes = 4; // the save's CRC-32, little-endian, at its end

    fuzz::CaseWorld world;
    CSavedGame saved{world.Inv()};
    aStringList investigations;

    Continue()
    {
        const std::string list = "Case\n";
        investigations.SetText(list.data(), list.size());
        world.LoadAndCreate();
    }

    void WriteSeed(const char* path)
    {
        world.Inv().Reset(false);
        world.Inv().Entry();
        world.Frames(3, 0.05f);
        world.Inv().JumpToRoom("Desk", true, false);
        world.Frames(3, 0.05f);
        if (!saved.Save("Case")) {
            std::fprintf(stderr, "save_fuzz: the seed save failed\n");
            std::_Exit(1);
        }
        std::ifstream in(aFileServer::translate(g_profile.GetSaveGameFileName()).path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (bytes.size() < CheckBytes) {
            std::fprintf(stderr, "save_fuzz: the seed save is too short\n");
            std::_Exit(1);
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes.substr(0, bytes.size() - CheckBytes);
        out.close();
        // Not exit(): the fuzzer's exit hook reports any exit as a failed run.
        std::_Exit(out ? 0 : 1);
    }

    // The game's Continue: CSavedGame::Open, then (after the load) the entry
    // of a continued investigation.
    void Run(std::string_view body)
    {
        std::string file(body);
        const uint32_t crc = aCrc32::Of(reinterpret_cast<const uint8_t*>(body.data()), body.size());
        for (size_t i = 0; i < CheckBytes; ++i)
            file += char(crc >> (8 * i) & 0xFF);
        fuzz::CaseWorld::WriteNamed(g_profile.GetSaveGameFileName(), file);
        const std::string name = saved.Open(investigations, false, "CSpyMain::ContinuePlay()");
        if (name.empty())
            return;
        CInvestigation& inv = world.Inv();
        inv.Reset(false);
        if (!saved.ReadInvestigation()) {
            inv.Reset(false);
            inv.Entry();
        } else if (inv.GetState() == CInvestigation::StateReady) {
            inv.Entry();
        } else if (inv.GetState() == CInvestigation::StatePlaying || inv.GetState() == CInvestigation::StatePaused) {
            inv.Resume(true);
        }
        world.Frames(3, 0.05f);
        inv.Leave();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Kept to the end of the process: the servers go with it.
    static Continue& game = *new Continue;
    if (const char* seed = std::getenv("FUZZ_WRITE_SEED"))
        game.WriteSeed(seed);
    game.Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
