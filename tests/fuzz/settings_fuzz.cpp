// The stored-settings reader on any file content: the values, or damage.
#include "engine/storage.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::readSettingsText({reinterpret_cast<const char*>(data), size});
    return 0;
}
