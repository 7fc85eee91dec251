#pragma once
// Shared by the spy item tests: a private folder with the log, the clock
// pinned and random seeded, the graphics server, application and resource hub,
// and a room's item manager built from files written by the test.
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/SpyGame/items/SpyItemRegistry.h"
#include "game/SpyGame/items/objects/CSpyObject.h"
#include "game/SpyGame/items/objects/SpyObjectRegistry.h"

#include "platform/core/Clock.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/testing/LogCapture.h"
#include "umbr/resources/CResManager.h"
#include "umbr/util/aRandom.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace itemtest {

// A hotspot object that records each drawing: the graphics server's blend
// mode and its own colour at that moment. Registered as "recording".
class RecordingObject : public CSpyObject {
public:
    struct Call {
        uint32_t blend;
        uint32_t colour;
        float alpha = 1.f;
    };
    static std::string GetClassStaticName() { return "recording"; }
    static std::unique_ptr<CSpyObject> Create() { return std::make_unique<RecordingObject>(); }
    std::string GetClassName() const override { return GetClassStaticName(); }
    void Draw() override
    {
        aGraphServer* graph = aGraphServer::get();
        calls.push_back({graph ? graph->getBlendMode() & 0xF : 99u, GetColor(), GetAlpha()});
    }
    void Update(float dt) override
    {
        if (playing) {
            played += dt;
            if (playLength > 0.f && played >= playLength)
                playing = false;
        }
    }
    void Restart() override
    {
        ++restarts;
        played = 0.f;
        playing = playLength > 0.f;
    }
    bool IsPlaying() const override { return playing; }

    std::vector<Call> calls;
    int restarts = 0;
    float playLength = 0.f;
    float played = 0.f;
    bool playing = false;
};

inline const bool recordingRegistered =
    GetSpyObjectClassRegistry().Register(RecordingObject::GetClassStaticName(), &RecordingObject::Create);

class Fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::clock::Pin(1'000'000'000);
        a_srand(1);
        graph = std::make_unique<aGraphServer>(1024, 768, false, false, true, "test", 0, false, true);
        app = std::make_unique<aApplication>();
        hub = std::make_unique<CResManager>();
        CSpyItem::VisibilityChanged() = false;
        log.Clear();
    }
    void TearDown() override
    {
        manager.reset();
        hub.reset();
        app.reset();
        graph.reset();
        plat::clock::Unpin();
    }

    // The room "Room": layouts.list and objects.ini in its text folder,
    // items.ini in its data folder, items_ext.ini in the investigation's.
    CSpyItemManager& Build(const std::string& layouts, const std::string& itemsIni = "",
                           const std::string& extIni = "", const std::string& objectsIni = "")
    {
        if (!layouts.empty())
            folder.dir.Write("text/layouts.list", layouts);
        if (!objectsIni.empty())
            folder.dir.Write("text/objects.ini", objectsIni);
        if (!itemsIni.empty())
            folder.dir.Write("data/items.ini", itemsIni);
        if (!extIni.empty())
            folder.dir.Write("inv/items_ext.ini", extIni);
        manager = std::make_unique<CSpyItemManager>();
        manager->CreateItems(nullptr, "Room", folder.dir.Path("data/"), folder.dir.Path("inv/"),
                             folder.dir.Path("text/objects.ini"), folder.dir.Path("text/layouts.list"));
        return *manager;
    }
    CSpyItem& Item(const std::string& name)
    {
        CSpyItem* item = manager->GetItem(name);
        EXPECT_NE(item, nullptr) << name;
        return *item;
    }
    std::vector<std::string> NamesOf(const CSpyItemManager::ItemList& list) const
    {
        std::vector<std::string> names;
        for (const CSpyItem* item : list)
            names.push_back(item ? item->GetName() : "<null>");
        return names;
    }

    testkit::LogFolder folder{"vorn_items_"};
    testkit::LogCapture& log = folder.log;
    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<aApplication> app;
    std::unique_ptr<CResManager> hub;
    std::unique_ptr<CSpyItemManager> manager;
};

using Names = std::vector<std::string>;

} // namespace itemtest
