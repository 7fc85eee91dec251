/*
 * Writes the game in progress to the profile's save file, keeps a picture of the last scene beside
 * it, and reads both back. Save and Open share SerializeHeader, so the investigation's name comes
 * before its block in both directions. Continuing takes two calls in order: Open reads the name
 * and leaves the archive open, then ReadInvestigation reads the block from where Open stopped. A
 * file that fails in either step goes through SetAside, which raises the flag that TakeSetAside
 * hands out.
 */
#include "game/SpyGame/Investigation/CSavedGame.h"

#include "game/SpyGame/Investigation/CInvestigation.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/shell/CGameIni.h"
#include "game/shell/Profile.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aSurface.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/aStringList.h"
#include "umbr/kernel/a_log.h"
#include "umbr/util/aRect.h"

#include <filesystem>
#include <system_error>

namespace {

// With no settings object, saves count as enabled.
bool SavesDisabled()
{
    const CGameIni* settings = CGameIni::getSingleton();
    return settings && settings->DisableSaves;
}

// No file server counts as no file, so a true answer also means aFileServer::get() can be used to
// delete it.
bool Exists(const std::string& path)
{
    const aFileServer* files = aFileServer::get();
    return files && files->fileExists(path, false);
}

// A damaged saved game goes out of the way of the next save:
// "<name>.save.bad", or the first free "<name>.save.bad<n>" so that an earlier
// one is kept; past the last number, that one is replaced.
void MoveAside(const std::string& path)
{
    constexpr int LastNumber = 9;
    const std::string disk = aFileServer::translate(path).path;
    std::string bad = disk + ".bad";
    std::error_code ec;
    // With .bad and .bad2 taken, n = 2 tries .bad2 and n = 3 stops at the free .bad3. The name
    // made at n = 9 is not tested, so .bad9 is the one replaced.
    for (int n = 2; n <= LastNumber && std::filesystem::exists(bad, ec); ++n)
        bad = disk + ".bad" + std::to_string(n);
    std::filesystem::rename(disk, bad, ec);
    if (ec)
        a_log("Cannot move the damaged save-file to %s: %s", bad.c_str(), ec.message().c_str());
    else
        a_log("Damaged save-file moved to %s", bad.c_str());
}

// The folder of a file to be written, made when missing.
void MakeFolder(const std::string& path)
{
    const std::string folder = file_getDir(path);
    std::error_code error;
    // The error_code overload keeps a failed creation from throwing filesystem_error, which Save
    // does not catch.
    if (!folder.empty())
        std::filesystem::create_directories(folder, error);
}

} // namespace

// Works both ways: the unit's mode decides whether the name is written or filled in. The version
// byte is written as 0 and not checked on reading.
void CSavedGame::SerializeHeader(aSerialize::aSerializeUnit& unit, std::string& investigationName)
{
    auto block = unit.BeginChild("<SpyMain>", 1);
    uint8_t version = 0;
    block->SerializeRaw(&version, 1);
    aSerialize::SerializeString(*block, investigationName);
    block->End();
}

bool CSavedGame::Save(const std::string& investigationName)
{
    if (SavesDisabled()) {
        // No game is written: a picture left would belong to none.
        const std::string picture = g_profile.GetLastSaveImageFileName();
        if (Exists(picture))
            aFileServer::get()->deleteFile(picture);
        return true;
    }
    // Taken before serializing, because saving settles the investigation: it can close the journal
    // or map and end a wait for a dialog.
    const CInvestigation::PlaySnapshot before = m_investigation.TakePlaySnapshot();
    try {
        const std::string path = g_profile.GetSaveGameFileName();
        MakeFolder(path);
        m_archive.OpenSave(path, true);
        std::string name = investigationName;
        SerializeHeader(m_archive, name);
        aSerialize::SerializeEntity(m_archive, m_investigation);
        // Closed inside the try, so that an aSerializeException from closing also restores the
        // snapshot.
        m_archive.Close();
        // A finished storyline is never continued: no picture goes with it.
        const std::string picture = g_profile.GetLastSaveImageFileName();
        if (investigationName == EndGame && Exists(picture))
            aFileServer::get()->deleteFile(picture);
        return true;
    } catch (const aSerialize::aSerializeException& e) {
        a_log("Error saving game: %s", e.GetDescription().c_str());
        m_archive.Abort();
        // Not written: the game goes on as it was before the save.
        m_investigation.RestorePlaySnapshot(before);
        return false;
    }
}

bool CSavedGame::SaveThumbnail()
{
    const std::string path = g_profile.GetLastSaveImageFileName();
    MakeFolder(path);
    aSurface surface(1024, 768);
    if (surface.BeginScene(true, true, 0xFF000000)) {
        m_investigation.RenderRoomStack();
        surface.EndScene();
    }
    // The area ends at 37 + 950 = 987 and 132 + 450 = 582, inside the 1024 x 768 surface.
    const aRect area(PictureX, PictureY, PictureWidth, PictureHeight);
    if (surface.SaveToImage(path, false, &area))
        return true;
    // The old picture would show another moment than the game just saved.
    if (Exists(path))
        aFileServer::get()->deleteFile(path);
    return false;
}

bool CSavedGame::SaveAndExit(const std::string& investigationName)
{
    // Saving finishes these effects too, but not when saves are disabled, and the picture is still
    // drawn then.
    if (CRoomBase* room = m_investigation.GetCurrentRoom())
        room->FinishPickEffects();
    if (!Save(investigationName))
        return false;
    // The result is ignored: the game is already written, so a failed picture does not stop the
    // leaving.
    SaveThumbnail();
    return true;
}

std::string CSavedGame::Open(aStringList& investigations, bool findAll, const char* caller)
{
    if (SavesDisabled())
        return {};
    const std::string path = g_profile.GetSaveGameFileName();
    if (!Exists(path))
        return {};
    try {
        m_archive.Clear(true);
        m_archive.OpenLoad(path);
        std::string name;
        SerializeHeader(m_archive, name);
        // Tested before findAll replaces the name, so a finished storyline is not continued as
        // FindAll.
        if (name != EndGame) {
            if (findAll)
                name = FindAll;
            // FindAll must be in the list as well, or the file is moved aside. Returning from
            // inside the loop skips the Abort below and leaves the archive open.
            for (investigations.First(); !investigations.IsEnd(); investigations.Next())
                if (investigations.GetCurrent() == name)
                    return name;
            a_log("%s. Investigation '%s' not found!", caller, name.c_str());
            SetAside(path);
        }
    } catch (const aSerialize::aSerializeException& e) {
        a_log("Failed load the save-file: %s", e.GetDescription().c_str());
        SetAside(path);
    }
    // Reached by a finished storyline, whose file stays in place, and after SetAside.
    m_archive.Abort();
    return {};
}

bool CSavedGame::IsStorylineFinished()
{
    if (SavesDisabled())
        return false;
    const std::string path = g_profile.GetSaveGameFileName();
    if (!Exists(path))
        return false;
    std::string name;
    try {
        m_archive.Clear(true);
        m_archive.OpenLoad(path);
        SerializeHeader(m_archive, name);
    } catch (const aSerialize::aSerializeException&) {
        // The name may already be filled when the exception comes; cleared, it cannot match
        // EndGame.
        name.clear();
    }
    m_archive.Abort();
    return name == EndGame;
}

void CSavedGame::SetAside(const std::string& path)
{
    m_archive.Abort();
    MoveAside(path);
    m_setAside = true;
}

std::shared_ptr<aImage> CSavedGame::LoadPicture() const
{
    const std::string path = g_profile.GetLastSaveImageFileName();
    if (!Exists(path))
        return nullptr;
    // A picture that exists but does not load gives null, the same as a missing one.
    auto picture = std::make_shared<aImage>(path, 26, 21);
    if (!picture->isLoaded())
        return nullptr;
    const aImage::BloomParam bloom(5, 150.f);
    picture->setEffect(aImage::ModeBlur, &bloom);
    return picture;
}

// Needs the archive as a successful Open left it, with the same profile and mode, since the file
// to set aside is named anew from g_profile. After false the investigation may be partly
// overwritten, so it must be restarted and not played on.
bool CSavedGame::ReadInvestigation()
{
    try {
        aSerialize::SerializeEntity(m_archive, m_investigation);
        m_archive.Close();
        return true;
    } catch (const aSerialize::aSerializeException& e) {
        a_log("Serialization error: %s", e.GetDescription().c_str());
        a_log("Save-file does not approach for this version, investigation restart.");
        SetAside(g_profile.GetSaveGameFileName());
        return false;
    }
}
