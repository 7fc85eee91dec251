#pragma once
#include "game/SpyGame/puzzles/CPuzzleControl.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <string>
#include <vector>

// The microscope of the blood and fibre exams: lens, colour filter,
// brightness and focus set by the owner and measured against the sample's
// targets. The view blurs with the focus error, darkens or brightens with the
// brightness and takes the filter's tint; indicators light for the settings
// on target, the lamp sounds when one reaches it, and an upload with a
// filling bar ends a fixed time after the owner starts it.
class CBloodMicroscope : public CPuzzleControl<CBloodMicroscopeDelegate> {
public:
    static constexpr float UploadSeconds = 3.f;

    CBloodMicroscope(CRoomBase* room, const std::string& section);
    virtual ~CBloodMicroscope();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section);
    void SetFilter(int32_t index);
    void SetLens(int32_t index);
    void SetBrightness(uint8_t value);
    void SetFocus(uint8_t value);
    bool AreTargetsReached() const;
    void UpdateIndicators();
    // Every lens item hidden (empty entries skipped).
    void HideLenses();
    void StartUpload();
    void Update(float dt);
    void Render();

    int32_t GetFilter() const { return m_filter; }
    int32_t GetLens() const { return m_lens; }
    int32_t GetBrightness() const { return m_brightness; }
    int32_t GetFocus() const { return m_focus; }
    int32_t GetFocusLens() const { return m_focusLens; }
    bool IsUploading() const { return m_uploading; }
    float GetUploadTimer() const { return m_uploadTimer; }
    const std::vector<CSpyItem*>& GetLenses() const { return m_lenses; }
    const std::vector<uint32_t>& GetFilters() const { return m_filters; }
    const std::vector<int32_t>& GetLensFocuses() const { return m_lensFocuses; }
    // The distance of the four blur copies from the picture.
    float BlurOffset() const;

private:
    bool IsFocusMet() const;
    bool IsLensMet() const;
    bool IsBrightnessMet() const;
    bool IsFilterMet() const;
    void Changed();
    // Made visible, drawn, hidden again.
    static void DrawOnce(CSpyItem* item);

    aSound* m_lampSound = nullptr;
    int32_t m_filter = 0;
    int32_t m_lens = 0;
    std::vector<CSpyItem*> m_lenses; // an entry is empty for a name that is no item
    CSpyItem* m_topItem = nullptr;
    CSpyItem* m_filterItem = nullptr;
    std::vector<uint32_t> m_filters;
    int32_t m_brightness = 0;
    CSpyItem* m_brightnessItem = nullptr;
    int32_t m_focus = 0;
    CSpyItem* m_dialogItem = nullptr;
    CSpyItem* m_dialogTextItem = nullptr;
    std::vector<int32_t> m_lensFocuses;
    int32_t m_focusLens = -1;
    int32_t m_targetBrightness = 0;
    int32_t m_targetLens = 0;
    int32_t m_targetFilter = 0;
    bool m_uploading = false;
    float m_uploadTime = UploadSeconds;
    float m_uploadTimer = 0.f;
};
