#pragma once
#include <cstdint>
#include <string>

namespace GUI {
class Widget;
}

// Copies of the game's own files (soundtracks, wallpapers) into the user's
// folders, and the report of a copy in a save dialog.
class CUserExport {
public:
    enum class Result { Saved, Exists, Failed };

    // The ids of a dialog's report texts, in the global text section.
    struct Texts {
        const char* saved;
        const char* exists;
        const char* failed;
    };

    static constexpr uint32_t SavedColor = 0xFFFAEABD; // light beige
    static constexpr uint32_t ProblemColor = 0xFFFF0C0C;

    // The localised "VornCE_Folder" text followed by a backslash; "" without it.
    static std::string SubFolder();
    // `root` + SubFolder(): the folder a copy goes to.
    static std::string Folder(const std::string& root);
    // Copies `source` to `folder` + `fileName`. An existing destination is
    // left alone; a source that cannot be read writes nothing; the folder is
    // created when missing.
    static Result Copy(const std::string& source, const std::string& folder, const std::string& fileName);
    // The outcome's text in its colour in `intro`, the destination's disk path in `directory`.
    static void Report(Result result, const Texts& texts, const std::string& destination, GUI::Widget* intro,
                       GUI::Widget* directory);

    // A save dialog's widgets.
    struct ReportDialog {
        GUI::Widget* window;
        GUI::Widget* intro;
        GUI::Widget* directory;
    };
    // The save dialog opened in front (the hovered widget forgotten), then,
    // when there is a file name, the copy of `source` into `root` and its sub-folder, reported.
    static void Save(const ReportDialog& dialog, const std::string& source, const std::string& root,
                     const std::string& fileName, const Texts& texts);
};
