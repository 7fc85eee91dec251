#pragma once
#include "umbr/util/aRect.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <vector>

class aImage;
class aSprite;

namespace GUI {

// While one exists, the GUI drawing functions (DrawImageScaled, DrawImageTiled,
// DrawSpriteScaled and style frames) write down their image and sprite draws
// instead of drawing: the numbers of a frame can be checked without a device.
class DrawRecorder {
public:
    struct Call {
        const aImage* image = nullptr;   // an image part, or
        const aSprite* sprite = nullptr; // a sprite's current frame
        aRect source;
        int16_t x = 0;
        int16_t y = 0;
        aVec2 scale{1.f, 1.f};
        uint32_t color = 0;
        float angle = 0.f;
        bool hasCenter = false;
        aVec2 center;
    };

    DrawRecorder();
    ~DrawRecorder();
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;

    // The recorder in use, or null.
    static DrawRecorder* Current() { return s_current; }

    std::vector<Call> calls;

private:
    DrawRecorder* m_previous;
    static inline DrawRecorder* s_current = nullptr;
};

} // namespace GUI
