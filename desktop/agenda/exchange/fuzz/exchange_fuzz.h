#pragma once

// The bodies of the readers' fuzz targets, shared with the test that
// replays the seeds: any input is read without a crash, and what the
// readers give back survives the writers' escaping.

#include <cstddef>
#include <cstdint>

namespace vandrel::desktop::exchange {

void fuzzCsvReader(const std::uint8_t* data, std::size_t size);
void fuzzVCardReader(const std::uint8_t* data, std::size_t size);

}  // namespace vandrel::desktop::exchange
