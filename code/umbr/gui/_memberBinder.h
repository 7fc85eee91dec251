#pragma once
#include "umbr/gui/SubscriberInterface.h"

namespace GUI {

// A handler that is a member function called on one object. The object must
// outlive the subscription: unsubscribe before it goes.
template <class T>
class _memberBinder : public SubscriberInterface {
public:
    using Function = bool (T::*)(const EventArgs&);

    _memberBinder(Function function, T* object) : m_function(function), m_object(object) {}
    bool operator()(const EventArgs& args) const override { return (m_object->*m_function)(args); }

private:
    Function m_function;
    T* m_object;
};

} // namespace GUI
