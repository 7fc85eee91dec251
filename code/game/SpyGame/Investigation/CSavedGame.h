#pragma once
#include "umbr/kernel/aSerializeFile.h"

#include <memory>
#include <string>

class aImage;
class aStringList;
class CInvestigation;

// The saved game of the current profile and play mode: writing it with the
// picture of the last scene, and the steps of continuing it. The game in
// progress owns one for the whole run; the archive stays open between Open
// and ReadInvestigation.
class CSavedGame {
public:
    // The investigation name of a finished storyline: never continued.
    static constexpr const char* EndGame = "EndGame";
    static constexpr const char* FindAll = "FindAll";
    static constexpr int PictureWidth = 950;
    static constexpr int PictureHeight = 450;
    static constexpr int PictureX = 37;
    static constexpr int PictureY = 132;

    explicit CSavedGame(CInvestigation& investigation) : m_investigation(investigation) {}

    // The old picture goes; unless saves are disabled the game-in-progress
    // block with that name and the investigation's block are written. False
    // only when writing failed (logged; the previous file stays).
    bool Save(const std::string& investigationName);
    // The room stack as the picture of the current mode (also with saves
    // disabled).
    bool SaveThumbnail();
    // The confirmed leaving: the room's pick effects finish, then Save and,
    // when it succeeded, SaveThumbnail. False when the game was not written.
    bool SaveAndExit(const std::string& investigationName);

    // Opens the saved game of the current mode and reads its first block.
    // Returns the investigation to continue, with the archive left open, or
    // "" after abandoning it. caller names the operation in the log; findAll
    // continues any name but "EndGame" as "FindAll".
    std::string Open(aStringList& investigations, bool findAll, const char* caller);
    // The picture of the current mode, bloomed, or none.
    std::shared_ptr<aImage> LoadPicture() const;
    // The investigation's block from the open archive, which closes. False
    // when it does not fit (logged, abandoned): the investigation restarts.
    bool ReadInvestigation();
    // Abandons an open archive.
    void Abandon() { m_archive.Abort(); }

    aSerialize::aSerializeFile& GetArchive() { return m_archive; }

private:
    void SerializeHeader(aSerialize::aSerializeUnit& unit, std::string& investigationName);

    CInvestigation& m_investigation;
    aSerialize::aSerializeFile m_archive;
};
