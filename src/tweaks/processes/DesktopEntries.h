#pragma once

#include <string>

// What the desktop entries (applications/*.desktop under $XDG_DATA_HOME and $XDG_DATA_DIRS) say
// of a program file, found by the entry whose Exec starts it: on this system the nearest thing to
// an executable's version resource and icon. The entries are read again after a minute or when
// those folders change. Any thread.

// The entry's "Name", as a version resource's ProductName; empty when no entry starts the file.
std::wstring fileProductName(const std::wstring& path);

// The entry's "Icon": a theme icon name or an absolute image path; empty when there is none.
std::wstring fileIconName(const std::wstring& path);
