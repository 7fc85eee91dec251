/*
 * Registers the game's path roots with the file server in layers: "gamedata" on the given folder,
 * then the roots below it, then "language" and the roots below that. Folders name other roots
 * instead of full paths, so moving one root moves those built on it.
 */
#include "game/shell/GameRoots.h"

#include "umbr/kernel/aFileServer.h"

void AssignGameRoots(aFileServer& files, const std::string& gameData, const std::string& language)
{
    static const struct {
        const char* root;
        const char* folder;
    } Roots[] = {
        {"cursors", "gamedata:Cursors/"},   {"images", "gamedata:Images/"},
        {"shaders", "gamedata:Shaders/"},   {"sounds", "gamedata:Sounds/"},
        {"ambients", "sounds:Ambient/"},    {"music", "gamedata:Music/"},
        {"particles", "gamedata:Particles/"}, {"video", "gamedata:Video/"},
    };
    // "comics" and "subtitles" share one folder, so voices and subtitles of the comics lie side by
    // side.
    static const struct {
        const char* root;
        const char* folder;
    } LanguageRoots[] = {
        {"flash", "language:Flash/"},
        {"fonts", "language:Fonts/"},
        {"gui", "language:GUI/"},
        {"voices", "language:Sounds/DialogVoices/"},
        {"comics", "language:Sounds/ComicsVoices/"},
        {"subtitles", "language:Sounds/ComicsVoices/"},
    };
    files.setAssign("gamedata", gameData);
    for (const auto& entry : Roots)
        files.setAssign(entry.root, entry.folder);
    files.setAssign("language", "gamedata:Language/" + language + "/");
    for (const auto& entry : LanguageRoots)
        files.setAssign(entry.root, entry.folder);
}
