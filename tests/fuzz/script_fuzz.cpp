// The touch-script parser on any text: a script or an error naming a line, never a crash.
#include "runner/script.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const runner::Script script = runner::parseScript({reinterpret_cast<const char*>(data), size});
    if (script.error && !script.commands.empty()) std::abort();
    return 0;
}
