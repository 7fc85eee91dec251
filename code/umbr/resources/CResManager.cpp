/*
 * Wires the resource managers together and spreads a load over many short steps. BeginLoad takes
 * the weights and rewinds the queues; LoadStep is then called until IsLoadDone says true. The
 * managers report each file through ForwardLoad, which finds the hub through its singleton and
 * passes the name to the hook. Simple lookups go straight to a manager, while whatever touches the
 * hub's weights, options or named animations holds the hub's lock.
 */
#include "umbr/resources/CResManager.h"

#include "platform/core/Clock.h"
#include "umbr/gfx/aAnim.h"
#include "umbr/gfx/aParticleSystem.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/resources/CAnimManager.h"
#include "umbr/resources/aAdvAnimManager.h"
#include "umbr/resources/aCursorManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aParticlesManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aMusicManager.h"

#include <bit>
#include <mutex>

namespace {

// Load-time factors per extension (exact 32-bit values), each with a minimum size of 1024 bytes.
struct WeightRow {
    const char* extension;
    // The bits of a 32-bit float, turned back by std::bit_cast in SetWeights; 0x3F800000, for
    // instance, is 1.0.
    uint32_t factorBits;
};
constexpr WeightRow ImageWeights[] = {
    {"png", 0x4173AED2}, {"jpg", 0x42225F45}, {"jng", 0x42FDE2F1}, {"bmp", 0x418D07E3}};
constexpr WeightRow SoundWeights[] = {{"ogg", 0x42B53CBF}, {"mp3", 0x421A94D7}, {"wav", 0x402D912A}};
constexpr WeightRow MusicWeights[] = {{"ogg", 0x4106E165}, {"mp3", 0x3F800000}, {"wav", 0x4027D96F}};
constexpr WeightRow ParticleWeights[] = {{"psys", 0x3F800000}};
constexpr WeightRow CursorWeights[] = {{"cur", 0x3F800000}, {"ani", 0x3F800000}};
constexpr uint32_t MinimumWeighedSize = 1024;

// N is deduced from the table, so rows can be added without a count to keep in step.
template <size_t N>
void SetWeights(aBaseManager& manager, const WeightRow (&rows)[N])
{
    for (const WeightRow& row : rows)
        manager.SetExtensionWeight(row.extension, std::bit_cast<float>(row.factorBits), MinimumWeighedSize);
}

} // namespace

CResManager::CResManager()
{
    // A 1 x 1 opaque white picture for filled rectangles.
    m_whiteImage.createEmpty(1, 1);
    aImage::LockInfo info;
    if (m_whiteImage.lock(info)) {
        info.SetColorAt(0, 0, 0xFFFFFFFF);
        m_whiteImage.unlock();
    }
    // Set once: LoadStep resets only the start tick and the accumulated weight, so the budget
    // carries over from step to step.
    m_step.budget = StepBudgetMs;

    m_imageManager = std::make_unique<aImageManager>();
    m_soundManager = std::make_unique<aSoundManager>();
    m_localeServer = std::make_unique<aLocaleServer>();
    m_musicManager = std::make_unique<aMusicManager>();
    m_particlesManager = std::make_unique<aParticlesManager>();
    m_animManager = std::make_unique<CAnimManager>();
    m_advAnimManager = std::make_unique<aAdvAnimManager>();
    m_cursorManager = std::make_unique<aCursorManager>();
    m_fileServer = aFileServer::get();

    // These three borrow the image manager by plain pointer, so it has to exist before this point
    // and outlive them; the destructor keeps to that order.
    m_particlesManager->SetImageManager(m_imageManager.get(), "particles");
    m_animManager->SetImageManager(m_imageManager.get());
    m_advAnimManager->SetImageManager(m_imageManager.get());

    SetWeights(*m_imageManager, ImageWeights);
    SetWeights(*m_soundManager, SoundWeights);
    SetWeights(*m_musicManager, MusicWeights);
    SetWeights(*m_particlesManager, ParticleWeights);
    SetWeights(*m_cursorManager, CursorWeights);

    // The casts give the braced list one element type, without which the loop would not compile.
    for (aBaseManager* manager : {static_cast<aBaseManager*>(m_imageManager.get()),
                                  static_cast<aBaseManager*>(m_soundManager.get()),
                                  static_cast<aBaseManager*>(m_musicManager.get()),
                                  static_cast<aBaseManager*>(m_particlesManager.get()),
                                  static_cast<aBaseManager*>(m_cursorManager.get())})
        manager->SetLoadCallback(&CResManager::ForwardLoad);
    m_cursorOptions.Clear();
}

// Users go before what they use: the named animations were cut from pictures of the image manager,
// and the particle and animation managers point to it, so all of them are released before it.
// Taking the lock first waits for a step still running on another thread.
CResManager::~CResManager()
{
    std::lock_guard lock(*this);
    m_namedAnimations.clear();
    m_cursorManager.reset();
    m_particlesManager.reset();
    m_animManager.reset();
    m_advAnimManager.reset();
    m_imageManager.reset();
    m_musicManager.reset();
    m_soundManager.reset();
    m_localeServer.reset();
}

// Static, because the managers are given a plain function pointer. The name travels by reference,
// so the hook works on the caller's own string.
void CResManager::ForwardLoad(std::string& file)
{
    CResManager* hub = getSingleton();
    if (!hub)
        return;
    // The pointer is read once, so the value tested is the value called even if SetLoadHook
    // changes it meanwhile.
    if (LoadHook hook = hub->m_loadHook.load())
        hook(file);
}

void CResManager::ResetLoad()
{
    std::lock_guard lock(*this);
    m_done.store(false, std::memory_order_release);
    // Weights left over from an unfinished load would otherwise be popped by the first tasks of
    // this one.
    m_weights.clear();
    // In the order the steps load them, so that each task pops its own weight.
    m_musicManager->GetTasksWeights(m_weights);
    m_imageManager->GetTasksWeights(m_weights);
    m_soundManager->GetTasksWeights(m_weights);
}

// ResetLoad locks again while this method holds the lock, so the critical section must allow
// re-entry by its owner. Holding it throughout keeps LoadStep from running between the taking of
// the weights and the rewinding of the queues.
void CResManager::BeginLoad()
{
    std::lock_guard lock(*this);
    ResetLoad();
    m_imageManager->RewindTasks();
    m_soundManager->RewindTasks();
    m_musicManager->RewindTasks();
    m_cursorManager->RewindTasks();
}

// Each call serves one branch only. If the music runs out early in a call, the images still wait
// for the next one. With all three queues empty, the first call goes straight to the last branch
// and sets the done flag, so even an empty load needs one step.
void CResManager::LoadStep()
{
    std::lock_guard lock(*this);
    m_step.startTick = plat::clock::Ticks();
    m_step.accumulatedWeight = 0.f;
    if (!m_musicManager->IsTasksDone()) {
        m_musicManager->LoadTasksTimed(m_weights, m_step);
    } else if (!m_imageManager->IsTasksDone()) {
        m_imageManager->LoadTasksTimed(m_weights, m_step);
    } else if (!m_soundManager->IsTasksDone()) {
        m_soundManager->LoadTasksTimed(m_weights, m_step);
    } else {
        // No budget is passed here, so this step lasts as long as all four loads take together.
        m_particlesManager->ExecuteTasks();
        m_animManager->LoadQueuedFiles();
        m_advAnimManager->ExecuteTasks();
        m_cursorManager->ExecuteTasks();
        // Stored last and with release order: a thread that reads true through IsLoadDone also
        // sees everything loaded before it.
        m_done.store(true, std::memory_order_release);
    }
}

// Only the queues are emptied; the weights and the done flag keep their values until the next
// ResetLoad.
void CResManager::ClearAllTasks()
{
    std::lock_guard lock(*this);
    m_imageManager->ClearTasks();
    m_soundManager->ClearTasks();
    m_musicManager->ClearTasks();
    m_particlesManager->ClearTasks();
    m_advAnimManager->ClearTasks();
    m_cursorManager->ClearTasks();
    m_animManager->ClearLoadQueue();
}

// Returns a copy made under the lock, so the caller can walk it while LoadStep pops from the
// original.
aBaseManager::WeightList CResManager::GetWeights()
{
    std::lock_guard lock(*this);
    return m_weights;
}

void CResManager::DrawRect(const aVec2& position, uint32_t width, uint32_t height, aColor color, const aVec2* scale,
                           float angle, const aVec2* center)
{
    const aVec2 factors = scale ? *scale : aVec2(1.f, 1.f);
    // Size in pixels, which is also the scale for a 1 x 1 picture: 200 x 50 with a scale of (2, 1)
    // gives (400, 50).
    const aVec2 size(static_cast<float>(width) * factors.x, static_cast<float>(height) * factors.y);
    aVec2 relative;
    const aVec2* pivot = center;
    // The division uses the unscaled size: centre (100, 25) of a 200 x 50 rectangle becomes (0.5,
    // 0.5), its middle at whatever scale. Without an angle the centre is passed on unchanged.
    if (angle != 0.f && center) {
        // The picture is 1 x 1: a centre in rectangle pixels becomes a fraction.
        relative = aVec2(center->x / static_cast<float>(width), center->y / static_cast<float>(height));
        pivot = &relative;
    }
    m_whiteImage.draw(position, nullptr, color.value, &size, angle, pivot);
}

// Takes no hub lock, and neither do GetCursor and FindParticle, so these lookups need not wait for
// a running load step to release it.
std::u16string CResManager::GetString(const std::string& id, const std::string& section)
{
    return m_localeServer->GetString(id, section);
}

bool CResManager::GetCursor(const std::string& name, const std::string& group, aCursorRecord& record)
{
    return m_cursorManager->GetCursor(name, group, record);
}

aParticleSystem* CResManager::FindParticle(const std::string& name, const std::string& group)
{
    return m_particlesManager->FindParticle(name, group, true);
}

void CResManager::LoadCursorsOptions(const std::string& path)
{
    std::lock_guard lock(*this);
    m_cursorOptions.Load(path);
    // GetCursorName names no section itself; it depends on this one staying selected.
    m_cursorOptions.SelectSection("CURSORS");
}

std::string CResManager::GetCursorName(const std::string& key, const std::string& def)
{
    std::lock_guard lock(*this);
    return m_cursorOptions.GetValueDef(key, def);
}

void CResManager::LoadArrowOptions(const std::string& path)
{
    std::lock_guard lock(*this);
    m_arrowOptions.Load(path);
}

// Needs LoadArrowOptions first and the "Arrows" images loaded. Sections without a loaded image are
// skipped, so a later call can pick them up, and existing names are left alone, which keeps
// pointers from FindAnimation valid.
void CResManager::CreateArrowAnims()
{
    std::lock_guard lock(*this);
    for (m_arrowOptions.FirstSection(); !m_arrowOptions.IsSectionsEnd(); m_arrowOptions.NextSection()) {
        const std::string name = m_arrowOptions.GetSectionName();
        if (m_namedAnimations.count(name) || !m_imageManager->HasImage(name, "Arrows"))
            continue;
        const aImage* image = m_imageManager->GetImage(name, "Arrows");
        int32_t frames = m_arrowOptions.GetIntDef("frames", 1);
        // A count of zero or less would break the division of the height below.
        if (frames < 1)
            frames = 1;
        auto anim = std::make_unique<aAnim>();
        // With 4 frames, a 64 x 256 picture gives cells of 64 x 64.
        anim->createFromGrid(image, nullptr, image->getWidth(), image->getHeight() / frames, frames);
        anim->update(0.f);
        m_namedAnimations.emplace(name, std::move(anim));
    }
}

// The hub keeps ownership; entries are removed only by its destructor, so the pointer holds until
// then.
aAnim* CResManager::FindAnimation(const std::string& name)
{
    std::lock_guard lock(*this);
    auto it = m_namedAnimations.find(name);
    return it == m_namedAnimations.end() ? nullptr : it->second.get();
}
