/*
 * Formats a percentage, rounding it: 41.6 reads " 42%".
 */
#include "shell/PercentText.h"

#include <cstdio>

std::string percentText(float percent) {
    char text[16];
    std::snprintf(text, sizeof text, "%3.0f%%", static_cast<double>(percent));
    return text;
}
