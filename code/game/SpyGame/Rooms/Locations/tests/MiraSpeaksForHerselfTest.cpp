// Mira's words name her in the first person: no text of the sample's places
// and investigations, nor the line on her portrait at the projector, names
// her "Mira" outside quotes (a label written on a thing is quoted).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

// "Mira" in the value outside single quotes.
bool MiraSpeaksNamesHer(const std::string& value)
{
    bool quoted = false;
    for (size_t i = 0; i < value.size(); ++i) {
        // An apostrophe inside a word ("car's") opens no quote.
        const bool inWord = i > 0 && i + 1 < value.size() && std::isalpha(static_cast<unsigned char>(value[i - 1])) &&
                            std::isalpha(static_cast<unsigned char>(value[i + 1]));
        if (value[i] == '\'' && !inWord)
            quoted = !quoted;
        else if (!quoted && value.compare(i, 4, "Mira") == 0)
            return true;
    }
    return false;
}

TEST(MiraSpeaksForHerself, NoLineOfHersNamesHerInTheThirdPerson)
{
    const std::filesystem::path english = std::filesystem::path(UMBR_BINARY_DIR) / "game/GameData/Language/English";
    if (!std::filesystem::exists(english / "_Locations"))
        GTEST_SKIP() << "needs the staged game (stage_game)";
    const struct {
        std::filesystem::path folder;
        std::set<std::string> keys; // empty: every key of its files
    } sources[] = {
        {english / "_Locations", {}},
        {english / "_Investigations", {"mira_", "demo_", "HINT_"}},
        {english / "Text", {"Mira_about_projector"}},
    };
    int lines = 0;
    for (const auto& source : sources) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source.folder)) {
            if (entry.path().extension() != ".txt")
                continue;
            std::ifstream file(entry.path());
            for (std::string line; std::getline(file, line);) {
                const size_t equals = line.find(" = \"");
                if (line.empty() || line[0] == ';' || equals == std::string::npos)
                    continue;
                const std::string key = line.substr(0, equals);
                bool kept = source.keys.empty();
                for (const std::string& prefix : source.keys)
                    kept = kept || key.starts_with(prefix);
                if (!kept)
                    continue;
                ++lines;
                EXPECT_FALSE(MiraSpeaksNamesHer(line.substr(equals + 4)))
                    << entry.path().filename() << " " << key << ": " << line;
            }
        }
    }
    EXPECT_GT(lines, 500);
}

TEST(MiraSpeaksForHerself, AQuotedLabelIsNotHerSpeakingOfHerself)
{
    const struct {
        const char* value;
        bool names;
    } cases[] = {
        {"The tape beside it is labelled 'Mira'.", false},
        {"Only a quarter. Mira leaves it in the car's ashtray.", true},
        {"the reel is the proof Mira needed.", true},
        {"The car's tape reads 'Mira' and Mira plays it.", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MiraSpeaksNamesHer(c.value), c.names) << c.value;
}

} // namespace
