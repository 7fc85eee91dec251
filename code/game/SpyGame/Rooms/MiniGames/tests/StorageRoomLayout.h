#pragma once
// The storage rooms' written rooms: items over rectangles or one-colour
// pictures, and text items, added to a written room's files.
#include "game/SpyGame/testing/RoomDriver.h"

#include "ImageGen.h"

#include <cctype>
#include <string>

namespace storagetest {

struct RoomFiles {
    std::string items, layouts, objects, images;

    static std::string Lower(std::string name)
    {
        for (char& c : name)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return name;
    }
    // An item over a rectangle, or over a picture of one colour (ARGB, 0 for none).
    void Add(roomtest::WrittenRoom& room, const std::string& item, int x, int y, int w, int h, bool visible,
             uint32_t picture = 0, const std::string& extra = "")
    {
        const std::string object = Lower(item[0] == '#' ? item.substr(1) : item);
        items += "[" + item + "]\nObject = " + object + "\n" + (visible ? "" : "Visible = 0\n") + extra;
        const std::string at = "{X=" + std::to_string(x) + ", Y=" + std::to_string(y);
        if (picture) {
            const std::vector<uint8_t> png = imagegen::EncodePng(imagegen::Blank(w, h, picture));
            room.data["Images/" + object + ".png"] = std::string(png.begin(), png.end());
            images += object + ".png 8888 8888\n";
            layouts += object + " " + at + "}\n";
        } else {
            layouts += "@" + object + " " + at + ", Width=" + std::to_string(w) + ", Height=" + std::to_string(h) +
                       "}\n";
        }
    }
    // A text item 40 x 30 at (x, y).
    void AddText(const std::string& item, int x, int y)
    {
        const std::string object = Lower(item);
        items += "[" + item + "]\nObject = " + object + "\n";
        objects += "[" + object + "]\nClass = text\nX = " + std::to_string(x) + "\nY = " + std::to_string(y) +
                   "\nWidth = 40\nHeight = 30\nFont = Main\n";
    }
    // The files written into the room.
    void WriteInto(roomtest::WrittenRoom& room) const
    {
        room.investigation["items_ext.ini"] = items;
        room.text["layouts.list"] = layouts;
        room.text["objects.ini"] = objects;
        if (!images.empty())
            room.data["Images/_images.list"] = images;
    }
};

} // namespace storagetest
