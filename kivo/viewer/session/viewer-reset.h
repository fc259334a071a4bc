// The whole reader as a run finds it, for the tests.
#pragma once

// Puts every module of the viewer and of the document store below it that
// keeps state back as it is when the program starts, layer by layer (each
// layer's reset is beside its CMake list). The wiring of the layers
// (kivo_install_viewer_hooks) stays: it is made once for the run.
void kivo_viewer_reset();
