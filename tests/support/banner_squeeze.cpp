/*
 * Makes the Java half answer `pixels` as the banner height and sets the device height to 1920, or
 * returns false with that height unchanged when the Java half does not start.
 */
#include "tests/support/banner_squeeze.h"

#include "app/GameGlobals.h"
#include "services/Velmora.h"
#include "tests/support/java_half.h"

namespace testsupport {

bool squeezeBanner(const std::string& pixels) {
    if (!JavaHalf::start()) return false;
    JavaHalf::reset();
    JavaHalf::setText(VelmoraBridgeClass, "setBannerHeight", pixels);
    Device_Resosultion_Height = 1920;
    return true;
}

}  // namespace testsupport
