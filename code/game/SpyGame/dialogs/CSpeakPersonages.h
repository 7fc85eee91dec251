#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class aOptionsFile;
class aStringList;
class CDialogSpeakPersonages;
class CRoomsManager;

// The conversations with the non-player characters of one investigation,
// read from "_speaks.ini" and played line by line in the conversation dialog:
// speech lines of the player and the NPC, theme lines that play listed
// conversations in turn, topic menus, lines that widen a menu and lines that
// make the NPC known. Lines may carry a condition over conversation names
// and "@met", the NPC known before the talk began.
// The operations the dialog calls are virtual so that a conversation can be
// scripted in their place.
class CSpeakPersonages {
public:
    // Where a portrait and its speech balloon go on the screen.
    struct PortraitPlace {
        float portraitX = 0.f;
        float portraitY = 0.f;
        float balloonX = 0.f;
        float balloonY = 0.f;
    };

    enum LineKind : int32_t { Per = 0, Npc = 1, Theme = 2, Topic = 3, Know = 4, TopicAdd = 5 };

    struct SpeakLine {
        LineKind kind = Per;
        std::vector<std::string> condition; // postfix; empty: none
        std::vector<std::string> thenItems;
        std::vector<std::string> elseItems;
        bool flag = true; // the last evaluation: true chooses the then-items

        std::vector<std::string>& Chosen() { return flag ? thenItems : elseItems; }
        const std::vector<std::string>& Chosen() const { return flag ? thenItems : elseItems; }
    };

    struct SpeakConversation {
        std::string parent;
        std::string npcName;
        std::string npcImage;
        bool leftSide = false;
        std::vector<SpeakLine> lines;
        bool finished = false;
        int32_t lineIndex = -1;
        std::vector<std::string> topics;
        int32_t topicCursor = -1;
    };

    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using Conversations = std::map<std::string, SpeakConversation>;
    using Layout = std::map<std::string, PortraitPlace, NoCase>;

    static constexpr const char* LayoutPath = "gamedata:Images/NpcDialogs/layout.txt";
    static constexpr int TopicButtons = 6;

    CSpeakPersonages();
    virtual ~CSpeakPersonages();
    CSpeakPersonages(const CSpeakPersonages&) = delete;
    CSpeakPersonages& operator=(const CSpeakPersonages&) = delete;

    // The options are read through a copy: the caller's cursors stay.
    void Setup(const aOptionsFile& speaks, CDialogSpeakPersonages* dialog, CRoomsManager* rooms);
    void Reset(const aOptionsFile& speaks);

    // Makes the named conversation current; false when there is none of that name.
    virtual bool StartDialog(const std::string& name);
    // The next step of the current conversation; false at its end.
    virtual bool ShowNextLine(bool portraitOnly);
    // The current line offers topics and waits for one to be chosen.
    virtual bool IsTopicLine();
    // The voice id of the current speech line, or empty.
    virtual std::string GetCurrentVoice();
    // Plays the listed topic's conversation from its first line.
    virtual bool SelectTopic(const std::string& name);
    // The lines after the current one pass on without a word up to a menu
    // with a topic to ask: the talk goes on to that menu at once, the current
    // line's balloon kept. False, and nothing changes, otherwise.
    virtual bool OfferTopicsNow();
    // The layout entry of a portrait name (without regard to case), or null.
    virtual const PortraitPlace* FindPortraitPlace(const std::string& name);

    // The text of id in the dialog's text section; "@" and the id when missing.
    std::u16string GetText(const std::string& id);

    // A line value: "<condition>" items "^" else-items. False drops the line.
    static bool ParseLine(const std::string& value, LineKind kind, SpeakLine& line);
    static bool ParseCondition(const std::string& text, std::vector<std::string>& postfix);
    // False when a line breaks the format; then `layout` is left empty.
    static bool ParseLayout(aStringList& lines, Layout& layout);
    void LoadLayout(const std::string& path = LayoutPath);
    // One key of a section; unknown keys and dropped lines change nothing.
    static void ParseKey(const std::string& key, const std::string& value, SpeakConversation& conversation);
    // Stores and answers the line's flag.
    bool EvaluateLine(SpeakLine& line);
    bool EvaluateAtom(const std::string& atom);

    const Conversations& GetConversations() const { return m_conversations; }
    const Layout& GetLayout() const { return m_layout; }
    // The current conversation's name, or empty.
    std::string GetCurrentName() const;

private:
    // Deep chains of lines that pass on at once end here instead of the stack.
    static constexpr int MaxDepth = 512;

    bool NextStep();
    // Whether the steps after the current line come to a menu with a topic
    // to ask without a line to show; nothing changes.
    bool TopicsFollow();
    // The line's topics (of its stored choice) still to ask, but `asked`.
    bool HasTopicToAsk(const SpeakLine& line, const std::string& asked);
    void HideBalloons();
    void ShowPortrait(SpeakConversation& conversation, bool portraitOnly);
    SpeakConversation* Find(const std::string& name);

    Conversations m_conversations;
    Conversations::iterator m_start;
    Conversations::iterator m_current;
    CDialogSpeakPersonages* m_dialog = nullptr;
    CRoomsManager* m_rooms = nullptr;
    Layout m_layout;
    int m_depth = 0;
    // The talk's NPC was known before it started (the atom "@met").
    bool m_metBefore = false;
    // The talk goes on to a menu with the line before it still shown.
    bool m_keepBalloons = false;
};
