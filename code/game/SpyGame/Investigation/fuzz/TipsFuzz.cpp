// Fuzz target: the tips file. The input is "tips.ini", read by the tip
// manager over a tool-tip window laid out as the game's; every tip is shown at
// its own point and at a given one, faded, clicked closed, counted over two
// investigations and its counters saved and read back.
#include "CaseWorld.h"

#include "game/SpyGame/dialogs/CTipManager.h"
#include "game/SpyGame/dialogs/testing/TipLayout.h"

#include "umbr/gui/Server.h"
#include "umbr/gui/WidgetEventArgs.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeUnit.h"

#include <string>
#include <vector>

namespace {

struct Tips {
    fuzz::CaseWorld world;
    Tips()
    {
        world.WriteData("Language/English/GUI/tips.agui", testkit::game::TipLayout);
        GUI::Server* gui = GUI::Server::Find();
        gui->Load("gui:tips.agui");
        gui->InitializeWidgets();
        g_profile.showTips = true;
    }

    void Run(std::string_view file)
    {
        world.WriteData("tips.ini", file);
        CTipManager tips;
        tips.Init("gamedata:tips.ini");
        std::vector<std::string> names;
        for (const auto& [name, tip] : tips.GetTips())
            names.push_back(name);
        for (int level = 0; level < 2; ++level) {
            for (const std::string& name : names) {
                for (const auto& [x, y] : {std::pair{-1, -1}, std::pair{900, 700}}) {
                    if (!tips.ShowTip(name, x, y, -1, u"a tip\nof two lines"))
                        continue;
                    for (int frame = 0; frame < 3; ++frame)
                        tips.Update(0.3f);
                    GUI::WidgetEventArgs args(tips.GetBalloon());
                    tips.OnClick(args);
                    tips.Update(0.3f);
                    tips.HideTip();
                }
            }
            tips.NextLevel();
        }
        aSerialize::aSerializeUnit root;
        root.BeginSave(true);
        aSerialize::SerializeEntity(root, tips);
        root.End();
        tips.ResetCounters(true);
        root.BeginLoad();
        aSerialize::SerializeEntity(root, tips);
        root.End();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Tips& tips = *new Tips;
    tips.Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
