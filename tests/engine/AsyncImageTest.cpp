// Background image loading: the loading screen's 17 pictures requested in one frame all
// arrive once each, in later frames, on the main thread; missing and broken files report a
// failure.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "HeadlessFixture.h"

using namespace engine;

namespace {

// Asks TextureCache for images in the background, steps frames until none is pending, and compares
// what each callback noted about its count, frame, thread and texture. The notes go into a map
// keyed by file name, where an entry appears only when its callback runs, so an empty map means
// nothing has been reported yet.
struct Arrival {
    int calls = 0;
    uint64_t frame = 0;
    bool mainThread = false;
    bool texture = false;
};

class AsyncImageTest : public enginetest::HeadlessTest {
  protected:
    // Steps frames (giving the worker a moment between them) until nothing is pending.
    void stepUntilDelivered() {
        // The loop is bounded, so a callback that is never delivered fails the assertion below
        // instead of hanging the run.
        for (int i = 0; i < 2000 && TextureCache::instance().pendingAsyncCount() > 0; ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(TextureCache::instance().pendingAsyncCount(), 0u);
    }

    void request(const std::string& name) {
        // The callback keeps its own copy of the name but points at the fixture, so a test must
        // wait for delivery before it ends.
        TextureCache::instance().addImageAsync(name, [this, name](Ref<Texture> texture) {
            Arrival& a = arrivals[name];
            ++a.calls;
            a.frame = director().getTotalFrames();
            a.mainThread = std::this_thread::get_id() == mainThread;
            a.texture = texture != nullptr;
        });
    }

    std::thread::id mainThread = std::this_thread::get_id();
    std::map<std::string, Arrival> arrivals;
};

TEST_F(AsyncImageTest, SeventeenImagesRequestedInOneFrameArriveOnceEachLaterOnTheMainThread) {
    std::vector<std::string> names;
    // 8 backgrounds, 4 pairs of buttons and 1 single picture make the 17.
    for (int i = 1; i <= 8; ++i) {
        names.push_back("picture/mainmenu/checkpoint_background" + std::to_string(i) + ".jpg");
    }
    for (int i = 0; i <= 3; ++i) {
        names.push_back("picture/mainmenu/with_concern0" + std::to_string(i) + ".png");
        names.push_back("picture/mainmenu/with_concern0" + std::to_string(i) + "_on.png");
    }
    names.push_back("picture/mainmenu/with_concern04_no.png");
    ASSERT_EQ(names.size(), 17u);

    uint64_t requestFrame = 0;
    // The requests are made from a scheduled callback, that is, while a frame is running, and that
    // frame's number is the one each arrival must exceed.
    scene->scheduleOnce(
        [&](float) {
            requestFrame = director().getTotalFrames();
            for (const std::string& name : names) request(name);
            EXPECT_TRUE(arrivals.empty()) << "nothing is reported in the frame it is asked for";
        },
        0, "load");
    step();
    // Shows that the scheduled callback ran; without it nothing would be pending and the wait
    // would end at once.
    ASSERT_NE(requestFrame, 0u);
    stepUntilDelivered();
    step(enginetest::kFrame, 3);  // and nothing more comes later

    // The size is checked before the lookups because operator[] would add an empty entry for a
    // name that never arrived.
    ASSERT_EQ(arrivals.size(), 17u);
    for (const std::string& name : names) {
        const Arrival& a = arrivals[name];
        EXPECT_EQ(a.calls, 1) << name;
        EXPECT_GT(a.frame, requestFrame) << name;
        EXPECT_TRUE(a.mainThread) << name;
        EXPECT_TRUE(a.texture) << name;
        EXPECT_TRUE(TextureCache::instance().getTextureForKey(name)) << name;
    }
}

// Several workers decode at once, finishing in any order; a run that awaits its decodes (headless,
// driven) still hears the answers of one frame in the order they were asked for, a picture found
// in the cache or missing among them, so it sees the same frames every time.
TEST_F(AsyncImageTest, AnAwaitedRunHearsTheAnswersInTheOrderAsked) {
    Ref<Texture> cached = TextureCache::instance().addImage("effect/particle_star.png");
    ASSERT_TRUE(cached);
    const std::vector<std::string> names = {"picture/mainmenu/checkpoint_background1.jpg",
                                            "picture/mainmenu/checkpoint_background2.jpg",
                                            "effect/particle_star.png",
                                            "absent.png",
                                            "picture/mainmenu/with_concern00.png",
                                            "picture/mainmenu/checkpoint_background3.jpg"};
    TextureCache::instance().setDecodesAwaited(true);
    std::vector<std::string> heard;
    for (const std::string& name : names) {
        TextureCache::instance().addImageAsync(
            name, [&heard, name](Ref<Texture>) { heard.push_back(name); });
    }
    step();
    EXPECT_EQ(heard, names);
    EXPECT_EQ(TextureCache::instance().pendingAsyncCount(), 0u);
}

TEST_F(AsyncImageTest, MissingAndBrokenFilesReportFailureOnce) {
    // This file is found but cannot be decoded, while absent.png fails at the lookup. Both must
    // end in a null texture, and neither may hold up the good picture requested after them.
    writeOverlayFile("broken.png", "this is not a picture");
    request("absent.png");
    request("broken.png");
    request("effect/particle_star.png");
    stepUntilDelivered();
    EXPECT_EQ(arrivals["absent.png"].calls, 1);
    EXPECT_FALSE(arrivals["absent.png"].texture);
    EXPECT_EQ(arrivals["broken.png"].calls, 1);
    EXPECT_FALSE(arrivals["broken.png"].texture);
    EXPECT_TRUE(arrivals["effect/particle_star.png"].texture);
    EXPECT_EQ(logCount("absent.png"), 1);
    EXPECT_EQ(logCount("broken.png"), 1);
}

// A picture a screen preloaded and then asks for in the background arrives from that preload,
// decoded once, with the pixels a plain load gives; a broken one still arrives once, without a
// texture, named in the log once. In a window (decodes not awaited) and in a driven run alike.
TEST_F(AsyncImageTest, PicturesBeingPreloadedArriveFromThePreloadDecodedOnce) {
    const std::vector<std::string> names = {"picture/mainmenu/checkpoint_background1.jpg",
                                            "picture/mainmenu/with_concern00.png",
                                            "effect/particle_star.png", "broken.png"};
    writeOverlayFile("broken.png", "this is not a picture");
    std::map<std::string, std::vector<uint8_t>> plain;
    for (const std::string& name : names) {
        if (Ref<Texture> texture = TextureCache::instance().addImage(name)) {
            plain[name] = texture->image().rgba;
        }
    }
    ASSERT_EQ(plain.size(), 3u);
    for (bool awaited : {false, true}) {
        SCOPED_TRACE(awaited ? "decodes awaited" : "a window's own pace");
        TextureCache::instance().removeAllTextures();
        TextureCache::instance().setDecodesAwaited(awaited);
        arrivals.clear();
        std::map<std::string, std::vector<bool>> decodes;
        TextureCache::instance().setDecodeWatcher(
            [&](const std::string& name, bool preloaded) { decodes[name].push_back(preloaded); });
        const int brokenBefore = logCount("texture: [broken.png] cannot be decoded");
        uint64_t requestFrame = 0;
        scene->scheduleOnce(
            [&](float) {
                requestFrame = director().getTotalFrames();
                TextureCache::instance().preloadImages(names);
                for (const std::string& name : names) request(name);
            },
            0, "load");
        step();
        stepUntilDelivered();
        step(enginetest::kFrame, 3);
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const Arrival& a = arrivals[name];
            EXPECT_EQ(a.calls, 1);
            EXPECT_GT(a.frame, requestFrame);
            EXPECT_EQ(decodes[name], std::vector<bool>{true});
            EXPECT_EQ(a.texture, plain.count(name) == 1);
            if (Ref<Texture> texture = TextureCache::instance().getTextureForKey(name)) {
                EXPECT_TRUE(texture->image().rgba == plain[name]);
            }
        }
        EXPECT_EQ(logCount("texture: [broken.png] cannot be decoded") - brokenBefore, 1);
    }
}

TEST_F(AsyncImageTest, AnImageAlreadyLoadedStillArrivesInALaterFrame) {
    // Loading it directly first puts the texture in the cache. The later request must still not
    // call back from within addImageAsync, and the cache must end up with this same texture, not a
    // second copy.
    Ref<Texture> loaded = TextureCache::instance().addImage("effect/particle_star.png");
    ASSERT_TRUE(loaded);
    request("effect/particle_star.png");
    EXPECT_TRUE(arrivals.empty());
    stepUntilDelivered();
    EXPECT_EQ(arrivals["effect/particle_star.png"].calls, 1);
    EXPECT_TRUE(arrivals["effect/particle_star.png"].texture);
    EXPECT_EQ(TextureCache::instance().getTextureForKey("effect/particle_star.png"), loaded);
}

}  // namespace
