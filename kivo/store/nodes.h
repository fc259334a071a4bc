// Document records: nodes, loaded document files and their tags; the cache
// of loaded files and node lookup; and the storage that node records borrow
// from the buffers, held by them and freed once no node can reach it.
#pragma once

#include <sys/stat.h>

#include <cstddef>

#include "growable-array.h"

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

struct FILE_BUFFER;

// A claim on what a file buffer held when the claim was taken: its text, tag
// names and file names stay readable until it is released, even when the
// buffer replaces them or is dropped from the cache meanwhile.
struct storage_hold {
  FILE_BUFFER *buffer = nullptr;  // null: nothing held
  unsigned long epoch = 0;        // the buffer's storage epoch when taken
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
  // What a node made by the store borrows from: the buffer of its text and
  // file name, and the document's buffer, of its node name and parent.
  storage_hold text_hold;
  storage_hold names_hold;

 private:
  // Made and freed by these two alone.
  friend NODE *new_node();
  friend void release_node(NODE *node);
  static void *operator new(size_t size) { return ::operator new(size); }
  static void operator delete(void *block) { ::operator delete(block); }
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

 private:
  // Made and freed by these two alone.
  friend TAG *new_kivo_tag();
  friend void free_kivo_tag(TAG *tag);
  static void *operator new(size_t size) { return ::operator new(size); }
  static void operator delete(void *block) { ::operator delete(block); }
};

// One loaded document file.
struct FILE_BUFFER {
  char *filename = nullptr;  // as asked for
  char *fullpath = nullptr;  // as read
  struct stat file_stat = {};
  char *contents = nullptr;  // whole text, NUL after it; null while collected
  size_t filesize = 0;
  char **subfiles = nullptr; // split document: full paths, null-terminated
  // In the order read, growing by 100 (tags.slots() entries); data() is
  // null-terminated, and null when none were found.
  growable_array<TAG *> tags{100};
  int flags = 0;
  // The store's own bookkeeping (nodes-storage.h): the index of the tags by
  // name and the storage old nodes still borrow. Made when first needed.
  struct buffer_storage *storage = nullptr;

 private:
  // Made and freed by these two alone.
  friend FILE_BUFFER *make_file_buffer();
  friend void free_file_buffer_record(FILE_BUFFER *file_buffer);
  static void *operator new(size_t size) { return ::operator new(size); }
  static void operator delete(void *block) { ::operator delete(block); }
};

struct SEARCH_BINDING;

// The cache of loaded files, growing by 10; data() is null-terminated. It
// owns its buffers until they are dropped.
struct loaded_file_release {
  void operator()(FILE_BUFFER *file_buffer) const;
};
extern growable_array<FILE_BUFFER *, loaded_file_release> &kivo_loaded_files;
// Why the last failed kivo_get_node could not open its file, or the subfile
// of a split document that holds the node, or null. Points into a reused
// buffer: copy it to keep it.
extern char *kivo_recent_file_error;
// Empties the cache, as at the start of a run: each buffer is freed, at once
// or with the last node that still holds it.
void nodes_reset_loaded_files();

// Records. Each kind is made and freed by its own pair of functions alone,
// new records with every field at its default. Whoever receives a node
// releases it with release_node(), which frees the record alone: its names
// and text are borrowed. A node made over a text of its own is released by
// the module that made it, its text first. A record is never copied field
// by field, since the copy's holds would be released twice.
NODE *new_node();
void release_node(NODE *node);
// The file a node's document goes by: the main file of a split document,
// else the node's own file; null for a node without a file.
const char *node_document(const NODE *node);
// A new empty buffer; file_stat and filesize are the caller's to fill.
FILE_BUFFER *make_file_buffer();
// Frees the record of a buffer whose names, text, tags and bookkeeping are
// gone: the last step of free_file_buffer.
void free_file_buffer_record(FILE_BUFFER *file_buffer);
// Frees a buffer that is not in the cache, with its text, tags and names: at
// once when nothing holds it, else when its last hold is released.
void free_file_buffer(FILE_BUFFER *file_buffer);

// Borrowed storage. Node records borrow their text, names and file names
// from file buffers, and callers keep them for as long as they like, while
// a buffer may replace its text (a page appended, the directory merged, a
// collected text read again), rebuild its tags or be dropped from the cache
// (its file changed on disk). So a buffer counts time in storage epochs: each
// hold (each node record has up to two) counts against the epoch it was
// taken in, and what the buffer gives up goes into a retired list stamped
// with the current epoch, which then moves on. A retired block is freed once
// no hold of its epoch or an earlier one is left; a dropped buffer is freed
// whole with its last hold. Storage nothing holds is freed at once. Whatever
// is freed makes the search forget its regular-expression matches, whose
// text might have been among it.
//
// A caller that walks a buffer's tags while looking nodes up holds it for the
// walk, so that a lookup that drops it cannot free the list under the walk.
storage_hold hold_file_buffer(FILE_BUFFER *file_buffer);
void release_hold(storage_hold &hold);
class file_buffer_hold {
 public:
  explicit file_buffer_hold(FILE_BUFFER *file_buffer) : hold_(hold_file_buffer(file_buffer)) {}
  ~file_buffer_hold() { release_hold(hold_); }
  file_buffer_hold(const file_buffer_hold &) = delete;
  file_buffer_hold &operator=(const file_buffer_hold &) = delete;

 private:
  storage_hold hold_;
};
// Gives up storage of the buffer that nodes may borrow from: freed now or
// once the holds older than this call are released.
void retire_storage(FILE_BUFFER *file_buffer, void *block);
// Puts TEXT (SIZE bytes, NUL after them) in place of the buffer's text,
// retiring the old one.
void replace_file_buffer_text(FILE_BUFFER *file_buffer, char *text, size_t size);
// Frees a buffer's text for the collection of unused texts; it is read again
// on the next lookup.
void collect_file_buffer_text(FILE_BUFFER *file_buffer);

// Node lookup. The nodes returned belong to the caller; their names and text
// are borrowed from the file buffers, and stay valid until the node is
// released, even when a buffer is reloaded, dropped or its tags rebuilt.
//
// The node NODENAME (which may carry a "(file)" part, parsed in mode FLAG) of
// FILENAME; null names mean the "Top" node of the merged directory.
NODE *kivo_get_node(const char *filename, const char *nodename, int flag);
// The node of a loaded buffer: null NODENAME means "Top", "*" the whole file.
NODE *kivo_get_node_of_file_buffer(const char *nodename, FILE_BUFFER *file_buffer);
// The cached, fresh buffer of FILENAME with its tags built, loading it when
// needed; null with filesys_error_number set when it cannot be read.
FILE_BUFFER *kivo_find_file(const char *filename);
// While one of these lives, each cached file is compared with the disk at
// most once: a batch operation such as a dump then reads one version of each
// file instead of asking the file system again for every node. Scopes nest.
class file_check_scope {
 public:
  file_check_scope();
  ~file_check_scope();
  file_check_scope(const file_check_scope &) = delete;
  file_check_scope &operator=(const file_check_scope &) = delete;
};
// A new buffer with its tags built, bypassing the cache.
FILE_BUFFER *kivo_load_file(const char *filename);

// Tags. Fills the tag list of a buffer whose contents and filesize are set,
// from its tag table or by scanning its nodes; any earlier tags are released.
void build_tags_and_nodes(FILE_BUFFER *file_buffer);
// Releases a buffer's tags, their index and its subfile names; the tag
// names, which nodes borrow, are retired.
void free_file_buffer_tags(FILE_BUFFER *file_buffer);
// A new tag, with no names; and the freeing of one with its name, which no
// node may borrow yet (one being read), or alone once the name is retired
// and the field null.
TAG *new_kivo_tag();
void free_kivo_tag(TAG *tag);
// The first tag of that name in list order, exactly as written, or null;
// found through the buffer's index of its tags, in constant time.
TAG *first_tag_named(FILE_BUFFER *file_buffer, const char *nodename);
// Bytes from the range's start up to the first form feed or 0x1F, or its end.
long get_node_length(const SEARCH_BINDING *binding);
// Offset of the first separator in the range followed by "Tag Table:" and a
// newline (any case), or -1.
long find_tags_table(const SEARCH_BINDING *binding);
// Whether the header line's "Node:" (any letter case) names NODENAME
// exactly, the name measured in node-name mode FLAG.
bool header_names_node(const char *header, const char *nodename, int flag);
// Offset of the first separator in the range whose header line names NODENAME
// exactly, or -1.
long find_node_in_binding(const char *nodename, const SEARCH_BINDING *binding);

// Lookup steps, exposed for the modules that build buffers of their own.
FILE_BUFFER *kivo_find_file_internal(const char *filename, int get_tags);
FILE_BUFFER *kivo_load_file_internal(const char *filename, int get_tags);
void remember_kivo_file(FILE_BUFFER *file_buffer);
// The position in the cache of the first buffer that FILENAME names (by its
// name as asked, its full path or, for a relative name, the last component
// of its full path), or -1.
int cached_file_index(const char *filename);
// Code that changes kivo_loaded_files other than through the functions here
// calls this; one that only appends a buffer may call the second instead.
void cached_files_changed();
void cached_file_added();
// The buffer a lookup of FILENAME found in file check round ROUND (not 0),
// remembered for the last two names until the cache changes; null when
// there is none.
void remember_found_in_round(const char *filename, FILE_BUFFER *file_buffer, unsigned long round);
FILE_BUFFER *found_in_round(const char *filename, unsigned long round);
// Takes the first buffer of that name or full path out of the cache and
// releases it.
void forget_kivo_file(const char *filename);
void kivo_reload_file_buffer_contents(FILE_BUFFER *file_buffer);
NODE *kivo_node_of_file_buffer_tags(FILE_BUFFER *file_buffer, const char *nodename);
NODE *find_node_of_anchor(FILE_BUFFER *file_buffer, TAG *anchor);
char *adjust_nodestart(NODE *node, int min, int max);
void node_set_body_start(NODE *node);
