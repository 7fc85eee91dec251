#pragma once
#include "game/SpyGame/CInventoryPanel.h"
#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/dialogs/CDialogConfirmSaveExit.h"
#include "game/SpyGame/dialogs/CDialogEventForItem.h"
#include "game/SpyGame/dialogs/CDialogHelpPers.h"
#include "game/SpyGame/dialogs/CDialogHint.h"
#include "game/SpyGame/dialogs/CDialogInGameMenu.h"
#include "game/SpyGame/dialogs/CDialogIntro.h"
#include "game/SpyGame/dialogs/CDialogInvCard.h"
#include "game/SpyGame/dialogs/CDialogItemIdent.h"
#include "game/SpyGame/dialogs/CDialogJournal.h"
#include "game/SpyGame/dialogs/CDialogLocFinish.h"
#include "game/SpyGame/dialogs/CDialogMap.h"
#include "game/SpyGame/dialogs/CDialogMessage.h"
#include "game/SpyGame/dialogs/CDialogPhoneRing.h"
#include "game/SpyGame/dialogs/CDialogPickEvidence.h"
#include "game/SpyGame/dialogs/CDialogPickItem.h"
#include "game/SpyGame/dialogs/CDialogSearchFinish.h"
#include "game/SpyGame/dialogs/CDialogSolveConfirm.h"
#include "game/SpyGame/dialogs/CDialogSpeakPersonages.h"
#include "game/SpyGame/dialogs/CDialogSpyGamePanel.h"
#include "game/SpyGame/dialogs/CDialogYesNo.h"
#include "game/SpyGame/dialogs/CDlgFlashPlayer.h"
#include "game/SpyGame/dialogs/CInvestigationEndNotice.h"
#include "game/SpyGame/dialogs/CTipManager.h"
#include "game/SpyGame/dialogs/ScenePlayer.h"

#include <functional>
#include <string>

class CSpyItem;

// Every dialog and overlay of the game in progress, built in declaration order
// once the GUI server exists (one set at a time: the tip manager is a
// singleton). Other code reaches the members by name. Update runs the GUI,
// then the members' per-frame steps; Render draws the GUI, optionally without
// the message box, and the end notice over it. Hands the panel's services on
// to the inventory and the rooms.
class CInGameDialogs : public CInventoryPanel, public CRoomDialogs {
public:
    CInGameDialogs() = default;
    CInGameDialogs(const CInGameDialogs&) = delete;
    CInGameDialogs& operator=(const CInGameDialogs&) = delete;

    // Once, after the resource lists and GUI layouts are loaded.
    void OneTimeInit();
    void Update(float dt, CSpyItem* cursorItem, bool autoSlide);
    void Render(bool drawMessage);
    // Every dialog but the panel and the intro.
    void HideAllDialogs();
    // The panel, then every dialog.
    void HideAll();
    // The localised text in the message box; 30 s when longTimeout.
    void ShowMessage(const std::string& textId, const std::string& section, bool longTimeout) override;
    void ShowMessageText(const std::u16string& text, bool longTimeout) override;
    void ShowMessageHeld(const std::string& textId, const std::string& section) override;

    aRect GetInventoryRect() const override;
    void ShowInventoryPanel() override;
    void EnableScrollArrows(bool back, bool forward) override;
    int GetPanelState() override;
    GUI::Widget* GetItemTooltip() const override;
    GUI::Widget* GetItemTooltipText() const override;

    void SetCurrentRoom(CRoomBase* room) override;
    bool IsPointOverMessage(int x, int y) override;
    bool IsPointOverPanel(int x, int y) const override;
    void ShowIspyPanel(bool show) override;
    void ResetIspyPanel() override;
    void SetIspyList(std::vector<TaskInfo>* tasks, const std::string& section, bool keepSlots) override;
    void SetPanelInteractive(bool active) override;
    bool IsInventoryAutoHide() const override;
    void SetInventoryAutoHide(bool hide) override;
    void SetItemsPanelAlpha(float alpha) override;
    void ShowItemsPanelDesc(bool show) override;
    void ShowItemCaption(const std::u16string& caption) override;
    void ShowSolveButton(bool show) override;
    bool IsMessageVisible() override;
    bool IsMessageUnread() override;
    void HideMessage() override;
    void PassPressThroughMessage() override;
    bool IsMessageJustGoneByItself() override;
    bool IsMessageJustClickedAwayAt(int x, int y) override;
    bool CloseMessage() override;
    bool CloseMessageShowing(const std::u16string& text) override;
    void HideInventoryPanel(bool atOnce) override;
    void AllowInventoryShow(bool allowed) override;
    void AllowInventoryHide(bool allowed) override;
    void EnableMapAndCards(bool enabled) override;
    bool IsPointOverSlidingPanels(int x, int y) const override;
    void ShowRestorePanel(bool show) override;
    void SetRestoreTasks(const std::vector<std::string>& ids) override;
    void SetRestoreTaskText(int index, const std::string& id) override;
    void SetRestoreTaskDone(int index) override;
    bool IsRestoreTaskDone(int index) const override;

    // Test hook: told "member.Operation" before each call the set makes to a
    // member in OneTimeInit, Update, HideAllDialogs and HideAll.
    std::function<void(const std::string&)> trace;

    CDialogSpyGamePanel panel;
    CDialogMessage message;
    CInvestigationEndNotice endNotice;
    CDialogItemIdent itemIdent;
    CDialogPickItem pickItem;
    CDialogPickEvidence pickEvidence;
    CDialogInvCard invCard;
    CDialogHint hint;
    CDialogEventForItem eventForItem;
    CDialogJournal journal;
    CDialogMap map;
    CDialogMap mapCE;
    CDialogInGameMenu inGameMenu;
    CDialogConfirmSaveExit confirmSaveExit;
    ScenePlayer scenePlayer;
    CDialogSearchFinish searchFinish;
    CDialogLocFinish locFinish;
    CDialogSolveConfirm solveConfirm;
    CTipManager tipManager;
    CDialogHelpPers helpPers;
    CDialogSpeakPersonages speakPersonages;
    CDialogPhoneRing phoneRing;
    CDialogYesNo yesNo;
    CDlgFlashPlayer flashPlayer;
    CDialogIntro intro;

private:
    void Trace(const char* call);
};
