#pragma once
#include "umbr/kernel/aSerializeEntity.h"

#include <cstdint>
#include <string>
#include <vector>

namespace aSerialize {
class aSerializeUnit;
}

// Everything that belongs to one player: name, volumes, display options, play
// modes, progress, unlocked dossiers, journal pages and first-time-tip flags.
// The current profile is the global g_profile, read and written directly by
// the whole game; the profiles manager keeps copies in its list.
class Profile : public aSerialize::aClassVersion<Profile, 0> {
public:
    // Dossiers unlocked in every new profile, in this order.
    static const std::vector<std::string>& DefaultDossiers();

    Profile();
    // A new profile for a player: the defaults, but with the display options
    // of another profile and tips on.
    Profile(const std::string& name, const Profile& other);
    Profile(const Profile&) = default;
    Profile& operator=(const Profile&) = default;
    virtual ~Profile() = default;

    virtual uint8_t GetClassVersion() const { return ClassVersion; }

    void Serialize(aSerialize::aSerializeUnit& node, uint8_t version);

    void ResetDossiers();

    // The name as UTF-16, for display.
    std::u16string GetDisplayName() const;

    // Saved-game names: "userprof:Saved Games/<company>/<app>/<app>_<escaped name>",
    // then "FA" (find-all mode) or "Epil" (epilogue mode) or nothing, and the
    // extension.
    std::string GetFileStem() const;
    std::string GetSaveGameFileName() const;
    std::string GetLastSaveImageFileName() const;
    // Removes the ".save" and ".lsg" files of every mode that exist.
    void DeleteSaveFiles() const;

    // Letters, digits and "_" stay; every other byte becomes "%" and its
    // %2x form, each run of them led by "+" and closed by "+" before the next
    // kept character.
    static std::string EscapeName(const std::string& name);

    // Names the saved files are built from; "Vorn" and "Lumvane Games" until
    // the application sets its own.
    static void SetApplication(const std::string& appName, const std::string& company);
    static const std::string& GetAppName();
    static const std::string& GetCompany();

    // Windows-1251 bytes; compared without regard to letter case.
    std::string name = "Player";
    int32_t reservedA = 0;
    float soundVolume = 1.0f;
    float musicVolume = 0.5f;
    float ambientVolume = 1.0f;
    float voiceVolume = 0.7f;
    int32_t reservedB = 0;
    bool vsync = true;
    bool showTips = true;
    bool fullScreen = true;
    bool wideScreen = false;
    bool findAllMode = false;
    bool findAllCompleted = false;
    bool epilogueMode = false; // not saved
    bool gameCompleted = false;
    std::vector<std::string> dossiers;
    int32_t dossierPage = 0;
    int32_t journalPage = 0;
    int32_t journalPages = 1;

    // First-time-tip triggers.
    bool inventoryTrigger = false;
    bool inventoryScrollTrigger = false;
    int16_t inventoryScrollAnchor = -1;
    bool hintButtonUsed = false;
    bool journalTrigger = false;
    bool thirdMessage = false;
    uint16_t messageCounter = 0;
    bool listTrigger = false;
    bool mapDisabledTrigger = false;
    bool mapTrigger = false;
    bool journalGuideTrigger = false;
    bool transitionTrigger = false; // not saved
    bool heldItemTrigger = false;   // not saved

    // Tips already shown.
    bool tipShownInventory = false;
    bool tipShownInventoryScroll = false;
    bool tipShownHintBtn = false;
    bool tipShownJournal = false;
    bool reservedC = false;
    bool tipShownListHo = false;
    bool tipShownMapDisable = false;
    bool tipShownMap = false;
    bool tipShownJournalGuide = false;
    bool tipShownTransition = false; // not saved
    bool tipShownHeldItem = false;   // not saved
};

// The current player profile.
extern Profile g_profile;
