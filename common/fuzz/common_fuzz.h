#pragma once

// The bodies of the shared library's fuzz targets (see vandrel_fuzzer):
// any input is read without a crash, and what the readers give back
// survives the writers.

#include <cstddef>
#include <cstdint>

namespace vandrel::fuzz {

// The interface texts' exchange format, as pasted from a spreadsheet.
void fuzzTextExchange(const std::uint8_t* data, std::size_t size);

// Stops the run at a broken promise, as a sanitizer stops it at a fault.
void check(bool holds);

}  // namespace vandrel::fuzz
