// Document records: nodes, loaded document files and their tags.
#pragma once

#include <sys/stat.h>

#include <cstddef>

// One set of bits serves NODE::flags and FILE_BUFFER::flags.
enum : int {
  NF_TAG_TABLE = 0x01,
  NF_INDIRECT = 0x02,
  NF_TAGS_STALE = 0x04,
  NF_COMPRESSED = 0x08,
  NF_INTERNAL = 0x10,
  NF_KEEP_CONTENTS = 0x20,
  NF_MANPAGE = 0x40,
  NF_ANCHOR = 0x80,
};

// One node as the reader sees it; its text and names are borrowed from the
// file buffer that holds them.
struct NODE {
  char *filename = nullptr;   // full path of the file holding the text
  char *parent = nullptr;     // main file of a split document, else null
  char *nodename = nullptr;
  char *contents = nullptr;   // the header line onwards, inside the buffer
  long nodelen = 0;
  unsigned long display_pos = 0;
  long body_start = 0;
  int flags = 0;
};

enum : long {
  TAG_LEN_UNVERIFIED = -1,  // position from a tag table, not yet checked
  TAG_LEN_ANCHOR = 0,
};

// The position of one node or anchor in a document.
struct TAG {
  char *filename = nullptr;  // borrowed: the buffer's fullpath or a subfile
  char *nodename = nullptr;  // own
  long nodestart = 0;
  long nodelen = TAG_LEN_UNVERIFIED;
};

// One loaded document file.
struct FILE_BUFFER {
  char *filename = nullptr;  // as asked for
  char *fullpath = nullptr;  // as read
  struct stat file_stat = {};
  char *contents = nullptr;  // whole text, NUL after it; null while collected
  size_t filesize = 0;
  char **subfiles = nullptr; // split document: full paths, null-terminated
  TAG **tags = nullptr;      // null-terminated, in the order read
  int tags_slots = 0;
  int flags = 0;
};
