/*
 * Maps script class keys to creator functions and builds widgets through them. The single instance
 * fills its map in the constructor; NewWidget then looks a key up, calls the creator with the
 * widget's name and passes ownership to the caller.
 */
#include "umbr/gui/WidgetFactory.h"

#include "umbr/gui/Checkbox.h"
#include "umbr/gui/Editbox.h"
#include "umbr/gui/ImageButton.h"
#include "umbr/gui/Listbox.h"
#include "umbr/gui/MainMenu.h"
#include "umbr/gui/Memo.h"
#include "umbr/gui/MenuItem.h"
#include "umbr/gui/PopupMenu.h"
#include "umbr/gui/OptionButton.h"
#include "umbr/gui/RadioButton.h"
#include "umbr/gui/Scrollbar.h"
#include "umbr/gui/Shape.h"
#include "umbr/gui/Slider.h"
#include "umbr/gui/Spinner.h"
#include "umbr/gui/StaticAnim.h"
#include "umbr/gui/StaticImage.h"
#include "umbr/gui/StaticText.h"
#include "umbr/gui/StyleButton.h"
#include "umbr/gui/Tooltip.h"
#include "umbr/gui/Widget.h"
#include "umbr/gui/Window.h"
#include "umbr/kernel/a_log.h"

namespace GUI {

WidgetFactory& WidgetFactory::GetInstance()
{
    // Built on the first call; the language makes concurrent first callers wait for that one
    // construction.
    static WidgetFactory factory;
    return factory;
}

// One line per widget class, in this order: checkbox, editbox, imagebutton,
// listbox, mainmenu, menuitem, optionbutton, popupmenu, radiobutton, scrollbar,
// shape, slider, spinner, staticanim, staticimage, statictext, stylebutton,
// tooltip, widget, window, memo.
WidgetFactory::WidgetFactory()
{
    // Each call stores a lambda that makes the named class. The results are ignored, so a key
    // repeated in this list would silently keep its earlier class.
    RegisterClass<Checkbox>("checkbox");
    RegisterClass<Editbox>("editbox");
    RegisterClass<ImageButton>("imagebutton");
    RegisterClass<Listbox>("listbox");
    RegisterClass<MainMenu>("mainmenu");
    RegisterClass<MenuItem>("menuitem");
    RegisterClass<OptionButton>("optionbutton");
    RegisterClass<PopupMenu>("popupmenu");
    RegisterClass<RadioButton>("radiobutton");
    RegisterClass<Scrollbar>("scrollbar");
    RegisterClass<Shape>("shape");
    RegisterClass<Slider>("slider");
    RegisterClass<Spinner>("spinner");
    RegisterClass<StaticAnim>("staticanim");
    RegisterClass<StaticImage>("staticimage");
    RegisterClass<StaticText>("statictext");
    RegisterClass<StyleButton>("stylebutton");
    RegisterClass<Tooltip>("tooltip");
    RegisterClass<Widget>("widget");
    RegisterClass<Window>("window");
    RegisterClass<Memo>("memo");
}

WidgetFactory::~WidgetFactory() = default;

bool WidgetFactory::RegisterClass(const std::string& key, Creator creator)
{
    // emplace leaves an existing entry untouched and reports false, so a built-in class can't be
    // replaced by registering its key again.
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
    // The log line below dereferences the result, so a registered creator must not return null.
    std::unique_ptr<Widget> widget = it->second(name);
    a_log("Created new %s '%s'", widget->GetTypeName(), widget->GetName().c_str());
    return widget;
}

} // namespace GUI
