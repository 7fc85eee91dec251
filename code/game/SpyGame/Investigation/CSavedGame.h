#pragma once
#include "umbr/kernel/aSerializeFile.h"

#include <memory>
#include <string>
#include <utility>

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

    // Unless saves are disabled (then the old picture goes) the
    // game-in-progress block with that name and the investigation's block are
    // written. False only when writing failed (logged; the previous file and
    // its picture stay).
    bool Save(const std::string& investigationName);
    // The room stack as the picture of the current mode (also with saves
    // disabled). When it cannot be written the old picture goes.
    bool SaveThumbnail();
    // The confirmed leaving: the room's pick effects finish, then Save and,
    // when it succeeded, SaveThumbnail. False when the game was not written.
    bool SaveAndExit(const std::string& investigationName);

    // Opens the saved game of the current mode and reads its first block.
    // Returns the investigation to continue, with the archive left open, or
    // "" after abandoning it. caller names the operation in the log; findAll
    // continues any name but "EndGame" as "FindAll". A file that cannot be
    // read, or names an investigation the list lacks, is moved aside.
    std::string Open(aStringList& investigations, bool findAll, const char* caller);
    // Whether the saved game of the current mode holds a finished storyline
    // (read and left as it is; a file that cannot be read answers false).
    bool IsStorylineFinished();
    // The picture of the current mode, bloomed, or none.
    std::shared_ptr<aImage> LoadPicture() const;
    // The investigation's block from the open archive, which closes. False
    // when it does not fit (logged, abandoned, the file moved aside): the
    // investigation restarts.
    bool ReadInvestigation();
    // True once after a damaged file was moved aside, so that the player is
    // told.
    bool TakeSetAside() { return std::exchange(m_setAside, false); }
    // Abandons an open archive.
    void Abandon() { m_archive.Abort(); }

    aSerialize::aSerializeFile& GetArchive() { return m_archive; }

private:
    void SerializeHeader(aSerialize::aSerializeUnit& unit, std::string& investigationName);
    // Abandons the archive and moves the file aside.
    void SetAside(const std::string& path);

    CInvestigation& m_investigation;
    aSerialize::aSerializeFile m_archive;
    bool m_setAside = false;
};
