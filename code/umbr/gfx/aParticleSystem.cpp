// Sections: construction and loading; texture and hooks; control; emission; simulation; drawing.
#include "umbr/gfx/aParticleSystem.h"

#include "platform/gfx/Device.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aImageManagerInterface.h"
#include "umbr/kernel/aStringList.h"
#include "umbr/kernel/a_log.h"
#include "umbr/util/aRandom.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>

using plat::gfx::Vertex;

namespace {

constexpr float Pi = 3.1415927f;
constexpr float TwoPi = 6.2831855f;
// Each particle is a quad: four vertices, and six indices for its two triangles. Indices are 16
// bits wide, so MaxParticles may not exceed 16384 (16384 x 4 = 65536 vertices).
constexpr int VertexCount = aParticleSystem::MaxParticles * 4;
constexpr int IndexCount = aParticleSystem::MaxParticles * 6;

// The vertex and index arrays every system draws through; made by the first
// system and released by the last.
struct SharedBuffers {
    // Guards the user count and the making and release of the arrays, not their contents. Render
    // fills the vertices without it, so two systems must not draw at the same time.
    std::mutex mutex;
    int users = 0;
    std::unique_ptr<Vertex[]> vertices;
    std::unique_ptr<uint16_t[]> indices;
};
SharedBuffers& Shared()
{
    // Built on the first call, so a system that is itself a static object can rely on it.
    static SharedBuffers shared;
    return shared;
}

void AcquireShared()
{
    SharedBuffers& s = Shared();
    std::lock_guard lock(s.mutex);
    // The count goes up in either case; the arrays are built only when it was 0 before.
    if (s.users++ > 0)
        return;
    s.vertices = std::make_unique<Vertex[]>(VertexCount);
    for (int i = 0; i < VertexCount; ++i) {
        // Render writes only position, colour and texture coordinates, so z and rhw set here hold
        // for the life of the array.
        s.vertices[i].z = 0.f;
        s.vertices[i].rhw = 1.f;
    }
    s.indices = std::make_unique<uint16_t[]>(IndexCount);
    for (int q = 0; q < aParticleSystem::MaxParticles; ++q) {
        // Corners are stored top-left, top-right, bottom-left, bottom-right, so the triangles are
        // 0, 2, 1 and 1, 2, 3. Quad 1 starts at vertex 4 and gets 4, 6, 5, 5, 6, 7. The pattern
        // never changes, so it is written once.
        const auto base = static_cast<uint16_t>(q * 4);
        uint16_t* out = &s.indices[q * 6];
        out[0] = base;
        out[1] = static_cast<uint16_t>(base + 2);
        out[2] = static_cast<uint16_t>(base + 1);
        out[3] = static_cast<uint16_t>(base + 1);
        out[4] = static_cast<uint16_t>(base + 2);
        out[5] = static_cast<uint16_t>(base + 3);
    }
}

void ReleaseShared()
{
    SharedBuffers& s = Shared();
    std::lock_guard lock(s.mutex);
    // Must be matched by exactly one AcquireShared per system, or the arrays would go while
    // another system still draws through them.
    if (--s.users > 0)
        return;
    s.vertices.reset();
    s.indices.reset();
}

// A value random in (a, b): a + r x (b - a) / 32767.
float RandomFloat(float a, float b) { return a + static_cast<float>(a_randLook()) * (b - a) / 32767.f; }
// r / 32767 for the chance tests.
float RandomUnit() { return static_cast<float>(a_randLook()) / 32767.f; }

// Float to int without undefined conversions: NaN gives 0, the rest is clamped.
int ClampToInt(float value, int low, int high)
{
    if (!(value == value))
        return 0;
    if (value <= static_cast<float>(low))
        return low;
    // As a float INT_MAX becomes 2147483648, one more than an int holds. Comparing with >= catches
    // that value too, so the cast below only sees numbers that fit.
    if (value >= static_cast<float>(high))
        return high;
    return static_cast<int>(value);
}

// Reads up to `count` numbers as scanf would, leaving the rest untouched.
void ScanFloats(const std::string& text, float* out, int count)
{
    const char* p = text.c_str();
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // strtof leaves end at p when it finds no number. Values read before that stay: "5" read
        // for a pair sets the first and keeps the default of the second.
        if (end == p)
            return;
        out[i] = v;
        p = end;
    }
}
void ScanInt(const std::string& text, int32_t& out)
{
    const char* p = text.c_str();
    char* end = nullptr;
    long v = std::strtol(p, &end, 10);
    if (end == p)
        return;
    // Where long has 64 bits, strtol returns values an int32_t can't hold: 3000000000 becomes
    // 2147483647 here.
    if (v > INT32_MAX)
        v = INT32_MAX;
    if (v < INT32_MIN)
        v = INT32_MIN;
    out = static_cast<int32_t>(v);
}
void ScanBool(const std::string& text, bool& out)
{
    // Starts from the present value, so text without a number changes nothing. Any number but 0 is
    // true; the word "true" is no number and leaves the flag as it was.
    int32_t v = out ? 1 : 0;
    ScanInt(text, v);
    out = v != 0;
}
// "%x %x %x %f %f": three colours 0xAARRGGBB, then the colour and alpha variances.
void ScanColors(const std::string& text, aParticleSystem::Settings& s)
{
    float* colors[3] = {s.colorStart, s.colorMid, s.colorEnd};
    const char* p = text.c_str();
    for (float* c : colors) {
        char* end = nullptr;
        unsigned long v = std::strtoul(p, &end, 16);
        if (end == p)
            return;
        // The word holds alpha on top, while the floats are stored r, g, b, a. 80FF0000 gives red
        // 1, green and blue 0, and alpha 128 / 255, about 0.502. A missing colour ends the scan
        // and keeps the remaining colours and variances.
        const auto argb = static_cast<uint32_t>(v);
        c[0] = static_cast<float>((argb >> 16) & 0xFF) * 0.003921569f;
        c[1] = static_cast<float>((argb >> 8) & 0xFF) * 0.003921569f;
        c[2] = static_cast<float>(argb & 0xFF) * 0.003921569f;
        c[3] = static_cast<float>((argb >> 24) & 0xFF) * 0.003921569f;
        p = end;
    }
    float variances[2] = {s.colorVar, s.alphaVar};
    ScanFloats(p, variances, 2);
    s.colorVar = variances[0];
    s.alphaVar = variances[1];
}
// "%100s": the first word, at most 100 characters.
void ScanWord(const std::string& text, std::string& out)
{
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    size_t end = start;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
           end - start < static_cast<size_t>(aParticleSystem::MaxTextureName))
        ++end;
    // A blank value leaves the earlier name in place.
    if (end > start)
        out = text.substr(start, end - start);
}

uint32_t ChannelByte(float c)
{
    if (c >= 1.f)
        return 255;
    // Written as a negated test so that NaN ends up here as 0 and never reaches the cast. Colours
    // do leave 0 to 1 as rates are added step by step, hence the clamping at both ends.
    if (!(c > 0.f))
        return 0;
    return static_cast<uint32_t>(c * 255.f + 0.5f);
}

} // namespace

// --- construction and loading ----------------------------------------------

aParticleSystem::aParticleSystem(const std::string& path, aImageManagerInterface* imageManager,
                                 const std::string& imageGroup)
{
    Init();
    Load(path, imageManager, imageGroup);
}

aParticleSystem::aParticleSystem(const aParticleSystem& other)
{
    Init();
    CopyFrom(other);
}

aParticleSystem& aParticleSystem::operator=(const aParticleSystem& other)
{
    // Copying a system onto itself would send its live particles back to the free list and clear
    // its current life.
    if (this != &other)
        CopyFrom(other);
    return *this;
}

aParticleSystem::~aParticleSystem()
{
    // Both lists only point into m_storage, so they are emptied before the particles themselves
    // are destroyed.
    m_live = nullptr;
    m_free = nullptr;
    m_storage.clear();
    m_texture.reset();
    ReleaseShared();
}

void aParticleSystem::Init()
{
    // Called once by each constructor and paired with ReleaseShared in the destructor. Assignment
    // goes through CopyFrom alone, as a second call would count the same system twice.
    AcquireShared();
    if (const aGraphServer* server = aGraphServer::get())
        m_screen = aRect(0, 0, server->GetGameWidth(), server->GetGameHeight());
}

void aParticleSystem::Load(const std::string& path, aImageManagerInterface* imageManager,
                           const std::string& imageGroup)
{
    // Each line is a key, a space and the value; the last line of a key wins.
    std::map<std::string, std::string> values;
    aStringList list(path);
    for (list.First(); !list.IsEnd(); list.Next()) {
        const std::string& line = list.GetCurrent();
        size_t space = line.find(' ');
        if (space == std::string::npos)
            continue;
        // The value keeps its leading space, which the number parsers and ScanWord skip. A line
        // without a space has no value and is ignored.
        values[line.substr(0, space)] = line.substr(space);
    }
    Settings& s = m_settings;
    auto has = [&](const char* key) { return values.find(key) != values.end(); };
    // Dereferences the result of find without a test, so has must be true for the key first.
    auto value = [&](const char* key) -> const std::string& { return values.find(key)->second; };
    struct FloatKey {
        const char* key;
        float* out;
        int count;
    };
    const FloatKey floats[] = {
        {"emitter_life", s.emitterLife, 2},     {"emitter_size", s.emitterSize, 2},
        {"emitter_angle", &s.emitterAngle, 1},  {"emit_per_sec", s.emitPerSec, 2},
        {"spread", s.spread, 2},                {"particle_life", s.particleLife, 2},
        {"gravity", s.gravity, 2},              {"wind", s.wind, 2},
        {"radial_acc", s.radialAcc, 2},         {"tangential_acc", s.tangentialAcc, 2},
        {"velocity", s.velocity, 2},            {"spin", s.spin, 3},
        {"size_min", s.sizeMin, 2},             {"size_mid", s.sizeMid, 2},
        {"size_max", s.sizeMax, 2},             {"size_var", &s.sizeVar, 1},
        {"rotcenter", s.rotCenter, 2},          {"emitter_rtime", s.emitterRTime, 2},
        {"start_delay", &s.startDelay, 1},
    };
    // A key that is absent leaves its setting at the default, so a file needs to name only what it
    // changes.
    for (const FloatKey& k : floats)
        if (has(k.key))
            ScanFloats(value(k.key), k.out, k.count);
    const std::pair<const char*, int32_t*> ints[] = {
        {"max_particles", &s.maxParticles},
        {"fps", &s.fps},
        {"emitter_type", &s.emitterType},
        {"blend_mode", &s.blendMode},
    };
    for (const auto& [key, out] : ints)
        if (has(key))
            ScanInt(value(key), *out);
    const std::pair<const char*, bool*> bools[] = {
        {"spread_relative", &s.spreadRelative}, {"spin_by_dir", &s.spinByDir}, {"oldcolornd", &s.oldColorRnd},
        {"loop_ps", &s.loopPs},                 {"killoffscr", &s.killOffScreen}, {"rand_flip", &s.randFlip},
        {"def_flip", &s.defFlip},
    };
    for (const auto& [key, out] : bools)
        if (has(key))
            ScanBool(value(key), *out);
    if (has("color"))
        ScanColors(value("color"), s);
    if (has("texture"))
        ScanWord(value("texture"), s.texture);

    // Without a manager only the name is kept and Render draws nothing until SetTexture is called.
    // A null image from the manager has the same result.
    if (imageManager && !s.texture.empty())
        SetTexture(imageManager->GetImage(s.texture, imageGroup), nullptr);
}

void aParticleSystem::CopyFrom(const aParticleSystem& other)
{
    // Takes over settings, hooks and texture, but not the particles, the clock or the position.
    // The target's own particles go back to its free list, because each system owns its storage.
    m_settings = other.m_settings;
    m_alphaFactor = other.m_alphaFactor;
    m_boundsFlag = other.m_boundsFlag;
    m_currentRate = other.m_currentRate;
    m_currentRestart = other.m_currentRestart;
    m_stopHook = other.m_stopHook;
    m_stopUser = other.m_stopUser;
    m_birthHook = other.m_birthHook;
    m_birthUser = other.m_birthUser;
    m_deathHook = other.m_deathHook;
    m_deathUser = other.m_deathUser;
    m_currentLife = 0.f;
    m_delay = 0.f;
    FreeLive();
    SetTexture(other.m_texture.get(), other.m_hasSource ? &other.m_source : nullptr);
}

// --- texture and hooks -----------------------------------------------------

void aParticleSystem::SetTexture(const aImage* image, const aRect* source)
{
    // The system holds its own copy of the image, so the caller's may go away afterwards. The new
    // copy is made before the old one is released, which matters if both are the same object.
    m_texture = image ? std::make_unique<aImage>(*image) : nullptr;
    m_hasSource = source != nullptr;
    m_source = source ? *source : aRect(0, 0, image ? image->getWidth() : 0, image ? image->getHeight() : 0);
    float textureWidth = 0.f, textureHeight = 0.f;
    if (m_texture && m_texture->getCurrent()) {
        textureWidth = m_texture->getCurrent()->textureWidth;
        textureHeight = m_texture->getCurrent()->textureHeight;
    }
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    // Texture coordinates are fractions of the texture's size: a source at x 32, 32 wide, in a
    // texture 128 wide runs from 0.25 to 0.5. Without a known size all coordinates stay 0 rather
    // than dividing by zero.
    if (textureWidth > 0.f && textureHeight > 0.f) {
        left = static_cast<float>(m_source.x) / textureWidth;
        right = static_cast<float>(m_source.x + m_source.width) / textureWidth;
        top = static_cast<float>(m_source.y) / textureHeight;
        bottom = static_cast<float>(m_source.y + m_source.height) / textureHeight;
    }
    const float normal[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    // The same corner order as above with left and right exchanged; the corners of a flipped
    // particle stay in their order and only the picture is mirrored.
    const float mirrored[4][2] = {{right, top}, {left, top}, {right, bottom}, {left, bottom}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j) {
            m_uv[i][j] = normal[i][j];
            m_uvFlipped[i][j] = mirrored[i][j];
        }
}

void aParticleSystem::SetStopHook(StopHook hook, void* user)
{
    m_stopHook = hook;
    m_stopUser = user;
}

void aParticleSystem::SetBirthHook(ParticleHook hook, void* user)
{
    m_birthHook = hook;
    m_birthUser = user;
}

void aParticleSystem::SetDeathHook(ParticleHook hook, void* user)
{
    m_deathHook = hook;
    m_deathUser = user;
}

// --- control ---------------------------------------------------------------

void aParticleSystem::FreeLive()
{
    // Moves each particle to the free list for SpawnParticle to use again. Nothing is deleted and
    // the death hook isn't called.
    while (m_live) {
        aParticle* p = m_live;
        m_live = p->next;
        p->next = m_free;
        m_free = p;
    }
    m_liveCount = 0;
}

void aParticleSystem::Fire()
{
    const Settings& s = m_settings;
    // A negative delay would read as "never fired" and freeze the system.
    m_delay = s.startDelay > 0.f ? s.startDelay : 0.f;
    // The life decides how emission goes on: above 0 it runs for that many seconds, 0 gives a
    // single burst, and a negative setting gives -1, which neither ends by time nor restarts.
    if (s.emitterLife[0] >= 0.f && s.emitterLife[1] >= 0.f) {
        m_currentLife = RandomFloat(s.emitterLife[0], s.emitterLife[1]);
        m_currentRestart = RandomFloat(s.emitterRTime[0], s.emitterRTime[1]);
    } else {
        m_currentLife = -1.f;
        m_currentRestart = -1.f;
    }
    m_currentRate = m_density * RandomFloat(s.emitPerSec[0], s.emitPerSec[1]);
    if (m_currentLife != 0.f) {
        // Firing again while emitting keeps the old start, so the newly drawn life is measured
        // from the first fire.
        if (!m_emitting) {
            m_emitting = true;
            m_emissionStart = m_clock;
        }
    } else {
        // One burst at the fire.
        Emit(ClampToInt(m_density * m_currentRate, 0, INT_MAX));
    }
    m_stopped = false;
    m_lastEmission = m_clock;
}

void aParticleSystem::FireAt(const aVec2& point)
{
    m_position = point;
    // With both positions equal, a spread relative to the movement doesn't see the jump to the new
    // point as motion.
    m_previousPosition = point;
    Fire();
}

void aParticleSystem::Stop()
{
    // The hook is called only if emission was running, and before the flags change, so a Fire from
    // inside it is undone by the lines that follow. Particles already alive live on.
    if (m_emitting) {
        if (m_stopHook)
            m_stopHook(this, m_stopUser);
        m_emitting = false;
    }
    m_stopped = true;
}

void aParticleSystem::Reset()
{
    // Storage, position and settings stay. Birth times refer to the clock, so live particles have
    // to go when it returns to 0.
    FreeLive();
    m_accumulator = 0.f;
    m_clock = 0.f;
    m_emitting = false;
    m_stopped = false;
    m_bounds = aRect();
}

void aParticleSystem::MoveWithParticles(const aVec2& point)
{
    const aVec2 shift = point - m_position;
    for (aParticle* p = m_live; p; p = p->next) {
        p->position = p->position + shift;
        // The start moves along so that the heading, measured from start to position, stays the
        // same. The corners move too because Render draws them as they are, and they are otherwise
        // recomputed only in a simulation step.
        p->start = p->start + shift;
        for (aVec2& corner : p->corners)
            corner = corner + shift;
    }
    m_previousPosition = m_position;
    m_position = point;
}

void aParticleSystem::MoveTo(const aVec2& point) { MoveWithParticles(point); }

// --- emission --------------------------------------------------------------

float aParticleSystem::AngleBase() const
{
    if (!m_settings.spreadRelative)
        return 0.f;
    // Half a turn is added to the direction of movement, so the spread points backwards like a
    // trail: an emitter moving right gives 0 + Pi, which is left. The movement is the one since
    // the end of the last step.
    return std::atan2(m_position.y - m_previousPosition.y, m_position.x - m_previousPosition.x) + Pi;
}

aVec2 aParticleSystem::ShapeDirection() const
{
    // Type 0 takes each particle's own direction instead, so its branch in SpawnParticle doesn't
    // read this vector.
    if (m_settings.emitterType == 0)
        return aVec2();
    return aVec2(std::cos(m_settings.emitterAngle), std::sin(m_settings.emitterAngle));
}

void aParticleSystem::Emit(int count)
{
    if (count <= 0)
        return;
    // The density scales the limit as well: 100 particles at density 0.5 allow 50. The result may
    // not pass MaxParticles, the size of the shared arrays.
    int limit = ClampToInt(static_cast<float>(m_settings.maxParticles) * m_density, INT_MIN, INT_MAX);
    if (limit > MaxParticles)
        limit = MaxParticles;
    const float angleBase = AngleBase();
    const aVec2 shapeDir = ShapeDirection();
    // Once the limit is reached the rest of the batch is dropped, not kept for later.
    for (int i = 0; i < count && m_liveCount < limit; ++i) {
        LinkLive(SpawnParticle(nullptr, shapeDir, angleBase, true));
        ++m_liveCount;
    }
}

void aParticleSystem::LinkLive(aParticle* particle)
{
    particle->next = m_live;
    m_live = particle;
}

// Takes the particle from reuse, else from the free list, else from new storage. It neither links
// nor counts the particle; Emit and Step do that. With full false only life, sizes and colours are
// drawn again, and the particle keeps its place, velocity, spin, forces and flip.
aParticle* aParticleSystem::SpawnParticle(aParticle* reuse, const aVec2& shapeDir, float angleBase, bool full)
{
    const Settings& s = m_settings;
    aParticle* p = reuse;
    if (!p && m_free) {
        p = m_free;
        m_free = p->next;
    }
    if (!p) {
        m_storage.push_back(std::make_unique<aParticle>());
        p = m_storage.back().get();
        // A new particle has nothing worth keeping, so everything must be filled in.
        full = true;
    }
    p->next = nullptr;

    p->birthTime = m_clock;
    p->life = RandomFloat(s.particleLife[0], s.particleLife[1]);
    p->halfLife = p->life * 0.5f;
    const float half = p->halfLife;

    if (full) {
        p->radialAcc = RandomFloat(s.radialAcc[0], s.radialAcc[1]);
        p->tangentialAcc = RandomFloat(s.tangentialAcc[0], s.tangentialAcc[1]);
        p->wind = RandomFloat(s.wind[0], s.wind[1]);
        p->gravity = RandomFloat(s.gravity[0], s.gravity[1]);
        p->flip = s.randFlip ? RandomUnit() < 0.5f : s.defFlip;
    }

    // Sizes at birth, half life and end.
    aVec2 start(s.sizeMin[0], s.sizeMin[1]);
    aVec2 middle(s.sizeMid[0], s.sizeMid[1]);
    aVec2 end(s.sizeMax[0], s.sizeMax[1]);
    if (s.sizeVar != 0.f) {
        // In a loop the start and end sizes are left exact, so that equal values in the settings
        // join without a jump at rebirth; only the middle varies. A variance of 0.2 scales by a
        // factor between 0.8 and 1.
        if (!s.loopPs)
            start = start * (1.f - RandomFloat(0.f, s.sizeVar));
        middle = middle * (1.f - RandomFloat(0.f, s.sizeVar));
        if (!s.loopPs)
            end = end * (1.f - RandomFloat(0.f, s.sizeVar));
    }
    p->size = start;
    // Rates are per second over half a life. Sizes 10, 30 and 0 with a life of 2 seconds give +20
    // per second in the first half and -30 in the second.
    p->sizeRate1 = aVec2((middle.x - start.x) / half, (middle.y - start.y) / half);
    p->sizeRate2 = aVec2((end.x - middle.x) / half, (end.y - middle.y) / half);

    // Colours at birth, half life and end.
    float c1[4], c2[4], c3[4];
    for (int i = 0; i < 4; ++i) {
        c1[i] = s.colorStart[i];
        c2[i] = s.colorMid[i];
        c3[i] = s.colorEnd[i];
    }
    const float cv = s.colorVar;
    const float av = s.alphaVar;
    if (av != 0.f) {
        c2[3] *= RandomFloat(1.f - av, 1.f);
        if (!s.loopPs) {
            c1[3] *= RandomFloat(1.f - av, 1.f);
            c3[3] *= RandomFloat(1.f - av, 1.f);
        }
    }
    if (!s.oldColorRnd) {
        if (!s.loopPs) {
            // One factor for all three channels changes the brightness and keeps the hue. Start,
            // middle and end each get their own factor.
            const float k1 = RandomFloat(1.f - cv, 1.f);
            const float k3 = RandomFloat(1.f - cv, 1.f);
            for (int i = 0; i < 3; ++i) {
                c1[i] *= k1;
                c3[i] *= k3;
            }
        }
        const float k2 = RandomFloat(1.f - cv, 1.f);
        for (int i = 0; i < 3; ++i) {
            p->color[i] = c1[i];
            p->colorRate1[i] = (k2 * c2[i] - c1[i]) / half;
            p->colorRate2[i] = (c3[i] - k2 * c2[i]) / half;
        }
    } else {
        // One draw shifts the colour along the path start, middle, end. With start 1, middle 0.5,
        // end 0 and t = 0.2 the middle becomes 0.4 and the birth colour 1 + 0.2 x (0.4 - 1) =
        // 0.88.
        float t = RandomFloat(0.f, cv);
        float m[3];
        for (int i = 0; i < 3; ++i)
            m[i] = c2[i] + t * (c3[i] - c2[i]);
        // Cleared after the middle is fixed, so a looping particle is born with the exact start
        // colour.
        if (s.loopPs)
            t = 0.f;
        for (int i = 0; i < 3; ++i) {
            p->color[i] = c1[i] + t * (m[i] - c1[i]);
            p->colorRate1[i] = (m[i] - p->color[i]) / half;
            p->colorRate2[i] = (c3[i] - m[i]) / half;
        }
    }
    // Alpha is handled apart from the colour mode, since its variance has been applied above.
    p->color[3] = c1[3];
    p->colorRate1[3] = (c2[3] - c1[3]) / half;
    p->colorRate2[3] = (c3[3] - c2[3]) / half;

    if (full) {
        const float theta = RandomFloat(s.spread[0], s.spread[1]) + angleBase;
        p->direction = aVec2(std::cos(theta), std::sin(theta));
        const float speed = RandomFloat(s.velocity[0], s.velocity[1]);
        p->velocity = p->direction * speed;
        p->spinByDir = s.spinByDir;
        if (p->spinByDir) {
            p->angle = std::atan2(p->direction.y, p->direction.x);
        } else {
            p->angle = 0.f;
            p->spinSpeed = RandomFloat(s.spin[0], s.spin[1]);
            // The third spin value is the chance that the particle turns the other way.
            if (RandomUnit() <= s.spin[2])
                p->spinSpeed = -p->spinSpeed;
        }
        const float w = s.emitterSize[0];
        const float h = s.emitterSize[1];
        const aVec2& e = m_position;
        if (s.emitterType == 1) {
            // A box centred on the emitter, 2w by 2h, turned by the emitter angle. Each particle
            // starts from its own place, so its heading is later measured from there.
            const float a = RandomFloat(-w, w);
            const float b = RandomFloat(-h, h);
            p->position = aVec2(e.x - shapeDir.x * a + shapeDir.y * b, e.y - shapeDir.y * a - shapeDir.x * b);
            p->start = p->position;
        } else if (s.emitterType == 2) {
            const float a = RandomFloat(-w, h);
            p->position = aVec2(e.x + a * shapeDir.x, e.y + a * shapeDir.y);
            p->start = p->position;
        } else {
            // Places the particle between distance w and h from the emitter, along its own
            // direction. The start is the emitter itself, so the heading points away from the
            // centre.
            const float a = RandomFloat(w, h);
            p->position = e + p->direction * a;
            p->start = e;
        }
    }

    // Done before the hook, so a position changed by the hook shows only after the next step. The
    // particle isn't in the live list yet when the hook runs.
    ComputeCorners(*p);
    if (m_birthHook)
        m_birthHook(this, p, m_birthUser);
    return p;
}

// --- simulation ------------------------------------------------------------

void aParticleSystem::ComputeCorners(aParticle& p) const
{
    // The rotation centre is mirrored with the picture: for width 10 and centre 0.3 the left part
    // is 3 and the right 7, and for a flipped particle 7 and 3.
    const float left = p.flip ? p.size.x * (1.f - m_settings.rotCenter[0]) : p.size.x * m_settings.rotCenter[0];
    const float right = p.size.x - left;
    const float top = p.size.y * m_settings.rotCenter[1];
    const float bottom = p.size.y - top;
    const aVec2 offsets[4] = {{-left, -top}, {right, -top}, {-left, bottom}, {right, bottom}};
    if (p.angle == 0.f) {
        for (int i = 0; i < 4; ++i)
            p.corners[i] = p.position + offsets[i];
        return;
    }
    const float c = std::cos(p.angle);
    const float s = std::sin(p.angle);
    for (int i = 0; i < 4; ++i) {
        const aVec2& o = offsets[i];
        // With y growing downwards a positive angle turns clockwise: offset (1, 0) at a quarter
        // turn becomes (0, 1).
        p.corners[i] = p.position + aVec2(o.x * c - o.y * s, o.x * s + o.y * c);
    }
}

aRect aParticleSystem::ParticleRect(const aParticle& p) const
{
    // Coordinates are kept to 16 bits so that a particle far away can't overflow the rectangle
    // arithmetic.
    auto coord = [](float v) { return ClampToInt(v + 0.5f, INT16_MIN, INT16_MAX); };
    aRect rect(coord(p.corners[0].x), coord(p.corners[0].y), 0, 0);
    for (int i = 1; i < 4; ++i)
        rect.Extend(coord(p.corners[i].x), coord(p.corners[i].y));
    return rect;
}

void aParticleSystem::MoveParticle(aParticle& p, float dt, float age) const
{
    // The forces use the heading left by the previous step; it is renewed only after the position
    // has moved. Radial acts along it, tangential at a right angle: for (1, 0) that is (0, 1).
    p.velocity = p.velocity + p.direction * (p.radialAcc * dt);
    p.velocity = p.velocity + aVec2(-p.direction.y, p.direction.x) * (p.tangentialAcc * dt);
    p.velocity.x += dt * p.wind;
    p.velocity.y += dt * p.gravity;
    const bool firstHalf = age < p.halfLife;
    const aVec2& sizeRate = firstHalf ? p.sizeRate1 : p.sizeRate2;
    const float* colorRate = firstHalf ? p.colorRate1 : p.colorRate2;
    p.size = p.size + sizeRate * dt;
    for (int i = 0; i < 4; ++i)
        p.color[i] += dt * colorRate[i];
    p.position = p.position + p.velocity * dt;
    // A particle exactly at its start has no heading of its own, so it keeps the last direction
    // and no division by zero occurs.
    if (!(p.position == p.start)) {
        const aVec2 d = p.position - p.start;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (length > 0.f)
            p.direction = d * (1.f / length);
    }
    if (p.spinByDir) {
        p.angle = std::atan2(p.direction.y, p.direction.x);
    } else {
        p.angle += dt * p.spinSpeed;
        if (p.angle >= TwoPi)
            p.angle -= TwoPi;
        else if (p.angle <= -TwoPi)
            p.angle += TwoPi;
    }
    ComputeCorners(p);
}

void aParticleSystem::Update(float dt)
{
    if (m_delay < 0.f)
        return; // never fired
    // A rate of 0 or less never advances (a negative one would never end a step).
    if (m_settings.fps <= 0) {
        m_accumulator = 0.f;
        return;
    }
    // Time advances in fixed steps whatever the frame rate. At 50 fps a step is 0.02 s, so a frame
    // of 0.05 s runs two steps and leaves about 0.01 s for the next call.
    const float step = 1.f / static_cast<float>(m_settings.fps);
    m_accumulator += dt;
    while (m_accumulator >= step) {
        m_clock += step;
        Step(step);
        const float left = m_accumulator - step;
        if (!(left < m_accumulator)) {
            // A step too small to count against the frame time would never end the loop.
            m_accumulator = 0.f;
            break;
        }
        m_accumulator = left;
    }
}

void aParticleSystem::Step(float dt)
{
    const Settings& s = m_settings;
    m_bounds = aRect();
    bool boundsStarted = false;
    const float angleBase = AngleBase();
    const aVec2 shapeDir = ShapeDirection();

    // Reborn particles go to the head of the list after the walk, newest
    // first, as they would when linked one by one.
    aParticle* rebornHead = nullptr;
    aParticle* rebornTail = nullptr;
    // Points at the link that leads to the current particle, so the head and later ones are
    // removed in the same way. Hooks must not relink or empty the live list during this walk.
    aParticle** link = &m_live;
    while (aParticle* p = *link) {
        const float age = m_clock - p->birthTime;
        // Uses the corners from the last move or birth. A particle off the screen is freed even in
        // a loop.
        const bool offScreen = s.killOffScreen && !ParticleRect(*p).Intersects(m_screen);
        if (age >= p->life || offScreen) {
            if (m_deathHook)
                m_deathHook(this, p, m_deathUser);
            *link = p->next;
            if (s.loopPs && !offScreen) {
                aParticle* again = SpawnParticle(p, shapeDir, angleBase, false);
                again->next = rebornHead;
                rebornHead = again;
                // The first one reborn stays at the end of the chain, where the rest of the live
                // list is attached. The live count doesn't change for these.
                if (!rebornTail)
                    rebornTail = again;
            } else {
                p->next = m_free;
                m_free = p;
                --m_liveCount;
            }
            continue;
        }
        MoveParticle(*p, dt, age);
        if (m_boundsFlag) {
            const aRect rect = ParticleRect(*p);
            // The first rectangle is taken as it is; a union with the empty one at 0, 0 would
            // stretch the bounds to the origin. Particles born in this step aren't included.
            m_bounds = boundsStarted ? m_bounds.Union(rect) : rect;
            boundsStarted = true;
        }
        link = &p->next;
    }
    if (rebornHead) {
        rebornTail->next = m_live;
        m_live = rebornHead;
    }

    if (m_delay > 0.f) {
        m_delay -= dt;
        if (m_delay <= 0.f) {
            // Emission is timed from the end of the delay. Otherwise a rate of 100 after a delay
            // of 2 seconds would release some 200 particles at once.
            m_emissionStart = m_clock;
            m_lastEmission = m_clock;
            m_delay = 0.f;
        }
    } else if (m_emitting) {
        // Avoids the division by the rate below and moves the mark on, so no backlog builds up.
        if (m_currentRate == 0.f) {
            m_lastEmission = m_clock;
        } else {
            const int n = ClampToInt(std::round((m_clock - m_lastEmission) * m_currentRate), INT_MIN, INT_MAX);
            // Advances by the time the whole particles stand for, not to the clock, so rounding
            // evens out. At rate 40 and 60 steps per second 0.67 gives 1, then 0.33 gives 0, then
            // 1 gives 1: two particles in three steps.
            m_lastEmission += static_cast<float>(n) / m_currentRate;
            Emit(n);
        }
        if (m_currentLife > 0.f && m_clock - m_emissionStart >= m_currentLife)
            Stop();
    } else if (!m_stopped && m_currentRestart > 0.f && m_clock - m_lastEmission >= m_currentRestart) {
        Fire();
        // Fire has just set the start delay; clearing it makes the delay count only for a fire
        // from outside.
        m_delay = 0.f;
    }
    m_previousPosition = m_position;
}

// --- drawing ---------------------------------------------------------------

void aParticleSystem::Render()
{
    if (!m_texture || !m_live || m_liveCount <= 0)
        return;
    aGraphServer* server = aGraphServer::get();
    plat::gfx::Device* device = server ? server->getDevice() : nullptr;
    const aImage::TextureInfo* info = m_texture->getCurrent();
    if (!device || !info || !info->texture)
        return;
    SharedBuffers& shared = Shared();
    Vertex* out = shared.vertices.get();
    int count = 0;
    // The bound on count keeps the writes inside the shared array.
    for (const aParticle* p = m_live; p && count < MaxParticles; p = p->next, ++count) {
        // Packed as 0xAARRGGBB: r 1, g 0.5, b 0 at full alpha gives 0xFFFF8000. The alpha factor
        // fades the whole system without touching the particles.
        const uint32_t color = ChannelByte(p->color[3] * m_alphaFactor) << 24 | ChannelByte(p->color[0]) << 16 |
                               ChannelByte(p->color[1]) << 8 | ChannelByte(p->color[2]);
        const float(*uv)[2] = p->flip ? m_uvFlipped : m_uv;
        for (int i = 0; i < 4; ++i) {
            Vertex& v = out[count * 4 + i];
            v.x = p->corners[i].x;
            v.y = p->corners[i].y;
            v.diffuse = color;
            v.u = uv[i][0];
            v.v = uv[i][1];
        }
    }
    // The blend mode belongs to the server, so it is put back after the draw, also when the draw
    // failed.
    const uint32_t previousBlend = server->getBlendMode();
    server->setBlendMode(static_cast<uint32_t>(m_settings.blendMode));
    device->SetTexture(info->texture);
    const plat::gfx::Result result =
        device->DrawIndexedPrimitiveUP(plat::gfx::Primitive::TriangleList, static_cast<uint32_t>(count * 2),
                                       shared.indices.get(), out, static_cast<uint32_t>(count * 4));
    if (result != plat::gfx::Result::Ok)
        a_log("aParticleSystem. Render error (%s)", plat::gfx::ResultName(result));
    server->setBlendMode(previousBlend);
}

// Null while no particle system exists. The contents are those of the system drawn last.
const Vertex* aParticleSystem::GetSharedVertices() { return Shared().vertices.get(); }

const uint16_t* aParticleSystem::GetSharedIndices() { return Shared().indices.get(); }
