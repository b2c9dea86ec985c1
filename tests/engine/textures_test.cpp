// Picture sizes from files, the catalogue and the fallback; the cache's remove-all; file lookup.
#include "engine/catalog.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/textures.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

using namespace engine;

namespace {

// The CRC-32 that PNG chunks carry, computed bit by bit without a table: it starts from all ones,
// uses the reflected polynomial and is complemented at the end.
std::uint32_t crc32(const unsigned char* p, std::size_t n) {
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // Subtracting the low bit from 0 gives a mask: all ones if the bit is set, 0 if not. The
        // polynomial is thus mixed in only when a 1 is shifted out, without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Most significant byte first, as PNG stores its integers: 13 becomes 00 00 00 0d.
void put32(std::string& s, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
}

// The signature and a well-formed header chunk: all the size reader looks at.
void writePngHeader(const std::string& path, std::uint32_t w, std::uint32_t h) {
    // Type and data are gathered in one string because the checksum covers both, but not the
    // length field in front.
    std::string chunk = "IHDR";
    put32(chunk, w);
    put32(chunk, h);
    // The explicit length is needed because the bytes include NULs, at which a plain literal would
    // end.
    chunk += std::string("\x08\x06\x00\x00\x00", 5);
    std::string out = "\x89PNG\r\n\x1a\n";
    // The length counts the data alone: 4 bytes of width, 4 of height and the 5 above. The four
    // letters of the type are not included.
    put32(out, 13);
    out += chunk;
    put32(out, crc32(reinterpret_cast<const unsigned char*>(chunk.data()), chunk.size()));
    std::ofstream(path, std::ios::binary) << out;
}

class TexturesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_ = writableDir() + "assets/";
        std::filesystem::create_directories(assets_);
        std::ofstream(assets_ + "catalog") << "# pictures the game names\n"
                                              "picture\tbath_bg.png\t768\t1024\n"
                                              "picture\tshower (1).png\t120.5\t80\n"
                                              "picture\tbroken.png\t33\t44\n"
                                              "picture\tbad line\n"
                                              "skeleton\tPuppy1.json\t300\t400\tHappy:1.5;Sad:2;Eyeblink:0.25\tBelt 00;Eyes\n"
                                              "skeleton\tPlain.json\t10\t20\t\t\n"
                                              "sound\ttapbutton.mp3\t0.4\n"
                                              "mystery\tthing\t1\n";
        FileUtils::getInstance().setSearchPaths({assets_});
        out_ = FileUtils::getInstance().getWritablePath() + "out/";
        FileUtils::getInstance().setWritablePath(out_);
    }
    std::string assets_, out_;
};

TEST_F(TexturesTest, SizesComeFromThePngThenTheCatalogueThenTheFallback) {
    writePngHeader(assets_ + "shower (1).png", 64, 32);
    // A PNG's height ends at byte 24 (8 signature, 4 length, 4 type, 4 width, 4 height). The text
    // is longer than that, so it has to be refused for its content and not for being short.
    std::ofstream(assets_ + "broken.png") << "not a png at all, but long enough to have 24 bytes";
    struct Case {
        const char* name;
        Size size;
        bool fromFile;
    } cases[] = {
        {"shower (1).png", {64, 32}, true},   // the real file wins over the catalogue
        {"bath_bg.png", {768, 1024}, false},  // absent: the catalogue
        {"broken.png", {33, 44}, false},      // a broken PNG counts as absent
        {"nowhere.png", {100, 100}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = Sprite::create(c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), c.size);
        EXPECT_EQ(s->getPictureName(), c.name);
        // The texture's path is empty when the size came from the catalogue or the fallback, which
        // shows the source even where sizes alone would not.
        EXPECT_EQ(!s->getTexture()->getPath().empty(), c.fromFile);
    }
}

TEST_F(TexturesTest, AMissingPictureIsLoggedOncePerName) {
    const std::string line = "missing picture nowhere.png, drawn 100 x 100";
    Sprite::create("nowhere.png");
    // Emptying the cache forces the second create to look for the picture again. The single log
    // line therefore depends on the name being remembered outside the cached textures.
    TextureCache::getInstance()->removeAllTextures();
    Sprite::create("nowhere.png");
    Sprite::create("bath_bg.png");
    EXPECT_EQ(Log::instance().count("textures", line), 1u);
    Sprite::create("elsewhere.png");
    EXPECT_EQ(Log::instance().count("textures", "missing picture elsewhere.png, drawn 100 x 100"), 1u);
}

TEST_F(TexturesTest, RemoveAllKeepsTexturesInUseAndARewrittenFileLoadsFresh) {
    const std::string file = FileUtils::getInstance().getWritablePath() + "Belsa1.png";
    writePngHeader(file, 10, 10);
    auto* cache = TextureCache::getInstance();
    // The reference keeps the sprite alive, and the sprite keeps its texture. That is why old can
    // still be used after the cache has let go of it.
    RefPtr<Sprite> overlay(Sprite::create(file));
    Texture* old = overlay->getTexture();
    EXPECT_EQ(cache->addImage(file), old) << "cached by name";

    writePngHeader(file, 768, 1024);
    EXPECT_EQ(cache->addImage(file)->getContentSize(), Size(10, 10)) << "the cache still answers";
    cache->removeAllTextures();
    EXPECT_EQ(cache->textureCount(), 0u);
    EXPECT_EQ(cache->getTextureForKey(file), nullptr);
    EXPECT_EQ(overlay->getTexture()->getContentSize(), Size(10, 10)) << "the shown texture lives on";

    Texture* fresh = cache->addImage(file);
    // This has to come before the sprite changes its texture below, since that may release the
    // last reference to old.
    EXPECT_NE(fresh->getGeneration(), old->getGeneration());
    EXPECT_EQ(fresh->getContentSize(), Size(768, 1024));
    overlay->setTexture(file);
    EXPECT_EQ(overlay->getContentSize(), Size(768, 1024));
}

TEST_F(TexturesTest, FilesAreFoundInTheAssetsFirstThenInTheWritablePath) {
    auto& files = FileUtils::getInstance();
    EXPECT_EQ(files.getWritablePath(), out_);
    EXPECT_TRUE(std::filesystem::is_directory(out_)) << "created when missing";
    std::ofstream(out_ + "note (copy).txt") << "written by the game";
    // The same name now exists in both places, so the lookup below shows that the assets win over
    // the writable path.
    std::ofstream(out_ + "catalog") << "shadowed";
    EXPECT_EQ(files.fullPathForFilename("note (copy).txt"), out_ + "note (copy).txt");
    EXPECT_EQ(files.getStringFromFile("note (copy).txt"), "written by the game");
    EXPECT_EQ(files.fullPathForFilename("catalog"), assets_ + "catalog");
    EXPECT_TRUE(files.isFileExist(out_ + "note (copy).txt"));
    EXPECT_FALSE(files.isFileExist("absent.txt"));
    EXPECT_FALSE(files.isFileExist(""));
    EXPECT_TRUE(files.getDataFromFile("absent.txt").empty());
}

TEST_F(TexturesTest, TheCatalogueKeepsOrderAndSkipsWhatItCannotRead) {
    const Catalog& c = Catalog::shared();
    EXPECT_EQ(c.pictureCount(), 3u);
    ASSERT_NE(c.findPicture("shower (1).png"), nullptr);
    EXPECT_FLOAT_EQ(c.findPicture("shower (1).png")->width, 120.5f);
    const SkeletonInfo* puppy = c.findSkeleton("Puppy1.json");
    ASSERT_NE(puppy, nullptr);
    EXPECT_EQ(puppy->width, 300.f);
    ASSERT_EQ(puppy->animations.size(), 3u);
    EXPECT_EQ(puppy->animations[0].name, "Happy");
    EXPECT_FLOAT_EQ(puppy->animations[0].seconds, 1.5f);
    EXPECT_EQ(puppy->animations[2].name, "Eyeblink");
    EXPECT_EQ(puppy->slots, (std::vector<std::string>{"Belt 00", "Eyes"}));
    const SkeletonInfo* plain = c.findSkeleton("Plain.json");
    ASSERT_NE(plain, nullptr);
    // Plain.json has both list fields present but blank, which must give empty lists and not one
    // entry without a name.
    EXPECT_TRUE(plain->animations.empty());
    EXPECT_TRUE(plain->slots.empty());
    ASSERT_NE(c.findSound("tapbutton.mp3"), nullptr);
    EXPECT_FLOAT_EQ(c.findSound("tapbutton.mp3")->seconds, 0.4f);
    EXPECT_EQ(c.findPicture("bad line"), nullptr);
    // The number counts every line of the file, the leading comment included, so it matches what
    // an editor shows.
    EXPECT_EQ(Log::instance().count("catalog", "line 5 skipped: picture\tbad line"), 1u);
}

TEST_F(TexturesTest, NonFiniteCatalogueNumbersLeaveTheirEntryAbsent) {
    // Loading the fixture's catalogue may log a skipped line of its own, which would spoil the
    // count at the end.
    Log::instance().clear();
    Catalog c;
    // 1e39 is an ordinary number as text but exceeds the largest float, about 3.4e38, so it would
    // become infinite. In the skeleton line one NaN duration discards the whole entry, not just
    // that animation.
    c.parse("picture\tnan.png\tnan\t10\n"
            "picture\tinf.png\t10\tinf\n"
            "sound\tforever.mp3\t-infinity\n"
            "skeleton\tOdd.json\t10\t10\tHappy:NaN\t\n"
            "picture\twide.png\t1e39\t10\n"
            "picture\tgood.png\t10\t20\n");
    for (const char* name : {"nan.png", "inf.png", "wide.png"}) EXPECT_EQ(c.findPicture(name), nullptr) << name;
    EXPECT_EQ(c.findSound("forever.mp3"), nullptr);
    EXPECT_EQ(c.findSkeleton("Odd.json"), nullptr);
    ASSERT_NE(c.findPicture("good.png"), nullptr);
    EXPECT_EQ(c.findPicture("good.png")->height, 20.f);
    std::size_t skipped = 0;
    for (const auto& line : Log::instance().lines()) skipped += line.tag == "catalog";
    // Five of the six lines are bad and each is logged once; good.png, the last, shows that
    // parsing goes on after them.
    EXPECT_EQ(skipped, 5u);
}

}  // namespace
