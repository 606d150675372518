#pragma once

#include <string>

// The product name of a program file: on this system the "Name" of the desktop entry
// (applications/*.desktop under $XDG_DATA_HOME and $XDG_DATA_DIRS) whose Exec starts this file,
// the nearest thing to a version resource's ProductName; empty when no entry names it. The entries
// are read again after a minute or when those folders change. Any thread.
std::wstring fileProductName(const std::wstring& path);
