/*
 * Turns GUI script blocks into named table entries and a widget tree, then serves those entries by
 * name while the tree is drawn. BeginBlock creates an object and keeps a raw pointer to it,
 * AddLine writes properties through that pointer, and EndBlock finishes the object and drops the
 * pointer, so the three must come in that order. Widgets can nest, so the enclosing parents wait
 * on m_parentStack until the inner block closes. InitializeWidgets is a separate pass over the
 * finished tree and puts the input state back to rest.
 */
#include "umbr/gui/Server.h"

#include "umbr/gfx/aFont.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImageManagerInterface.h"
#include "umbr/gui/MouseCursor.h"
#include "umbr/gui/Region.h"
#include "umbr/gui/Style.h"
#include "umbr/gui/WidgetFactory.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/sound/aSound.h"

namespace GUI {

namespace {

// Equality built from the ordering the tables use: two names match when neither sorts before the
// other, so "FontList" matches "fontlist".
bool Is(const std::string& a, const char* b)
{
    static const aCaselessLess less;
    return !less(a, b) && !less(b, a);
}

} // namespace

Server::Server(aImageManagerInterface* imageManager, aAmbientSoundSystem::SoundManager* soundManager)
    : m_imageManager(imageManager), m_soundManager(soundManager)
{
    // Set before the root is made, so Find already answers this server while the widget is being
    // constructed.
    s_instance = this;
    if (aApplication* app = aApplication::Get())
        m_input = dynamic_cast<aInputServer*>(app->GetInputServer());
    m_root = WidgetFactory::GetInstance().NewWidget("Widget", "__root__");
    if (aGraphServer* graph = aGraphServer::get())
        m_root->SetArea(aRect(0, 0, graph->GetGameWidth(), graph->GetGameHeight()));
    m_currentParent = m_root.get();
    // Needs m_input, fetched above: the reset asks it whether a mouse button is already down.
    ResetInput();
}

Server::~Server()
{
    // The widgets go first, while the tables and s_instance still exist, so code run by their
    // destructors can still reach the server.
    m_root.reset();
    m_hovered = nullptr;
    m_focused = nullptr;
    m_fonts.clear();
    m_templates.clear();
    m_styles.clear();
    m_regions.clear();
    m_mouseCursors.clear();
    s_instance = nullptr;
}

// Scripts.

void Server::OnLoadBegin(const std::string& path)
{
    a_log("GUI script '%s' parsing started", path.c_str());
    // Each script starts at the root with no open widgets, whatever nesting the previous one left
    // behind.
    m_currentParent = m_root.get();
    m_parentStack.clear();
}

bool Server::OnLoadEnd(const std::string& path)
{
    a_log("GUI script '%s' parsing finished", path.c_str());
    m_currentParent = m_root.get();
    m_parentStack.clear();
    return true;
}

std::string Server::JoinTokens(const Tokens& tokens, size_t first)
{
    // Stays empty when `first` is at or past the end, so a line holding only a property name sets
    // that property to an empty value.
    std::string value;
    for (size_t i = first; i < tokens.size(); ++i) {
        if (i > first)
            value += ' ';
        value += tokens[i];
    }
    return value;
}

aScriptLoader::BlockHandle Server::BeginBlock(BlockHandle parent, const Tokens& header)
{
    if (header.empty())
        return BlockIgnored;
    // Inside a widget each nested header is a child widget; the keywords below are not looked at,
    // so even "style" is passed to the widget factory there.
    if (parent == BlockWidget)
        return BeginWidget(header);
    // Lists, styles, cursors and templates take no nested blocks.
    if (parent != BlockIgnored)
        return BlockIgnored;

    const std::string& kind = header[0];
    if (Is(kind, "fontlist"))
        return BlockFontList;
    if (Is(kind, "regionlist"))
        return BlockRegionList;
    if (Is(kind, "style")) {
        if (header.size() < 2) {
            a_log("Server - style name not specified in section header");
            return BlockIgnored;
        }
        // The first definition wins. Answering BlockIgnored sends the repeated block's lines and
        // its end to the default cases, so the existing style stays untouched.
        if (m_styles.count(header[1])) {
            a_log("Server - style '%s' already exists", header[1].c_str());
            return BlockIgnored;
        }
        auto style = std::make_unique<Style>();
        // Taken before the move below; the object stays at the same address once the table owns
        // it.
        m_currentStyle = style.get();
        style->BeginFillProperties();
        m_styles.emplace(header[1], std::move(style));
        return BlockStyle;
    }
    if (Is(kind, "cursor")) {
        if (header.size() < 2) {
            a_log("Server - mouse cursor name not specified in section header");
            return BlockIgnored;
        }
        if (m_mouseCursors.count(header[1])) {
            a_log("Server - mouse cursor '%s' already exists", header[1].c_str());
            return BlockIgnored;
        }
        auto cursor = std::make_unique<MouseCursor>();
        m_currentCursorBlock = cursor.get();
        cursor->BeginFillProperties();
        m_mouseCursors.emplace(header[1], std::move(cursor));
        return BlockCursor;
    }
    if (Is(kind, "template")) {
        if (header.size() < 2) {
            a_log("Server. Template name not specified section header");
            return BlockIgnored;
        }
        if (m_templates.count(header[1])) {
            a_log("Server - template '%s' already exists", header[1].c_str());
            return BlockIgnored;
        }
        auto entry = std::make_unique<Template>();
        m_currentTemplate = entry.get();
        m_templates.emplace(header[1], std::move(entry));
        return BlockTemplate;
    }
    // A word that is no keyword is tried as a widget type.
    return BeginWidget(header);
}

aScriptLoader::BlockHandle Server::BeginWidget(const Tokens& header)
{
    std::string name;
    size_t firstParameter;
    // The second token is a name only if it has at least two characters and does not open with
    // '<'. {"Button", "<big>"} gets a generated name such as "auto0000" with parameters from index
    // 1; {"Button", "ok", "<big>"} is named "ok" with parameters from index 2. The counter is not
    // reset between scripts, so generated numbers run on.
    if (header.size() == 1 || header[1].size() < 2 || header[1][0] == '<') {
        name = a_format("auto%04d", m_autoNameCounter++);
        firstParameter = 1;
    } else {
        name = header[1];
        firstParameter = 2;
    }
    std::unique_ptr<Widget> made = WidgetFactory::GetInstance().NewWidget(header[0], name);
    if (!made)
        return BlockIgnored;

    // Pushed only once the widget exists. A failed creation answers BlockIgnored, for which
    // EndBlock pops nothing, so pushes and pops stay paired.
    m_parentStack.push_back(m_currentParent);
    Widget* widget = m_currentParent->AddChild(std::move(made));
    m_currentParent = widget;
    widget->BeginFillProperties();
    // Templates are applied in header order and before the block's own lines arrive, so those
    // lines are set after the template values.
    for (size_t i = firstParameter; i < header.size(); ++i) {
        const std::string& parameter = header[i];
        // "<big>" is looked up as "big"; "<>" is too short and is logged as invalid.
        if (parameter.size() >= 3 && parameter.front() == '<' && parameter.back() == '>')
            ApplyTemplate(parameter.substr(1, parameter.size() - 2), widget);
        else
            a_log("Server - invalid template parameter %d", int(i - firstParameter + 1));
    }
    return BlockWidget;
}

void Server::EndBlock(BlockHandle handle)
{
    switch (handle) {
    case BlockStyle:
        if (m_currentStyle)
            m_currentStyle->EndFillProperties();
        m_currentStyle = nullptr;
        break;
    case BlockCursor:
        if (m_currentCursorBlock)
            m_currentCursorBlock->EndFillProperties();
        m_currentCursorBlock = nullptr;
        break;
    case BlockTemplate:
        m_currentTemplate = nullptr;
        break;
    case BlockWidget:
        // Inner blocks close first, so children finish their properties before their parent does.
        if (m_currentParent)
            m_currentParent->EndFillProperties();
        if (!m_parentStack.empty()) {
            m_currentParent = m_parentStack.back();
            m_parentStack.pop_back();
        }
        break;
    default:
        break;
    }
}

void Server::AddLine(BlockHandle handle, const Tokens& tokens)
{
    if (tokens.empty())
        return;
    switch (handle) {
    case BlockFontList:
        if (tokens.size() < 2)
            return;
        // Checked before the font is constructed, so a repeated name costs no load and keeps the
        // first font.
        if (m_fonts.count(tokens[0])) {
            a_log("Server - font with name '%s' already exists", tokens[0].c_str());
            return;
        }
        m_fonts.emplace(tokens[0], std::make_unique<aFont>(tokens[1]));
        break;
    case BlockRegionList: {
        if (tokens.size() < 2)
            return;
        if (m_regions.count(tokens[0])) {
            a_log("Server - region with name '%s' already exists", tokens[0].c_str());
            return;
        }
        auto region = std::make_unique<Region>();
        region->LoadFromBitmap(tokens[1]);
        m_regions.emplace(tokens[0], std::move(region));
        break;
    }
    case BlockStyle:
        if (m_currentStyle)
            m_currentStyle->Set(tokens[0], JoinTokens(tokens, 1));
        break;
    case BlockCursor:
        if (m_currentCursorBlock)
            m_currentCursorBlock->Set(tokens[0], JoinTokens(tokens, 1));
        break;
    case BlockWidget:
        // m_currentParent is the innermost open widget, the one whose block this line belongs to.
        if (m_currentParent)
            m_currentParent->Set(tokens[0], JoinTokens(tokens, 1));
        break;
    case BlockTemplate:
        // Only recorded here; ApplyTemplate replays the lines on each widget that names the
        // template.
        if (m_currentTemplate)
            m_currentTemplate->Add(tokens[0], JoinTokens(tokens, 1));
        break;
    default:
        break;
    }
}

void Server::InitializeWidgets()
{
    std::vector<Widget*> stack{m_root.get()};
    while (!stack.empty()) {
        Widget* widget = stack.back();
        stack.pop_back();
        // Runs before the children are read, so children added by Initialize are visited too.
        widget->Initialize();
        for (Widget* child : widget->GetChildren())
            stack.push_back(child);
    }
    // Also drops any focus or current cursor chosen during Initialize.
    ResetInput();
}

void Server::Render()
{
    if (m_root)
        m_root->Render();
}

// Tables.

void Server::ApplyTemplate(const std::string& name, Widget* widget)
{
    auto it = m_templates.find(name);
    if (it == m_templates.end()) {
        a_log("Server::ApplyTemplate - template '%s' not found", name.c_str());
        return;
    }
    // The lines pass through the same Set as script lines. An unknown template leaves the widget
    // as it was.
    for (const auto& [property, value] : it->second->GetLines())
        widget->Set(property, value);
}

// The table keeps ownership. Entries are not replaced or removed before the server's destructor,
// so the pointer stays valid until then; the same holds for styles, regions and mouse cursors.
aFont* Server::GetFont(const std::string& name) const
{
    auto it = m_fonts.find(name);
    if (it == m_fonts.end()) {
        a_log("Server::GetFont - font '%s' not found!", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

Style* Server::GetStyle(const std::string& name) const
{
    auto it = m_styles.find(name);
    if (it == m_styles.end()) {
        a_log("Server::GetStyle - style '%s' not found!", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

Region* Server::GetRegion(const std::string& name) const
{
    auto it = m_regions.find(name);
    if (it == m_regions.end()) {
        a_log("Server::GetRegion - region '%s' not found!", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

MouseCursor* Server::GetMouseCursor(const std::string& name) const
{
    auto it = m_mouseCursors.find(name);
    if (it == m_mouseCursors.end()) {
        a_log("Server::GetMouseCursor - mouse cursor '%s' not found!", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

aImage* Server::GetImage(const std::string& name) const
{
    // Without an image manager the result is null and logged like a missing image.
    aImage* image = m_imageManager ? m_imageManager->GetImage(name, "") : nullptr;
    if (!image)
        a_log("GUI::Server::GetImage - image \"%s\" not found!", name.c_str());
    return image;
}

std::unique_ptr<aSound> Server::NewSound(const std::string& name) const
{
    aSound* sound = m_soundManager ? m_soundManager->GetSound(name, "") : nullptr;
    if (!sound) {
        a_log("Server::NewSound - sound '%s' not found!", name.c_str());
        return nullptr;
    }
    // A separate object, so the caller's sound can be destroyed without touching the one the
    // manager handed out.
    return std::make_unique<aSound>(*sound);
}

void Server::DeleteSound(std::unique_ptr<aSound>& sound) const { sound.reset(); }

void Server::SetMouseCursor(const std::string& name)
{
    if (name.empty())
        return;
    MouseCursor* cursor = GetMouseCursor(name);
    // An unknown name keeps the present cursor, and naming the present one again changes no
    // visibility.
    if (!cursor || cursor == m_currentCursor)
        return;
    // While cursors are hidden the choice is only recorded in m_currentCursor, without showing
    // anything.
    if (m_cursorsShown) {
        if (m_currentCursor)
            m_currentCursor->SetVisible(false);
        cursor->SetVisible(true);
    }
    m_currentCursor = cursor;
}

} // namespace GUI
