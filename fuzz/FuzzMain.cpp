// libFuzzer entry points; FUZZ_INPUT names the input function of the target.
#include "FuzzInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FUZZ_INPUT(data, size);
    return 0;
}
