/*
 * Reads splash items from a script and plays them in turn, each through fade-in, show and
 * fade-out. StartItem makes a working copy whose times Update counts down, while the stored item
 * keeps the full times that the alpha is worked out from. Update sets the alpha and the clear
 * colour, and Draw paints with that alpha. At the end or on a stop the media are released and the
 * index goes back to -1, which turns Update and Draw into no-ops.
 */
#include "game/manager/SplashManager.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aVec2.h"
#include "umbr/video/aTheoraVideo.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr uint32_t Format16 = 26; // A4R4G4B4
constexpr uint32_t Format32 = 21; // A8R8G8B8
constexpr int KeyEscape = 1;
constexpr int KeySpace = 57;

// Takes colours written without a prefix: "FF808080" gives 0xFF808080. Empty or non-hex text gives
// 0.
uint32_t ReadHex(const std::string& text)
{
    unsigned value = 0;
    if (std::sscanf(text.c_str(), "%x", &value) != 1)
        return 0;
    return value;
}

// Keeps the separator, so a file name can be appended directly: "home:SplashScr/settings.ini"
// gives "home:SplashScr/", and "home:settings.ini" gives "home:".
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\:");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

SplashManager::SplashManager(const std::string& scriptPath) : m_graph(aGraphServer::get())
{
    const std::string folder = FolderOf(scriptPath);
    aOptionsFile script(scriptPath);
    for (script.FirstSection(); !script.IsSectionsEnd(); script.NextSection()) {
        if (script.GetSectionName() != "splash")
            continue;
        Item item;
        const std::string image = script.GetValue("image");
        // An empty value stays empty instead of becoming the bare folder; StartItem relies on this
        // to tell that an item has no sound.
        if (!image.empty())
            item.file = folder + image;
        const std::string sound = script.GetValue("sound");
        if (!sound.empty())
            item.sound = folder + sound;
        item.video = script.GetInt("video") != 0;
        item.centered = script.GetInt("centered") != 0;
        item.skip = script.GetInt("skip");
        item.fadeInTime = float(std::atof(script.GetValue("fadeintime").c_str()));
        item.fadeOutTime = float(std::atof(script.GetValue("fadeouttime").c_str()));
        item.showTime = float(std::atof(script.GetValue("showtime").c_str()));
        item.fadeInColor = ReadHex(script.GetValue("fadeincolor"));
        item.fadeOutColor = ReadHex(script.GetValue("fadeoutcolor"));
        m_items.push_back(std::move(item));
    }
}

// Defined here, where the media types are complete, because the header only forward-declares them
// and unique_ptr needs the full type to delete.
SplashManager::~SplashManager() { Release(); }

void SplashManager::SetVolume(float volume)
{
    // Kept for the sounds of later items too, since StartItem creates a new sound each time.
    m_volume = volume;
    if (m_sound)
        m_sound->SetVolume(volume);
}

bool SplashManager::Start(bool start)
{
    if (start) {
        // StartItem indexes the list unchecked, so an empty one has to be refused here.
        if (m_items.empty())
            return false;
        StartItem(0);
        return true;
    }
    m_current = -1;
    SetClearColor(0xFF000000);
    Release();
    return false;
}

void SplashManager::SetClearColor(uint32_t argb)
{
    if (m_graph)
        m_graph->setClearColor(argb);
}

void SplashManager::Release()
{
    m_picture.reset();
    m_video.reset();
    m_sound.reset();
}

void SplashManager::StartItem(int index)
{
    m_current = index;
    m_started = index;
    // A copy, because Update counts its times down and the stored item must keep the full
    // durations.
    m_work = m_items[size_t(index)];
    SetClearColor(m_work.fadeInColor);
    if (m_work.video) {
        if (!m_video)
            m_video = std::make_unique<aTheoraVideo>();
        m_video->Play(m_work.file, false, false, nullptr, nullptr, nullptr, nullptr, false, false);
    } else {
        if (!m_picture)
            m_picture = std::make_unique<aImage>();
        m_picture->load(m_work.file, Format16, Format32);
    }
    // Dropped even when the new item is silent, so the previous item's sound does not carry over.
    m_sound.reset();
    if (!m_work.sound.empty()) {
        m_sound = std::make_unique<aSound>();
        m_sound->Load(m_work.sound, "~SFX~", false);
        m_sound->SetVolume(m_volume);
        m_sound->Play(false, false);
    }
    m_alpha = 0.f;
}

bool SplashManager::SkipPressed() const
{
    auto* input = aInputServer::Get();
    if (!input)
        return false;
    return input->IsAnyMouseButtonPressed() || input->GetKeyState(KeySpace) == aInputServer::Pressed ||
           input->GetKeyState(KeyEscape) == aInputServer::Pressed;
}

bool SplashManager::Update(float dt)
{
    if (m_current == -1)
        return false;
    // A skip to the end moves the index; the times stay those of the item shown.
    const Item& item = m_items[size_t(m_started)];
    if (m_work.video && m_video)
        m_video->Update(dt);

    // With a fade of 1.0 and a step of 0.25 the first frame leaves 0.75 and an alpha of 0.25. A
    // step that takes the time below zero falls through to the show phase in the same frame; the
    // excess is not carried over.
    if (m_work.fadeInTime > 0.f) {
        m_work.fadeInTime -= dt;
        if (m_work.fadeInTime >= 0.f) {
            m_alpha = 1.f - m_work.fadeInTime / item.fadeInTime;
            SetClearColor(item.fadeInColor);
            return true;
        }
    }
    if (m_work.showTime > 0.f) {
        m_work.showTime -= dt;
        m_alpha = 1.f;
        SetClearColor(item.fadeInColor);
        // Skipping works in the show phase only. It ends that phase, and the fade-out still runs
        // from the next frame.
        if (item.skip != 0 && SkipPressed()) {
            m_work.showTime = 0.f;
            m_work.fadeInTime = 0.f;
            if (item.skip == 2)
                m_current = int(m_items.size()) - 1;
        }
        return true;
    }
    // Runs the other way from the fade-in: with 0.5 in full and 0.125 left, the alpha is 0.25.
    if (m_work.fadeOutTime > 0.f) {
        m_work.fadeOutTime -= dt;
        if (m_work.fadeOutTime >= 0.f) {
            m_alpha = m_work.fadeOutTime / item.fadeOutTime;
            SetClearColor(item.fadeOutColor);
            return true;
        }
    }
    if (m_current == int(m_items.size()) - 1) {
        m_current = -1;
        SetClearColor(0xFF000000);
        Release();
        return false;
    }
    // The new item starts at alpha 0, so it stays transparent until the next Update.
    StartItem(m_current + 1);
    return true;
}

void SplashManager::Draw()
{
    if (m_current == -1 || !m_graph)
        return;
    uint32_t byte = 0;
    if (m_alpha >= 1.f)
        byte = 255;
    else if (m_alpha > 0.f)
        byte = uint32_t(std::lround(m_alpha * 255.f));
    // White with the alpha in the top byte, so only the opacity changes: 0.5 rounds to 128 and
    // gives 0x80FFFFFF.
    const uint32_t color = byte << 24 | 0xFFFFFF;
    const int W = m_graph->GetGameWidth();
    const int H = m_graph->GetGameHeight();

    if (m_work.video) {
        if (!m_video || !m_video->IsPlaying())
            return;
        const int w = int(m_video->GetWidth());
        const int h = int(m_video->GetHeight());
        if (w <= 0 || h <= 0)
            return;
        if (m_work.centered) {
            m_video->Draw(float((W - w) / 2), float((H - h) / 2), aColor(color));
        } else {
            // Width and height are scaled separately, so the picture fills the screen without
            // keeping its proportions: 512 x 768 on 1024 x 768 is scaled by 2 and 1.
            const aVec2 scale(float(W) / float(w), float(H) / float(h));
            m_video->Draw(0.f, 0.f, aColor(color), nullptr, &scale);
        }
        return;
    }
    if (!m_picture || !m_picture->isLoaded())
        return;
    const int w = m_picture->getWidth();
    const int h = m_picture->getHeight();
    if (w <= 0 || h <= 0)
        return;
    if (m_work.centered) {
        m_picture->draw(float((W - w) / 2), float((H - h) / 2), color);
    } else {
        const aVec2 scale(float(W) / float(w), float(H) / float(h));
        m_picture->draw(0.f, 0.f, color, &scale);
    }
}
