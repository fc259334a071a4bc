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

struct SEARCH_BINDING;

// The cache of loaded files, null-terminated; it owns its buffers for the run.
extern FILE_BUFFER **kivo_loaded_files;
extern int kivo_loaded_files_slots;
// Why the last failed kivo_get_node could not open its file, or the subfile
// of a split document that holds the node, or null. Points into a reused
// buffer: copy it to keep it.
extern char *kivo_recent_file_error;
// Frees every cached buffer and all storage kept for borrowers, and empties
// the cache, as at the start of a run; no node taken before may be used after.
void nodes_reset_loaded_files();

// Records. A node is a plain record allocated with malloc, every field zero
// when new: whoever receives one releases the record alone with free(), its
// names and text being borrowed. A node made over a text of its own is
// released by the module that made it.
NODE *new_node();
// The file a node's document goes by: the main file of a split document,
// else the node's own file; null for a node without a file.
const char *node_document(const NODE *node);
// A new empty buffer; file_stat and filesize are the caller's to fill.
FILE_BUFFER *make_file_buffer();
// Frees a buffer outside the cache with its names, text, tags and subfile
// names; the tag names are kept for borrowers like those of any tags freed.
void free_file_buffer(FILE_BUFFER *file_buffer);

// Node lookup. The nodes returned belong to the caller; their names and text
// are borrowed from the file buffers, and stay valid for the run even when a
// buffer is reloaded or its tags rebuilt.
//
// The node NODENAME (which may carry a "(file)" part, parsed in mode FLAG) of
// FILENAME; null names mean the "Top" node of the merged directory.
NODE *kivo_get_node(const char *filename, const char *nodename, int flag);
// The node of a loaded buffer: null NODENAME means "Top", "*" the whole file.
NODE *kivo_get_node_of_file_buffer(const char *nodename, FILE_BUFFER *file_buffer);
// The cached, fresh buffer of FILENAME with its tags built, loading it when
// needed; null with filesys_error_number set when it cannot be read.
FILE_BUFFER *kivo_find_file(const char *filename);
// A new buffer with its tags built, bypassing the cache.
FILE_BUFFER *kivo_load_file(const char *filename);

// Tags. Fills the tag list of a buffer whose contents and filesize are set,
// from its tag table or by scanning its nodes; any earlier tags are released.
void build_tags_and_nodes(FILE_BUFFER *file_buffer);
// Releases a buffer's tags and subfile names; the tag names, which nodes
// borrow, are kept for them.
void free_file_buffer_tags(FILE_BUFFER *file_buffer);
void free_kivo_tag(TAG *tag);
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
// Takes the first buffer of that name or full path out of the cache; its
// storage is kept for the nodes that borrow from it.
void forget_kivo_file(const char *filename);
void kivo_reload_file_buffer_contents(FILE_BUFFER *file_buffer);
NODE *kivo_node_of_file_buffer_tags(FILE_BUFFER *file_buffer, const char *nodename);
NODE *find_node_of_anchor(FILE_BUFFER *file_buffer, TAG *anchor);
char *adjust_nodestart(NODE *node, int min, int max);
void node_set_body_start(NODE *node);

// Storage that nodes may still borrow from (texts, names and records of
// buffers that were dropped or rewritten) is kept here for the run instead of
// being freed, since the store cannot know which nodes callers still hold.
void keep_for_borrowers(void *block);
void keep_file_buffer_for_borrowers(FILE_BUFFER *file_buffer);
// Frees what was kept, once no node can borrow from it any more.
void free_kept_for_borrowers();
