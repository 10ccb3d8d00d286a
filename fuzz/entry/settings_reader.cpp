// libFuzzer entry point for the settings reader target.
#include "fuzz/FuzzTargets.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::settingsReader({reinterpret_cast<const char*>(data), size});
    return 0;
}
