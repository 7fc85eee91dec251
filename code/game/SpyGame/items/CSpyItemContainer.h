#pragma once
#include "game/SpyGame/items/CSpyItem.h"

#include <vector>

// An item that shows and hides other items when it is used ("Container").
class CSpyItemContainer : public CSpyItem {
public:
    ~CSpyItemContainer() override;

    static std::string GetClassStaticName() { return "Container"; }
    static std::unique_ptr<CSpyItem> Create();
    static bool Register();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void OneTimeInit(aOptionsFile& definitions) override;
    // Logs every list name that resolves to nothing.
    void Reset() override;
    // Shows, then hides the listed items that are not picked.
    bool OnClick() override;

    const std::vector<std::string>& GetShowList() const { return m_show; }
    const std::vector<std::string>& GetHideList() const { return m_hide; }

private:
    std::vector<std::string> m_show;
    std::vector<std::string> m_hide;
};
