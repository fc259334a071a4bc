// The commands layer as a run finds it.
#pragma once

// Puts the state of every family of commands back as it is before the
// first command: settings at their defaults, no search string, no index
// searched, no virtual index, no node dumped. A new module of the layer
// that keeps state adds its reset here.
void kivo_commands_reset();
