// The entry point every fuzz target defines: libFuzzer calls it with each
// generated input, the replay driver with each file of a corpus.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
