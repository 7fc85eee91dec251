#include "game/SpyGame/Rooms/Locations/CHall.h"

#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/gfx/aFont.h"
#include "umbr/gfx/aGDI.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/resources/CResManager.h"

#include <algorithm>
#include <cmath>

namespace {

const bool registeredCHall = GetRoomClassRegistry().Register(CHall::GetClassStaticName(), &CHall::Create);

constexpr uint32_t BandColour = 0xFF1E6A2E;
constexpr uint32_t FrameColour = 0xFF3CC85A; // bright: it lies on the plate's dark rim
constexpr uint32_t WordColour = 0xFFFFFFFF;

} // namespace

std::unique_ptr<CRoomBase> CHall::Create() { return std::make_unique<CHall>(); }

void CHall::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    m_places.Read(*this);
}

std::vector<CSpyItem*> CHall::DonePlates() { return m_places.Done(m_roomsManager); }

std::u16string CHall::DoneWord() const
{
    // Without the Hall's texts the band still says it.
    const std::u16string* text = m_hub ? m_hub->GetLocaleServer()->FindString("PlaceDone", m_name) : nullptr;
    return text ? *text : u"DONE";
}

std::optional<float> CHall::BandHeight(const CSpyItem& plate) const
{
    GUI::Server* gui = GUI::Server::Get();
    const aFont* font = gui ? gui->GetFont("sys_s") : nullptr;
    if (!font)
        return std::nullopt;
    const float height = font->getTextSize(DoneWord()).y + 2.f;
    // The plates' pictures keep their names (7 rows of letters) above the
    // foot's strip: the band fits where the plate holds a name with a margin
    // above and below it over the band. Plates lower than 40 rows hold their
    // names (one line or two) down to where the band would go: they wear the
    // tick's band under the name.
    constexpr float NameRows = 8.f, Margin = 5.f, LowPlate = 40.f;
    if (float(plate.GetHeight()) < std::max(height + NameRows + 2.f * Margin, LowPlate))
        return std::nullopt;
    return height;
}

void CHall::DrawFrame(const CSpyItem& plate)
{
    aGDI& gdi = m_hub->GetGDI();
    const aVec2 at = plate.GetPosition();
    const float w = float(plate.GetWidth()), h = float(plate.GetHeight());
    constexpr float Edge = 2.f;
    gdi.color = FrameColour;
    gdi.drawRect(at.x, at.y, w, Edge, true);
    gdi.drawRect(at.x, at.y, Edge, h, true);
    gdi.drawRect(at.x + w - Edge, at.y, Edge, h, true);
}

void CHall::DrawTick(float x, float y)
{
    // A tick of two-pixel strokes, 8 wide and 6 high, from (x, y).
    constexpr int Tick[][2] = {{0, 2}, {1, 3}, {2, 4}, {3, 3}, {4, 2}, {5, 1}, {6, 0}};
    aGDI& gdi = m_hub->GetGDI();
    gdi.color = WordColour;
    for (const auto& [dx, dy] : Tick)
        gdi.drawRect(x + float(dx), y + float(dy), 2.f, 2.f, true);
}

void CHall::DrawTickBand(const CSpyItem& plate)
{
    DrawFrame(plate);
    const aVec2 at = plate.GetPosition();
    const float w = float(plate.GetWidth()), h = float(plate.GetHeight());
    // The low plates keep their names above these rows.
    const float y = at.y + h - TickBandHeight;
    aGDI& gdi = m_hub->GetGDI();
    gdi.color = BandColour;
    gdi.drawRect(at.x, y, w, TickBandHeight, true);
    DrawTick(std::floor(at.x + (w - 8.f) / 2.f), y + 1.f);
}

void CHall::RenderItems()
{
    CRoomBase::RenderItems();
    GUI::Server* gui = GUI::Server::Get();
    aFont* font = gui ? gui->GetFont("sys_s") : nullptr;
    if (!m_hub || !font)
        return;
    const std::vector<CSpyItem*> done = DonePlates();
    if (done.empty())
        return;
    const std::u16string word = DoneWord();
    const aVec2 size = font->getTextSize(word);
    aGDI& gdi = m_hub->GetGDI();
    const uint32_t colour = font->getColor();
    constexpr float TickRoom = 12.f; // the tick and its gap before the word
    for (const CSpyItem* plate : done) {
        const aVec2 at = plate->GetPosition();
        const float plateWidth = float(plate->GetWidth()), plateHeight = float(plate->GetHeight());
        const std::optional<float> band = BandHeight(*plate);
        if (!band) {
            DrawTickBand(*plate);
            continue;
        }
        DrawFrame(*plate);
        // The plates' pictures keep their names above this strip.
        const float width = std::max(plateWidth, size.x + TickRoom + 8.f);
        const float x = at.x + (plateWidth - width) / 2.f;
        const float y = at.y + plateHeight - *band;
        gdi.color = BandColour;
        gdi.drawRect(x, y, width, *band, true);
        const float wordX = std::floor(x + (width - size.x - TickRoom) / 2.f);
        DrawTick(wordX, std::floor(y + (*band - 6.f) / 2.f));
        font->setColor(WordColour);
        font->draw(wordX + TickRoom, y + 1.f, word);
    }
    font->setColor(colour);
}
