// The painting snapshot: written at every free polish pick as a 768 x 1024 PNG with alpha of
// the layer without its backgrounds, paw, panel, brush and thumbs, and read back afresh from the
// file 0.1 s later; a failed save never brings back a picture an earlier visit left.
#include "tests/nailsalon/nailsalon_fixture.h"

#include "engine/image.h"
#include "engine/log.h"
#include "engine/png_io.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/textures.h"
#include "tests/support/banner_squeeze.h"

using namespace engine;

namespace {

class NailSalonSnapshotTest : public NailSalonTest {
protected:
    void TearDown() override {
        RenderTexture::failSavesForTests(false);
        NailSalonTest::TearDown();
    }
    // At the polish stage, with polish i in hand and the tip moved across nail 1 from its centre.
    Nail_Salon* paintNailOneWith(int i) {
        Nail_Salon* s = n();
        waitFor([s, i] { return s->StepState == 11 && s->TouchLock == 0 && idle(s->polishThumbs[i]); }, "polish free");
        down(centreOf(s->polishThumbs[i]));
        step(7);  // past the colour change 0.1 s after the pick
        const Vec2 finger = s->nailCentres[1] - Vec2{3, 66};
        for (int m = 0; m <= 20; ++m) move(onWindow(finger + Vec2{static_cast<float>(m), 0}));
        up(onWindow(finger + Vec2{20, 0}));
        return s;
    }
    static std::size_t setPics() { return Log::instance().count("Nail_Salon", "Set Pic"); }
};

}  // namespace

TEST_F(NailSalonSnapshotTest, AFreePickWritesTheLayerWithoutItsPicturesAndReadsItBack) {
    openSalon();
    playUpTo(8);
    Nail_Salon* s = paintNailOneWith(1);
    paintNailOneWith(2);
    const auto file = readPng(snapshotFile());
    ASSERT_TRUE(file.has_value()) << "written at the pick, at once";
    EXPECT_EQ(file->width, 768);
    EXPECT_EQ(file->height, 1024);
    // Only the hidden background lies at (740, 700): the capture leaves it transparent.
    EXPECT_EQ(file->atUp(740, 700).a, 0);
    // Polish 1's dots lie 3 right of and 66 above the finger, on nail 1.
    const Vec2 dot = s->nailCentres[1] + Vec2{10, 0};
    EXPECT_EQ(file->atUp(static_cast<int>(dot.x), static_cast<int>(dot.y)).a, 255) << "the paint is in the snapshot";
    EXPECT_TRUE(s->background->isVisible() && s->polishPanel->isVisible() && s->polishThumbs[3]->isVisible())
        << "what the capture hid shows again";
    EXPECT_FALSE(s->paw->isVisible());
    step(6);
    ASSERT_NE(s->paintOverlay->getTexture(), nullptr);
    EXPECT_EQ(s->paintOverlay->getTexture()->getPath(), snapshotFile()) << "the overlay shows the file";
    EXPECT_EQ(setPics(), 2u);
}

TEST_F(NailSalonSnapshotTest, ASecondPickRewritesTheFileAndTheOverlayLoadsItAfresh) {
    openSalon();
    playUpTo(8);
    Nail_Salon* s = paintNailOneWith(1);
    step(6);
    const Texture* first = s->paintOverlay->getTexture();
    ASSERT_NE(first, nullptr);
    const std::uint64_t generation = first->getGeneration();
    paintNailOneWith(2);
    step(6);
    const Texture* second = s->paintOverlay->getTexture();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->getGeneration(), generation) << "read from the file again, not the cached picture";
}

TEST_F(NailSalonSnapshotTest, UnderTheBannerSqueezeTheCaptureIsUnsqueezedAndTheScaleComesBack) {
    ASSERT_TRUE(testsupport::squeezeBanner("96"));
    openSalon();
    playUpTo(8);
    Nail_Salon* s = n();
    const float squeezed = s->getScaleY();
    ASSERT_LT(squeezed, 1.f);
    paintNailOneWith(1);
    paintNailOneWith(2);
    EXPECT_EQ(s->getScaleY(), squeezed) << "the layer's squeeze is restored after the capture";
    const auto file = readPng(snapshotFile());
    ASSERT_TRUE(file.has_value());
    // The dots lie at their layer points in the file: the capture ran at vertical scale 1.
    const Vec2 dot = s->nailCentres[1] + Vec2{10, 0};
    EXPECT_EQ(file->atUp(static_cast<int>(dot.x), static_cast<int>(dot.y)).a, 255);
}

TEST_F(NailSalonSnapshotTest, WithNoFileTheOverlayKeepsWhatItShowedAndNothingIsLogged) {
    Nail_Salon* s = openSalon();
    s->Set_Draw_Pic(0);
    EXPECT_EQ(s->paintOverlay->getTexture(), nullptr);
    EXPECT_EQ(setPics(), 0u);
}

// N9: an old snapshot left by an earlier visit is never shown when this visit's save fails.
TEST_F(NailSalonSnapshotTest, AFailedSaveIsLoggedAndNeverShowsAnOlderFile) {
    Image old(768, 1024, {9, 9, 9, 255});
    ASSERT_TRUE(writePng(snapshotFile(), old));
    RenderTexture::failSavesForTests(true);
    openSalon();
    playUpTo(8);
    Nail_Salon* s = paintNailOneWith(1);
    step(6);
    EXPECT_FALSE(s->snapshotSaved);
    EXPECT_EQ(Log::instance().count("Nail_Salon", "Belsa1.png not saved: the overlay keeps its picture"), 1u);
    EXPECT_EQ(s->paintOverlay->getTexture(), nullptr) << "the stale file from the earlier visit stays off the overlay";
    EXPECT_EQ(setPics(), 0u);
    RenderTexture::failSavesForTests(false);
    paintNailOneWith(2);
    step(6);
    ASSERT_NE(s->paintOverlay->getTexture(), nullptr) << "the next good save shows";
    EXPECT_EQ(readPng(snapshotFile())->atUp(740, 700).a, 0);
}
