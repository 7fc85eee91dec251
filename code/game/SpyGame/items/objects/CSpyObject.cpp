/*
 * Holds what scene objects have in common: placement, scale, colour, alpha, rotation, hit testing,
 * copying and saving. Init stores the starting values from the data, and Reset makes them current
 * through setters that derived kinds override, so an object is ready for use only after both.
 * Copying and loading write the fields directly instead, which leaves derived kinds to bring their
 * own state into line afterwards.
 */
#include "game/SpyGame/items/objects/CSpyObject.h"

#include "game/SpyGame/items/objects/SpyObjectRegistry.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/aException.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

[[maybe_unused]] const bool registeredCSpyObject = CSpyObject::Register();

// A zoom factor: the whole value must be a number, else the default.
float ReadZoom(const aOptionsFile& options, const std::string& key)
{
    // A missing key means no zoom, the same result as an unreadable value.
    if (!options.HasKey(key))
        return 1.f;
    const std::string value = options.GetValue(key);
    const char* begin = value.c_str();
    char* end = nullptr;
    // strtof sets errno only on failure, so a value left over from an earlier call would otherwise
    // be taken for a range error.
    errno = 0;
    const float result = std::strtof(begin, &end);
    if (end == begin || errno == ERANGE || !std::isfinite(result))
        return 1.f;
    // Trailing blanks are allowed but nothing else: "1.5 " gives 1.5, while "1.5x" gives 1.
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == '\0' ? result : 1.f;
}

// Sizes are unsigned: a negative number in the data counts as 0.
uint32_t ReadSize(const aOptionsFile& options, const std::string& key)
{
    const int32_t value = options.GetIntDef(key, 0);
    return value < 0 ? 0u : static_cast<uint32_t>(value);
}

} // namespace

CSpyObject::CSpyObject() = default;
CSpyObject::~CSpyObject() = default;

std::unique_ptr<CSpyObject> CSpyObject::Create() { return std::make_unique<CSpyObject>(); }

bool CSpyObject::Register() { return GetSpyObjectClassRegistry().Register(GetClassStaticName(), &Create); }

void CSpyObject::Init(const std::string& name, const std::string& group, aOptionsFile& options,
                      const std::string& folder)
{
    m_name = name;
    entityName = name;
    entityKeep = 0;
    m_group = group;
    m_folder = folder;
    const float x = static_cast<float>(options.GetInt("X"));
    const float y = static_cast<float>(options.GetInt("Y"));
    m_initialPosition = aVec2(x, y);
    m_width = ReadSize(options, "Width");
    m_height = ReadSize(options, "Height");
    m_initialAlphaClick = options.GetIntDef("AlphaClick", 1);
    m_initialScale = aVec2(ReadZoom(options, "ZoomX"), ReadZoom(options, "ZoomY"));
    m_initialColor = options.GetHexDef("Color", 0xFFFFFFFF);
    m_blendMode = static_cast<uint32_t>(options.GetIntDef("BlendMode", 0));
}

// The order matters. Scale and icon mode can change what GetWidth and GetHeight return, so both
// are set before the pivot is worked out from them. Restart comes after the placement because a
// derived kind may start its effect at the current position.
void CSpyObject::Reset()
{
    SetPosition(m_initialPosition);
    SetColor(m_initialColor);
    SetAlpha(1.f);
    SetScale(m_initialScale, false);
    SetIconMode(false);
    SetAngle(0.f);
    SetPivot(GetWidth() * 0.5f, GetHeight() * 0.5f);
    Restart();
    SetPaused(false);
    SetAlphaClick(static_cast<uint8_t>(m_initialAlphaClick));
}

void CSpyObject::SetScale(const aVec2& scale, bool keepCentre)
{
    const aVec2 old = m_scale;
    // The old size has to be read before m_scale changes, since GetWidth and GetHeight depend on
    // it.
    const float oldWidth = GetWidth();
    const float oldHeight = GetHeight();
    // Negative factors become 0, so an object cannot be mirrored this way.
    m_scale = aVec2(scale.x < 0.f ? 0.f : scale.x, scale.y < 0.f ? 0.f : scale.y);
    if (!keepCentre)
        return;
    // The unscaled size; from before the change when the new factor is 0.
    auto unscaled = [](float size, float factor, float oldSize, float oldFactor) {
        if (factor != 0.f)
            return size / factor;
        // With a new factor of 0 the size is 0 too and cannot be divided back, so the old pair is
        // used; if both factors are 0 the shift is 0.
        return oldFactor != 0.f ? oldSize / oldFactor : 0.f;
    };
    // Moves the corner by half the growth. A width of 100 going from scale 1 to 1.5 shifts x by
    // -25: from 200 to 175, with the centre still at 250.
    m_position.x -= unscaled(GetWidth(), m_scale.x, oldWidth, old.x) * 0.5f * (m_scale.x - old.x);
    m_position.y -= unscaled(GetHeight(), m_scale.y, oldHeight, old.y) * 0.5f * (m_scale.y - old.y);
}

void CSpyObject::SetAlpha(float newAlpha)
{
    // The accepted range is 0 to 1 inclusive; NaN fails the check as well, because comparisons
    // with it are false.
    A_VERIFY(newAlpha >= 0 && newAlpha <= 1.f, "CSpyObject::SetAlpha");
    m_alpha = newAlpha;
}

float CSpyObject::GetWidth() const { return static_cast<float>(m_width) * m_scale.x; }
float CSpyObject::GetHeight() const { return static_cast<float>(m_height) * m_scale.y; }

aRect CSpyObject::GetRect() const
{
    const aVec2 position = GetPosition();
    // Adding 0.55 before the cut to int rounds positive values to the nearest pixel: 10.4 gives 10
    // and 10.5 gives 11. The rectangle ignores rotation.
    return aRect(static_cast<int>(position.x + 0.55f), static_cast<int>(position.y + 0.55f),
                 static_cast<int>(GetWidth() + 0.55f), static_cast<int>(GetHeight() + 0.55f));
}

void CSpyObject::RotateAroundPivot(const aRect& rect, int x, int y, int& outX, int& outY) const
{
    // Without rotation the point is passed through untouched, which avoids any rounding through
    // floats.
    if (m_angle == 0.f) {
        outX = x;
        outY = y;
        return;
    }
    const float cx = m_pivot.x * m_scale.x + rect.x;
    const float cy = m_pivot.y * m_scale.y + rect.y;
    const float c = std::cos(m_angle);
    const float s = std::sin(m_angle);
    const float dx = static_cast<float>(x) - cx;
    const float dy = static_cast<float>(y) - cy;
    // A standard rotation about the pivot: at a quarter turn a point 10 to the right of it ends up
    // about 10 further along y.
    outX = static_cast<int>(cx + dx * c - dy * s);
    outY = static_cast<int>(cy + dx * s + dy * c);
}

bool CSpyObject::HitTest(int x, int y)
{
    // The value 255 switches clicking off for the object.
    if (m_alphaClick == 255)
        return false;
    const aRect rect = GetRect();
    int px = 0, py = 0;
    // The point is turned instead of the rectangle, so a plain containment test is enough for a
    // rotated object.
    RotateAroundPivot(rect, x, y, px, py);
    return rect.Contains(px, py);
}

uint32_t CSpyObject::ApplyAlpha(uint32_t colour) const
{
    float a = static_cast<float>(colour >> 24) * m_alpha;
    // Written as a negated test so that NaN also ends up as 0; converting NaN to an integer would
    // be undefined.
    if (!(a > 0.f))
        a = 0.f;
    if (a > 255.f)
        a = 255.f;
    // Only the top byte changes, and fractions are cut: 0x80FFFFFF at alpha 0.5 gives 128 * 0.5 =
    // 64, so 0x40FFFFFF.
    return (colour & 0x00FFFFFFu) | (static_cast<uint32_t>(a) << 24);
}

// Derived kinds call this first and then copy their own part. A new field that copies should share
// has to be added here by hand.
void CSpyObject::CopyFrom(const CSpyObject& other)
{
    if (&other == this)
        return;
    entityName = other.entityName;
    entityKeep = other.entityKeep;
    m_name = other.m_name;
    m_group = other.m_group;
    m_initialPosition = other.m_initialPosition;
    m_width = other.m_width;
    m_height = other.m_height;
    m_initialScale = other.m_initialScale;
    m_initialColor = other.m_initialColor;
    m_initialAlphaClick = other.m_initialAlphaClick;
    m_blendMode = other.m_blendMode;
    m_tag = other.m_tag;
    m_position = other.m_position;
    m_scale = other.m_scale;
    m_color = other.m_color;
    m_alpha = other.m_alpha;
    m_angle = other.m_angle;
    m_pivot = other.m_pivot;
    m_alphaClick = other.m_alphaClick;
    m_iconMode = other.m_iconMode;
}

void CSpyObject::CopyAs(const CSpyObject& source, const std::string& newName, const aVec2* initialPosition,
                        const aVec2* initialScale, const uint32_t* initialColor)
{
    // CopyFrom is virtual, so the derived part is copied too; the name is replaced only
    // afterwards, or the source's would overwrite it.
    CopyFrom(source);
    m_name = newName;
    entityName = newName;
    entityKeep = 0;
    // A null pointer keeps the source's starting value. These values take effect at the next
    // Reset; until then the copy stands where the source does.
    if (initialPosition)
        m_initialPosition = *initialPosition;
    if (initialScale)
        m_initialScale = *initialScale;
    if (initialColor)
        m_initialColor = *initialColor;
}

void CSpyObject::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    using aSerialize::SerializeValue;
    // The same sequence serves saving and loading, so the order of these lines is the saved
    // format. The starting values are not included and must come from Init.
    SerializeValue(unit, m_position.x);
    SerializeValue(unit, m_position.y);
    SerializeValue(unit, m_scale.x);
    SerializeValue(unit, m_scale.y);
    SerializeValue(unit, m_color);
    SerializeValue(unit, m_alpha);
    SerializeValue(unit, m_angle);
    SerializeValue(unit, m_pivot.x);
    SerializeValue(unit, m_pivot.y);
    SerializeValue(unit, m_alphaClick);
    SerializeValue(unit, m_iconMode);
    SerializeValue(unit, m_paused);
}

// Lets the Serialize overrides of derived kinds handle the base fields ahead of their own.
void CSpyObject::SerializeBasePart(aSerialize::aSerializeUnit& unit)
{
    aSerialize::SerializeBase<CSpyObject>(unit, *this);
}
