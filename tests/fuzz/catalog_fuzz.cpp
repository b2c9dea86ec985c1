// The asset catalogue's reader on any text, with a lookup of every kind afterwards.
#include "engine/catalog.h"
#include "engine/log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Catalog catalog;
    catalog.parse(std::string(reinterpret_cast<const char*>(data), size));
    catalog.findPicture("bath_tub.png");
    catalog.findSkeleton("Puppy1.json");
    catalog.findSound("tapbutton.mp3");
    // Skipped lines are logged; the log lives in memory for the whole run.
    engine::Log::instance().clear();
    return 0;
}
