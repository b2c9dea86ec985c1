// The ten-activity round: the game booted through its start-up entry against the Java half's
// stand-ins, walked from the loading scene to the activity list, and then every activity played
// by its own automated player, each opened by the between-activities screen the previous one's
// Next leads to, back to the bath after the tenth.
#pragma once

#include "tests/support/activity_fixture.h"

#include <cstddef>
#include <string>
#include <vector>

// What the engine holds at one moment: the counts that show whether a left activity is gone.
struct EngineCounts {
    std::size_t nodes = 0;
    std::size_t actions = 0;
    std::size_t timers = 0;
    std::size_t listeners = 0;
    std::size_t sounds = 0;
    std::size_t effects = 0;
    bool operator==(const EngineCounts&) const = default;
};
std::ostream& operator<<(std::ostream& os, const EngineCounts& c);

class CycleTest : public ActivityTest {
public:
    // The activities of the game with their screen class and player, by number; an activity
    // that has not joined the game yet has no player and the round passes it over.
    static bool inGame(int n);
    static std::string screenClassOf(int n);

    // Boots the game with puppy 1's path to the activity list and taps activity 1.
    void bootToTheBath();
    // Plays activity n (its screen running) to its Next and waits for the between-activities
    // screen; then, when activity n + 1 is not in the game, taps the strip's icon of the next one
    // that is. False (with a failure) when anything on the way did not come.
    bool playActivity(int n);
    // From the first bath's first frame: the whole round to the next bath's first frame.
    bool playRound();

    EngineCounts counts() const;
    // Looping sounds on either player other than the music.
    std::vector<std::string> loopsLeft() const;

    // Screens the round saw, in order (activity screens and the between-activities screen).
    std::vector<std::string> screens;
    // Scene-stack depth at each activity's first frame.
    std::vector<std::size_t> stackDepths;
    // Loops found at each between-activities screen's first frame.
    std::vector<std::string> leftLoops;

protected:
    void SetUp() override;
    void TearDown() override;

private:
    bool waitForScreen(const std::string& name, double seconds = 30);
    void bootFrames(double seconds);
    void tapStripIcon(int n);
};
