/*
 * Lets events be carried out without the event code knowing who does it. The overload is picked at
 * compile time from the argument's static type, so an event has to pass itself from code where its
 * concrete class is known. A reference to a mere base class of the events would match no overload
 * and would not compile.
 */
#pragma once
#include <string>

namespace SpyEvents {
// Forward declarations are enough here because events are only passed by reference; an
// implementation that reads an event's fields needs its full definition. A new event kind needs
// both a declaration here and an overload below.
class EAddISpyToTask;
class EAddThemeInJournal;
class EChangeCursorOnItem;
class EChangeHintState;
class EChangeMapButton;
class EChangeMapState;
class EChangePersonageInfo;
class EChangePersonagePhoto;
class EChangePersonages;
class EChangeRoomName;
class EChangeVisibleTasks;
class EDelFromInventory;
class EEventForComics;
class EEventForItem;
class EGlintChanger;
class EInvestigationClose;
class EInvestigationWin;
class EJumpToRoom;
class EMagicStarsChanger;
class ENpcItemIdent;
class EPersonagesDialog;
class EPlayFlash;
class ESearchFinish;
class ESetTaskCompleted;
class EShowMessage;
} // namespace SpyEvents

// What carries out the events: each kind calls the overload for itself, so an
// event kind and what it does are found together. scope: the text section of
// the event's texts. True when the event did something.
class CSpyEventPerformer {
public:
    // Virtual so that an implementation can be deleted through a pointer to this interface.
    virtual ~CSpyEventPerformer() = default;

    // All overloads are pure, so adding one makes each implementing class abstract until it
    // defines it too. A class that declares just some of them hides the inherited rest for calls
    // made through its own type; calls through this interface still see them all. Events arrive as
    // non-const references, so performing one may change it.
    virtual bool Perform(SpyEvents::EAddISpyToTask& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EAddThemeInJournal& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EChangeCursorOnItem& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EChangeHintState& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EChangeMapButton& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EChangeMapState& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EChangePersonageInfo& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EChangePersonagePhoto& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EChangePersonages& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EChangeRoomName& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EChangeVisibleTasks& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EDelFromInventory& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EEventForComics& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EEventForItem& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EGlintChanger& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EInvestigationClose& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EInvestigationWin& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EJumpToRoom& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EMagicStarsChanger& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::ENpcItemIdent& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EPersonagesDialog& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EPlayFlash& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::ESearchFinish& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::ESetTaskCompleted& event, const std::string& scope) = 0;
    virtual bool Perform(SpyEvents::EShowMessage& event, const std::string& scope) = 0;
};
