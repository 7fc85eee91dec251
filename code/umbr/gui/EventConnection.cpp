/*
 * Ends a subscription through its event; with none attached, does nothing.
 */
#include "umbr/gui/EventConnection.h"

#include "umbr/gui/Event.h"

namespace GUI {

void EventConnection::Disconnect()
{
    if (event)
        event->Unsubscribe(subscriber.get());
}

} // namespace GUI
