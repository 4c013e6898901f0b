// libFuzzer's entry for one target; SUNBED_FUZZ_TARGET names the function of FuzzTargets.h.
#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return sunbed::fuzz::SUNBED_FUZZ_TARGET(data, size);
}
