// libFuzzer entry point for the promotion feed target.
#include "fuzz/FuzzTargets.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::promotionFeed({reinterpret_cast<const char*>(data), size});
    return 0;
}
