// Waiting for a descriptor while the user may stop the wait: keys typed
// meanwhile are gathered into the ring of typed-ahead keys, and a Control-G
// among them ends the wait.
#pragma once

// Waits until FD is ready for EVENTS (as poll takes them): true when it is,
// false as soon as a Control-G typed at the terminal waits as the
// pushed-back key (at once when one already does).
bool kivo_wait_unless_quit(int fd, short events);

// Lets a search that the document store runs in a child process be stopped
// by Control-G.
void input_wait_install_store_hooks();
