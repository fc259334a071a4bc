// The input layer as a run finds it.
#pragma once

// Puts every module of the input layer that keeps state back as it is
// before the options are parsed: no key maps and no key file read, no
// option set, no keys waiting or recorded, no signal handler, the dispatch
// state at rest. A new module of the layer that keeps state adds its reset
// here.
void kivo_input_reset();
