/*
 * Gives an item the power to change the visibility of other items when it is clicked. OneTimeInit
 * reads two lists of names, Reset logs the names that lead nowhere, and OnClick resolves the names
 * anew on each click, so no item pointers are kept between clicks.
 */
#include "game/SpyGame/items/CSpyItemContainer.h"

#include "game/SpyGame/items/SpyItemRegistry.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/a_log.h"

namespace {
[[maybe_unused]] const bool registeredCSpyItemContainer = CSpyItemContainer::Register();
}

CSpyItemContainer::~CSpyItemContainer() = default;

std::unique_ptr<CSpyItem> CSpyItemContainer::Create() { return std::make_unique<CSpyItemContainer>(); }

bool CSpyItemContainer::Register()
{
    return GetSpyItemClassRegistry().Register(GetClassStaticName(), &Create);
}

void CSpyItemContainer::OneTimeInit(aOptionsFile& definitions)
{
    CSpyItem::OneTimeInit(definitions);
    m_show.clear();
    m_hide.clear();
    if (definitions.HasKey("ContainerShow"))
        definitions.GetList(m_show, "ContainerShow");
    if (definitions.HasKey("ContainerHide"))
        definitions.GetList(m_hide, "ContainerHide");
}

void CSpyItemContainer::Reset()
{
    // The names are checked here and not in OneTimeInit, because items are initialised one by one
    // and a listed item may not have been made yet.
    CSpyItem::Reset();
    const std::string key = GetKey().ToString();
    for (const std::string& name : m_show)
        if (!ResolveItem(name))
            a_log("CSpyItemContainer. Item '%s' - not exist item '%s' in ContainerShow", key.c_str(), name.c_str());
    for (const std::string& name : m_hide)
        if (!ResolveItem(name))
            a_log("CSpyItemContainer. Item '%s' - not exist item '%s' in ContainerHide", key.c_str(), name.c_str());
}

bool CSpyItemContainer::OnClick()
{
    // A click the base class turns down changes no visibility.
    if (!CSpyItem::OnClick())
        return false;
    for (const std::string& name : m_show)
        if (CSpyItem* item = ResolveItem(name); item && !item->IsPicked())
            item->SetVisible(true);
    // Hiding runs second, so a name in both lists ends up hidden.
    for (const std::string& name : m_hide)
        if (CSpyItem* item = ResolveItem(name); item && !item->IsPicked())
            item->SetVisible(false);
    return true;
}
