#pragma once
#include "umbr/kernel/aFileServer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace GUI {

class Widget;

// Makes widgets by the class keys of the GUI scripts ("window", "statictext",
// ...; without regard to case). Built on first use; every widget class is
// registered by the constructor, one line each.
class WidgetFactory {
public:
    using Creator = std::function<std::unique_ptr<Widget>(const std::string& name)>;

    static WidgetFactory& GetInstance();
    virtual ~WidgetFactory();
    WidgetFactory(const WidgetFactory&) = delete;
    WidgetFactory& operator=(const WidgetFactory&) = delete;

    // False (the first creator kept) when the key is taken.
    bool RegisterClass(const std::string& key, Creator creator);
    template <class T>
    bool RegisterClass(const std::string& key)
    {
        return RegisterClass(key, [](const std::string& name) { return std::make_unique<T>(name); });
    }
    // A new detached widget with no properties applied, logged "Created new";
    // null (logged) for an unregistered key.
    std::unique_ptr<Widget> NewWidget(const std::string& key, const std::string& name) const;

private:
    WidgetFactory();

    std::map<std::string, Creator, aCaselessLess> m_creators;
};

} // namespace GUI
