// The screen layer as a run finds it.
#pragma once

// Puts every module of the screen layer that keeps state back as it is
// before a session starts: no message, no windows, no screen image, the
// layout's settings and the error flags at their defaults, the terminal
// driver without a description or hooks. A new module of the layer that
// keeps state adds its reset here.
void kivo_screen_reset();
