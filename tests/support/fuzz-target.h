// The entry points of a fuzz target: libFuzzer (or the replay driver) calls
// LLVMFuzzerTestOneInput with each input, after LLVMFuzzerInitialize once
// when the target defines it.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);
