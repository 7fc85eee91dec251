/*
 * Draws the message box, menu, question and end pictures, and gathers them with the journal, item
 * dialog, conversation and arrow sets into one list of paths and PNG bytes. The plates share one
 * routine that paints a rounded rim and then a smaller rounded fill over it. Writing to disk is a
 * separate last step that walks the finished list.
 */
#include "IngameGen.h"
#include "ConversationPictures.h"
#include "ArrowPictures.h"
#include "ItemDialogPictures.h"
#include "JournalPictures.h"

#include "ScreenGen.h"
#include "platform/core/AtomicFile.h"

#include <cstdio>
#include <filesystem>

namespace ingamegen {

using imagegen::Picture;

namespace {

constexpr uint32_t Parchment = 0xF8F0E4C4;
constexpr uint32_t Brown = 0xFF6B4A2A;
constexpr uint32_t Navy = 0xF0182038;
constexpr uint32_t Gold = 0xFFC0A060;
constexpr uint32_t Light = 0xFFF0D080;

// Two crossing bars leave the corners to four ellipses. The far centres subtract 1 because the
// last column is x + w - 1: for w = 256 and r = 12 they sit at 243 and reach 255. Overlaps do no
// harm, even with a translucent colour, because drawing replaces pixels instead of blending. Both
// w and h must be at least 2 * r.
void RoundRect(Picture& p, int x, int y, int w, int h, int r, uint32_t argb)
{
    imagegen::FillRect(p, x + r, y, w - 2 * r, h, argb);
    imagegen::FillRect(p, x, y + r, w, h - 2 * r, argb);
    imagegen::FillEllipse(p, x + r, y + r, r, r, argb);
    imagegen::FillEllipse(p, x + w - 1 - r, y + r, r, r, argb);
    imagegen::FillEllipse(p, x + r, y + h - 1 - r, r, r, argb);
    imagegen::FillEllipse(p, x + w - 1 - r, y + h - 1 - r, r, r, argb);
}

// A plate of `fill` inside a rim of `rim`, `border` pixels wide.
Picture Plate(int w, int h, int r, int border, uint32_t rim, uint32_t fill)
{
    Picture p = imagegen::Blank(w, h, 0x00000000);
    RoundRect(p, 0, 0, w, h, r, rim);
    // Taking the border off the radius keeps the corner centres of rim and fill together, so the
    // rim stays even: 12 - 3 = 9, centred at 3 + 9 = 12. The radius never drops below 1.
    RoundRect(p, border, border, w - 2 * border, h - 2 * border, r > border ? r - border : 1, fill);
    return p;
}

void CentredLabel(Picture& p, int y, int scale, const std::string& text, uint32_t argb)
{
    screengen::DrawLabel(p, (p.width - screengen::LabelWidth(text, scale)) / 2, y, scale, text, argb);
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::error_code ec;
    // The error code is not looked at: if the folder is missing, the write below fails and reports
    // it. Empty bytes count as a failure too.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (bytes.empty() || !plat::fs::WriteFileAtomic(path.string(), bytes.data(), bytes.size())) {
        std::fprintf(stderr, "ingamegen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

} // namespace

Picture MessageBox() { return Plate(MessageBoxWidth, MessageBoxHeight, 12, 3, Brown, Parchment); }

Picture MessageArrow()
{
    Picture p = imagegen::Blank(ArrowWidth, ArrowHeight, 0x00000000);
    imagegen::FillTriangle(p, 0, 0, ArrowWidth - 1, 0, 2, ArrowHeight - 1, Brown);
    // Both triangles start on row 0, so the rim leaves the top edge open where the tail meets the
    // plate.
    imagegen::FillTriangle(p, 4, 0, ArrowWidth - 8, 0, 5, ArrowHeight - 7, Parchment);
    return p;
}

Picture MenuFrame()
{
    Picture p = Plate(MenuWidth, MenuHeight, 14, 3, Gold, Navy);
    CentredLabel(p, 18, 4, "PAUSE", Light);
    return p;
}

Picture QuestionFrame() { return Plate(QuestionWidth, QuestionHeight, 14, 3, Gold, Navy); }

Picture EndPicture(const std::string& label)
{
    Picture p = Plate(EndWidth, EndHeight, 16, 4, Gold, 0xFF101828);
    int scale = 6;
    // Takes the largest scale from 6 down that leaves 20 pixels free on each side, so the label
    // gets at most 440. At scale 1 the loop stops even if the label is still wider.
    while (scale > 1 && screengen::LabelWidth(label, scale) > EndWidth - 40)
        --scale;
    // Counts the label as 7 * scale pixels high: at scale 6 it starts at (160 - 42) / 2 = 59.
    CentredLabel(p, (EndHeight - 7 * scale) / 2, scale, label, Light);
    return p;
}

std::vector<Output> Outputs()
{
    const std::string dir = "Images/InGame/";
    std::vector<Output> out;
    auto add = [&](const char* name, const Picture& p) { out.push_back({dir + name, imagegen::EncodePng(p)}); };
    add("message_box.png", MessageBox());
    add("message_arrow.png", MessageArrow());
    add("menu_frame.png", MenuFrame());
    add("question_frame.png", QuestionFrame());
    add("The_end.png", EndPicture("THE END"));
    add("Investigation_complete.png", EndPicture("CASE CLOSED"));
    add("The_end_find_all.png", EndPicture("ALL FOUND"));
    // The sets below bring their own full paths, so `dir` applies just to the pictures added
    // above.
    for (Output& file : JournalOutputs())
        out.push_back(std::move(file));
    for (Output& file : ItemDialogOutputs())
        out.push_back(std::move(file));
    for (Output& file : ConversationOutputs())
        out.push_back(std::move(file));
    for (Output& file : ArrowOutputs())
        out.push_back(std::move(file));
    return out;
}

bool WriteInGamePictures(const std::string& gameData)
{
    bool ok = true;
    // WriteFile stands left of && so that it still runs after an earlier failure; each file is
    // tried and each failure printed.
    for (const Output& file : Outputs())
        ok = WriteFile(std::filesystem::path(gameData) / file.path, file.bytes) && ok;
    return ok;
}

} // namespace ingamegen
