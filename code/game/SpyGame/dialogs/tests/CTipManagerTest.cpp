// The interim tip manager keeps the layout of the investigation's save: an
// empty "<TipManager>" block, and saved tips read and dropped.
#include "game/SpyGame/dialogs/CTipManager.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"

#include <gtest/gtest.h>

namespace {

// A "<TipManager>" block with the tips' entries as the full manager writes them.
void WriteBlock(aSerialize::aSerializeUnit& root, const std::vector<std::string>& names)
{
    auto block = root.BeginChild("<TipManager>", 0);
    uint8_t version = 0;
    block->SerializeRaw(&version, 1);
    uint32_t count = uint32_t(names.size());
    block->SerializeSize(count);
    for (std::string name : names) {
        aSerialize::SerializeString(*block, name);
        auto entry = block->BeginChild("", 0);
        uint8_t entryVersion = 0, autoShow = 1;
        int32_t showsLeft = 2, levelsLeft = -1;
        entry->SerializeRaw(&entryVersion, 1);
        entry->SerializeRaw(&autoShow, 1);
        aSerialize::SerializeValue(*entry, showsLeft);
        aSerialize::SerializeValue(*entry, levelsLeft);
        entry->End();
    }
    block->End();
}

TEST(InterimTipManager, SavesNoTipsAndDropsSavedOnes)
{
    CTipManager tips;
    EXPECT_EQ(CTipManager::getSingleton(), &tips);
    aSerialize::aSerializeUnit root;
    root.BeginSave(true);
    aSerialize::SerializeEntity(root, tips);
    root.End();
    root.BeginLoad();
    auto saved = root.BeginChild("<TipManager>", 0);
    ASSERT_TRUE(saved);
    aSerialize::aSerializeUnit zero;
    zero.BeginSave(true);
    uint32_t count = 0;
    zero.SerializeSize(count);
    zero.End();
    std::vector<uint8_t> expected{0};
    expected.insert(expected.end(), zero.GetData().begin(), zero.GetData().end());
    EXPECT_EQ(saved->GetData(), expected);
    root.End();

    for (const std::vector<std::string>& names : {std::vector<std::string>{}, {"map", "journal"}}) {
        aSerialize::aSerializeUnit full;
        full.BeginSave(true);
        WriteBlock(full, names);
        full.End();
        full.BeginLoad();
        EXPECT_NO_THROW(aSerialize::SerializeEntity(full, tips));
        EXPECT_NO_THROW(full.End());
    }
}

} // namespace
