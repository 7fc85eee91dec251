/*
 * Wraps a particle system as a scene object. Init looks up a template by name and group and makes
 * a private copy; Reset overwrites that copy with the template again, lets the base class apply
 * position, alpha and scale through the virtual setters, then runs it ahead. Scale is not passed
 * at drawing time: it is multiplied into the system's settings and live particles, and
 * m_shownScale remembers how much is already in there. Whatever replaces m_system must therefore
 * set m_shownScale to match. Without a system the measuring and hit methods fall back to the base
 * class.
 */
#include "game/SpyGame/items/objects/CSpyObjParticles.h"

#include "game/SpyGame/items/objects/SpyObjectRegistry.h"

#include "umbr/gfx/aParticleSystem.h"
#include "umbr/gfx/aParticle.h"

#include <cmath>
#include "umbr/resources/CResManager.h"

namespace {

[[maybe_unused]] const bool registeredCSpyObjParticles = CSpyObjParticles::Register();

} // namespace

CSpyObjParticles::CSpyObjParticles() = default;
CSpyObjParticles::~CSpyObjParticles() = default;

std::unique_ptr<CSpyObject> CSpyObjParticles::Create() { return std::make_unique<CSpyObjParticles>(); }

bool CSpyObjParticles::Register() { return GetSpyObjectClassRegistry().Register(GetClassStaticName(), &Create); }

void CSpyObjParticles::Init(const std::string& name, const std::string& group, aOptionsFile& options,
                            const std::string& folder)
{
    // The base part runs first; dropping the old template and system next means a second Init that
    // finds no template leaves none of the earlier one behind.
    CSpyObject::Init(name, group, options, folder);
    m_template = nullptr;
    m_system.reset();
    CResManager* resources = CResManager::getSingleton();
    if (!resources)
        return;
    m_template = resources->FindParticle(name, group);
    if (m_template) {
        m_system = std::make_shared<aParticleSystem>(*m_template);
        m_shownScale = aVec2(1.f, 1.f);
        FitSystemToScale();
    }
}

void CSpyObjParticles::Reset()
{
    // This must precede the base Reset: its SetScale call fits the system from scale 1, which is
    // only true of a fresh template copy. Its Restart call then fires the system at the position
    // just set.
    if (m_system && m_template) {
        *m_system = *m_template;
        m_shownScale = aVec2(1.f, 1.f);
    }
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
    CSpyObject::SetScale(scale, keepCentre);
    FitSystemToScale();
}

// Works by ratio between the wanted scale and the shown one, so repeated calls do not pile up.
// From shown (1, 1) to scale (2, 0.5) gives rx 2 and ry 0.5; going back to (1, 1) gives 0.5 and 2,
// which undoes it.
void CSpyObjParticles::FitSystemToScale()
{
    if (!m_system)
        return;
    const aVec2 scale = GetScale();
    // A factor of 0 cannot be scaled back from: that axis keeps what it shows.
    const float rx = scale.x > 0.f ? scale.x / m_shownScale.x : 1.f;
    const float ry = scale.y > 0.f ? scale.y / m_shownScale.y : 1.f;
    if (rx == 1.f && ry == 1.f)
        return;
    // An axis at 0 keeps its old shown scale. With 1 shown, a change to 0 alters nothing, and a
    // later change to 2 still gives the right ratio of 2.
    m_shownScale = aVec2(scale.x > 0.f ? scale.x : m_shownScale.x, scale.y > 0.f ? scale.y : m_shownScale.y);
    // Distances without a direction of their own (speeds, radial and tangential
    // pulls) take the mean of the two ratios.
    const float r = std::sqrt(rx * ry);

    aParticleSystem::Settings& s = m_system->EditSettings();
    s.emitterSize[0] *= rx;
    s.emitterSize[1] *= ry;
    for (int i = 0; i < 2; ++i) {
        s.wind[i] *= rx;
        s.gravity[i] *= ry;
        s.velocity[i] *= r;
        s.radialAcc[i] *= r;
        s.tangentialAcc[i] *= r;
    }
    for (float* size : {s.sizeMin, s.sizeMid, s.sizeMax}) {
        size[0] *= rx;
        size[1] *= ry;
    }

    const aVec2 origin = m_system->GetPosition();
    // Stretches a point away from the system's position: with origin x 100, point x 130 and rx 2
    // the result is 160.
    const auto around = [&](const aVec2& p) { return aVec2(origin.x + (p.x - origin.x) * rx, origin.y + (p.y - origin.y) * ry); };
    // Particles already in flight carry their own copies of these values, so changing the settings
    // alone would leave them at the old scale.
    for (aParticle* p = m_system->EditParticles(); p; p = p->next) {
        p->position = around(p->position);
        p->start = around(p->start);
        for (aVec2& corner : p->corners)
            corner = around(corner);
        p->velocity = aVec2(p->velocity.x * rx, p->velocity.y * ry);
        p->size = aVec2(p->size.x * rx, p->size.y * ry);
        p->sizeRate1 = aVec2(p->sizeRate1.x * rx, p->sizeRate1.y * ry);
        p->sizeRate2 = aVec2(p->sizeRate2.x * rx, p->sizeRate2.y * ry);
        p->wind *= rx;
        p->gravity *= ry;
        p->radialAcc *= r;
        p->tangentialAcc *= r;
    }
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

// A system that has stopped emitting still counts as playing until its last particle is gone.
bool CSpyObjParticles::IsPlaying() const
{
    return m_system && (m_system->IsEmitting() || m_system->GetLiveCount() > 0);
}

float CSpyObjParticles::GetWidth() const
{
    if (!m_system)
        return CSpyObject::GetWidth();
    // Not multiplied by the object's scale, since the particles measured here already carry it.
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
    // The copy gets a system of its own, so the two objects run independently; the template is
    // only pointed to by both.
    m_system = source->m_system ? std::make_shared<aParticleSystem>(*source->m_system) : nullptr;
    m_shownScale = source->m_shownScale;
}

void CSpyObjParticles::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    SerializeBasePart(unit);
    if (unit.mode != aSerialize::aSerializeUnit::MODE_LOAD || !m_system)
        return;
    // Loading writes the scale field directly, without SetScale, so the system has to be brought
    // into line here.
    FitSystemToScale();
    // The system was running before the load: it goes on from a new start.
    if (IsPlaying()) {
        Restart();
        m_system->Update(LoadAdvance);
    }
}
