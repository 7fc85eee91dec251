// Pictures read and decoded on the pool's workers, then taken by aImage.
#include "umbr/gfx/aDecodedPicture.h"
#include "umbr/gfx/aImageDecodePool.h"
#include "umbr/gfx/testing/aImageTestFixture.h"

#include <future>

using namespace testkit::image;
using plat::gfx::Format;

class aImageDecodePoolTest : public Fixture {};

TEST_F(aImageDecodePoolTest, WorkersLogNothingAndTheTakerLoadsAndLogsAsAPlainLoadWould)
{
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        bool write;     // false: no file
        bool read;      // the worker read the file
        bool jng;       // bytes kept for the taker
        int width, height; // 0: no picture
    } cases[] = {
        {"a.png", imagegen::EncodePng(imagegen::Shapes(48, 32)), true, true, false, 48, 32},
        {"c.jpg", imagegen::EncodeJpeg(imagegen::Landscape(40, 30), 90), true, true, false, 40, 30},
        {"b.jng", imagegen::EncodeJng(imagegen::Badge(32, 16), 90, true), true, true, true, 32, 16},
        {"broken.png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3}, true, true, false, 0, 0},
        {"empty.png", {}, true, false, false, 0, 0},
        {"missing.png", {}, false, false, false, 0, 0},
    };
    // The setup may have logged already; cleared here, the log can show that the workers
    // themselves write nothing, which is checked once every answer is in.
    log.Clear();
    aImageDecodePool pool(3);
    EXPECT_EQ(pool.GetWorkerCount(), 3u);
    std::vector<std::future<aDecodedPicture>> answers;
    for (const Case& c : cases) {
        const std::string path = c.write ? Write(c.name, c.bytes) : m_dir + "/" + c.name;
        answers.push_back(pool.Decode(path, Format::A8R8G8B8));
    }
    std::vector<aDecodedPicture> pictures;
    for (auto& answer : answers)
        pictures.push_back(answer.get());
    EXPECT_TRUE(log.Empty()) << log.Text();

    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        aDecodedPicture& picture = pictures[i];
        EXPECT_EQ(picture.format, Format::A8R8G8B8);
        EXPECT_EQ(picture.read, c.read);
        EXPECT_EQ(picture.jngBytes != nullptr, c.jng);
        // broken.png is read but gives no texture, and the JNG arrives as raw bytes that the taker
        // has to decode itself.
        EXPECT_EQ(picture.texture != nullptr, c.read && !c.jng && c.width > 0);

        const std::string path = m_dir + "/" + c.name;
        log.Clear();
        // The plain load comes first and sets the norm: the taken picture must log the same lines
        // in the same order and give the same size and centre pixel. The picture is moved from
        // below and not used after that.
        aImage plain(path, 21, 21);
        const std::vector<std::string> plainLines = log.Lines();
        log.Clear();
        aImage taken(path, 21, 21, std::move(picture));
        EXPECT_EQ(log.Lines(), plainLines);
        EXPECT_EQ(taken.isLoaded(), c.width > 0);
        EXPECT_EQ(plain.isLoaded(), c.width > 0);
        EXPECT_EQ(taken.getWidth(), c.width);
        EXPECT_EQ(taken.getHeight(), c.height);
        if (c.width > 0) {
            EXPECT_EQ(taken.getPixel(c.width / 2, c.height / 2), plain.getPixel(c.width / 2, c.height / 2));
        }
    }
}

TEST_F(aImageDecodePoolTest, AnAnswerForAnotherFormatIsReadAgainInTheImagesFormat)
{
    const std::string path = Write("a.png", imagegen::EncodePng(imagegen::Shapes(8, 4)));
    aImageDecodePool pool(1);
    // The worker delivers R5G6B5, as asked, but the image wants A8R8G8B8. It must not keep the
    // delivered texture, only end up with one in its own format.
    aDecodedPicture picture = pool.Decode(path, Format::R5G6B5).get();
    ASSERT_TRUE(picture.texture);
    EXPECT_EQ(picture.texture->GetFormat(), Format::R5G6B5);
    aImage image(path, 21, 21, std::move(picture));
    ASSERT_TRUE(image.isLoaded());
    EXPECT_EQ(image.getData()->textures[aImageData::Normal].texture->GetFormat(), Format::A8R8G8B8);
}

TEST_F(aImageDecodePoolTest, JobsNotStartedWhenThePoolGoesAreDropped)
{
    const std::string path = Write("a.png", imagegen::EncodePng(imagegen::Shapes(8, 4)));
    std::vector<std::future<aDecodedPicture>> answers;
    {
        // One worker and 50 jobs make it likely that some still wait when the pool is destroyed at
        // the end of the block. The futures live outside it, so they are read after the pool has
        // gone.
        aImageDecodePool pool(1);
        for (int i = 0; i < 50; ++i)
            answers.push_back(pool.Decode(path, Format::A8R8G8B8));
    }
    // Each answer is a picture or a broken promise, never a wait without end.
    for (auto& answer : answers) {
        try {
            // A job that did run must have given a texture; a dropped one must fail with
            // broken_promise and no other error.
            EXPECT_TRUE(answer.get().texture);
        } catch (const std::future_error& e) {
            EXPECT_EQ(e.code(), std::future_errc::broken_promise);
        }
    }
}

TEST_F(aImageDecodePoolTest, DefaultWorkersAreOnePerCoreUpToFour)
{
    // The result is held between 1 and 4: 0 cores gives 1, 5 gives 4. hardware_concurrency may
    // return 0, and a pool sized by it directly would then have no worker to answer a job.
    const struct {
        unsigned cores, workers;
    } table[] = {{0, 1}, {1, 1}, {3, 3}, {4, 4}, {5, 4}, {64, 4}, {1u << 20, 4}}; // 0: the count is unknown
    for (const auto& row : table)
        EXPECT_EQ(aImageDecodePool::WorkersFor(row.cores), row.workers) << row.cores;
    aImageDecodePool pool;
    EXPECT_EQ(pool.GetWorkerCount(), aImageDecodePool::WorkersFor(std::thread::hardware_concurrency()));
}
