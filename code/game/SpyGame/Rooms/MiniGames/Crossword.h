#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include "umbr/util/aRect.h"

#include <memory>
#include <string>
#include <vector>

class aSound;
class CSpyItem;
namespace GUI {
class StaticText;
}

// The crossword: squares from the character map of room.ini, words, clues and
// panel letters from the room's texts. A word is picked by one of its squares
// or its clue and filled from the pop-up letter panel; a word whose squares
// all hold their solution turns fixed, and with no open word left the puzzle
// is won ("WINPUZZLE" shown after "solve"). Two clue lists scroll by buttons,
// wheel and thumb drag.
class Crossword : public CRoomBase {
public:
    // Square states: fixed, open, in the selected word, the cursor square.
    enum { Fixed = 0, Open = 1, InWord = 2, Cursor = 3 };

    struct OneLetter {
        float x = 0.f;
        float y = 0.f;
        aRect rect{};
        std::u16string shown;
        std::u16string solution;
        std::u16string number;
        int32_t index = 0;
        int32_t row = 0;
        int32_t column = 0;
        int32_t state = Open;
        int32_t savedState = Open;
        int32_t editable = 1;
        void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
    };
    struct OneWord {
        std::vector<OneLetter*> letters; // into the room's letters, never resized after load
        int32_t state = Open;            // 0 done, 1 open, 2 selected
        int32_t editable = 1;
        bool across = true;
        void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
    };
    struct OneLine {
        float x = 0.f;
        float y = 0.f; // relative to the list's view
        std::u16string text;
        aRect rect{};
        int32_t word = -1;
        bool crossing = false;
        void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
    };
    struct InputLet {
        aRect rect{};
        float x = 0.f;
        float y = 0.f;
        float dx = 0.f;
        float dy = 0.f;
        std::u16string text;
        void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
    };
    struct ScrollManager {
        CSpyItem* textItem = nullptr;
        CSpyItem* thumb = nullptr;
        CSpyItem* track = nullptr;
        CSpyItem* downButton = nullptr;
        CSpyItem* upButton = nullptr;
        std::shared_ptr<GUI::StaticText> text;
        aRect view{};
        aRect content{};
        int32_t dragX = -1;
        int32_t dragY = -1;
        float ratio = 1.f;
        void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
    };

    static std::string GetClassStaticName() { return "Crossword"; }
    static std::unique_ptr<CRoomBase> Create();

    Crossword();
    ~Crossword() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    void Leave() override;
    uint32_t Update(float dt, bool paused) override;
    void Cheat() override;
    bool OnClick(float dt) override;
    bool LeadsBack(const CSpyItem* item, int x, int y) const override;
    void RenderItems() override;

    void CalculateInputBook();
    OneLetter* FindLetter(int32_t index);

    void ResetSelection();
    void HighlightWord(int32_t word);
    void RestoreWord(int32_t word);
    bool AdvanceCursor();
    // The letter panel shown clear of the grid.
    void ShowInputPanel();
    void HideInputPanel();
    bool OnClickLetter(int x, int y);
    bool SwitchToCrossingWord(int x, int y);
    bool OnClickClue(int x, int y);
    bool OnClickInputLetter(int x, int y);
    bool CheckWordSolved(int32_t word);
    void CheckAllWords();
    void OnPuzzleWon();
    void SyncClueLists();
    void UpdateContentRect(ScrollManager& list);
    void ScrollLines(float delta, ScrollManager& list);
    void UpdateScrollThumb(ScrollManager& list);
    void DragScrollThumb(ScrollManager& list);
    void WheelScroll(ScrollManager& list);

    const std::vector<OneLetter>& GetLetters() const { return m_letters; }
    const std::vector<OneWord>& GetWords() const { return m_words; }
    const std::vector<InputLet>& GetInputLetters() const { return m_inputLetters; }
    const std::vector<OneLine>& GetAcrossLines() const { return m_acrossLines; }
    const std::vector<OneLine>& GetDownLines() const { return m_downLines; }
    const ScrollManager& GetAcrossList() const { return m_acrossList; }
    const ScrollManager& GetDownList() const { return m_downList; }
    bool IsPanelShown() const { return m_panelShown; }
    int32_t GetSelectedWord() const { return m_selectedWord; }
    int32_t GetCursorLetter() const { return m_cursorLetter; }
    int32_t GetCrossingLine() const { return m_crossingLine; }
    bool IsCrossingLineAcross() const { return m_crossingLineAcross; }
    bool IsPreferAcross() const { return m_preferAcross; }
    bool IsLayoutPending() const { return m_layoutPending; }
    bool IsWon() const { return m_won; }

private:
    // The squares and clue lines of one direction read from its sections.
    void ReadWord(int32_t n, bool across, int32_t width);
    void ReadList(ScrollManager& list, const char* suffix, const char* widgetName);
    void LayOutList(ScrollManager& list, std::vector<OneLine>& lines);
    void SizeListText(ScrollManager& list);
    // Deselects the selected word (its squares restored, its state open).
    void DeselectWord();
    void SelectWord(int32_t word, int32_t cursor);
    // Closing steps after a click: check, panel hidden, selection cleared.
    void CloseAfterClick();
    // Mira's word on a word written to its last square that does not hold
    // (none for -1, a word that holds or one with a blank square).
    void SayIfWrittenWrong(int32_t word);
    OneLetter* CursorSquare();
    std::vector<OneLine>& LinesOf(const ScrollManager& list);
    void ScrollListStep(ScrollManager& list, float delta);
    void DrawList(ScrollManager& list, std::vector<OneLine>& lines);
    CSpyItem* FocusedUnderMouse();
    // The grid: its squares, black ones included, and its rim.
    aRect GridBox() const;
    // Whether the point lies on the grid.
    bool InGrid(int x, int y) const;

    std::vector<OneLetter> m_letters;
    std::vector<OneWord> m_words;
    std::vector<InputLet> m_inputLetters;
    bool m_panelShown = false;
    CSpyItem* m_solveWord = nullptr;
    CSpyItem* m_solveWordText = nullptr;
    CSpyItem* m_square = nullptr;
    CSpyItem* m_number = nullptr;
    CSpyItem* m_input = nullptr;
    CSpyItem* m_crossInput = nullptr;
    CSpyItem* m_squareInput = nullptr;
    int32_t m_selectedWord = -1;
    int32_t m_crossingLine = -1;
    bool m_crossingLineAcross = true;
    int32_t m_cursorLetter = -1;
    bool m_preferAcross = true;
    bool m_layoutPending = true;
    bool m_won = false;
    ScrollManager m_acrossList;
    ScrollManager m_downList;
    bool m_draggingAcross = false;
    bool m_draggingDown = false;
    std::vector<OneLine> m_acrossLines;
    std::vector<OneLine> m_downLines;
    aSound* m_cursorSetSound = nullptr;
    aSound* m_letterSetSound = nullptr;
    aSound* m_wordCorrectSound = nullptr;
    aSound* m_scrollSound = nullptr;
    aSound* m_solveSound = nullptr;
};
