#pragma once
#include "game/SpyGame/items/objects/CSpyObject.h"

class aImage;

// "image": a picture of the image manager (or a rectangle of it), registered
// under the object's group, with an optional "_icon" form. Without its picture
// it behaves as the base kind: draws nothing, measures Width x Height.
class CSpyObjImage : public CSpyObject {
public:
    CSpyObjImage();
    ~CSpyObjImage() override;

    static std::string GetClassStaticName() { return "image"; }
    static std::unique_ptr<CSpyObject> Create();
    static bool Register();

    void CopyFrom(const CSpyObject& other) override;
    std::string GetClassName() const override { return GetClassStaticName(); }
    void Init(const std::string& name, const std::string& group, aOptionsFile& options,
              const std::string& folder) override;
    void Draw() override;
    using CSpyObject::DrawAt;
    void DrawAt(const aVec2& point, uint32_t colour) override;
    bool HasIcon() const override { return m_iconImage != nullptr; }
    void DrawIcon(bool centred) override;
    bool HitTest(int x, int y) override;
    float GetWidth() const override;
    float GetHeight() const override;

    // The picture (null without); the rectangle in it when asked.
    aImage* GetImage(aRect* rect = nullptr) const;

protected:
    // Reads RectInImage ("%hi %hi %hu %hu"), else the whole picture.
    void ReadRectInImage(const aOptionsFile& options);
    // The picture at a point with a colour (alpha factor applied here), the
    // object's blend mode bits OR-ed in while drawing.
    void DrawPicture(const aVec2& point, uint32_t colour) const;
    bool HitTestPicture(int x, int y) const;

    aImage* m_image = nullptr; // the image manager's
    aRect m_rectInImage;
    aImage* m_iconImage = nullptr;
};
