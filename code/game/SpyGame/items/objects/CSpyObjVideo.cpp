/*
 * Plays a video file as a scene object. Init creates the player, and playback starts in Restart,
 * which the base class's Reset calls; Update then advances it and Draw shows it. Size comes from
 * the player and not from the Width and Height in the data.
 */
#include "game/SpyGame/items/objects/CSpyObjVideo.h"

#include "game/SpyGame/items/objects/SpyObjectRegistry.h"

#include "umbr/video/aTheoraVideo.h"

namespace {

[[maybe_unused]] const bool registeredCSpyObjVideo = CSpyObjVideo::Register();

} // namespace

CSpyObjVideo::CSpyObjVideo() = default;
CSpyObjVideo::~CSpyObjVideo() = default;

std::unique_ptr<CSpyObject> CSpyObjVideo::Create() { return std::make_unique<CSpyObjVideo>(); }

bool CSpyObjVideo::Register() { return GetSpyObjectClassRegistry().Register(GetClassStaticName(), &Create); }

void CSpyObjVideo::Init(const std::string& name, const std::string& group, aOptionsFile& options,
                        const std::string& folder)
{
    CSpyObject::Init(name, group, options, folder);
    m_player = std::make_shared<aTheoraVideo>();
}

// The folder must end with its separator: "Rooms/Hall/" and "fire" give
// "Rooms/Hall/Video/fire.ogv".
std::string CSpyObjVideo::GetVideoPath() const { return m_folder + "Video/" + m_name + ".ogv"; }

void CSpyObjVideo::Restart()
{
    if (m_player)
        m_player->Play(GetVideoPath(), true, false, nullptr, nullptr, nullptr, nullptr, false, false);
}

void CSpyObjVideo::Update(float dt)
{
    // While paused the player gets no time, but Draw still shows it as long as it reports playing.
    if (m_paused || !m_player)
        return;
    m_player->Update(dt);
}

void CSpyObjVideo::Draw() { DrawAt(GetPosition(), GetColor()); }

void CSpyObjVideo::DrawAt(const aVec2& point, uint32_t colour)
{
    if (m_player && m_player->IsPlaying())
        m_player->Draw(point.x, point.y, aColor(ApplyAlpha(colour)), nullptr, &m_scale, m_angle, &m_pivot);
}

void CSpyObjVideo::DrawIcon(bool /*centred*/)
{
    // The icon uses the main player, in opaque white and without the object's scale, colour or
    // alpha.
    if (m_player && m_player->IsPlaying())
        m_player->Draw(GetPosition().x, GetPosition().y, aColor(0xFFFFFFFF), nullptr, nullptr, m_angle, &m_pivot);
}

float CSpyObjVideo::GetWidth() const
{
    return m_player ? static_cast<float>(m_player->GetWidth()) * m_scale.x : 0.f;
}

float CSpyObjVideo::GetHeight() const
{
    return m_player ? static_cast<float>(m_player->GetHeight()) * m_scale.y : 0.f;
}

bool CSpyObjVideo::IsPlaying() const { return m_player && m_player->IsPlaying(); }

void CSpyObjVideo::CopyFrom(const CSpyObject& other)
{
    if (&other == this)
        return;
    CSpyObject::CopyFrom(other);
    const auto* source = dynamic_cast<const CSpyObjVideo*>(&other);
    // The player is not shared: the copy gets a new one, which starts its video at the next
    // Restart. A source of another kind leaves the current player in place.
    if (source && source->m_player)
        m_player = std::make_shared<aTheoraVideo>();
}
