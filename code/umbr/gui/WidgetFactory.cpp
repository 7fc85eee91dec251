#include "umbr/gui/WidgetFactory.h"

#include "umbr/gui/Widget.h"
#include "umbr/gui/Window.h"
#include "umbr/kernel/a_log.h"

namespace GUI {

WidgetFactory& WidgetFactory::GetInstance()
{
    static WidgetFactory factory;
    return factory;
}

// One line per widget class, in this order: checkbox, editbox, imagebutton,
// listbox, mainmenu, menuitem, optionbutton, popupmenu, radiobutton, scrollbar,
// shape, slider, spinner, staticanim, staticimage, statictext, stylebutton,
// tooltip, widget, window, memo.
WidgetFactory::WidgetFactory()
{
    RegisterClass<Widget>("widget");
    RegisterClass<Window>("window");
}

WidgetFactory::~WidgetFactory() = default;

bool WidgetFactory::RegisterClass(const std::string& key, Creator creator)
{
    return m_creators.emplace(key, std::move(creator)).second;
}

std::unique_ptr<Widget> WidgetFactory::NewWidget(const std::string& key, const std::string& name) const
{
    auto it = m_creators.find(key);
    if (it == m_creators.end()) {
        a_log("WidgetFactory::NewWidget - cannot create widget '%s' of unregistered class '%s'", name.c_str(),
              key.c_str());
        return nullptr;
    }
    std::unique_ptr<Widget> widget = it->second(name);
    a_log("Created new %s '%s'", widget->GetTypeName(), widget->GetName().c_str());
    return widget;
}

} // namespace GUI
