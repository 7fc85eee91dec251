/*
 * Lets the player open a box, slit the envelope in it and take out a photo, in that order. The
 * progress has no fields of its own: CN_OPEN, CN_ENVELOPE and LI_PHOTO are items whose being shown
 * means the step is done. OnClickWithItem takes the first two steps with the tools, and OnClick
 * checks them in the same order before it shows LI_PHOTO.
 */
#include "game/SpyGame/Rooms/MiniGames/CDropBox.h"

#include "game/SpyGame/Rooms/MiniGames/CloseUpLock.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/resources/CResManager.h"

namespace {

const bool registeredCDropBox = GetRoomClassRegistry().Register(CDropBox::GetClassStaticName(), &CDropBox::Create);

} // namespace

std::unique_ptr<CRoomBase> CDropBox::Create() { return std::make_unique<CDropBox>(); }

// An item the room lacks counts as not shown, so callers need no null test.
bool CDropBox::Shown(const std::string& name)
{
    const CSpyItem* item = FindItem(name);
    return item && item->IsVisible();
}

bool CDropBox::OnClickWithItem(float dt)
{
    if (CloseUpLock::Open(*this, {"#M_KEY_CARD"}, "CARD", "CN_OPEN")) {
        ShowMessage("MSG_BOX_OPEN", true);
        return true;
    }
    // The envelope is reached only once the box is open.
    const bool onEnvelope = PuzzleRoom::IsNamed(m_focusedItem, "#M_ENVELOPE") ||
                            PuzzleRoom::IsNamed(m_focusedItem, "ENVELOPE") ||
                            PuzzleRoom::IsNamed(m_focusedItem, "PHOTO");
    if (PuzzleRoom::LeftPressed() && onEnvelope && PuzzleRoom::IsNamed(m_itemOnCursor, "OTPARIVATEL") &&
        !Shown("CN_OPEN")) {
        // This check has to stand before the Open call for the envelope, which would otherwise
        // accept the opener while the box is still shut.
        ReleaseItemOnCursor(false);
        ShowMessage("MSG_BOX_SHUT", true);
        return true;
    }
    if (CloseUpLock::Open(*this, {"#M_ENVELOPE", "ENVELOPE", "PHOTO"}, "OTPARIVATEL", "CN_ENVELOPE")) {
        ShowMessage("MSG_ENVELOPE_SLIT", true);
        return true;
    }
    return CRoomBase::OnClickWithItem(dt);
}

bool CDropBox::OnClick(float dt)
{
    if (!PuzzleRoom::LeftPressed() || !m_focusedItem)
        return CRoomBase::OnClick(dt);
    const std::string name = m_focusedItem->GetName();
    const bool photoOrEnvelope =
        name == "PHOTO" || name == "CN_ENVELOPE" || name == "ENVELOPE" || name == "#M_ENVELOPE" || name == "#S_ENVELOPE";
    // Without an LI_PHOTO item there is nothing to record the taking in, so the click is left to
    // the base room.
    CSpyItem* taken = FindItem("LI_PHOTO");
    if (!photoOrEnvelope || !taken)
        return CRoomBase::OnClick(dt);
    // Tested before the two locks: once the photo is out, clicks here only describe it or say that
    // the envelope is empty.
    if (taken->IsVisible()) {
        if (name == "PHOTO" && m_hub)
            ShowMessageText(m_hub->GetString("ABOUT_PHOTO", m_name));
        else
            ShowMessage("MSG_ENVELOPE_EMPTY", true);
        return true;
    }
    // Shut box, sealed envelope: the photo stays in; the line says what opens the way.
    if (!Shown("CN_OPEN")) {
        ShowMessage("MSG_BOX_SHUT", true);
        return true;
    }
    // Reached only with the box open, so the player hears about the nearest obstacle first.
    if (!Shown("CN_ENVELOPE")) {
        ShowMessage("MSG_ENVELOPE_SEALED", true);
        return true;
    }
    // The photo comes out in front of the envelope.
    CSpyItem* photo = FindItem("PHOTO");
    if (photo) {
        m_items.SwapDrawOrder(photo, FindItem("ENVELOPE"));
        m_items.SwapDrawOrder(photo, FindItem("#S_ENVELOPE"));
    }
    // From now on the test further up catches these clicks, so the draw order is changed only
    // once.
    taken->SetVisible(true);
    ShowMessage("MSG_PHOTO_OUT", true);
    return true;
}
