// The functions of the reader's commands. Only this part of the command
// table names every command, and so it stands above all of them; the
// records the key maps and the dispatcher use stand below (doc.h).
#pragma once

// Puts each command's function into its row of function_doc_array.
void install_command_functions();
