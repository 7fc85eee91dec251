/*
 * Declares a room that is the delegate of its own photo areas and buttons, so picks and presses
 * come back to it as calls. It owns those controls, the windows and the match pairs, while items
 * and sounds are plain pointers it does not delete. Links, pairs, sounds and the scan line are
 * looked up again in AfterLoadInit; the rest of the state goes through Serialize.
 */
#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include "umbr/util/aVec2.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class aSound;
class CButton;
class CCompareWindow;
class CMatchFigures;
class CPhotoArea;

// The photo comparison on a computer screen: the program opens from a
// desktop shortcut; a figure picked on each photo and analysed appears
// enlarged in the two compare windows while a scan line sweeps down, and a
// correct pairing reveals the figures' details under the line. "MATCHING"
// shows when every pairing has been found.
class CComparePhoto : public CRoomBase, public CPhotoAreaDelegate, public CButtonDelegate {
public:
    static constexpr float ScanSpeed = 100.f; // pixels per second

    static std::string GetClassStaticName() { return "ComparePhoto"; }
    static std::unique_ptr<CRoomBase> Create();

    CComparePhoto();
    // Defined in the .cpp, where the classes declared above are complete; unique_ptr cannot delete
    // an incomplete type.
    ~CComparePhoto() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    uint32_t Update(float dt, bool paused) override;
    void Cheat() override;
    bool OnClick(float dt) override;
    void RenderItems() override;

    void OnFigureSelected(CPhotoArea* area, CSpyItem* figure) override;
    void OnFigureDeselected(CPhotoArea* area, CSpyItem* figure) override;
    void OnButtonClicked(CButton* button) override;

    // An empty id clears the text.
    void SetHintText(const std::string& textId);
    void SetResultText(const std::string& textId);
    void StartScan();

    CPhotoArea* GetLeftArea() const { return m_leftArea.get(); }
    CPhotoArea* GetRightArea() const { return m_rightArea.get(); }
    CCompareWindow* GetLeftWindow() const { return m_leftWindow.get(); }
    CCompareWindow* GetRightWindow() const { return m_rightWindow.get(); }
    CButton* GetMatchButton() const { return m_matchButton.get(); }
    CButton* GetMatchOtherButton() const { return m_matchOtherButton.get(); }
    const std::map<CSpyItem*, CSpyItem*>& GetFigureLinks() const { return m_figureLinks; }
    const std::vector<std::unique_ptr<CMatchFigures>>& GetMatchPairs() const { return m_matchPairs; }
    CSpyItem* GetSelectedLeft() const { return m_selectedLeft; }
    CSpyItem* GetSelectedRight() const { return m_selectedRight; }
    bool IsIntroShown() const { return m_introShown; }
    bool IsAnalysing() const { return m_analysing; }
    int32_t GetMatchedCount() const { return m_matchedCount; }
    bool IsSolved() const { return m_solved; }
    bool IsScanning() const { return m_scanning; }
    aVec2 GetScanEnd() const { return m_scanEnd; }
    bool IsMatchFound() const { return m_matchFound; }
    const std::string& GetResultMessage() const { return m_resultMessage; }

private:
    void ScanStep(float dt);
    void EndScan();
    void NewComparison();
    void Analyse();
    void Solve();
    void SetTextOf(const std::string& item, const std::string& textId);
    CSpyItem* LinkOf(CSpyItem* figure) const;

    std::unique_ptr<CPhotoArea> m_leftArea, m_rightArea;
    std::unique_ptr<CCompareWindow> m_leftWindow, m_rightWindow;
    std::unique_ptr<CButton> m_matchButton, m_matchOtherButton;
    // From a figure picked on a photo to the item shown for it in a compare window.
    std::map<CSpyItem*, CSpyItem*> m_figureLinks;
    std::vector<std::unique_ptr<CMatchFigures>> m_matchPairs;
    // Null while nothing is picked on that side.
    CSpyItem* m_selectedLeft = nullptr;
    CSpyItem* m_selectedRight = nullptr;
    bool m_introShown = false;
    // Stays set after the scan has ended, until NewComparison or Reset; m_scanning covers just the
    // sweep itself.
    bool m_analysing = false;
    // Compared with the size of m_matchPairs to tell when the room is solved.
    int32_t m_matchedCount = 0;
    bool m_solved = false;
    bool m_scanning = false;
    // May be null; a scan then ends on its first step.
    CSpyItem* m_scanLine = nullptr;
    // Only y limits the sweep, as the line keeps its own x.
    aVec2 m_scanEnd;
    bool m_matchFound = false;
    // Filled by Analyse when a pair fits and shown by EndScan, so it is saved for a scan still
    // under way.
    std::string m_resultMessage;
    aSound* m_selectSound = nullptr;
    aSound* m_buttonSound = nullptr;
    aSound* m_scanSound = nullptr;
    aSound* m_rightSound = nullptr;
    aSound* m_wrongSound = nullptr;
};
