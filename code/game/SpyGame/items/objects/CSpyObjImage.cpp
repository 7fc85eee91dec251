/*
 * Shows a picture, or a rectangle of one, as a spy object, with a separate icon picture when the
 * image manager has one. Init looks both up and keeps plain pointers that are not freed here; Draw
 * and DrawAt share DrawPicture, and HitTest hands over to HitTestPicture once a picture is known
 * to exist. Icon mode switches measuring and hit testing to the icon picture, which is used
 * unscaled. Blend bits are put on the shared graphics server only for the length of one draw.
 */
#include "game/SpyGame/items/objects/CSpyObjImage.h"

#include "game/SpyGame/items/objects/SpyObjectRegistry.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"

#include <cstdio>

namespace {

[[maybe_unused]] const bool registeredCSpyObjImage = CSpyObjImage::Register();

// Restores the graphics server's blend mode when it goes.
class BlendModeScope {
public:
    explicit BlendModeScope(uint32_t bits) : m_server(aGraphServer::get())
    {
        // With no bits to add the server pointer is dropped, and that null tells the destructor
        // there is nothing to restore.
        if (m_server && bits) {
            m_old = m_server->getBlendMode();
            m_server->setBlendMode(m_old | bits);
        } else {
            m_server = nullptr;
        }
    }
    ~BlendModeScope()
    {
        if (m_server)
            m_server->setBlendMode(m_old);
    }
    // A copy would restore the blend mode a second time, perhaps over a newer one.
    BlendModeScope(const BlendModeScope&) = delete;
    BlendModeScope& operator=(const BlendModeScope&) = delete;

private:
    aGraphServer* m_server;
    uint32_t m_old = 0;
};

const aVec2 UnitScale(1.f, 1.f);

} // namespace

CSpyObjImage::CSpyObjImage() = default;
CSpyObjImage::~CSpyObjImage() = default;

std::unique_ptr<CSpyObject> CSpyObjImage::Create() { return std::make_unique<CSpyObjImage>(); }

bool CSpyObjImage::Register() { return GetSpyObjectClassRegistry().Register(GetClassStaticName(), &Create); }

void CSpyObjImage::Init(const std::string& name, const std::string& group, aOptionsFile& options,
                        const std::string& folder)
{
    CSpyObject::Init(name, group, options, folder);
    const std::string image = options.GetValue("Image");
    m_image = nullptr;
    m_iconImage = nullptr;
    CResManager* resources = CResManager::getSingleton();
    aImageManager* images = resources ? resources->GetImageManager() : nullptr;
    if (!images)
        return;
    // The picture has to be set before ReadRectInImage, which takes its size when the options give
    // no rectangle.
    m_image = images->GetImage(image, group);
    ReadRectInImage(options);
    if (images->HasImage(image + "_icon", group))
        m_iconImage = images->GetImage(image + "_icon", group);
}

void CSpyObjImage::ReadRectInImage(const aOptionsFile& options)
{
    m_rectInImage = aRect();
    if (options.HasKey("RectInImage")) {
        short x = 0, y = 0;
        unsigned short w = 0, h = 0;
        const std::string value = options.GetValue("RectInImage");
        // The numbers start at 0 and sscanf stops at the first one it cannot read, so "10 20"
        // gives a rectangle at 10, 20 with no width or height.
        std::sscanf(value.c_str(), "%hi %hi %hu %hu", &x, &y, &w, &h);
        m_rectInImage = aRect(x, y, w, h);
    } else if (m_image) {
        m_rectInImage = aRect(0, 0, m_image->getWidth(), m_image->getHeight());
    }
}

aImage* CSpyObjImage::GetImage(aRect* rect) const
{
    if (rect)
        *rect = m_rectInImage;
    return m_image;
}

void CSpyObjImage::DrawPicture(const aVec2& point, uint32_t colour) const
{
    if (!m_image)
        return;
    // Has to live until the draw call below returns; its destructor then puts the old mode back.
    BlendModeScope blend(m_blendMode);
    m_image->draw(point, &m_rectInImage, ApplyAlpha(colour), &m_scale, m_angle, &m_pivot,
                  static_cast<uint32_t>(m_tag));
}

void CSpyObjImage::Draw() { DrawPicture(GetPosition(), GetColor()); }

void CSpyObjImage::DrawAt(const aVec2& point, uint32_t colour) { DrawPicture(point, colour); }

void CSpyObjImage::DrawIcon(bool centred)
{
    const aVec2 position = GetPosition();
    if (m_iconImage) {
        aVec2 at = position;
        // Moves the top left corner by half the size: a 64 x 32 icon is drawn 32 further left and
        // 16 further up.
        if (centred)
            at = at - aVec2(m_iconImage->getWidth() * 0.5f, m_iconImage->getHeight() * 0.5f);
        m_iconImage->draw(at, nullptr, 0xFFFFFFFF, nullptr, 0.f, nullptr, 0);
        return;
    }
    if (!m_image)
        return;
    aVec2 at = position;
    if (centred)
        at = at - aVec2(m_image->getWidth() * 0.5f, m_image->getHeight() * 0.5f);
    // Without an icon form the whole picture stands in, not just m_rectInImage, and it keeps the
    // blend bits and angle that the icon form goes without.
    BlendModeScope blend(m_blendMode);
    m_image->draw(at, nullptr, 0xFFFFFFFF, nullptr, m_angle, &m_pivot, 0);
}

float CSpyObjImage::GetWidth() const
{
    if (IsIconMode() && m_iconImage)
        return static_cast<float>(m_iconImage->getWidth());
    if (!m_image)
        return CSpyObject::GetWidth();
    if (IsIconMode())
        return static_cast<float>(m_image->getWidth());
    return static_cast<float>(m_image->getWidth()) * m_scale.x;
}

float CSpyObjImage::GetHeight() const
{
    if (IsIconMode() && m_iconImage)
        return static_cast<float>(m_iconImage->getHeight());
    if (!m_image)
        return CSpyObject::GetHeight();
    if (IsIconMode())
        return static_cast<float>(m_image->getHeight());
    return static_cast<float>(m_image->getHeight()) * m_scale.y;
}

// Needs a picture to read: m_iconImage in icon mode, else m_image. HitTest makes sure of that
// before calling.
bool CSpyObjImage::HitTestPicture(int x, int y) const
{
    const aRect rect = GetRect();
    const bool icon = IsIconMode() && m_iconImage;
    const aImage* picture = icon ? m_iconImage : m_image;
    const aVec2 scale = icon ? UnitScale : m_scale;
    // The point itself, then its four neighbours one pixel away, so a click just beside the edge
    // or an opaque pixel still counts.
    static constexpr int Offsets[5][2] = {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& offset : Offsets) {
        int px = 0, py = 0;
        RotateAroundPivot(rect, x + offset[0], y + offset[1], px, py);
        if (!rect.Contains(px, py))
            continue;
        if (m_alphaClick == 0)
            return true;
        // 0 accepts the whole rectangle and 255 refuses it; only the values between look at
        // pixels.
        if (m_alphaClick == 255)
            return false;
        // Inside a rectangle of positive size the factors are not 0.
        int column = static_cast<int>((px - rect.x) / scale.x);
        int row = static_cast<int>((py - rect.y) / scale.y);
        // The column counts from the edge of the shown rectangle, so its place in the picture is
        // added: 30 at scale 0.5 is 60, and with a rectangle starting at 100 it is column 160.
        if (!icon) {
            column += m_rectInImage.x;
            row += m_rectInImage.y;
        }
        uint32_t alpha = picture->getPixel(column, row) >> 24;
        // Fading the object raises the bar: with an object alpha of 128 a fully opaque pixel
        // counts as 128.
        if (!icon)
            alpha = static_cast<uint32_t>(static_cast<float>(m_color >> 24) / 255.f * static_cast<float>(alpha));
        if (alpha >= m_alphaClick)
            return true;
    }
    return false;
}

bool CSpyObjImage::HitTest(int x, int y)
{
    if (!m_image && !(IsIconMode() && m_iconImage))
        return CSpyObject::HitTest(x, y);
    return HitTestPicture(x, y);
}

void CSpyObjImage::CopyFrom(const CSpyObject& other)
{
    if (&other == this)
        return;
    CSpyObject::CopyFrom(other);
    const auto* image = dynamic_cast<const CSpyObjImage*>(&other);
    // The cast also lets through kinds derived from this one; the class name check then limits
    // those to the base part.
    if (!image || other.GetClassName() != GetClassName())
        return;
    m_image = image->m_image;
    m_rectInImage = image->m_rectInImage;
    m_iconImage = image->m_iconImage;
}
