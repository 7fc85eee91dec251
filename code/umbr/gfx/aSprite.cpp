/*
 * Plays a list of timed image frames and draws the current one. Copies share one frame list
 * through a shared pointer, but each sprite has its own position and countdown, so copying is
 * cheap and copies animate independently. next and prev are meant to be called once per tick; the
 * getters and draw read whatever frame they left current.
 */
#include "umbr/gfx/aSprite.h"

#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aException.h"

aSprite::aSprite() : m_frames(std::make_shared<FrameList>()) {}

aSprite::aSprite(const aSprite& other)
    : m_frames(other.m_frames), m_current(other.m_current), m_timeLeft(other.m_timeLeft)
{
}

aSprite& aSprite::operator=(const aSprite& other)
{
    assign(other);
    return *this;
}

aSprite::~aSprite() = default;

void aSprite::assign(const aSprite& other)
{
    if (this == &other)
        return;
    m_frames = other.m_frames;
    m_current = other.m_current;
    m_timeLeft = other.m_timeLeft;
}

// A list held by other sprites is left to them and replaced here by a new one. The position is not
// reset; currentFrame returns null while the list is empty, and addFrame rewinds.
void aSprite::clear()
{
    if (m_frames.use_count() == 1)
        m_frames->clear();
    else
        m_frames = std::make_shared<FrameList>();
}

void aSprite::addFrame(uint16_t duration, const aImage* image, const aRect& rect)
{
    if (m_frames->size() >= MaxFrames)
        return;
    // The list is extended in place, so sprites sharing it gain the frame too, while only this one
    // is rewound.
    m_frames->emplace_back(duration, image, rect);
    m_current = 0;
    m_timeLeft = m_frames->front().duration;
}

void aSprite::createFromGrid(const aImage* image, const aRect* area, int w, int h, int count)
{
    // Clearing comes first, so a null image or a bad cell size leaves the sprite empty.
    clear();
    if (!image)
        return;
    if (!A_VERIFY(w > 0 && h > 0, "aSprite::createFromGrid"))
        return;
    // Only x, y and width are used; count decides the number of rows.
    aRect a = area ? *area : aRect(0, 0, image->getWidth(), 0);
    int columns = a.width / w;
    if (columns <= 0)
        return;
    // Cells run left to right, then down: an area 100 wide with w = 32 has 3 columns, so i = 4
    // lands in column 1, row 1.
    for (int i = 0; i < count && m_frames->size() < MaxFrames; ++i)
        addFrame(1, image, aRect(a.x + w * (i % columns), a.y + h * (i / columns), w, h));
}

void aSprite::gotoFirst()
{
    if (m_frames->empty())
        return;
    m_current = 0;
    m_timeLeft = (*m_frames)[0].duration;
}

void aSprite::gotoLast()
{
    if (m_frames->empty())
        return;
    m_current = uint16_t(m_frames->size() - 1);
    m_timeLeft = (*m_frames)[m_current].duration;
}

uint16_t aSprite::setFrame(uint16_t index, uint16_t steps)
{
    if (m_frames->empty() || index >= m_frames->size())
        return m_timeLeft;
    m_current = index;
    // Zero steps means the frame's own duration.
    m_timeLeft = steps ? steps : (*m_frames)[index].duration;
    return m_timeLeft;
}

// Returns true only on the call that changes frame. With duration 3, two calls return false and
// the third advances; duration 0 acts like 1.
bool aSprite::next()
{
    if (m_frames->empty())
        return false;
    if (m_timeLeft > 0)
        --m_timeLeft;
    if (m_timeLeft != 0)
        return false;
    m_current = m_current + 1u >= m_frames->size() ? 0 : uint16_t(m_current + 1);
    m_timeLeft = (*m_frames)[m_current].duration;
    return true;
}

bool aSprite::prev()
{
    if (m_frames->empty())
        return false;
    if (m_timeLeft > 0)
        --m_timeLeft;
    if (m_timeLeft != 0)
        return false;
    // Steps back from the first frame to the last.
    m_current = m_current == 0 || m_current >= m_frames->size() ? uint16_t(m_frames->size() - 1)
                                                                 : uint16_t(m_current - 1);
    m_timeLeft = (*m_frames)[m_current].duration;
    return true;
}

bool aSprite::isLastFrame() const { return !m_frames->empty() && m_current + 1u == m_frames->size(); }

uint16_t aSprite::getFramesCount() const { return uint16_t(m_frames->size()); }

const aSpriteFrame* aSprite::currentFrame() const
{
    // The bounds check also covers an empty list.
    return m_current < m_frames->size() ? &(*m_frames)[m_current] : nullptr;
}

aSpriteFrame* aSprite::getFrameAt(uint16_t index) { return index < m_frames->size() ? &(*m_frames)[index] : nullptr; }

const aSpriteFrame* aSprite::getFrameAt(uint16_t index) const
{
    return index < m_frames->size() ? &(*m_frames)[index] : nullptr;
}

uint16_t aSprite::getFrameDuration() const
{
    const aSpriteFrame* f = currentFrame();
    return f ? f->duration : 0;
}

uint16_t aSprite::getWidth() const
{
    const aSpriteFrame* f = currentFrame();
    return f ? f->rect.width : 0;
}

uint16_t aSprite::getHeight() const
{
    const aSpriteFrame* f = currentFrame();
    return f ? f->rect.height : 0;
}

uint32_t aSprite::getPixel(int x, int y) const
{
    const aSpriteFrame* f = currentFrame();
    if (!f || !f->image)
        return 0;
    return f->image->getPixel(f->rect.x + x, f->rect.y + y);
}

void aSprite::draw(const aVec2& position, uint32_t color, const aVec2* scale, float angle, const aVec2* center,
                   uint32_t flags) const
{
    const aSpriteFrame* f = currentFrame();
    // A hidden frame still uses up its time in next and prev.
    if (!f || f->hidden || !f->image)
        return;
    f->image->draw(position.x, position.y, &f->rect, color, scale, angle, center, flags);
}

void aSprite::draw(int16_t x, int16_t y, uint32_t color, const aVec2* scale, float angle, const aVec2* center,
                   uint32_t flags) const
{
    draw(aVec2(float(x), float(y)), color, scale, angle, center, flags);
}
