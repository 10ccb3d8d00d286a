// libFuzzer entry point for the feed-with-icons target.
#include "fuzz/FuzzTargets.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::feedWithIcons({reinterpret_cast<const char*>(data), size});
    return 0;
}
