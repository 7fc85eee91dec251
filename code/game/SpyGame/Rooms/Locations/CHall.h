#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/MiniGames/CHallPlaces.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The Hall, whose plates lead to every place: a plate whose place is done
// shows it with one look, a green frame and a green band over its foot with
// a white tick; where the plate is tall enough the band also reads the word
// "PlaceDone" beside the tick, else it stays low under the plate's name.
// The investigation's room_ext.ini
// [PlacesDone] gives each plate item the flag item ("Room:ITEM") its place
// shows once it is done. A click on a plate does what it always does.
class CHall : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "Hall"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void AfterLoadInit(int32_t a, int32_t b) override;
    void RenderItems() override;

    // The shown plates whose place is done, in the data's order.
    std::vector<CSpyItem*> DonePlates();
    // The rows under a low plate's name: the tick's band.
    static constexpr float TickBandHeight = 7.f;

    // The height of the word's band over a done plate's foot; none where the
    // plate is too low for it and wears the tick's band instead.
    std::optional<float> BandHeight(const CSpyItem& plate) const;
    // Each plate of [PlacesDone] with its flag's key, in the data's order.
    const std::vector<CHallPlaces::Place>& Places() const { return m_places.Places(); }

private:
    std::u16string DoneWord() const;
    void DrawFrame(const CSpyItem& plate);
    void DrawTick(float x, float y);
    void DrawTickBand(const CSpyItem& plate);

    CHallPlaces m_places;
};
