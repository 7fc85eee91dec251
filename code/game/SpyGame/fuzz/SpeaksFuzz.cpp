// Fuzz target: the conversation files. The input up to the first 0x01 byte is
// a "_speaks.ini", the rest a portrait layout file. Every line of the second
// part is also read as a line value of each kind; then every conversation is
// played to its end without a dialog, choosing the offered topics in turn.
#include "umbr/kernel/fuzz/FuzzFiles.h"

#include "game/SpyGame/dialogs/CSpeakPersonages.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aStringList.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void ReadLines(const std::string& layoutPath)
{
    using Kind = CSpeakPersonages::LineKind;
    aStringList lines(layoutPath);
    for (lines.First(); !lines.IsEnd(); lines.Next()) {
        for (Kind kind : {CSpeakPersonages::Per, CSpeakPersonages::Npc, CSpeakPersonages::Theme,
                          CSpeakPersonages::Topic, CSpeakPersonages::Know, CSpeakPersonages::TopicAdd}) {
            CSpeakPersonages::SpeakLine line;
            const bool kept = CSpeakPersonages::ParseLine(lines.GetCurrent(), kind, line);
            Check(kind == CSpeakPersonages::Know ? kept : kept == !line.thenItems.empty());
            for (const auto* items : {&line.thenItems, &line.elseItems})
                for (const std::string& item : *items)
                    Check(!item.empty() && item.find_first_of(", \t") == std::string::npos);
        }
    }
    CSpeakPersonages::Layout layout;
    const bool read = CSpeakPersonages::ParseLayout(lines, layout);
    Check(read || layout.empty());
}

void Play(CSpeakPersonages& talk)
{
    std::vector<std::string> names;
    for (const auto& [name, conversation] : talk.GetConversations())
        names.push_back(name);
    for (const std::string& name : names) {
        Check(talk.StartDialog(name));
        for (int step = 0; step < 200; ++step) {
            talk.GetCurrentVoice();
            if (talk.IsTopicLine()) {
                const auto& topics = talk.GetConversations().at(talk.GetCurrentName()).topics;
                if (topics.empty() || !talk.SelectTopic(topics[size_t(step) % topics.size()]))
                    break;
            } else if (!talk.ShowNextLine(false)) {
                break;
            }
        }
        Check(!talk.StartDialog(name + "\n")); // no section name holds a line break
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::Files files;
    const std::string speaksPath = files.Write(data, size, "_speaks.ini", "layout.txt");
    ReadLines(files.Path("layout.txt"));

    aOptionsFile speaks(speaksPath);
    CSpeakPersonages talk;
    talk.Setup(speaks, nullptr, nullptr);
    talk.LoadLayout(files.Path("layout.txt"));
    talk.Reset(speaks);
    for (const auto& [name, conversation] : talk.GetConversations())
        Check(!conversation.lines.empty());
    Play(talk);
    talk.Reset(speaks);
    Play(talk);
    return 0;
}
