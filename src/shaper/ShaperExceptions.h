#pragma once

#include <QString>

#include <vector>

// The programs whose traffic bypasses the shaper's limits, as the settings store them: a JSON
// array of {"name", "type", "path"}, where the path is what the user chose (a local file URL or a
// path). Programs are compared by `pathKey`, so a URL and the executable path a process reports
// name the same program.
namespace shaperexceptions {

struct Exception {
    QString name;
    QString type;
    QString path;
};

// The local path with "/" separators; a drive path ("C:/...") in lower case, as Windows compares
// them. Empty for a URL that is not a local file.
QString pathKey(const QString& pathOrUrl);

// The stored list; empty text is an empty list. Malformed text or entries without a path give
// what could be read and an error text naming the fault.
std::vector<Exception> parse(const QString& text, QString& error);
QString serialize(const std::vector<Exception>& exceptions);

} // namespace shaperexceptions
