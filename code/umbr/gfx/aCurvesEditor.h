#pragma once
#include "umbr/gfx/aContextMenu.h"
#include "umbr/gfx/aCurve.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class aInputServerInterface;

// Holds curves loaded from trajectory files, shifted on screen by an origin,
// with the editing commands prepared in two context menus (the main menu and
// its display submenu). The game keeps its cursor-freeze paths in one.
class aCurvesEditor {
public:
    // Command ids of the menus.
    enum Command : int32_t {
        ShowAllNodes = 0,
        HideNodes = 1,
        ShowSelectedNodes = 2,
        SmoothNode = 3,
        StraightNode = 4,
        CornerNode = 5,
        FixNode = 6,
        DeleteNode = 7,
        AddSmoothCurve = 8,
        AddBezierCurve = 9,
        AddPolyline = 10,
        DeleteCurve = 11,
        CopyCurve = 12,
        ShowPath = 13,
        ClosedCurve = 14,
        DeleteAll = 15,
        Save = 16,
        AddFromFile = 17,
        Quit = 18,
        Display = 19,
        Separator = 255,
    };

    struct Point16 {
        int16_t x = 0;
        int16_t y = 0;
    };

    aCurvesEditor();
    ~aCurvesEditor();
    aCurvesEditor(const aCurvesEditor&) = delete;
    aCurvesEditor& operator=(const aCurvesEditor&) = delete;

    // Reads a trajectory file, moves it by the origin and appends it as a
    // curve named by the file; false (nothing added) when it cannot be read.
    bool LoadCurve(std::string_view fileName);
    // Moves every curve by the change of origin.
    void SetPosition(Point16 point);
    Point16 GetPosition() const { return m_origin; }
    // Null past the end.
    aCurve* GetCurve(size_t index) const;
    size_t GetCurvesCount() const { return m_curves.size(); }
    const std::string& GetCurveName(size_t index) const;

    const aContextMenu::CommandTable& GetCommands() const { return m_commands; }
    aContextMenu& GetMainMenu() { return *m_mainMenu; }
    aContextMenu& GetDisplayMenu() { return *m_displayMenu; }
    int32_t GetSelectedCurve() const { return m_selectedCurve; }
    int32_t GetDisplayMode() const { return m_displayMode; }
    uint16_t GetScreenWidth() const { return m_screenWidth; }
    uint16_t GetScreenHeight() const { return m_screenHeight; }

private:
    struct NamedCurve {
        std::unique_ptr<aCurve> curve;
        std::string name;
    };

    aContextMenu::CommandTable m_commands;
    // The display menu is made first: the main menu points at it.
    std::unique_ptr<aContextMenu> m_displayMenu;
    std::unique_ptr<aContextMenu> m_mainMenu;
    aInputServerInterface* m_input = nullptr;
    Point16 m_origin;
    uint16_t m_screenWidth = 0;
    uint16_t m_screenHeight = 0;
    std::vector<NamedCurve> m_curves;
    int32_t m_selectedCurve = 0;
    int32_t m_hoveredNode = -1;
    int32_t m_selectedNode = -1;
    int32_t m_displayMode = ShowSelectedNodes;
};
