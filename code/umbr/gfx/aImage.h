#pragma once
#include "platform/gfx/Texture.h"
#include "umbr/gfx/aImageDecoder.h"
#include "umbr/util/aRect.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <string>

class aImageData;
struct aDecodedPicture;

// A picture the engine draws: a small handle onto shared, reference-counted
// image data (aImageData) with up to three textures: the normal one, a blurred
// copy and a grey copy. Copies of a handle share the data.
//
// Format numbers are the classic texture format numbers (21 A8R8G8B8,
// 23 R5G6B5, 25 A1R5G5B5, 26 A4R4G4B4, ...); a picture uses its 32-bit format
// when the graphics server runs a 32-bit display mode, else its 16-bit one.
//
// Handles may be made and released on the loading thread while the main thread
// draws other pictures; drawing, locking and effects belong to the main thread.
class aImage {
public:
    // One texture of the data.
    struct TextureInfo {
        plat::gfx::TexturePtr texture;
        uint16_t width = 0;         // the picture's size
        uint16_t height = 0;
        uint16_t textureWidth = 0;  // the texture's size (normal texture only)
        uint16_t textureHeight = 0;
    };

    // A locked area of the normal texture: 32-bit pixels, pitch in pixels.
    struct LockInfo {
        uint32_t* data = nullptr;
        uint32_t pitch = 0;
        aRect rect;

        // Pixels outside the area raise the engine's assertion (aException).
        uint32_t GetColorAt(unsigned x, unsigned y) const;
        void SetColorAt(unsigned x, unsigned y, uint32_t color);
    };

    // Effect parameters: built by the caller, copied by setEffect.
    class EffectParamInterface {
    public:
        virtual ~EffectParamInterface() = default;
    };
    class BloomParam : public EffectParamInterface {
    public:
        BloomParam() = default;
        BloomParam(int32_t radius_, float intensity_) : radius(radius_), intensity(intensity_) {}
        int32_t radius = 0;     // pixels
        float intensity = 1.f;  // the glow's alpha factor, meant to lie in 0..1
    };
    class GrayScaleParam : public EffectParamInterface {
    public:
        GrayScaleParam() = default;
        explicit GrayScaleParam(bool inPlace_) : inPlace(inPlace_) {}
        bool inPlace = false; // make the normal texture grey instead of a grey copy
    };

    // Effect modes; any other value is kept and draws like ModeNormal.
    static constexpr uint32_t ModeNormal = 0;
    static constexpr uint32_t ModeBlur = 1;
    static constexpr uint32_t ModeGlow = 2;
    static constexpr uint32_t ModeGrayScale = 3;
    // Draw flags.
    static constexpr uint32_t FlagMirrorTopBottom = 1;
    static constexpr uint32_t FlagMirrorLeftRight = 2;

    aImage();
    aImage(const std::string& fileName, uint32_t format16, uint32_t format32);
    // The file's picture as another thread read and decoded it.
    aImage(const std::string& fileName, uint32_t format16, uint32_t format32, aDecodedPicture&& decoded);
    aImage(int width, int height);
    aImage(const aImage& other);
    aImage& operator=(const aImage& other);
    ~aImage();

    // Drops this handle's share of the data (the data goes with the last one);
    // the handle is empty afterwards.
    void release();
    // A handle with a picture lets go of it and gets new empty data of its own;
    // one without a picture keeps its data.
    void reset();
    // Reads a picture (by content: PNG, JPEG, BMP, JNG). The normal record.
    const TextureInfo* load(const std::string& fileName, uint32_t format16, uint32_t format32);
    // An empty A8R8G8B8 picture of that size. The normal record.
    const TextureInfo* createEmpty(int width, int height);

    // Locks an area (the whole picture without one) of an A8R8G8B8 picture.
    bool lock(LockInfo& info, const aRect* area = nullptr, bool readOnly = false);
    void unlock();
    // One texel of the normal texture as ARGB; 0 when it cannot be read.
    uint32_t getPixel(int32_t x, int32_t y) const;

    // Draws the current texture with its top-left corner at (x, y); scale and
    // rotation (radians, counter-clockwise on screen) act about the centre
    // (source pixels; the middle of the source without one). Flags mirror.
    void draw(float x, float y, const aRect* source, uint32_t color = 0xFFFFFFFF, const aVec2* scale = nullptr,
              float angle = 0.f, const aVec2* center = nullptr, uint32_t flags = 0) const;
    void draw(float x, float y, uint32_t color = 0xFFFFFFFF, const aVec2* scale = nullptr, float angle = 0.f,
              const aVec2* center = nullptr, uint32_t flags = 0) const;
    void draw(const aVec2& position, const aRect* source = nullptr, uint32_t color = 0xFFFFFFFF,
              const aVec2* scale = nullptr, float angle = 0.f, const aVec2* center = nullptr,
              uint32_t flags = 0) const;
    void drawAt(int16_t x, int16_t y, uint32_t color = 0xFFFFFFFF, const aVec2* scale = nullptr, float angle = 0.f,
                const aVec2* center = nullptr, uint32_t flags = 0) const;
    void drawPartAt(int16_t x, int16_t y, const aRect* source, uint32_t color = 0xFFFFFFFF,
                    const aVec2* scale = nullptr, float angle = 0.f, const aVec2* center = nullptr,
                    uint32_t flags = 0) const;

    // Selects what draw shows and builds the effect's texture: 0 normal,
    // 1 blurred (BloomParam radius), 2 glow (BloomParam radius and intensity),
    // 3 grey (GrayScaleParam). False only for 0 without a picture.
    bool setEffect(uint32_t mode, const EffectParamInterface* params = nullptr);

    // The normal texture of `data` from JNG bytes.
    static plat::gfx::Result createFromMNG(aImageData& data, const uint8_t* bytes, uint32_t size,
                                           aImageDecoder::Info& info);

    aImageData* getData() const { return m_data; }
    const TextureInfo* getCurrent() const { return m_current; }
    uint32_t getMode() const { return m_mode; }
    // The picture is there (the data has a normal texture).
    bool isLoaded() const;
    // Size of the current record's picture (0 without).
    int getWidth() const { return m_current ? m_current->width : 0; }
    int getHeight() const { return m_current ? m_current->height : 0; }

private:
    void share(const aImage& other);
    void useNormal();

    aImageData* m_data = nullptr;
    TextureInfo* m_current = nullptr;
    uint32_t m_mode = ModeNormal;
};
