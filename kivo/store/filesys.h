// Document files: locating them along the search path, and reading them
// whole, through their decompressor when the name has a compression suffix.
// Nothing here prints: failures leave the system's error number in
// filesys_error_number, and callers form the message with
// filesys_error_string.
#pragma once

#include <sys/stat.h>

#include <cstddef>

class node_ends;

// Locating.
//
// The full path of the existing file that PARTIAL names; PARTIAL itself when
// none was found or it is empty; null for null. The result lives in the names
// cache or in a buffer reused by the next call: copy it to keep it.
const char *kivo_find_fullpath(const char *partial);

enum { PATH_PREPEND = 0, PATH_APPEND = 1 };
// Adds the elements of PATH in front of the search path or behind it; the
// first element "PATH" becomes the documentation directories next to those
// of the PATH environment variable.
void kivo_add_path(const char *path, int where);
void zap_kivopath();

// A new copy of the ':'-separated element of STRING that starts at *INDEX,
// moving *INDEX past it; null at the end.
char *extract_colon_unit(const char *string, int *index);
// Whether the whole FILENAME is "dir" with a document suffix and optionally a
// compression suffix, in any letter case.
int is_dir_name(const char *filename);

// The search path, ':'-separated; an empty element stands for the root
// directory and an element may begin with '~'. Null until first set.
extern char *kivopath;
extern int kivopath_size;
// Empties the search path (zap_kivopath) and forgets every name resolved.
void filesys_reset_path();

// Document file-name suffixes in the order tried; null-terminated.
extern const char *const kivo_suffixes[];

// Installed by the first search when nothing was ever added to the path.
inline constexpr const char DEFAULT_KIVOPATH[] =
    ".:PATH:/usr/local/kivo:/usr/kivo:/usr/local/lib/kivo:/usr/lib/kivo"
    ":/usr/local/dwo/kivo:/usr/local/dwo/lib/kivo:/usr/dwo/kivo"
    ":/usr/dwo/lib/kivo:/opt/dwo/kivo:/usr/share/kivo:/usr/share/lib/kivo"
    ":/usr/local/share/kivo:/usr/local/share/lib/kivo"
    ":/usr/dwo/lib/olvex/kivo:/usr/local/dwo/lib/olvex/kivo"
    ":/usr/local/lib/olvex/kivo:/usr/local/olvex/kivo";

// Reading.
//
// The text of PATHNAME, NUL-terminated, owned by the caller (free), its
// length in *FILESIZE; FILE_STAT, the caller's stat of the file, gives the
// size of an uncompressed file. *IS_COMPRESSED tells whether the name has a
// compression suffix. CR LF pairs become LF and in-text tags are expanded.
// ENDS, when given, receives where the text's nodes end, as far as the read
// could tell (node-ends.h). Null on failure.
char *filesys_read_kivo_file(const char *pathname, size_t *filesize,
                             const struct stat *file_stat, int *is_compressed,
                             node_ends *ends = nullptr);
// The output of PATHNAME's decompressor, NUL-terminated; null (size 0) on
// failure or when the name has no compression suffix. A decompressor that is
// missing or fails gives an empty text.
char *filesys_read_compressed(const char *pathname, size_t *filesize);
// The decompressor command for the suffix from the last '.' of FILENAME, or
// null.
const char *filesys_decompressor_for_file(const char *filename);
int compressed_filename_p(const char *filename);
// Drops the CR of every CR LF pair in place; returns the new length.
size_t convert_eols(char *text, size_t textlen);
// "FILENAME: reason" for ERROR_NUM (a system error number or
// FILESYS_NOT_REGULAR) in a buffer reused by every call; null for error
// number 0.
char *filesys_error_string(const char *filename, int error_num);

// The system error number of the last failed file operation of the document
// store, 0 when it did not fail in a system call.
extern int filesys_error_number;
// The error number of a document name that is no regular file and no
// directory (a FIFO, a device, a socket), which no system error tells.
inline constexpr int FILESYS_NOT_REGULAR = -1;
// Clears the error number and frees the buffer of filesys_error_string.
void filesys_reset_errors();

struct COMPRESSION_ALIST {
  const char *suffix;
  const char *decompressor;
};
// In the order in which the file search tries the suffixes; ends with nulls.
extern const COMPRESSION_ALIST compress_suffixes[];
