/*
 * Passes each input from libFuzzer to the vCard round-trip check.
 */
#include "exchange_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vandrel::desktop::exchange::fuzzVCardReader(data, size);
    return 0;
}
