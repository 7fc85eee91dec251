#pragma once
#include "game/SpyGame/items/objects/CSpyObject.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// "mask": an invisible click area cut out by a one-bit greyscale PNG,
// folder + "Images/" + name + ".png"; a set (white) pixel is clickable.
class CSpyObjMask : public CSpyObject {
public:
    // The widest and tallest mask decoded.
    static constexpr uint32_t MaxSide = 65535;

    // Bits row by row from the top, each row from the left.
    struct Bits {
        uint32_t width = 0;
        uint32_t height = 0;
        std::vector<bool> bits;
    };

    CSpyObjMask();
    ~CSpyObjMask() override;

    static std::string GetClassStaticName() { return "mask"; }
    static std::unique_ptr<CSpyObject> Create();
    static bool Register();

    // Decodes a one-bit greyscale PNG from memory; false (and empty bits) for
    // anything else, a damaged file, or a size the data cannot hold.
    static bool Decode(const uint8_t* data, size_t size, Bits& out);

    void CopyFrom(const CSpyObject& other) override;
    std::string GetClassName() const override { return GetClassStaticName(); }
    void Init(const std::string& name, const std::string& group, aOptionsFile& options,
              const std::string& folder) override;
    bool HitTest(int x, int y) override;
    float GetWidth() const override;
    float GetHeight() const override;

    const std::string& GetMaskPath() const { return m_maskPath; }
    uint32_t GetMaskWidth() const { return m_mask.width; }
    uint32_t GetMaskHeight() const { return m_mask.height; }

private:
    bool LoadMask();

    std::string m_maskPath;
    Bits m_mask;
};
