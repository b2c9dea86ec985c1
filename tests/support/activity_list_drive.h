// Kept for the players that still include it; the tap itself is in activity_list.h.
#pragma once

#include "tests/support/activity_list.h"
