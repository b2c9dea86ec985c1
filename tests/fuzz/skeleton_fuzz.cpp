// The skeleton reader on any file content: what a skeleton node takes from it, or damage.
#include "engine/skeleton.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::readSkeletonJson({reinterpret_cast<const char*>(data), size});
    return 0;
}
