// The document search path as the command line and the environment make it.
#pragma once

// Unless --directory options made the path already: the elements of
// KIVOPATH, then the installation directory, then the built-in default path
// when KIVOPATH ends with ':'; without KIVOPATH, the installation directory
// and the default path.
void initialize_kivo_search_path();
// Puts the directory part of FILENAME, when it has one, in front of the path.
void add_file_directory_to_path(const char *filename);
