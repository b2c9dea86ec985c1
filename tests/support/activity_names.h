// The screen class each activity's first screen reports, by activity number (the colouring
// book opens on its page list). "" for any other number.
#pragma once

#include <array>
#include <string>

inline std::string activityScreenClass(int n) {
    static constexpr std::array<const char*, 11> names = {
        "",           "bath_view",      "Eating_View", "PuppyMessyGardenView", "ColorPageScroll", "Dentist_dorvel",
        "PuppyDressup", "Puppy_care_view", "Nail_Salon", "Toilet_View",          "Room_Decoration_view"};
    return n >= 1 && n <= 10 ? names[static_cast<std::size_t>(n)] : "";
}
