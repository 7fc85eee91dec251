#pragma once
#include "umbr/kernel/aSerializeEntity.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/util/aRect.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <memory>
#include <string>

class aOptionsFile;

// One visual element of a room, registered as "object": the base of every
// kind. It draws nothing and is hit by a rectangle of Width x Height (a
// hotspot). Kinds add pictures, masks, texts, animations, particles, videos.
//
// Index: construction and registry; virtual operations (init, draw, update,
// hit test, reset, transform, colour, text, play state); copies; save block.
class CSpyObject : public aSerialize::aSerializeEntity {
public:
    CSpyObject();
    virtual ~CSpyObject();
    CSpyObject(const CSpyObject&) = delete;
    CSpyObject& operator=(const CSpyObject&) = delete;

    static std::string GetClassStaticName() { return "object"; }
    static std::unique_ptr<CSpyObject> Create();
    static bool Register();

    // Copies the other's data (not the folder, not the paused flag).
    virtual void CopyFrom(const CSpyObject& other);
    virtual std::string GetClassName() const { return GetClassStaticName(); }
    // The 39 bytes of the base part.
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
    // Options has the object's section current. The current state is set by Reset.
    virtual void Init(const std::string& name, const std::string& group, aOptionsFile& options,
                      const std::string& folder);
    virtual void Draw() {}
    virtual void PostDraw() {}
    virtual void DrawAt(float x, float y, uint32_t colour) { DrawAt(aVec2(x, y), colour); }
    virtual void DrawAt(const aVec2& /*point*/, uint32_t /*colour*/) {}
    virtual bool HasIcon() const { return false; }
    virtual void DrawIcon(bool /*centred*/) {}
    virtual void Update(float /*dt*/) {}
    virtual bool HitTest(int x, int y);
    virtual void Reset();

    virtual aVec2 GetPosition() const { return m_position; }
    virtual aVec2 GetInitialPosition() const { return m_initialPosition; }
    virtual void SetPosition(const aVec2& position) { m_position = position; }
    virtual float GetAngle() const { return m_angle; }
    virtual void SetAngle(float radians) { m_angle = radians; }
    virtual aVec2 GetPivot() const { return m_pivot; }
    virtual void SetPivot(float x, float y) { m_pivot = aVec2(x, y); }
    virtual aVec2 GetScale() const { return m_scale; }
    virtual aVec2 GetInitialScale() const { return m_initialScale; }
    // Factors below 0 become 0; keepCentre moves the position so that the
    // centre stays.
    virtual void SetScale(const aVec2& scale, bool keepCentre);
    virtual uint32_t GetColor() const { return m_color; }
    virtual uint32_t GetInitialColor() const { return m_initialColor; }
    virtual void SetColor(uint32_t colour) { m_color = colour; }
    // 0..1; a value outside is logged as a failed check and stored.
    virtual void SetAlpha(float newAlpha);
    virtual float GetAlpha() const { return m_alpha; }
    virtual float GetWidth() const;
    virtual float GetHeight() const;
    // Position, size + 0.55 each, truncated.
    virtual aRect GetRect() const;
    virtual void SetIconMode(bool on) { m_iconMode = on; }
    virtual bool IsIconMode() const { return m_iconMode; }
    virtual void SetText(const std::u16string& /*text*/, bool /*warnIfNotFit*/) {}
    virtual std::u16string GetText() const { return {}; }
    virtual void Restart() {}
    virtual void SetPaused(bool paused) { m_paused = paused; }
    virtual bool IsPlaying() const { return false; }
    virtual uint8_t GetAlphaClick() const { return m_alphaClick; }
    virtual void SetAlphaClick(uint8_t value) { m_alphaClick = value; }
    // Mirror flags of image drawing: 1 vertical, 2 horizontal.
    virtual void SetTag(int32_t tag) { m_tag = tag; }
    virtual int32_t GetTag() const { return m_tag; }

    // CopyFrom, then the new name; each given initial value replaces the copied one.
    void CopyAs(const CSpyObject& source, const std::string& newName, const aVec2* initialPosition = nullptr,
                const aVec2* initialScale = nullptr, const uint32_t* initialColor = nullptr);
    // The point turned about the pivot by the angle (unchanged at angle 0),
    // truncated toward zero.
    void RotateAroundPivot(const aRect& rect, int x, int y, int& outX, int& outY) const;

    const std::string& GetName() const { return m_name; }
    const std::string& GetGroup() const { return m_group; }
    const std::string& GetFolder() const { return m_folder; }
    bool IsPaused() const { return m_paused; }
    uint32_t GetBlendMode() const { return m_blendMode; }

protected:
    // The colour with its alpha byte times the alpha factor (truncated, at most 255).
    uint32_t ApplyAlpha(uint32_t colour) const;
    // The base part in an unnamed child block (kinds with data of their own).
    void SerializeBasePart(aSerialize::aSerializeUnit& unit);

    std::string m_name;
    std::string m_group;
    std::string m_folder;
    aVec2 m_initialPosition;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    aVec2 m_initialScale{1.f, 1.f};
    uint32_t m_initialColor = 0xFFFFFFFF;
    int32_t m_initialAlphaClick = 1;
    uint32_t m_blendMode = 0;
    int32_t m_tag = 0;
    aVec2 m_position;
    aVec2 m_scale{1.f, 1.f};
    uint32_t m_color = 0xFFFFFFFF;
    float m_alpha = 1.f;
    float m_angle = 0.f;
    aVec2 m_pivot;
    uint8_t m_alphaClick = 1;
    bool m_iconMode = false;
    bool m_paused = false;
};
