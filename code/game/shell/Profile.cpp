/*
 * Keeps one player's settings and progress, and works out where that player's saved games lie.
 * Paths are built anew on each call from the application names, the escaped player name and the
 * play mode, so a change to one of these shows in the next path. The application names are shared
 * by all profiles.
 */
#include "game/shell/Profile.h"

#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_string.h"

#include <cstdio>
#include <string_view>

Profile g_profile;

namespace {
struct AppNames {
    std::string app = "Vorn";
    std::string company = "Lumvane Games";
};

// A function-local static is created on first use, so the names are ready even for code that runs
// while globals are still being constructed.
AppNames& Names()
{
    static AppNames names;
    return names;
}

// Tests plain ASCII ranges, so the result does not depend on the locale and accented or Cyrillic
// letters count as not kept.
bool IsKept(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
} // namespace

const std::vector<std::string>& Profile::DefaultDossiers()
{
    // Local to the function because the constructor of the global g_profile already needs the
    // list.
    static const std::vector<std::string> ids{"ardelle_pellam", "noemie_corvisk", "maelis_drennick",
                                              "brisa_valkeny"};
    return ids;
}

Profile::Profile() { ResetDossiers(); }

// Volumes, progress and tip flags keep their defaults; only the three display options come from
// other.
Profile::Profile(const std::string& playerName, const Profile& other) : Profile()
{
    name = playerName;
    vsync = other.vsync;
    fullScreen = other.fullScreen;
    wideScreen = other.wideScreen;
    showTips = true;
}

void Profile::ResetDossiers()
{
    dossiers = DefaultDossiers();
    dossierPage = 0;
}

// No value is given a name, so the order of the calls defines the layout: moving, adding or
// removing one changes the format. The reserved fields hold their places in it. Fields marked as
// not saved are absent here.
void Profile::Serialize(aSerialize::aSerializeUnit& node, uint8_t /*version*/)
{
    using aSerialize::SerializeValue;
    aSerialize::SerializeString(node, name);
    SerializeValue(node, reservedA);
    SerializeValue(node, soundVolume);
    SerializeValue(node, musicVolume);
    SerializeValue(node, ambientVolume);
    SerializeValue(node, voiceVolume);
    SerializeValue(node, reservedB);
    SerializeValue(node, vsync);
    SerializeValue(node, showTips);
    SerializeValue(node, fullScreen);
    SerializeValue(node, wideScreen);
    SerializeValue(node, inventoryTrigger);
    SerializeValue(node, inventoryScrollTrigger);
    SerializeValue(node, inventoryScrollAnchor);
    SerializeValue(node, hintButtonUsed);
    SerializeValue(node, journalTrigger);
    SerializeValue(node, thirdMessage);
    SerializeValue(node, messageCounter);
    SerializeValue(node, listTrigger);
    SerializeValue(node, mapDisabledTrigger);
    SerializeValue(node, mapTrigger);
    SerializeValue(node, journalGuideTrigger);
    SerializeValue(node, tipShownInventory);
    SerializeValue(node, tipShownInventoryScroll);
    SerializeValue(node, tipShownHintBtn);
    SerializeValue(node, tipShownJournal);
    SerializeValue(node, reservedC);
    SerializeValue(node, tipShownListHo);
    SerializeValue(node, tipShownMapDisable);
    SerializeValue(node, tipShownMap);
    SerializeValue(node, tipShownJournalGuide);
    SerializeValue(node, findAllMode);
    SerializeValue(node, findAllCompleted);
    SerializeValue(node, gameCompleted);
    aSerialize::SerializeStringVector(node, dossiers);
    SerializeValue(node, dossierPage);
    SerializeValue(node, journalPage);
    SerializeValue(node, journalPages);
}

std::u16string Profile::GetDisplayName() const { return a_cp1251ToWide(name); }

std::string Profile::EscapeName(const std::string& text)
{
    std::string out;
    bool escaping = false;
    // Example: "Al B" becomes "Al+%20+B". Two spaces give one run, "+%20%20+", and a run at the
    // end of the name gets no closing "+".
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (IsKept(c)) {
            if (escaping)
                out += '+';
            escaping = false;
            out += ch;
        } else {
            if (!escaping)
                out += '+';
            escaping = true;
            char hex[8];
            std::snprintf(hex, sizeof hex, "%%%2x", unsigned(c));
            out += hex;
        }
    }
    return out;
}

std::string Profile::GetFileStem() const
{
    const AppNames& n = Names();
    return "userprof:Saved Games/" + n.company + "/" + n.app + "/" + n.app + "_" + EscapeName(name);
}

namespace {
// Find-all mode wins when both flags are set.
const char* ModeSuffix(const Profile& p) { return p.findAllMode ? "FA" : p.epilogueMode ? "Epil" : ""; }
} // namespace

std::string Profile::GetSaveGameFileName() const { return GetFileStem() + ModeSuffix(*this) + ".save"; }

std::string Profile::GetLastSaveImageFileName() const { return GetFileStem() + ModeSuffix(*this) + ".lsg"; }

void Profile::DeleteSaveFiles() const
{
    aFileServer* server = aFileServer::get();
    if (!server)
        return;
    // Uses the stem without the profile's own mode, as the loops add each suffix in turn. They
    // must match the suffixes of ModeSuffix and the extensions of the two file name methods.
    const std::string stem = GetFileStem();
    // Every mode's game and picture: a new profile of the same name must not
    // inherit any of them.
    for (const char* mode : {"", "FA", "Epil"}) {
        for (const char* ext : {".save", ".lsg"}) {
            const std::string path = stem + mode + ext;
            if (server->fileExists(path, false))
                server->deleteFile(path);
        }
    }
}

void Profile::SetApplication(const std::string& appName, const std::string& company)
{
    // Affects the paths of all profiles from here on; files already saved under the earlier names
    // are not moved.
    Names().app = appName;
    Names().company = company;
}

const std::string& Profile::GetAppName() { return Names().app; }

const std::string& Profile::GetCompany() { return Names().company; }
