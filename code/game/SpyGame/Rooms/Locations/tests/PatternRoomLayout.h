#pragma once
// The written data of the example room (CPatternRoom or its plain twin): its
// items, their places and texts, and the fuse in the inventory room.
#include "game/SpyGame/testing/RoomDriver.h"

#include <string>
#include <vector>

// Lever at 100, 100 (80 x 80); lamps at 300 + 60 i, 100; "OPEN" and "POWER" at the bottom.
inline const std::vector<std::string> PatternItems = {"#M_LEVER", "LAMP1", "LAMP2", "LAMP3", "OPEN", "POWER"};

inline roomtest::WrittenRoom PatternLayout(const std::string& className = "PatternRoom", const std::string& without = "")
{
    roomtest::WrittenRoom layout;
    layout.name = "Pattern";
    layout.folder = "Rooms";
    layout.data["room.ini"] = "[Room]\nClass = " + className + "\nRoomSize = 1024 630\n[Pattern]\nPower = Pattern:POWER\n"
                              "[Step1]\n[Step2]\n[Step4]\n";
    std::string items, layouts;
    for (size_t i = 0; i < PatternItems.size(); ++i) {
        const std::string& name = PatternItems[i];
        if (name == without)
            continue;
        const std::string object = "obj" + std::to_string(i);
        const bool shown = name == "#M_LEVER" || name == "POWER";
        items += "[" + name + "]\nObject = " + object + "\nVisible = " + (shown ? "1" : "0") + "\n";
        const int x = name == "#M_LEVER" ? 100 : name.starts_with("LAMP") ? 300 + 60 * int(i) : 100 + 60 * int(i);
        const int y = name == "#M_LEVER" || name.starts_with("LAMP") ? 100 : 500;
        const int size = name == "#M_LEVER" ? 80 : 40;
        layouts += "@" + object + " {X=" + std::to_string(x) + ", Y=" + std::to_string(y) +
                   ", Width=" + std::to_string(size) + ", Height=" + std::to_string(size) + "}\n";
    }
    layout.investigation["items_ext.ini"] = items;
    layout.text["layouts.list"] = layouts;
    layout.text["room.txt"] = "MSG_NO_POWER = \"No power\"\n";
    layout.inventoryItems = "[FUSE_INV]\nObject = fuse\nIsQuestItem = Inventory\n";
    layout.inventoryLayouts = "@fuse {X=0, Y=0, Width=40, Height=40}\n";
    return layout;
}
