// The document store as a run finds it.
#pragma once

// Puts every module of the store that keeps state back as it is before the
// first file is read: no file cached, no search path, no name resolved, no
// pattern compiled, every hook and setting at its default. A new module
// that keeps state adds its reset here.
void kivo_store_reset();
