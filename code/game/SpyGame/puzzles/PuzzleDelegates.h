/*
 * Lets puzzle controls call back to their owners without knowing the owner's class. The operations
 * returning void carry news, save OnRenderWires, which gives the owner its turn to draw; those
 * returning bool, in the two cave interfaces, are questions the owner must answer on the spot.
 * Many calls pass the sending control, so one owner can serve several of a kind and tell them
 * apart.
 */
#pragma once
// The interfaces through which the puzzle controls report to their owners.
// Every operation is pure and their order is fixed: rooms derive from several
// of them. Owners never delete through them, so the destructors stay
// protected and take no slot.
#include <cstdint>

// Only pointers are passed, so declarations are enough, and a control's header can include this
// one without a circle.
class CBloodCellsSelection;
class CBloodMicroscope;
class CButton;
class CDialControl;
class CDiscreteSelector;
class CFiberSelection;
class CPhotoArea;
class CRadioButtons;
class CScrewsManager;
class CSpyItem;
class CTouchSwitchControl;
class CTube;
class CTubeManager;
class CValve;

class CBloodCellsSelectionDelegate {
public:
    virtual void OnCellSelected() = 0;

protected:
    ~CBloodCellsSelectionDelegate() = default;
};

class CBloodMicroscopeDelegate {
public:
    virtual void OnMicroscopeChanged(CBloodMicroscope* microscope, bool allTargetsReached) = 0;
    virtual void OnUploadStarted() = 0;
    virtual void OnUploadFinished() = 0;

protected:
    ~CBloodMicroscopeDelegate() = default;
};

class CButtonDelegate {
public:
    virtual void OnButtonClicked(CButton* button) = 0;

protected:
    ~CButtonDelegate() = default;
};

class CCaveDelegate {
public:
    virtual bool IsObjectAvailable(CSpyItem* item) = 0;
    virtual bool IsPuzzleWon() = 0;

protected:
    ~CCaveDelegate() = default;
};

// Asks about items as CCaveDelegate does, but with the cave's number, so one owner can answer for
// several caves.
class CCavesManagerDelegate {
public:
    virtual bool CanGoThroughExit(int32_t currentCave, CSpyItem* exit) = 0;
    virtual bool IsObjectAvailable(int32_t cave, CSpyItem* item) = 0;
    virtual bool IsPuzzleWon() = 0;

protected:
    ~CCavesManagerDelegate() = default;
};

class CDialCellDelegate {
public:
    virtual void OnDialCellChanged(int32_t a, int32_t b) = 0;

protected:
    ~CDialCellDelegate() = default;
};

class CDialControlDelegate {
public:
    virtual void OnDialValueChanged(CDialControl* dial, int32_t value) = 0;

protected:
    ~CDialControlDelegate() = default;
};

class CDiscreteSelectorDelegate {
public:
    virtual void OnSelectorChanged(CDiscreteSelector* selector, uint16_t point) = 0;

protected:
    ~CDiscreteSelectorDelegate() = default;
};

class CFiberSelectionDelegate {
public:
    virtual void OnFiberPrint(CFiberSelection* selection) = 0;

protected:
    ~CFiberSelectionDelegate() = default;
};

class CPhotoAreaDelegate {
public:
    virtual void OnFigureSelected(CPhotoArea* area, CSpyItem* figure) = 0;
    virtual void OnFigureDeselected(CPhotoArea* area, CSpyItem* figure) = 0;

protected:
    ~CPhotoAreaDelegate() = default;
};

class CRadioButtonsDelegate {
public:
    virtual void OnRadioButtonSelected(CRadioButtons* group, int32_t index) = 0;

protected:
    ~CRadioButtonsDelegate() = default;
};

// An owner must expect a null screw in OnScrewRemoved. The wrong-way call has an empty body, so
// overriding it is optional.
class CScrewsManagerDelegate {
public:
    // screw: the item of the screw that came out, or none after all were removed.
    virtual void OnScrewRemoved(CScrewsManager* manager, CSpyItem* screw) = 0;
    // The screw was circled a quarter turn the wrong way; once a gesture.
    virtual void OnScrewTurnedWrongWay(CScrewsManager*, CSpyItem*) {}

protected:
    ~CScrewsManagerDelegate() = default;
};

// An owner that uses the state as an array index must take one off: state 1 is entry 0.
class CTouchSwitchControlDelegate {
public:
    // state: counted from 1.
    virtual void OnSwitchStateChanged(CTouchSwitchControl* control, uint32_t state) = 0;

protected:
    ~CTouchSwitchControlDelegate() = default;
};

class CTubeDelegate {
public:
    virtual void OnTubeClicked(CTube* tube, CSpyItem* carried) = 0;
    virtual void OnItemAppliedToTube(CTube* tube, CSpyItem* carried) = 0;

protected:
    ~CTubeDelegate() = default;
};

class CTubeManagerDelegate {
public:
    virtual void OnAllTubesColored(CTubeManager* manager) = 0;
    virtual void OnAllLabelsRight(CTubeManager* manager) = 0;
    virtual void OnLabelPicked(CTubeManager* manager) = 0;
    virtual void OnLabelAttached(CTubeManager* manager, CTube* tube) = 0;

protected:
    ~CTubeManagerDelegate() = default;
};

class CValveDelegate {
public:
    // state: 0 closed, 1 opening, 2 open, 3 closing.
    virtual void OnValveStateChanged(CValve* valve, int32_t state) = 0;

protected:
    ~CValveDelegate() = default;
};

// Has the same function as CValveDelegate; a class deriving from both answers both with a single
// override.
class CValveManagerDelegate {
public:
    virtual void OnValveStateChanged(CValve* valve, int32_t state) = 0;

protected:
    ~CValveManagerDelegate() = default;
};

class CWiresClampsManagerDelegate {
public:
    virtual void OnAllClampsRight() = 0;
    // Told only when the wire comes out of a clamp, just before OnWireDisconnected.
    virtual void OnWireTaken() = 0;
    // The clamp is counted from 0 in the order of the manager's list. When a player's plug makes
    // all clamps right, OnAllClampsRight follows.
    virtual void OnWireConnected(int32_t clamp) = 0;
    virtual void OnWireDisconnected(int32_t clamp) = 0;
    // Called in the middle of drawing, after the bunch items and before the clamps, so what is
    // drawn here lies between them.
    virtual void OnRenderWires() = 0;

protected:
    ~CWiresClampsManagerDelegate() = default;
};
