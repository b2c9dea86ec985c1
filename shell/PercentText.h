// The text of a loading bar's percentage label, shared by the screens that show one.
#pragma once

#include <string>

// The percentage as a whole number right-aligned in three characters, then "%": "  7%",
// " 42%", "100%". Built with a valid conversion into a bounded buffer.
std::string percentText(float percent);
