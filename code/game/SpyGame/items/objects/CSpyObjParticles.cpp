#include "game/SpyGame/items/objects/CSpyObjParticles.h"

#include "game/SpyGame/items/objects/SpyObjectRegistry.h"

#include "umbr/gfx/aParticleSystem.h"
#include "umbr/resources/CResManager.h"

namespace {

[[maybe_unused]] const bool registered = CSpyObjParticles::Register();

} // namespace

CSpyObjParticles::CSpyObjParticles() = default;
CSpyObjParticles::~CSpyObjParticles() = default;

std::unique_ptr<CSpyObject> CSpyObjParticles::Create() { return std::make_unique<CSpyObjParticles>(); }

bool CSpyObjParticles::Register() { return GetSpyObjectClassRegistry().Register(GetClassStaticName(), &Create); }

void CSpyObjParticles::Init(const std::string& name, const std::string& group, aOptionsFile& options,
                            const std::string& folder)
{
    CSpyObject::Init(name, group, options, folder);
    m_template = nullptr;
    m_system.reset();
    CResManager* resources = CResManager::getSingleton();
    if (!resources)
        return;
    m_template = resources->FindParticle(name, group);
    if (m_template)
        m_system = std::make_shared<aParticleSystem>(*m_template);
}

void CSpyObjParticles::Reset()
{
    if (m_system && m_template)
        *m_system = *m_template;
    CSpyObject::Reset();
    if (m_system)
        m_system->Update(ResetAdvance);
    SetPaused(false);
}

void CSpyObjParticles::SetPosition(const aVec2& position)
{
    CSpyObject::SetPosition(position);
    if (m_system)
        m_system->MoveTo(position);
}

void CSpyObjParticles::SetScale(const aVec2& scale, bool keepCentre)
{
    // The engine's particle system takes no settings from outside: the scale
    // is kept for the object, the emitter shows at its own size.
    CSpyObject::SetScale(scale, keepCentre);
}

void CSpyObjParticles::SetAlpha(float alpha)
{
    CSpyObject::SetAlpha(alpha);
    if (m_system)
        m_system->SetAlphaFactor(alpha);
}

void CSpyObjParticles::Update(float dt)
{
    if (m_paused || !m_system)
        return;
    m_system->Update(dt);
}

void CSpyObjParticles::Draw()
{
    if (m_system)
        m_system->Render();
}

void CSpyObjParticles::Restart()
{
    if (!m_system)
        return;
    m_system->Reset();
    m_system->SetBoundsFlag(true);
    m_system->FireAt(GetPosition());
}

bool CSpyObjParticles::IsPlaying() const
{
    return m_system && (m_system->IsEmitting() || m_system->GetLiveCount() > 0);
}

float CSpyObjParticles::GetWidth() const
{
    if (!m_system)
        return CSpyObject::GetWidth();
    return static_cast<float>(m_system->GetBoundingRect().width);
}

float CSpyObjParticles::GetHeight() const
{
    if (!m_system)
        return CSpyObject::GetHeight();
    return static_cast<float>(m_system->GetBoundingRect().height);
}

bool CSpyObjParticles::HitTest(int x, int y)
{
    if (!m_system)
        return CSpyObject::HitTest(x, y);
    if (m_alphaClick == 255)
        return false;
    return m_system->GetBoundingRect().Contains(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

void CSpyObjParticles::CopyFrom(const CSpyObject& other)
{
    if (&other == this)
        return;
    CSpyObject::CopyFrom(other);
    const auto* source = dynamic_cast<const CSpyObjParticles*>(&other);
    if (!source)
        return;
    m_template = source->m_template;
    m_system = source->m_system ? std::make_shared<aParticleSystem>(*source->m_system) : nullptr;
}

void CSpyObjParticles::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    SerializeBasePart(unit);
    if (unit.mode != aSerialize::aSerializeUnit::MODE_LOAD || !m_system)
        return;
    // The system was running before the load: it goes on from a new start.
    if (IsPlaying()) {
        Restart();
        m_system->Update(LoadAdvance);
    }
}
