/*
 * Sets up the command table and two linked context menus, and keeps a list of named curves placed
 * relative to a common origin. Curves are stored in absolute positions: loading adds the current
 * origin once, and a change of origin shifts each curve by the difference. The constructor logs a
 * missing application, graphics server or input server and carries on, leaving the input pointer
 * null or the screen size 0.
 */
#include "umbr/gfx/aCurvesEditor.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/a_log.h"

aCurvesEditor::aCurvesEditor()
{
    aApplication* app = aApplication::Get();
    if (!app)
        a_log("aCurvesEditor. Error, aApplication object not created!");
    aGraphServer* graph = aGraphServer::get();
    if (!graph)
        a_log("aCurvesEditor. Error, aGraphServer object not created!");
    m_input = app ? app->GetInputServer() : nullptr;
    if (!m_input)
        a_log("aCurvesEditor. Error, aInputServer object not created!");
    if (graph) {
        m_screenWidth = uint16_t(graph->GetGameWidth());
        m_screenHeight = uint16_t(graph->GetGameHeight());
    }

    // Texts as the tool shows them (UTF-8).
    m_commands = {
        {ShowAllNodes, "Показать все узлы"},
        {HideNodes, "Не показывать узлы"},
        {ShowSelectedNodes, "Показывать выделенные узлы"},
        {SmoothNode, "Гладкий узел"},
        {StraightNode, "Прямой узел"},
        {CornerNode, "Угловой узел"},
        {FixNode, "Зафиксировать"},
        {DeleteNode, "Удалить узел"},
        {AddSmoothCurve, "Добавить простую кривую"},
        {AddBezierCurve, "Добавить кривую Безье"},
        {AddPolyline, "Добавить ломаную кривую"},
        {DeleteCurve, "Удалить"},
        {CopyCurve, "Копировать"},
        {ShowPath, "Показать путь"},
        {ClosedCurve, "Замкнутая кривая"},
        {DeleteAll, "Удалить всё"},
        {Save, "Сохранить"},
        {AddFromFile, "Добавить из файла"},
        {Quit, "Выйти"},
        {Display, "Отображение"},
        {Separator, ""},
    };

    m_displayMenu = std::make_unique<aContextMenu>();
    m_displayMenu->Init(m_commands, Separator, 0, 0);
    for (int32_t id : {ShowAllNodes, HideNodes, ShowSelectedNodes})
        m_displayMenu->SetItemState(id, aContextMenu::Radio);
    m_displayMenu->Layout({ShowAllNodes, HideNodes, ShowSelectedNodes, -1});

    m_mainMenu = std::make_unique<aContextMenu>();
    m_mainMenu->Init(m_commands, Separator, 0, 0);
    m_mainMenu->SetItemState(ClosedCurve, aContextMenu::Check);
    m_mainMenu->SetItemState(ShowPath, aContextMenu::Check);
    for (int32_t id : {ShowAllNodes, HideNodes, ShowSelectedNodes})
        m_mainMenu->SetItemState(id, aContextMenu::Radio);
    m_mainMenu->SetItemState(FixNode, aContextMenu::Check);
    for (int32_t id : {SmoothNode, StraightNode, CornerNode})
        m_mainMenu->SetItemState(id, aContextMenu::Radio);
    // The main menu gets a plain pointer while m_displayMenu keeps ownership, so the display menu
    // has to outlive it; the destructor therefore resets the main menu first.
    m_mainMenu->SetSubmenu(Display, m_displayMenu.get());

    // The checked row has to agree with the starting value of m_displayMode.
    m_displayMenu->SetRow(ShowSelectedNodes, aContextMenu::RowChecked, 1);
}

aCurvesEditor::~aCurvesEditor()
{
    while (!m_curves.empty())
        m_curves.pop_back();
    m_mainMenu.reset();
    m_displayMenu.reset();
}

bool aCurvesEditor::LoadCurve(std::string_view fileName)
{
    aTrajectory trajectory;
    if (!trajectory.Load(fileName))
        return false;
    // With an origin of (100, 50), a point stored as (10, 20) lands at (110, 70). Moving before
    // Assign means the curve is flattened once, already in place.
    trajectory.Move(m_origin.x, m_origin.y, true);
    auto curve = std::make_unique<aCurve>();
    curve->Assign(trajectory);
    m_curves.push_back({std::move(curve), std::string(fileName)});
    // Selects the first curve, not the one just added.
    m_selectedCurve = 0;
    return true;
}

void aCurvesEditor::SetPosition(Point16 point)
{
    // The subtraction is done in int, so even the widest 16-bit difference, 65535, fits. Going
    // from (100, 50) to (120, 40) moves the curves by (20, -10).
    const float dx = float(point.x - m_origin.x), dy = float(point.y - m_origin.y);
    for (auto it = m_curves.rbegin(); it != m_curves.rend(); ++it)
        it->curve->Move(dx, dy, true);
    m_origin = point;
}

aCurve* aCurvesEditor::GetCurve(size_t index) const
{
    return index < m_curves.size() ? m_curves[index].curve.get() : nullptr;
}

const std::string& aCurvesEditor::GetCurveName(size_t index) const
{
    // The result is a reference, so an index past the end needs a string that outlives the call.
    static const std::string none;
    return index < m_curves.size() ? m_curves[index].name : none;
}
