/*
 * Writes and reads PNG pictures through real files, each test in a temporary directory of its own.
 * Small generated images go out and must come back pixel for pixel, while hand-made bytes cover
 * colour types and damage. The tests also list the directory after writing, because a write must
 * leave either the finished file under its name or nothing at all.
 */
#include "engine/png_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::Color4B;
using engine::Image;

// A fresh directory that lives as long as the object. Declare it before anything that writes into
// it, so that it is destroyed last.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X's in place, so it needs a writable string that ends in them.
        std::string tmpl = (fs::temp_directory_path() / "png_io_test-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // The error code overloads report failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        // Access comes back first, since a test may have taken away write permission, and without
        // it the entries could not be deleted.
        fs::permissions(path_, fs::perms::owner_all, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(path_)) names.push_back(e.path().filename().string());
        // The directory is iterated in no particular order, so names are sorted to make
        // comparisons stable. Hidden files are listed too, which is how leftover temporaries are
        // found.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path path_;
};

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string fromHex(const std::string& hex) {
    std::string out;
    // Takes two digits per byte, so "89" becomes the single byte 0x89. An odd digit at the end is
    // ignored.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

Image testPattern(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.at(x, y) = {static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 13), static_cast<uint8_t>(x ^ y),
                            static_cast<uint8_t>((x + y) % 3 == 0 ? 0 : 40 * (x % 7))};
    return img;
}

// Flat boxes as placeholder art draws them, with a few odd pixels: encoded without a row filter.
Image flatPattern(int w, int h) {
    Image img(w, h, {40, 90, 200, 255});
    for (int y = 0; y < h; ++y)
        for (int x = w / 3; x < w; ++x) img.at(x, y) = {200, 10, 0, static_cast<uint8_t>(y < h / 2 ? 255 : 0)};
    // Set after the loops, because the last corner lies inside the second box and would be painted
    // over. The width must be at least 2.
    img.at(1, 0) = {1, 2, 3, 4};
    img.at(w - 1, h - 1) = {9, 8, 7, 6};
    return img;
}

TEST(PngIo, RoundTripKeepsEveryPixelIncludingColourUnderZeroAlpha) {
    TempDir dir;
    for (const auto& [kind, img] : {std::pair{"picture", testPattern(37, 23)}, std::pair{"flat", flatPattern(37, 23)}})
        for (int level : {0, 1, 9}) {
            // The name depends only on the level, so the flat picture is written over the earlier
            // one.
            std::string path = dir.file("shot" + std::to_string(level) + ".png");
            ASSERT_TRUE(engine::writePng(path, img, level)) << kind << " " << level;
            auto back = engine::readPng(path);
            ASSERT_TRUE(back) << kind << " " << level;
            EXPECT_EQ(back->width, 37);
            EXPECT_EQ(back->height, 23);
            EXPECT_TRUE(back->pixels == img.pixels) << kind << " " << level;
            auto size = engine::readPngSize(path);
            ASSERT_TRUE(size);
            EXPECT_EQ(*size, engine::Size(37, 23));
        }
}

TEST(PngIo, WritingReplacesAnExistingFileAndLeavesNoTemporary) {
    TempDir dir;
    std::string path = dir.file("out.png");
    writeBytes(path, "old contents");
    ASSERT_TRUE(engine::writePng(path, testPattern(3, 2), 1));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"out.png"});
    EXPECT_TRUE(engine::readPng(path));
}

// Files written by hand with each colour type; every one must come back as RGBA8.
TEST(PngIo, EveryColourTypeIsReadAsRgba8) {
    struct Case {
        const char* name;
        const char* hex;
        // Row by row from the left. Types without transparency must come back with alpha 255, and
        // grey values are repeated in all three colour channels.
        std::vector<Color4B> pixels;
    };
    const Case cases[] = {
        {"gray 8-bit",
         "89504e470d0a1a0a0000000d4948445200000002000000010800000000d14920560000000b49444154789c636038010000cb00c969c8c3"
         "6c0000000049454e44ae426082",
         {{0, 0, 0, 255}, {200, 200, 200, 255}}},
        {"gray 1-bit",
         "89504e470d0a1a0a0000000d4948445200000008000000010100000000cb7bd2ee0000000a49444154789c6358000000a200a1dc8db1cc"
         "0000000049454e44ae426082",
         {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255},
          {0, 0, 0, 255}, {0, 0, 0, 255}}},
        {"gray with alpha",
         "89504e470d0a1a0a0000000d4948445200000001000000010804000000b51c0c020000000b49444154789c63f04d0600010000b19e855f"
         "630000000049454e44ae426082",
         {{77, 77, 77, 99}}},
        {"palette with transparency",
         "89504e470d0a1a0a0000000d4948445200000002000000010803000000c3fc8fb800000006504c54450a141e28323cd51bb4e900000001"
         "74524e5380ad5e5b460000000b49444154789c636060040000040002bf7a3f4a0000000049454e44ae426082",
         {{10, 20, 30, 128}, {40, 50, 60, 255}}},
        {"rgb 16-bit keeps the high byte",
         "89504e470d0a1a0a0000000d4948445200000001000000011002000000c0e78f9d0000000f49444154789c631032f9cfc0d0000005f301"
         "c6462a8c560000000049454e44ae426082",
         {{0x12, 0xff, 0x00, 255}}},
        {"rgb with a gamma chunk is not gamma corrected",
         "89504e470d0a1a0a0000000d4948445200000001000000010802000000907753de0000000467414d41000186a031e8965f0000000c4944"
         "4154789c634899760200032401c3205564a30000000049454e44ae426082",
         {{100, 150, 200, 255}}},
        {"interlaced rgb",
         "89504e470d0a1a0a0000000d4948445200000001000000010802000001e77063480000000c49444154789c636064620600000e0007d76f"
         "e4780000000049454e44ae426082",
         {{1, 2, 3, 255}}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        std::string path = dir.file("in.png");
        writeBytes(path, fromHex(c.hex));
        auto img = engine::readPng(path);
        ASSERT_TRUE(img) << c.name;
        // Comparing the whole vectors also catches a wrong number of pixels.
        EXPECT_EQ(img->pixels, c.pixels) << c.name;
    }
}

TEST(PngIo, BrokenOrMissingFilesYieldNothing) {
    TempDir dir;
    std::string good = dir.file("good.png");
    ASSERT_TRUE(engine::writePng(good, testPattern(64, 64), 1));
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string flipped = bytes;
    // XOR with a nonzero value is sure to change the byte, whatever it was. The middle of the file
    // lies in the pixel data, so the header stays intact.
    flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x55);
    struct Case {
        const char* name;
        std::string contents;
        // The size stands in the header, so it can still be read when only the pixel data after it
        // is damaged or cut short.
        bool sizeReadable;
    };
    const Case cases[] = {
        {"empty file", "", false},
        {"garbage", "this is not a picture at all, just some text", false},
        {"signature only", bytes.substr(0, 8), false},
        {"truncated in the header", bytes.substr(0, 20), false},
        {"truncated in the pixel data", bytes.substr(0, bytes.size() / 2), true},
        {"damaged pixel data", flipped, true},
    };
    for (const Case& c : cases) {
        std::string path = dir.file("bad.png");
        writeBytes(path, c.contents);
        EXPECT_FALSE(engine::readPng(path)) << c.name;
        EXPECT_EQ(engine::readPngSize(path).has_value(), c.sizeReadable) << c.name;
    }
    EXPECT_FALSE(engine::readPng(dir.file("missing.png")));
    EXPECT_FALSE(engine::readPngSize(dir.file("missing.png")));
}

TEST(PngIo, FailedWritesReportFalseAndLeaveNoTemporary) {
    TempDir dir;
    Image img = testPattern(8, 8);
    // A directory already holds the target name, so the finished picture cannot be moved into
    // place there.
    fs::create_directory(dir.path() / "taken");
    EXPECT_FALSE(engine::writePng(dir.file("no/such/dir/out.png"), img, 1));
    EXPECT_FALSE(engine::writePng(dir.file("taken"), img, 1)) << "the name is a directory";
    EXPECT_FALSE(engine::writePng(dir.file("bad-level.png"), img, 42)) << "the encoder rejects the level";
    EXPECT_FALSE(engine::writePng(dir.file("empty.png"), Image(), 1));
    // Checked once after all the failures: a temporary left by any one of them would appear beside
    // the directory.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"taken"});
    EXPECT_TRUE(fs::is_empty(dir.path() / "taken"));
}

// The file is made at once and named only when the picture is complete, synced or not.
TEST(PngIo, APngFileTakesItsNameOnlyWhenCommitted) {
    TempDir dir;
    const Image img = testPattern(33, 17);
    for (auto durability : {engine::PngDurability::Synced, engine::PngDurability::RenameOnly}) {
        const std::string path = dir.file("shot.png");
        {
            // The inner block ends the object's life without a commit, which must remove the
            // temporary it made on opening.
            engine::PngFile file(path);
            ASSERT_TRUE(file.opened());
            ASSERT_EQ(dir.entries().size(), 1u);
            EXPECT_NE(dir.entries()[0], "shot.png") << "a hidden temporary until committed";
        }
        EXPECT_TRUE(dir.entries().empty()) << "dropped uncommitted, it leaves nothing";
        engine::PngFile file(path);
        ASSERT_TRUE(file.commit(img, 1, durability));
        // The refused second commit must also leave the finished file alone, as the checks after
        // it show.
        EXPECT_FALSE(file.commit(img, 1, durability)) << "once only";
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"shot.png"});
        const auto back = engine::readPng(path);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->pixels, img.pixels);
        // Clears the directory for the next durability, whose first check expects the temporary to
        // be the only entry.
        fs::remove(path);
    }
    EXPECT_FALSE(engine::PngFile(dir.file("no/such/dir/out.png")).opened());
}

TEST(PngIo, UnwritableDirectoryReportsFalse) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    TempDir dir;
    // Without write permission no file can be created, while read and execute still let the
    // directory be opened and listed.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(engine::writePng(dir.file("out.png"), testPattern(4, 4), 1));
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_TRUE(dir.entries().empty());
}

}  // namespace
