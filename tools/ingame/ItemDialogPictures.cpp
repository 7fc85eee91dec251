/*
 * Draws the square-cornered frames for items, evidence, notices and hints, and returns them as PNG
 * files. Each starts as a card, a rim with a filled inside, and gets its own decoration on top.
 * The decorations are placed by fixed distances from the edge, so they have to be kept clear of
 * the rim width given to the card.
 */
#include "ItemDialogPictures.h"

namespace ingamegen {

using imagegen::Picture;

namespace {

constexpr uint32_t Gold = 0xFFC0A060;
constexpr uint32_t Night = 0xF4141C30;
constexpr uint32_t Cork = 0xFFB08850;
constexpr uint32_t CorkDot = 0xFF906838;
constexpr uint32_t Wood = 0xFF5A3A1E;
constexpr uint32_t Moss = 0xFF3E6A40;
constexpr uint32_t Cream = 0xF8FFF4DC;
constexpr uint32_t Rim = 0xFF6B4A2A;

// The picture filled with `fill` inside a `border`-pixel rim of `rim`.
Picture Card(int w, int h, int border, uint32_t rim, uint32_t fill)
{
    // The whole picture starts in the rim colour and the inside is then replaced, so a translucent
    // fill keeps its own alpha and no rim colour shows through.
    Picture p = imagegen::Blank(w, h, rim);
    imagegen::FillRect(p, border, border, w - 2 * border, h - 2 * border, fill);
    return p;
}

// A one-pixel rectangle outline `inset` pixels inside the picture's edge.
void InnerLine(Picture& p, int inset, uint32_t argb)
{
    // The last column is width - 1, so the line lies equally far from all four edges.
    const int r = p.width - 1 - inset, b = p.height - 1 - inset;
    imagegen::DrawLine(p, inset, inset, r, inset, argb);
    imagegen::DrawLine(p, inset, b, r, b, argb);
    imagegen::DrawLine(p, inset, inset, inset, b, argb);
    imagegen::DrawLine(p, r, inset, r, b, argb);
}

} // namespace

Picture ItemFrame()
{
    Picture p = Card(ItemFrameWidth, ItemFrameHeight, 4, Gold, Night);
    InnerLine(p, 10, Gold);
    return p;
}

Picture EvidenceFrame()
{
    Picture p = Card(EvidenceFrameWidth, EvidenceFrameHeight, 12, Wood, Cork);
    // A fixed sprinkle of darker specks.
    for (int y = 20; y < EvidenceFrameHeight - 20; y += 17)
        for (int x = 20 + (y % 3) * 5; x < EvidenceFrameWidth - 20; x += 23)
            imagegen::FillEllipse(p, x, y, 1, 1, CorkDot);
    return p;
}

Picture NoticeFrame()
{
    Picture p = Card(NoticeFrameWidth, NoticeFrameHeight, 4, Gold, Night);
    // Starts at 4 and is 8 narrower than the picture to spare the 4-pixel rim; changing the card's
    // border means changing these too.
    imagegen::FillRect(p, 4, 4, NoticeFrameWidth - 8, 16, Moss);
    return p;
}

Picture HintFrame()
{
    Picture p = Card(HintFrameWidth, HintFrameHeight, 2, Rim, Cream);
    // With a rim of 2, an inset of 5 leaves three pixels of cream between rim and line.
    InnerLine(p, 5, 0xFFD8C8A0);
    return p;
}

std::vector<Output> ItemDialogOutputs()
{
    const std::string dir = "Images/InGame/";
    return {
        {dir + "item_frame.png", imagegen::EncodePng(ItemFrame())},
        {dir + "evidence_frame.png", imagegen::EncodePng(EvidenceFrame())},
        {dir + "notice_frame.png", imagegen::EncodePng(NoticeFrame())},
        {dir + "hint_frame.png", imagegen::EncodePng(HintFrame())},
    };
}

} // namespace ingamegen
