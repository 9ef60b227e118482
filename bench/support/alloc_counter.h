#pragma once
// Counts calls to the global operator new, so a benchmark can show a frame allocates nothing.

#include <cstdint>

namespace bench {

std::uint64_t allocationCount();

}  // namespace bench
