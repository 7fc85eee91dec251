#pragma once
// A written room of plain rectangles (and a few pictures) that the control
// tests build their controls in, with a delegate that records what it hears.
#include "game/SpyGame/puzzles/PuzzleDelegates.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/aSerializeChild.h"

#include "ImageGen.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace puzzletest {

// An item over a rectangle; with a picture, an image of that size in one colour.
struct Box {
    std::string item;
    int x, y, width, height;
    bool visible = true;
    uint32_t picture = 0; // ARGB of the picture, 0 for none
};

// Every delegate call, as text, in order.
struct Recorder : CDiscreteSelectorDelegate, CRadioButtonsDelegate, CBloodMicroscopeDelegate {
    std::vector<std::string> calls;
    void OnSelectorChanged(CDiscreteSelector*, uint16_t point) override
    {
        calls.push_back("selector " + std::to_string(point));
    }
    void OnRadioButtonSelected(CRadioButtons*, int32_t index) override
    {
        calls.push_back("radio " + std::to_string(index));
    }
    void OnMicroscopeChanged(CBloodMicroscope*, bool all) override
    {
        calls.push_back(std::string("changed ") + (all ? "true" : "false"));
    }
    void OnUploadStarted() override { calls.push_back("started"); }
    void OnUploadFinished() override { calls.push_back("finished"); }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

class ControlRoomTest : public roomtest::WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }

    // The room "Controls" with that room.ini body and those items, entered.
    CRoomBase& OpenRoom(const std::string& ini, const std::vector<Box>& boxes)
    {
        OpenWritten(Layout(ini, boxes));
        return Enter("Controls");
    }

    // The files of the room "Controls", for a test to add its own to.
    roomtest::WrittenRoom Layout(const std::string& ini, const std::vector<Box>& boxes) const
    {
        roomtest::WrittenRoom layout;
        layout.name = "Controls";
        layout.data["room.ini"] = "[Room]\nClass = RoomBase\nRoomSize = 1024 630\n" + ini;
        std::string items, layouts, images;
        for (const Box& box : boxes) {
            std::string object = box.item;
            for (char& c : object)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            items += "[" + box.item + "]\nObject = " + object + "\nVisible = " + (box.visible ? "1" : "0") + "\n";
            const std::string at = "{X=" + std::to_string(box.x) + ", Y=" + std::to_string(box.y);
            if (box.picture) {
                const std::vector<uint8_t> png =
                    imagegen::EncodePng(imagegen::Blank(box.width, box.height, box.picture));
                layout.data["Images/" + object + ".png"] = std::string(png.begin(), png.end());
                images += object + ".png 8888 8888\n";
                layouts += object + " " + at + "}\n";
            } else {
                layouts += "@" + object + " " + at + ", Width=" + std::to_string(box.width) +
                           ", Height=" + std::to_string(box.height) + "}\n";
            }
        }
        if (!images.empty())
            layout.data["Images/_images.list"] = images;
        layout.data.insert(roomFiles.begin(), roomFiles.end());
        layout.investigation["items_ext.ini"] = items;
        layout.text["layouts.list"] = layouts;
        return layout;
    }

    Recorder heard;
    // More files of the room's data folder (sounds ...), written by OpenRoom.
    std::map<std::string, std::string> roomFiles;
};

} // namespace puzzletest
