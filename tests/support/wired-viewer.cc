// Linked into every test program that links the whole viewer: its layers
// are wired together before the first test runs, as the session start
// wires them, so that a test may run any part of the viewer without
// starting a session.
#include "session.h"

namespace {

struct wiring {
  wiring() { kivo_install_viewer_hooks(); }
};
const wiring wired;

}  // namespace
