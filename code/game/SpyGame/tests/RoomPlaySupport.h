#pragma once
// Shared by the tests of a room in play: the room fixture's servers plus the
// input server fed by injected mouse events, the personages manager with the
// personage "Mira" current, and a room "Room" built from hotspot items the
// test lists, entered and stepped frame by frame with a fixed frame time.
#include "RoomTestSupport.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/CSpyObject.h"
#include "game/SpyGame/items/objects/SpyObjectRegistry.h"

#include "platform/input/Inject.h"
#include "platform/input/Input.h"
#include "umbr/kernel/aInputServer.h"

#include <cctype>
#include <utility>

namespace roomtest {

// A hotspot that writes down each drawing (position, colour, scale, angle and
// the viewport it was drawn in).
class DrawnObject : public CSpyObject {
public:
    struct Call {
        aVec2 at;
        uint32_t colour;
        aVec2 scale;
        float angle;
        aRect viewport;
    };
    static std::string GetClassStaticName() { return "drawn"; }
    static std::unique_ptr<CSpyObject> Create() { return std::make_unique<DrawnObject>(); }
    std::string GetClassName() const override { return GetClassStaticName(); }
    void Draw() override { calls.push_back({GetPosition(), GetColor(), GetScale(), GetAngle(), Viewport()}); }
    void DrawAt(const aVec2& point, uint32_t colour) override
    {
        calls.push_back({point, colour, GetScale(), GetAngle(), Viewport()});
    }
    static aRect Viewport() { return aGraphServer::get() ? aGraphServer::get()->getViewport() : aRect(); }
    std::vector<Call> calls;
};

inline const bool drawnRegistered =
    GetSpyObjectClassRegistry().Register(DrawnObject::GetClassStaticName(), &DrawnObject::Create);

// A room that writes down its messages as "section/id".
class PlayRoom : public CRoomBase {
public:
    std::vector<std::string> messages;
    using CRoomBase::UpdateHintTimers;
    using CRoomBase::UpdateVanish;

protected:
    void ShowMessageIn(const std::string& textId, const std::string& section) override
    {
        messages.push_back(section + "/" + textId);
    }
};

// One item of the room, named in capitals: a "drawn" object at x, y of w x h,
// and its definition lines ("IsISpyItem = 1" makes it a hidden object of
// "items.ini", the others are defined in "items_ext.ini").
struct Spot {
    std::string name;
    int x, y, w, h;
    std::string settings; // items.ini lines after "[NAME]\nObject = name\n"
};

class PlayFixture : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        plat::input::Reset();
        auto server = std::make_unique<aInputServer>();
        input = server.get();
        app->SetInputServer(std::move(server));
        Write("case.ini", "[Personages]\nPersonagesList = Mira\nStartPersonages = Mira\n");
        personages = std::make_unique<CPersonagesManager>();
        personages->CreatePersonages(aOptionsFile(Path("case.ini")), nullptr, &rooms);
        personages->AddActivePersonage("Mira");
        personages->SelectPersonage("Mira");
        mira = personages->GetPersonage("Mira");
        LoadCommon();
        log.Clear();
    }
    void TearDown() override
    {
        room.reset();
        personages.reset();
        plat::input::Reset();
        Fixture::TearDown();
    }

    // The room of those items, loaded, reset and (unless told) entered.
    PlayRoom& Build(const std::vector<Spot>& spots, const std::string& roomIni = "[Room]\nRoomSize = 1024 768\n",
                    const std::string& roomExt = "", bool enter = true)
    {
        std::string layouts, items, ext;
        for (const Spot& s : spots) {
            layouts += "@" + s.name + " {Class=drawn, X=" + std::to_string(s.x) + ", Y=" + std::to_string(s.y) +
                       ", Width=" + std::to_string(s.w) + ", Height=" + std::to_string(s.h) + "}\n";
            std::string item = s.name;
            for (char& ch : item)
                ch = char(std::toupper(static_cast<unsigned char>(ch)));
            const std::string section = "[" + item + "]\nObject = " + s.name + "\n";
            const size_t ispy = s.settings.find("IsISpyItem = 1\n");
            if (ispy == std::string::npos)
                ext += section + s.settings + "\n";
            else
                items += section + s.settings.substr(0, ispy) + s.settings.substr(ispy + 15) + "\n";
        }
        Write("lang/layouts.list", layouts);
        Write("data/items.ini", items);
        Write("inv/items_ext.ini", ext);
        Write("data/room.ini", roomIni);
        Remove("inv/room_ext.ini");
        if (!roomExt.empty())
            Write("inv/room_ext.ini", roomExt);
        room = std::make_unique<PlayRoom>();
        room->SetManager(&rooms, personages.get(), nullptr);
        room->Init("Room", "Case", Path("data/"), Path("inv/"), Path("lang/"), aOptionsFile(Path("data/room.ini")));
        LoadAll();
        room->AfterLoadInit(0, 0);
        room->Reset();
        room->SetPosition(aVec2(0.f, 0.f), nullptr);
        if (enter)
            room->Entry(nullptr);
        return *room;
    }
    CSpyItem& Item(const std::string& name) { return *room->FindItem(name); }
    std::vector<DrawnObject::Call>& Calls(const std::string& name)
    {
        return static_cast<DrawnObject*>(Item(name).GetMainObject())->calls;
    }

    // What Mira knows of an item of the room: its first UseTo target and texts.
    ItemInfo& Know(const std::string& item, const std::string& useTo = "", const std::string& room = "Room")
    {
        ItemInfo& info = mira->GetItemInfo(ItemKey(room, item));
        info.useTo.clear();
        if (!useTo.empty())
            info.useTo.push_back(ItemKey(useTo));
        info.useToLoaded = info.useTo;
        return info;
    }

    // One frame: the mouse at x, y (pressed this frame when told), then the
    // room's step of dt seconds.
    uint32_t Frame(int x, int y, bool press = false, float dt = 0.05f)
    {
        plat::input::inject::MouseMove(x, y);
        if (press)
            plat::input::inject::MouseButton(0, true);
        plat::clock::Advance(int64_t(dt * 1e9));
        input->Update();
        const uint32_t state = room->Update(dt, false);
        if (press) {
            plat::input::inject::MouseButton(0, false);
            plat::clock::Advance(1'000'000);
            input->Update();
        }
        return state;
    }
    // Frames of dt until t seconds have passed, the mouse resting at 5, 5.
    void Run(float seconds, float dt = 0.05f)
    {
        for (float t = 0.f; t < seconds - 1e-4f; t += dt)
            Frame(5, 5, false, dt);
    }

    aInputServer* input = nullptr;
    CRoomsManager rooms;
    std::unique_ptr<CPersonagesManager> personages;
    CPersonage* mira = nullptr;
    std::unique_ptr<PlayRoom> room;
};

} // namespace roomtest
