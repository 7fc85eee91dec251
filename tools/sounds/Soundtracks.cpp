#include "Soundtracks.h"

namespace soundgen {

std::vector<std::pair<std::string, Pcm>> Soundtracks()
{
    auto notes = [](std::initializer_list<int> midi) {
        std::vector<double> hz;
        for (int m : midi)
            hz.push_back(NoteHz(m));
        return hz;
    };
    // A waltz-like line in D major, a slow one in E minor, a bright march in F major;
    // 22.05 kHz keeps the files small.
    return {
        {"Soundtracks/Vorn-Soundtrack1.ogg",
         Song(notes({62, 66, 69, 74, 69, 66, 64, 67, 71, 76, 71, 67, 66, 69, 74, 78, 74, 69, 62, 0}),
              notes({50, 47, 45, 43, 50}), 0.45, 4, 22050)},
        {"Soundtracks/Vorn-Soundtrack2.ogg",
         Song(notes({64, 67, 71, 67, 66, 69, 72, 69, 64, 67, 71, 76, 74, 71, 67, 64}), notes({40, 45, 43, 40}), 0.7,
              4, 22050)},
        {"Soundtracks/Vorn-Soundtrack3.ogg",
         Song(notes({65, 69, 72, 77, 72, 69, 70, 74, 77, 82, 77, 74, 72, 76, 79, 84, 79, 76, 77, 0}),
              notes({41, 46, 48, 41, 41}), 0.35, 4, 22050)},
    };
}

} // namespace soundgen
