// The echo-area layer as a run finds it.
#pragma once

// Ends every read of the echo area, saved ones too, and empties the kill
// ring and the completions. A new module of the layer that keeps state adds
// its reset here.
void kivo_echo_area_reset();
