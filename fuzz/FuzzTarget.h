#pragma once

#include <cstddef>
#include <cstdint>

// The entry point every fuzz target of this folder defines: called once per input, by libFuzzer
// in `make fuzz` or by ReplayMain over a corpus in the ordinary test run. It must never crash,
// hang or leak, whatever the bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
