// Keeping two runs from rewriting one dir file at the same time. A run holds
// an exclusive lock on the dir file itself from before it reads the file
// until the new one is in place, so no other file is left beside it. A run
// that had to wait checks that the file it locked is still the one of that
// name: the run before may have replaced it by a rename.
#pragma once

enum class lock_status {
  locked,    // the lock is held on the file of that name
  replaced,  // the name stands for another file by now, or for none: open it again
};

// Waits for the lock on the file open as FD, opened under NAME; the lock
// lasts as long as the open file (every descriptor sharing it). Where the
// file system offers no locks, runs are not kept apart and this says locked.
lock_status lock_dir_file(int fd, const char *name);
