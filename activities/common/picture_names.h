// Numbered asset names: the screens name their pictures, particles and sounds with printf
// formats ("Paw_%d_mirsa.png"), spelled once here.
#pragma once

#include <cstdio>
#include <string>

namespace kit {

// The name `format` gives for n (one %d), or for a and b (two %d).
inline std::string numbered(const char* format, int n) {
    char name[128];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

inline std::string numbered(const char* format, int a, int b) {
    char name[128];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

}  // namespace kit
