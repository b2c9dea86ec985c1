// The direction of use, checked on the sources: the engine uses nothing of the game, and only
// the activity switch knows the activities; an activity knows only itself and the kit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Include {
    std::string from;  // the including file, relative to the repository
    std::string path;  // what it includes
};

std::vector<Include> includesUnder(const std::string& folder) {
    static const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<Include> out;
    const fs::path root(PUPPY_SOURCE_DIR);
    if (!fs::exists(root / folder)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_search(line, m, include)) out.push_back({fs::relative(entry.path(), root).string(), m[1]});
        }
    }
    return out;
}

// "activities/bath/bath_view.h" -> "bath"; "" for anything that is not an activity's own.
std::string activityOf(const std::string& path) {
    static const std::regex own(R"re(^activities/([^/]+)/)re");
    std::smatch m;
    if (!std::regex_search(path, m, own) || m[1] == "common") return "";
    return m[1];
}

TEST(Layering, TheEngineUsesNothingOfTheGame) {
    for (const Include& i : includesUnder("engine"))
        for (const char* game : {"app/", "shell/", "services/", "activities/", "legacy/", "runner/"})
            EXPECT_NE(i.path.rfind(game, 0), 0u) << i.from << " includes " << i.path;
}

TEST(Layering, OnlyTheActivitySwitchKnowsTheActivities) {
    for (const char* folder : {"app", "shell", "services", "activities/common", "legacy"})
        for (const Include& i : includesUnder(folder)) {
            if (i.from == "shell/ActivitySwitch.cpp") continue;
            EXPECT_EQ(activityOf(i.path), "") << i.from << " includes " << i.path;
        }
}

TEST(Layering, AnActivityKnowsOnlyItselfAndTheKit) {
    for (const Include& i : includesUnder("activities")) {
        const std::string to = activityOf(i.path);
        if (to.empty()) continue;
        EXPECT_EQ(to, activityOf(i.from)) << i.from << " includes " << i.path;
    }
}

}  // namespace
