// The credits' pictures decode with the engine's reader at their sizes, are
// the same from run to run, and are the ones the sample list names.
#include "CreditsGen.h"
#include "testing/LabelCheck.h"

#include "umbr/gfx/aImageDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

TEST(CreditsGen, PicturesDecodeAtTheirSizesAndTheListNamesThem)
{
    std::ifstream listFile(std::string(UMBR_SOURCE_DIR) + "/data/sample/GameData/Images/Credits/_images.list");
    std::stringstream list;
    list << listFile.rdbuf();
    const struct {
        int width, height;
    } sizes[] = {{320, 120}, {creditsgen::MapWidth, creditsgen::MapHeight}, {128, 128}, {96, 96},
                 {240, 160}, {240, 160}, {240, 160}};
    const auto outputs = creditsgen::Outputs();
    ASSERT_EQ(outputs.size(), std::size(sizes));
    const auto again = creditsgen::Outputs();
    for (size_t i = 0; i < outputs.size(); ++i) {
        const std::string& path = outputs[i].path;
        aImageDecoder::Picture picture;
        ASSERT_TRUE(aImageDecoder::decode(outputs[i].bytes.data(), outputs[i].bytes.size(), picture)) << path;
        EXPECT_EQ(picture.width, sizes[i].width) << path;
        EXPECT_EQ(picture.height, sizes[i].height) << path;
        EXPECT_EQ(outputs[i].bytes, again[i].bytes) << path;
        const std::string name = std::filesystem::path(path).filename().string();
        EXPECT_NE(list.str().find(name + " "), std::string::npos) << name;
    }
}

TEST(CreditsGen, MapDistrictsAndStreets)
{
    const imagegen::Picture map = creditsgen::Map();
    EXPECT_EQ(map.At(50, 50), creditsgen::DistrictColour(50, 50));
    EXPECT_EQ(map.At(450, 50), creditsgen::DistrictColour(450, 50));
    EXPECT_NE(creditsgen::DistrictColour(50, 50), creditsgen::DistrictColour(450, 50));
    EXPECT_EQ(map.At(100, 50), creditsgen::StreetColour);
}

// Every label of the credits' pictures lies inside its picture, on a ground of
// its own, and stands out from that ground (the same least contrast as the
// rooms' labels).
TEST(CreditsGen, EveryLabelStandsOutInsideItsPicture)
{
    const auto labels = screengen::testing::LabelsDrawnBy([] { creditsgen::Outputs(); });
    EXPECT_EQ(screengen::testing::ExpectLabelsStandOut(labels), int(labels.size()));
    EXPECT_GE(labels.size(), 5u);
}
