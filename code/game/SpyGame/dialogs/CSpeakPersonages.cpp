/*
 * Runs scripted conversations read from an options file, where a section is a conversation and its
 * keys give the lines in order. Setup loads them, and Reset rereads the lines and links parts to
 * their parents, so both come before StartDialog. From there ShowNextLine and NextStep call each
 * other until a spoken line or a topic menu is up, going down into themes and topics and back
 * through the parent link. Each conversation keeps its own place in lineIndex, and m_current
 * points at the one now talking. TopicsFollow looks ahead without moving that state.
 */
#include "game/SpyGame/dialogs/CSpeakPersonages.h"

#include "game/SpyGame/CHintManager.h"
#include "game/SpyGame/dialogs/CDialogSpeakPersonages.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gui/ButtonBase.h"
#include "umbr/gui/StaticImage.h"
#include "umbr/gui/Widget.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aStringList.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

namespace {

constexpr const char* Blanks = " \t";
constexpr const char* ItemDelimiters = ", \t";
constexpr const char16_t* Unknown = u"  ???  ";

// Takes blanks from both ends and keeps those inside: "  a b " gives "a b". A text of blanks alone
// becomes empty; without that early return first would be npos and substr would throw.
std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(Blanks);
    return text.substr(first, last - first + 1);
}

// The dialog's widgets may be missing from a layout.
void ShowWidgets(std::initializer_list<GUI::Widget*> widgets, bool visible)
{
    for (GUI::Widget* widget : widgets)
        if (widget)
            widget->SetVisible(visible);
}

void SetTexts(std::initializer_list<GUI::Widget*> widgets, std::u16string_view text)
{
    for (GUI::Widget* widget : widgets)
        if (widget)
            widget->SetText(text);
}

} // namespace

// Folds the ASCII capitals and nothing else, so "Mira" and "MIRA" are one key while accented
// letters must match exactly.
bool CSpeakPersonages::NoCase::operator()(const std::string& a, const std::string& b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) < lower(y);
    });
}

// The end iterator stands for "no talk", which is what the methods here test before they use
// m_current.
CSpeakPersonages::CSpeakPersonages() : m_start(m_conversations.end()), m_current(m_conversations.end()) {}

CSpeakPersonages::~CSpeakPersonages() = default;

// Stores a section if at least one of its lines parses; a later section of the same name replaces
// the earlier one. Parent links are not made here but in Reset.
void CSpeakPersonages::Setup(const aOptionsFile& options, CDialogSpeakPersonages* dialog, CRoomsManager* rooms)
{
    // Walking the sections and keys moves a position inside the object, so a copy is walked and
    // the caller's options stay untouched.
    aOptionsFile speaks = options;
    m_conversations.clear();
    // clear invalidates iterators to the erased conversations, so both go back to the end at once.
    m_start = m_current = m_conversations.end();
    m_dialog = dialog;
    m_rooms = rooms;
    LoadLayout();
    for (speaks.FirstSection(); !speaks.IsSectionsEnd(); speaks.NextSection()) {
        SpeakConversation conversation;
        for (bool key = speaks.FirstKey(); key; key = speaks.NextKey())
            ParseKey(speaks.GetKeyName(), speaks.GetKeyValue(), conversation);
        if (!conversation.lines.empty())
            m_conversations[speaks.GetSectionName()] = std::move(conversation);
    }
}

// Puts the talks back to their start. The lines are read anew and not just rewound, because a
// topic_add line appends names to the parent's menu and conditions leave their result in the
// lines. The map entries stay, and sections that Setup did not keep are passed over.
void CSpeakPersonages::Reset(const aOptionsFile& options)
{
    aOptionsFile speaks = options;
    for (auto& [name, conversation] : m_conversations) {
        conversation.parent.clear();
        conversation.npcName.clear();
        conversation.npcImage.clear();
        conversation.lines.clear();
    }
    // The keys again, from the same section Setup kept: of several sections of
    // one name, the last that has a line.
    for (speaks.FirstSection(); !speaks.IsSectionsEnd(); speaks.NextSection()) {
        SpeakConversation* stored = Find(speaks.GetSectionName());
        if (!stored)
            continue;
        SpeakConversation read;
        // A section without a LeftSide key keeps the side it had, since the fresh object starts
        // from the stored one.
        read.leftSide = stored->leftSide;
        for (bool key = speaks.FirstKey(); key; key = speaks.NextKey())
            ParseKey(speaks.GetKeyName(), speaks.GetKeyValue(), read);
        if (read.lines.empty())
            continue;
        stored->npcName = std::move(read.npcName);
        stored->npcImage = std::move(read.npcImage);
        stored->leftSide = read.leftSide;
        stored->lines = std::move(read.lines);
    }
    // Runs after the sections have been read, so that a menu can be linked to a part which stands
    // later in the file.
    for (auto& [name, conversation] : m_conversations) {
        conversation.finished = false;
        conversation.lineIndex = -1;
        conversation.topics.clear();
        conversation.topicCursor = -1;
        for (const SpeakLine& line : conversation.lines) {
            if (line.kind != Theme && line.kind != Topic)
                continue;
            // Both lists are linked, whichever of them the condition will choose. A part named by
            // several conversations keeps the last one visited as its parent.
            for (const auto* items : {&line.thenItems, &line.elseItems})
                for (const std::string& listed : *items)
                    if (SpeakConversation* child = Find(listed))
                        child->parent = name;
        }
    }
    m_start = m_current = m_conversations.end();
}

// Key names must match exactly, capitals included; other keys are ignored. A line that ParseLine
// refuses is dropped and the rest of the section still counts.
void CSpeakPersonages::ParseKey(const std::string& key, const std::string& value, SpeakConversation& conversation)
{
    static const std::pair<const char*, LineKind> kinds[] = {{"per", Per},     {"npc", Npc},   {"theme", Theme},
                                                             {"topic", Topic}, {"know", Know}, {"topic_add", TopicAdd}};
    if (key == "NpcName") {
        conversation.npcName = Trim(value);
        return;
    }
    if (key == "NpcImage") {
        conversation.npcImage = Trim(value);
        return;
    }
    if (key == "LeftSide") {
        conversation.leftSide = std::atoi(value.c_str()) != 0;
        return;
    }
    for (const auto& [name, kind] : kinds) {
        if (key != name)
            continue;
        SpeakLine line;
        if (ParseLine(value, kind, line))
            conversation.lines.push_back(std::move(line));
        return;
    }
}

bool CSpeakPersonages::ParseCondition(const std::string& text, std::vector<std::string>& postfix)
{
    return CHintManager::ConvertToPostfix(text, postfix);
}

// Splits "<condition>items^else items". For "<@met>hello^intro" the condition is @met, thenItems
// holds hello and elseItems holds intro. The line is refused for an unclosed '<', a condition that
// does not convert, or no items before the caret.
bool CSpeakPersonages::ParseLine(const std::string& value, LineKind kind, SpeakLine& line)
{
    line = SpeakLine();
    line.kind = kind;
    // A know line carries no items, so its value is not looked at.
    if (kind == Know)
        return true;
    size_t start = 0;
    const size_t open = value.find('<');
    if (open != std::string::npos) {
        const size_t close = value.find('>', open + 1);
        if (close == std::string::npos)
            return false;
        if (!ParseCondition(value.substr(open + 1, close - open - 1), line.condition))
            return false;
        // Items begin after the '>', so text in front of the '<' is dropped.
        start = close + 1;
    }
    const size_t caret = value.find('^');
    if (caret == std::string::npos) {
        a_split(std::string_view(value).substr(start), ItemDelimiters, line.thenItems);
    } else {
        // A caret inside the condition leaves no room for items.
        if (caret > start)
            a_split(std::string_view(value).substr(start, caret - start), ItemDelimiters, line.thenItems);
        a_split(std::string_view(value).substr(caret + 1), ItemDelimiters, line.elseItems);
    }
    // Else-items alone are not enough: "^intro" is refused.
    return !line.thenItems.empty();
}

// Reads lines such as "mira {X=10,Y=20}" for a portrait and "@pmira {X=40,Y=60}" for its balloon,
// then joins the two by name. A malformed line returns false with the layout empty, because the
// result is filled after the last line has been read.
bool CSpeakPersonages::ParseLayout(aStringList& lines, Layout& layout)
{
    layout.clear();
    struct Entry {
        float x = 0.f;
        float y = 0.f;
    };
    std::vector<std::pair<std::string, Entry>> portraits;
    // Kept apart from the portraits because a balloon line may stand before or after its portrait;
    // the comparison ignores ASCII case.
    std::map<std::string, Entry, NoCase> balloons;
    for (lines.First(); !lines.IsEnd(); lines.Next()) {
        const std::string& text = lines.GetCurrent();
        if (text.empty())
            continue;
        const size_t open = text.find('{');
        if (open == std::string::npos)
            return false;
        const size_t close = text.find('}', open + 1);
        if (close == std::string::npos)
            return false;
        std::vector<std::string> items;
        a_split(std::string_view(text).substr(open + 1, close - open - 1), ItemDelimiters, items);
        Entry entry;
        for (const std::string& item : items) {
            const size_t equals = item.find('=');
            if (equals == std::string::npos)
                return false;
            const std::string key = Trim(item.substr(0, equals));
            const float number = float(std::atof(Trim(item.substr(equals + 1)).c_str()));
            if (key == "X" || key == "x")
                entry.x = number;
            else if (key == "Y" || key == "y")
                entry.y = number;
        }
        const std::string name = Trim(text.substr(0, open));
        const size_t balloon = name.find("@p");
        // In "@pmira" the mark is found at 0, and the name from 2 on is mira.
        if (balloon != std::string::npos)
            balloons[name.substr(balloon + 2)] = entry;
        else
            portraits.emplace_back(name, entry);
    }
    for (const auto& [name, entry] : portraits) {
        PortraitPlace& place = layout[name];
        place.portraitX = entry.x;
        place.portraitY = entry.y;
        const auto found = balloons.find(name);
        // A portrait without a balloon line keeps the default balloon position; a balloon without
        // a portrait is dropped.
        if (found != balloons.end()) {
            place.balloonX = found->second.x;
            place.balloonY = found->second.y;
        }
    }
    return true;
}

// The result of ParseLayout is not kept: after a malformed file m_layout is empty, and a missing
// place is logged when a portrait or balloon asks for it.
void CSpeakPersonages::LoadLayout(const std::string& path)
{
    aStringList lines(path);
    ParseLayout(lines, m_layout);
}

CSpeakPersonages::SpeakConversation* CSpeakPersonages::Find(const std::string& name)
{
    const auto found = m_conversations.find(name);
    return found == m_conversations.end() ? nullptr : &found->second;
}

std::string CSpeakPersonages::GetCurrentName() const
{
    return m_current == m_conversations.end() ? std::string() : m_current->first;
}

// True for a conversation that is finished or is the one now talking; '!' in front turns the
// answer round. A name that is no conversation counts as not finished, so "!nobody" is true.
// "@met" asks whether the NPC was known when the talk began.
bool CSpeakPersonages::EvaluateAtom(const std::string& atom)
{
    if (atom == "@1")
        return true;
    if (atom == "@0")
        return false;
    const bool negate = !atom.empty() && atom[0] == '!';
    const std::string name = negate ? atom.substr(1) : atom;
    if (name == "@met")
        return negate ? !m_metBefore : m_metBefore;
    bool value = false;
    const auto found = m_conversations.find(name);
    if (found != m_conversations.end())
        value = found == m_current || found->second.finished;
    return negate ? !value : value;
}

// Leaves the result in the line's flag, which decides between thenItems and elseItems from then
// on. A line without a condition keeps the flag it has.
bool CSpeakPersonages::EvaluateLine(SpeakLine& line)
{
    if (!line.condition.empty())
        line.flag = CHintManager::EvaluatePostfix(line.condition,
                                                  [this](const std::string& atom) { return EvaluateAtom(atom); });
    return line.flag;
}

// A missing text does not stop the talk: it is logged and shown as the id with "@" in front, such
// as "@hello".
std::u16string CSpeakPersonages::GetText(const std::string& id)
{
    const std::string section = m_dialog ? m_dialog->GetTextSection() : std::string();
    aLocaleServer* locale = aLocaleServer::GetInstance();
    if (locale && locale->FindString(id, section))
        return locale->GetString(id, section);
    a_log("CSpeakPersonages. Not found locale string for ID=\"%s\"(%s)", id.c_str(), section.c_str());
    return u"@" + a_utf8ToWide(id);
}

const CSpeakPersonages::PortraitPlace* CSpeakPersonages::FindPortraitPlace(const std::string& name)
{
    const auto found = m_layout.find(name);
    return found == m_layout.end() ? nullptr : &found->second;
}

// Selects the talk without showing a line; ShowNextLine brings the first one. An unknown name
// returns false and leaves the talk in progress as it was.
bool CSpeakPersonages::StartDialog(const std::string& name)
{
    const auto found = m_conversations.find(name);
    if (found == m_conversations.end())
        return false;
    m_start = m_current = found;
    // Read once, before a know line can add the NPC, so "@met" gives one answer for the whole
    // talk.
    m_metBefore = m_dialog && m_dialog->IsNpcKnown(found->second.npcName);
    HideBalloons();
    return true;
}

// Looks no further than the number of topic buttons, since the menu in NextStep cuts its list
// there too. asked is the topic about to end: it is not marked finished yet and so has to be left
// out by name.
bool CSpeakPersonages::HasTopicToAsk(const SpeakLine& line, const std::string& asked)
{
    const std::vector<std::string>& chosen = line.Chosen();
    for (size_t i = 0; i < chosen.size() && i < size_t(TopicButtons); ++i) {
        const SpeakConversation* topic = Find(chosen[i]);
        if (topic && !topic->finished && chosen[i] != asked)
            return true;
    }
    return false;
}

// Walks the script ahead with a local position to learn whether the next thing to come is a topic
// menu with something to ask. The answer is false when a spoken line or a theme part would come
// first, when the talk ends, or after MaxDepth steps, which stops scripts that go round in
// circles.
bool CSpeakPersonages::TopicsFollow()
{
    if (m_current == m_conversations.end())
        return false;
    Conversations::iterator at = m_current;
    size_t index = size_t(at->second.lineIndex + 1);
    bool added = false; // a topic_add on the way widens the menu
    for (int steps = 0; steps < MaxDepth; ++steps) {
        SpeakConversation& c = at->second;
        if (index >= c.lines.size()) {
            // Its end goes back to the parent's line: a menu asks again, a
            // theme with no part left goes past it.
            if (at == m_start || c.parent.empty())
                return false;
            const auto parent = m_conversations.find(c.parent);
            if (parent == m_conversations.end())
                return false;
            const SpeakConversation& p = parent->second;
            if (p.lineIndex < 0 || size_t(p.lineIndex) >= p.lines.size())
                return false;
            const SpeakLine& back = p.lines[size_t(p.lineIndex)];
            // Back at a menu the walk ends: names added on the way count as something to ask, else
            // an unfinished topic besides this one is needed.
            if (back.kind == Topic)
                return added || HasTopicToAsk(back, at->first);
            // A cursor at 0 with two parts means that one is still to be played, so its lines come
            // before any menu. After the last part the walk goes on behind the theme line.
            if (back.kind != Theme || size_t(p.topicCursor + 1) < p.topics.size())
                return false;
            at = parent;
            index = size_t(p.lineIndex + 1);
            continue;
        }
        SpeakLine line = c.lines[index]; // evaluated apart: the talk's own line keeps its flag
        EvaluateLine(line);
        switch (line.kind) {
        case Per:
        case Npc:
        case Theme:
            if (!line.Chosen().empty())
                return false; // a line, or a theme's talk, shows first
            break;
        case TopicAdd:
            for (const std::string& name : line.Chosen())
                added = added || Find(name) != nullptr;
            break;
        case Topic:
            return HasTopicToAsk(line, {});
        default:
            break;
        }
        ++index;
    }
    return false;
}

// Brings up the menu that follows while the last spoken line is still in its balloon.
// m_keepBalloons holds off HideBalloons and the clearing of the texts during this one call and has
// to be put back after it.
bool CSpeakPersonages::OfferTopicsNow()
{
    if (IsTopicLine() || !TopicsFollow())
        return false;
    m_keepBalloons = true;
    ShowNextLine(false);
    m_keepBalloons = false;
    return IsTopicLine();
}

void CSpeakPersonages::HideBalloons()
{
    if (!m_dialog || m_keepBalloons)
        return;
    ShowWidgets({m_dialog->GetPlayerBalloon(), m_dialog->GetPlayerArrow(), m_dialog->GetNpcBalloon(),
                 m_dialog->GetNpcArrowLeftSide(), m_dialog->GetNpcArrowLeft()},
                false);
}

bool CSpeakPersonages::IsTopicLine()
{
    if (m_current == m_conversations.end())
        return false;
    const SpeakConversation& c = m_current->second;
    return c.lineIndex >= 0 && size_t(c.lineIndex) < c.lines.size() && c.lines[size_t(c.lineIndex)].kind == Topic;
}

// Gives the id of the first chosen item, the same one NextStep shows as text. It is empty on a
// menu, before the first line and when the condition left nothing to say.
std::string CSpeakPersonages::GetCurrentVoice()
{
    if (m_current == m_conversations.end())
        return {};
    const SpeakConversation& c = m_current->second;
    if (c.lineIndex < 0 || size_t(c.lineIndex) >= c.lines.size())
        return {};
    const SpeakLine& line = c.lines[size_t(c.lineIndex)];
    if ((line.kind != Per && line.kind != Npc) || line.Chosen().empty())
        return {};
    return line.Chosen().front();
}

// Accepts a name that the current menu holds, then steps into that topic. The menu's conversation
// keeps its lineIndex on the topic line, so when the topic ends NextStep runs the menu again with
// this one finished.
bool CSpeakPersonages::SelectTopic(const std::string& name)
{
    if (m_current == m_conversations.end())
        return false;
    const std::vector<std::string>& topics = m_current->second.topics;
    if (std::find(topics.begin(), topics.end(), name) == topics.end())
        return false;
    const auto found = m_conversations.find(name);
    if (found == m_conversations.end())
        return false;
    m_current = found;
    return ShowNextLine(false);
}

// Needs m_dialog, which ShowNextLine has tested. A conversation without an image name changes
// nothing, so the previous portrait and name stay; an image that is not found clears the portrait
// and is logged.
void CSpeakPersonages::ShowPortrait(SpeakConversation& c, bool portraitOnly)
{
    CResManager* hub = CResManager::getSingleton();
    aImageManager* images = hub ? hub->GetImageManager() : nullptr;
    aImage* picture = images && !c.npcImage.empty() ? images->GetImage(c.npcImage, "NpcDialogs") : nullptr;
    GUI::Widget* portrait = m_dialog->GetNpcPortrait();
    if (picture) {
        if (auto* image = dynamic_cast<GUI::StaticImage*>(portrait)) {
            image->SetImage(picture);
            image->SetSize(int32_t(picture->getWidth()), int32_t(picture->getHeight()));
            if (const PortraitPlace* place = FindPortraitPlace(c.npcImage))
                image->SetPosition(int32_t(place->portraitX), int32_t(place->portraitY));
        }
        if (!FindPortraitPlace(c.npcImage))
            a_log("CSpeakPersonages. Not found image position for NPC \"%s\"", c.npcImage.c_str());
        // The portrait alone comes with empty name fields. Otherwise a known NPC gets two texts,
        // for the name "anna" the ids "anna" and "anna_about", and an unknown one the question
        // marks.
        if (portraitOnly) {
            SetTexts({m_dialog->GetPersName(), m_dialog->GetPersAbout()}, u"");
        } else if (m_dialog->IsNpcKnown(c.npcName)) {
            SetTexts({m_dialog->GetPersName()}, GetText(c.npcName));
            SetTexts({m_dialog->GetPersAbout()}, GetText(c.npcName + "_about"));
        } else {
            SetTexts({m_dialog->GetPersName(), m_dialog->GetPersAbout()}, Unknown);
        }
    } else if (!c.npcImage.empty()) {
        if (auto* image = dynamic_cast<GUI::StaticImage*>(portrait))
            image->SetImage(nullptr);
        a_log("CSpeakPersonages. Not found image NPC \"%s\"", c.npcImage.c_str());
    }
}

// True means that the talk goes on; false that it has ended, that just the portrait was wanted, or
// that the depth limit was reached.
bool CSpeakPersonages::ShowNextLine(bool portraitOnly)
{
    if (m_current == m_conversations.end())
        return false;
    // Lines that show nothing pass on by calling this method again, so a looping script would nest
    // without end; the count of nested calls stops it.
    if (m_depth >= MaxDepth) {
        a_log("CSpeakPersonages::ShowNextLine(). The conversation \"%s\" does not come to a line",
              m_current->first.c_str());
        return false;
    }
    ++m_depth;
    bool result = false;
    if (m_dialog) {
        ShowWidgets({m_dialog->GetTopicsTitle()}, false);
        ShowPortrait(m_current->second, portraitOnly);
        result = portraitOnly ? false : NextStep();
    } else if (!portraitOnly) {
        result = NextStep();
    }
    // Pairs with the increment above, so the count is 0 again when the outermost call returns.
    --m_depth;
    return result;
}

// Works in two halves. First the line at lineIndex takes effect if it is a theme, topic or
// topic_add, whose condition was evaluated when it was reached. Then lineIndex moves on, and the
// new line is either shown, which ends the step, or evaluated and passed back to ShowNextLine.
bool CSpeakPersonages::NextStep()
{
    if (m_dialog)
        for (int i = 0; i < TopicButtons; ++i)
            SetTexts({m_dialog->GetTopicButton(i)}, u"");

    SpeakConversation* c = &m_current->second;
    if (c->lineIndex >= 0 && size_t(c->lineIndex) < c->lines.size()) {
        SpeakLine& line = c->lines[size_t(c->lineIndex)];
        switch (line.kind) {
        // Plays the parts in turn. With two parts the cursor goes from -1 to 0 for the first, to 1
        // when that one returns, then to 2, which is past the end, so it is reset and the talk
        // goes on behind the theme.
        case Theme: {
            c->topics = line.Chosen();
            ++c->topicCursor;
            if (c->topicCursor >= 0 && size_t(c->topicCursor) < c->topics.size()) {
                const auto next = m_conversations.find(c->topics[size_t(c->topicCursor)]);
                // An unknown part is stepped over: the cursor has already moved, so the next call
                // tries the one after it.
                if (next == m_conversations.end())
                    return ShowNextLine(false);
                m_current = next;
                // From here on c is the part, so the second half advances its lineIndex and not
                // the theme's.
                c = &next->second;
            } else {
                c->topicCursor = -1;
            }
            break;
        }
        case Topic: {
            const std::vector<std::string>& chosen = line.Chosen();
            c->topics.assign(chosen.begin(), chosen.begin() + std::min<size_t>(chosen.size(), TopicButtons));
            if (m_dialog)
                m_dialog->GetTopicMap().clear();
            // For a menu the cursor counts finished topics. With three topics and one finished it
            // ends at 1, which is not 3, so two buttons are filled and the menu waits; at 3 the
            // talk goes on.
            c->topicCursor = 0;
            int button = 0;
            for (const std::string& name : c->topics) {
                const SpeakConversation* topic = Find(name);
                if (!topic)
                    continue;
                if (topic->finished) {
                    ++c->topicCursor;
                    continue;
                }
                GUI::Widget* widget = m_dialog ? m_dialog->GetTopicButton(button) : nullptr;
                // Moves on for unfinished topics alone, so the buttons fill from the first without
                // gaps.
                ++button;
                if (!widget)
                    continue;
                widget->SetText(GetText(name));
                if (auto* text = dynamic_cast<GUI::ButtonBase*>(widget))
                    text->SetTextNormalColor(0xFFFFFFFFu);
                // Leads from the button's name back to the conversation name, which is what
                // SelectTopic takes.
                m_dialog->GetTopicMap()[widget->GetName()] = name;
            }
            // lineIndex stays on the menu, so the talk waits here until SelectTopic moves into a
            // topic.
            if (size_t(c->topicCursor) != c->topics.size()) {
                if (m_dialog)
                    ShowWidgets({m_dialog->GetTopicsTitle()}, true);
                return true;
            }
            c->topicCursor = -1;
            break;
        }
        case TopicAdd: {
            SpeakConversation* parent = Find(c->parent);
            // Takes effect while the parent stands on a menu. The names go into that line's own
            // list, so they stay in the menu until Reset, and the new parent link brings an added
            // topic back to it.
            if (parent && parent->lineIndex >= 0 && size_t(parent->lineIndex) < parent->lines.size() &&
                parent->lines[size_t(parent->lineIndex)].kind == Topic) {
                std::vector<std::string>& menu = parent->lines[size_t(parent->lineIndex)].Chosen();
                c->topics = line.Chosen();
                for (const std::string& name : c->topics) {
                    if (SpeakConversation* added = Find(name)) {
                        menu.push_back(name);
                        added->parent = c->parent;
                    }
                }
            }
            break;
        }
        default:
            break;
        }
    }

    ++c->lineIndex;
    if (size_t(c->lineIndex) >= c->lines.size()) {
        c->finished = true;
        // Back to -1 so that the conversation would begin at its first line if entered again;
        // finished is what keeps it off the menu.
        c->lineIndex = -1;
        // A part returns to its parent, whose lineIndex still points at the theme or menu that led
        // here, so the next step takes the next part or offers the menu again. The conversation
        // that StartDialog chose ends the talk instead.
        if (m_current != m_start && !c->parent.empty()) {
            const auto parent = m_conversations.find(c->parent);
            if (parent == m_conversations.end())
                return true;
            m_current = parent;
            HideBalloons();
            if (m_dialog && !m_keepBalloons)
                SetTexts({m_dialog->GetPlayerText(), m_dialog->GetNpcText()}, u"");
            return ShowNextLine(false);
        }
        HideBalloons();
        return false;
    }

    SpeakLine& line = c->lines[size_t(c->lineIndex)];
    switch (line.kind) {
    case Per:
    case Npc: {
        // Evaluated on arrival and not at loading, since conversations finished in the meantime
        // can change the answer; Chosen is read after it.
        EvaluateLine(line);
        // A false condition without else-items shows nothing and passes on.
        if (line.Chosen().empty())
            return ShowNextLine(false);
        if (!m_dialog)
            return true;
        // Just the first chosen item is spoken; further ones are not used.
        const std::u16string text = GetText(line.Chosen().front());
        if (line.kind == Per) {
            ShowWidgets({m_dialog->GetNpcBalloon(), m_dialog->GetNpcArrowLeftSide(), m_dialog->GetNpcArrowLeft()}, false);
            ShowWidgets({m_dialog->GetPlayerBalloon(), m_dialog->GetPlayerArrow()}, true);
            const std::string& player = m_dialog->GetPlayerName();
            if (const PortraitPlace* place = FindPortraitPlace(player))
                m_dialog->ShowPersBalloon(text, int32_t(place->balloonX), int32_t(place->balloonY));
            else
                a_log("CSpeakPersonages. Not found image position for \"%s\"", player.c_str());
        } else {
            ShowWidgets({m_dialog->GetPlayerBalloon(), m_dialog->GetPlayerArrow()}, false);
            ShowWidgets({m_dialog->GetNpcBalloon()}, true);
            // The NPC's place goes by the image name, the player's by the player name.
            if (const PortraitPlace* place = FindPortraitPlace(c->npcImage))
                m_dialog->ShowNpcBalloon(text, int32_t(place->balloonX), int32_t(place->balloonY), c->leftSide);
            else
                a_log("CSpeakPersonages. Not found image position for \"%s\"", c->npcImage.c_str());
        }
        return true;
    }
    case Topic:
        HideBalloons();
        if (m_dialog && !m_keepBalloons)
            SetTexts({m_dialog->GetPlayerText(), m_dialog->GetNpcText()}, u"");
        // The next call finds this line at lineIndex and builds its menu in the first half, so the
        // condition must be evaluated by then.
        EvaluateLine(line);
        return ShowNextLine(false);
    case Know:
        // Passing on through ShowNextLine also runs ShowPortrait again, which asks anew whether
        // the NPC is known and can so replace the question marks.
        if (m_dialog)
            m_dialog->AddKnownNpc(c->npcName);
        return ShowNextLine(false);
    case Theme:
    case TopicAdd:
    default:
        EvaluateLine(line);
        return ShowNextLine(false);
    }
}
