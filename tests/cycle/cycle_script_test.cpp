// The runner plays the round of all ten activities from launch back to the bath, each activity
// announced by its scene line in the trace.
#include "runner/runner.h"
#include "tests/support/script_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CycleScript, PlaysAllTenActivitiesFromLaunchBackToTheBath) {
    const testsupport::ScriptRun run = testsupport::playScript("cycle.txt");
    ASSERT_EQ(run.exitCode, runner::exitPlayed) << run.messages;
    EXPECT_EQ(run.messages, "");
    std::vector<std::string> activities;
    for (const std::string& screen : run.screens)
        if (screen != "loading_screen_complete" && screen != "bath_view_cloth" && screen != "ColorPage") activities.push_back(screen);
    EXPECT_EQ(activities, (std::vector<std::string>{"Loading_yarrowixGame", "Main_Screen", "CharacterSelection_Screen",
                                                    "LevelScreenScroll", "bath_view", "PuppyMessyGardenView",
                                                    "ColorPageScroll", "Dentist_dorvel", "PuppyDressup", "Puppy_care_view",
                                                    "Nail_Salon", "Toilet_View", "Eating_View", "Room_Decoration_view",
                                                    "bath_view"}));
    ASSERT_FALSE(run.screens.empty());
    EXPECT_EQ(run.screens.back(), "bath_view");
}
