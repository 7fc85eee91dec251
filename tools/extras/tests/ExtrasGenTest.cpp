// The extras' generated files: the same bytes on every run, pictures the
// engine decodes at the sizes the layouts use, and dossier pages named as the
// book looks them up.
#include "ExtrasGen.h"
#include "testing/LabelCheck.h"

#include "game/shell/Profile.h"
#include "umbr/gfx/aImageDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using extrasgen::Output;

namespace {
// The pointer leads into `files`, so it is good only while that vector lives unchanged; a path
// that is not there gives nullptr.
const Output* Find(const std::vector<Output>& files, const std::string& path)
{
    auto it = std::find_if(files.begin(), files.end(), [&](const Output& o) { return o.path == path; });
    return it == files.end() ? nullptr : &*it;
}

// JNG has a decoder entry of its own, so the kind is read from the bytes, not from the file name.
bool Decode(const Output& file, aImageDecoder::Picture& picture)
{
    const uint8_t* data = file.bytes.data();
    const size_t size = file.bytes.size();
    return aImageDecoder::sniff(data, size) == aImageDecoder::Kind::Jng ? aImageDecoder::decodeJng(data, size, picture)
                                                                         : aImageDecoder::decode(data, size, picture);
}
} // namespace

// Two full runs are compared file by file, then one file of each sort is checked for its format
// and size.
TEST(ExtrasGen, TwoRunsGiveTheSameFilesAndEveryPictureDecodes)
{
    const std::vector<Output> a = extrasgen::Outputs();
    const std::vector<Output> b = extrasgen::Outputs();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].path);
        EXPECT_EQ(a[i].path, b[i].path);
        EXPECT_EQ(a[i].bytes, b[i].bytes);
        aImageDecoder::Picture picture;
        EXPECT_TRUE(Decode(a[i], picture));
    }
    struct Case {
        const char* path;
        aImageDecoder::Kind kind;
        int width, height;
    };
    // The sizes are written out as numbers instead of the header's constants, so changing a
    // constant fails here until the new size is confirmed.
    const Case cases[] = {
        {"Language/English/images/ce/dossiers/noemie_corvisk_05.png", aImageDecoder::Kind::Png, 340, 460},
        {"Language/English/images/ce/dossiers/maelis_drennick_02.jng", aImageDecoder::Kind::Jng, 340, 460},
        {"Wallpapers/Vorn-Wallpaper3.jpg", aImageDecoder::Kind::Jpeg, 1024, 768},
        {"Images/CE/ce_wall_thumb2.png", aImageDecoder::Kind::Png, 160, 120},
        {"Images/CE/ce_track_progress.png", aImageDecoder::Kind::Png, 380, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Output* file = Find(a, c.path);
        // Asserted, not expected, because the lines after it dereference the pointer.
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(aImageDecoder::sniff(file->bytes.data(), file->bytes.size()), c.kind);
        aImageDecoder::Picture picture;
        ASSERT_TRUE(Decode(*file, picture));
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
    }
}

TEST(ExtrasGen, EveryDefaultDossierHasPagesAndTheEdgeCasesAreThere)
{
    const std::vector<Output> files = extrasgen::Outputs();
    std::map<std::string, int> pages;
    for (const Output& file : files) {
        const std::string folder = "Language/English/images/ce/dossiers/";
        // rfind at position 0 tests for the folder as a prefix. The id is cut at the last
        // underscore, since ids contain underscores themselves: "noemie_corvisk_05.png" counts for
        // "noemie_corvisk".
        if (file.path.rfind(folder, 0) == 0)
            ++pages[file.path.substr(folder.size(), file.path.rfind('_') - folder.size())];
    }
    // Indexing the map adds a missing id with a count of 0, so a dossier without pages fails here
    // under its own name.
    for (const std::string& id : Profile::DefaultDossiers())
        EXPECT_GT(pages[id], 0) << id;
    EXPECT_GT(pages["mira"], 0);
    const std::string folder = "Language/English/images/ce/dossiers/";
    EXPECT_NE(Find(files, folder + "noemie_corvisk_05.png"), nullptr);
    // Pages 1, 2 and 5 leave a gap at 3, which has to stay a gap.
    EXPECT_EQ(Find(files, folder + "noemie_corvisk_03.png"), nullptr);
    EXPECT_NE(Find(files, folder + "maelis_drennick_01.png"), nullptr);
    // Page 01 exists in both formats, the case in which a reader has to choose between them.
    EXPECT_NE(Find(files, folder + "maelis_drennick_01.jng"), nullptr);
}

// Every label of the extras' pictures lies inside its picture, on a ground of
// its own, and stands out from that ground (the same least contrast as the
// rooms' labels).
TEST(ExtrasGen, EveryLabelStandsOutInsideItsPicture)
{
    // The files themselves are thrown away; the run is needed only for the labels drawn during it.
    const auto labels = screengen::testing::LabelsDrawnBy([] { extrasgen::Outputs(); });
    EXPECT_EQ(screengen::testing::ExpectLabelsStandOut(labels), int(labels.size()));
    // Keeps the test from passing on an empty or nearly empty list of labels.
    EXPECT_GE(labels.size(), 5u);
}
