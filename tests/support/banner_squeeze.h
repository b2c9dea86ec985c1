// The banner squeeze in tests: the Java half answers a banner height on a 1920-pixel-high
// device, so an activity that takes the squeeze shrinks its layer and window and layer differ.
#pragma once

#include <string>

namespace testsupport {

// Starts the Java half (once per process) with that banner height; false without a JVM.
bool squeezeBanner(const std::string& pixels);

}  // namespace testsupport
