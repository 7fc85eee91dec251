#pragma once
#include "umbr/gfx/aDecodedPicture.h"
#include "umbr/gfx/aImage.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The shared part of aImage: the textures of one picture, the effects laid on
// it and the count of handles. Every instance is in the process-wide
// image-data list (guarded: handles are made on two threads) from its creation
// to its destruction, in the order of creation.
class aImageData {
public:
    enum Slot { Normal = 0, Blurred = 1, Gray = 2 };

    aImageData();
    aImageData(const std::string& fileName, uint32_t format16, uint32_t format32);
    // The file's picture as another thread decoded it (readAndDecode); read
    // here as usual when it was decoded for another format or not read.
    aImageData(const std::string& fileName, uint32_t format16, uint32_t format32, aDecodedPicture&& decoded);
    aImageData(int width, int height);
    ~aImageData();
    aImageData(const aImageData&) = delete;
    aImageData& operator=(const aImageData&) = delete;

    // (Re)builds the normal texture, then the effect textures of the effects list.
    void createTexture();
    // Releases the textures (file pictures only, unless `all`); with `all` also
    // the records and effect parameters.
    void releaseTextures(bool all);
    // Effect textures (main thread).
    void applyBlur(int32_t radius);
    void applyGrayScale(bool inPlace);

    // The format of this picture in the current display mode.
    uint32_t activeFormat() const;
    static uint32_t activeFormatOf(uint32_t format16, uint32_t format32);
    // Reads and decodes a picture file for `format` on any thread, without a
    // log line (see aDecodedPicture).
    static void readAndDecode(const std::string& fileName, plat::gfx::Format format, aDecodedPicture& out);
    bool hasTexture() const { return textures[Normal].texture != nullptr; }

    // Number of image data objects alive (the image-data list).
    static size_t liveCount();

    std::vector<uint32_t> effects; // modes to re-apply, in order
    std::array<aImage::TextureInfo, 3> textures;
    std::unique_ptr<aImage::BloomParam> bloom;
    std::unique_ptr<aImage::GrayScaleParam> grayscale;
    uint32_t format16 = 0;
    uint32_t format32 = 0;
    // Handles sharing this data. 32 bits: a 16-bit count wraps at 65536 handles
    // and frees data still in use.
    std::atomic<uint32_t> refCount{1};
    std::string fileName;
    int32_t width = 0;
    int32_t height = 0;
    bool created = false;

private:
    void enterList();
    // The normal texture from the file, or from `decoded` when it fits.
    plat::gfx::Result loadFile(aImageDecoder::Info& info, std::unique_ptr<aDecodedPicture> decoded);

    std::unique_ptr<aDecodedPicture> m_decoded; // taken by the first createTexture
    void leaveList();
};
