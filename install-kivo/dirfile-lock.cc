/*
 * Waits for an exclusive flock, asking again when a signal interrupts it, then compares device and
 * inode numbers to tell whether the name still leads to the open file.
 */
#include "dirfile-lock.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

lock_status lock_dir_file(int fd, const char *name)
{
  int locked;
  do
    locked = flock(fd, LOCK_EX);
  while (locked < 0 && errno == EINTR);
  if (locked < 0)
    return lock_status::locked;
  struct stat held, there;
  if (fstat(fd, &held) == 0
      && (stat(name, &there) != 0 || held.st_dev != there.st_dev || held.st_ino != there.st_ino))
    return lock_status::replaced;
  return lock_status::locked;
}
