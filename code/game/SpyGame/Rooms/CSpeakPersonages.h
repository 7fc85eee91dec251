#pragma once
#include <string>

// The conversations with the non-player characters of one investigation. Not
// built yet: each operation logs once that the piece is missing and answers
// none. The operations the conversation dialog calls are virtual so that a
// conversation can be scripted in its place.
class CSpeakPersonages {
public:
    // Where a portrait and its speech balloon go on the screen.
    struct PortraitPlace {
        float portraitX = 0.f;
        float portraitY = 0.f;
        float balloonX = 0.f;
        float balloonY = 0.f;
    };

    CSpeakPersonages() = default;
    virtual ~CSpeakPersonages() = default;
    CSpeakPersonages(const CSpeakPersonages&) = delete;
    CSpeakPersonages& operator=(const CSpeakPersonages&) = delete;

    // Makes the named conversation current; false when there is none of that name.
    virtual bool StartDialog(const std::string& name);
    // The next step of the current conversation; false at its end.
    virtual bool ShowNextLine(bool portraitOnly);
    // The current line offers topics and waits for one to be chosen.
    virtual bool IsTopicLine();
    // The voice id of the current speech line, or empty.
    virtual std::string GetCurrentVoice();
    // Plays the listed topic's conversation from its first line.
    virtual bool SelectTopic(const std::string& name);
    // The layout entry of a portrait name (without regard to case), or null.
    virtual const PortraitPlace* FindPortraitPlace(const std::string& name);

private:
    void LogMissing(const char* operation);

    bool m_logged = false;
};
