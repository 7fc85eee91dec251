#pragma once
// A close-up written for a room test: its class, size and items, each a
// rectangle (a hot spot) at a place of the room, visible or hidden.
#include "game/SpyGame/testing/RoomDriver.h"

#include <cctype>
#include <string>
#include <vector>

namespace roomtest {

struct CloseUpItem {
    std::string name;
    int x, y, w, h;
    bool visible = true;
    std::string settings = ""; // more items_ext.ini lines of the item
};

// The room "name" of that class in "CloseUps/", room.ini's extra sections
// after [Room].
inline WrittenRoom CloseUpLayout(const std::string& name, const std::string& roomClass,
                                 const std::vector<CloseUpItem>& items, const std::string& roomIni = "")
{
    WrittenRoom layout;
    layout.name = name;
    layout.folder = "CloseUps";
    std::string ext, layouts;
    for (const CloseUpItem& item : items) {
        std::string object;
        for (char c : item.name)
            object += std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? char(std::tolower(c)) : '_';
        ext += "[" + item.name + "]\nObject = " + object + "\n" + (item.visible ? "" : "Visible = 0\n") + item.settings;
        layouts += "@" + object + " {X=" + std::to_string(item.x) + ", Y=" + std::to_string(item.y) +
                   ", Width=" + std::to_string(item.w) + ", Height=" + std::to_string(item.h) + "}\n";
    }
    layout.data["room.ini"] = "[Room]\nClass = " + roomClass + "\nRoomSize = 600 400\n" + roomIni;
    layout.investigation["items_ext.ini"] = ext;
    layout.text["layouts.list"] = layouts;
    return layout;
}

} // namespace roomtest
