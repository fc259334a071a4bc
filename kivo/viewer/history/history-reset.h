// The history layer as a run finds it.
#pragma once

// Drops every window history, with the node records they own, and frees
// the internal texts kept for collection; the collection's setting goes
// back to its default. A new module of the layer that keeps state adds its
// reset here.
void kivo_history_reset();
