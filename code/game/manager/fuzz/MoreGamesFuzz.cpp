// Fuzz target: the more-games file as the main menu reads it. A link the
// menu keeps is a web address the desktop may be handed; any other leaves
// nothing of the file behind.
#include "umbr/kernel/fuzz/FuzzFiles.h"

#include "game/manager/CGameManager.h"

#include "platform/window/OpenUrl.h"
#include "umbr/kernel/aOptionsFile.h"

#include <cstdlib>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::Shared().Write(data, size, "MoreGames.ini", "other.ini");
    aOptionsFile moreGames(path);
    const bool hadLink = moreGames.HasSectionKey("SETUP", "url");
    const std::string url = hadLink ? moreGames.GetSectionValue("SETUP", "url") : std::string();
    if (CGameManager::KeepMoreGames(moreGames)) {
        Check(hadLink && plat::IsWebAddress(url));
        for (char c : url)
            Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        Check(moreGames.GetSectionValue("SETUP", "url") == url);
    } else if (hadLink && !url.empty()) {
        Check(!plat::IsWebAddress(url));
        Check(!moreGames.HasSectionKey("SETUP", "url"));
    }
    return 0;
}
