// The stored play count of each activity, "LevelPlay%d", mirrored in LevelValue[1..LevelCount].
#pragma once

#include <string>

std::string playCountKey(int activity);

// LevelValue[n] = the stored count of activity n, for n = 1..LevelCount (absent reads 0).
void loadPlayCounts();

// One more play of activity n: the stored count goes up by one (a count at the largest int
// stays there) and LevelValue[n] takes the stored value. Numbers outside 1..LevelCount are
// not counted.
void countPlay(int activity);
