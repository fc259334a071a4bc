// The viewer and the document store under it as a run finds them
// (kivo_viewer_reset): no windows, no screen image, no message, no options
// parsed, the terminal driver without a description or hooks. Like
// fresh_store, made at the start of a test and reset again at its end. A
// test that uses it links kivo_fresh_viewer, which brings the reset of the
// layers above the ones it tests.
#pragma once

#include "fresh-store.h"
#include "viewer-reset.h"

using fresh_viewer = fresh_state<kivo_viewer_reset>;
