// Pictures made on a loading thread while the main thread draws.
#include "aImageTestFixture.h"

#include <atomic>
#include <thread>

using namespace imagetest;

class aImageThread : public Fixture {};

TEST_F(aImageThread, LoadingThreadWhileDrawing)
{
    const std::string png = Write("a.png", imagegen::EncodePng(imagegen::Shapes(48, 32)));
    const std::string jng = Write("b.jng", imagegen::EncodeJng(imagegen::Badge(32, 32), 90, true));
    const std::string jpg = Write("c.jpg", imagegen::EncodeJpeg(imagegen::Landscape(40, 30), 90));
    aImage shared(png, 21, 21);
    ASSERT_TRUE(shared.isLoaded());
    const size_t live = aImageData::liveCount();

    std::atomic<bool> stop{false};
    std::atomic<int> loaded{0};
    std::vector<aImage> kept; // handed to the main thread after the join
    std::thread loader([&] {
        const std::string files[] = {png, jng, jpg};
        for (int i = 0; i < 60; ++i) {
            aImage image(files[i % 3], 23, 21);
            if (image.isLoaded())
                ++loaded;
            aImage copy(shared); // the shared count changes on both threads
            if (i % 10 == 0)
                kept.push_back(image);
        }
        stop = true;
    });
    int frames = 0;
    while (!stop || frames < 3) {
        Begin();
        aImage copy(shared);
        copy.draw(float(frames % 16), 0.f);
        aImage fresh(4, 4);
        fresh.draw(0.f, 40.f);
        End();
        ++frames;
    }
    loader.join();
    EXPECT_EQ(loaded.load(), 60);
    ASSERT_EQ(kept.size(), 6u);
    EXPECT_EQ(aImageData::liveCount(), live + kept.size());
    EXPECT_EQ(shared.getData()->refCount.load(), 1u);
    // Pictures made on the loading thread draw on the main thread.
    Begin();
    kept[0].draw(0.f, 0.f);
    End();
    EXPECT_EQ(Pixel(47, 0), 0xFFFFFFFFu); // the white top line of the shapes
    kept.clear();
    EXPECT_EQ(aImageData::liveCount(), live);
    EXPECT_FALSE(log.HasFragment("load failed"));
}
