// The game's own catalogue: every line is read, and no name is listed twice. A second line for a
// name silently replaces the first (the last one read wins), which moves the hit boxes of the
// screen that listed it first; and a line the reader skips leaves its picture at the fallback size.
#include "engine/catalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

TEST(GameCatalogue, EveryLineIsReadAndNamesItsAssetOnce) {
    std::ifstream in(PUPPY_SOURCE_DIR "/assets/catalog");
    ASSERT_TRUE(in) << "assets/catalog";
    std::stringstream text;
    text << in.rdbuf();

    std::map<std::string, std::set<std::string>> names;  // by kind
    std::istringstream lines(text.str());
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const std::string kind = line.substr(0, line.find('\t'));
        const std::size_t from = kind.size() + 1;
        const std::string name = line.substr(from, line.find('\t', from) - from);
        EXPECT_TRUE(names[kind].insert(name).second) << "line " << number << " lists " << kind << " " << name << " again";
    }

    engine::Catalog catalog;
    catalog.parse(text.str());
    EXPECT_EQ(catalog.pictureCount(), names["picture"].size()) << "a picture line the reader skips";
    EXPECT_EQ(catalog.skeletonCount(), names["skeleton"].size()) << "a skeleton line the reader skips";
    EXPECT_EQ(catalog.soundCount(), names["sound"].size()) << "a sound line the reader skips";
    EXPECT_EQ(names.size(), 3u) << "a kind the reader does not know";
}
