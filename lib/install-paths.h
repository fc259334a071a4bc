// Where an installation puts the message catalogues and the reader's own
// documents. They follow the build's installation prefix and live in one
// generated file, so that another prefix rebuilds that file alone.
#pragma once

extern const char kivo_localedir[];
extern const char kivo_docdir[];
