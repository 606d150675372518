#!/usr/bin/env python3
"""storage-door.py TREE: the settings file is opened and written by the storage layer alone.

Every file under TREE/src outside TREE/src/app/storage is read, whatever its name, with its
comments taken out and its string literals kept: no code there may reach a database (Qt's SQL
classes, the SQLite API, the store's own connection), write settings another way (QSettings), or
name the store's file, which only the storage layer opens: by its name, by the storage layer's
function for its path (which the compiler refuses there too: it is private to the store), by a
database file's suffix (a file of the store's folder found by it, a name filter, a suffix
compared), by literals put together into either, or by its name's pieces in one file. Each such
use is named by its line, once.
"""

import pathlib
import re
import sys

USES = re.compile(
    r"QSql[A-Za-z]*|#\s*include\s*<QtSql|sqlite3_[a-z_]+|withDatabase\s*\(|QSettings"
    # The store's connection, taken from the store itself.
    r"|(?:\.|->|::)\s*database\s*\("
    # Its file (and the journals beside it), which a plain file write would reach past the store,
    # and the storage layer's own function for its path.
    r"|storage\.db|\bstoreFile\b"
)
# The file's name put together from pieces ("storage" + ".db"), anywhere in one file.
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# Literals joined by '+' or side by side, each bare or in one of Qt's or the standard library's
# string types, make one text: "stor" + "age.db", QString("storage.") + QString("d") + "b".
OPERAND = (
    r'(?:(?:QString|QStringLiteral|QLatin1String|QLatin1StringView|QStringView|QByteArray|QByteArrayLiteral'
    r'|std::string|std::string_view)\s*\(\s*)?(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*"(?:_s|_L1|_ba|sv|s)?(?:\s*\))?'
)
CHAIN = re.compile(OPERAND + r"(?:\s*\+?\s*" + OPERAND + r")*")
# A database file by its suffix, the store's kind: a name, a name filter, a suffix compared.
DATABASE_FILE = re.compile(r"(?:\.db(?:-[A-Za-z]+)?|^\.?db)$")
STEM = re.compile(r"(?:^|[^A-Za-z0-9_])storage\.?$")
SUFFIX = re.compile(r"^\.?db(?:$|[^A-Za-z0-9_])")
CMAKE_NAMES = ("CMakeLists.txt",)


def blank(text):
    """The text with every character but a line end turned into a space."""
    return re.sub(r"[^\n]", " ", text)


def without_hash_comments(text):
    """CMake: a '#' outside a quoted argument starts a comment to the end of its line."""
    out = []
    for line in text.split("\n"):
        quoted = False
        cut = len(line)
        i = 0
        while i < len(line):
            c = line[i]
            if c == "\\" and quoted:
                i += 2
                continue
            if c == '"':
                quoted = not quoted
            elif c == "#" and not quoted:
                cut = i
                break
            i += 1
        out.append(line[:cut] + blank(line[cut:]))
    return "\n".join(out)


def without_c_comments(text):
    """C, C++ and JavaScript: comments blanked, every literal kept, so that a '//' or '/*'
    inside a string, a raw string, a character or a template is no comment, and a digit
    separator (1'000) starts no character literal."""
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(blank(text[i:end]))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(blank(text[i:end]))
            i = end
        elif c == '"' and raw_prefix(text, i):
            match = re.match(r'"([^()\\\s]{0,16})\(', text[i:])
            if not match:
                out.append(c)
                i += 1
                continue
            close = ")" + match.group(1) + '"'
            end = text.find(close, i + match.end())
            end = n if end < 0 else end + len(close)
            out.append(text[i:end])
            i = end
        elif c in "\"`" or (c == "'" and not digit_separator(text, i)):
            end = i + 1
            while end < n and text[end] != c:
                # A line end closes an unterminated "..." or '...' (a stray quote in code that is
                # not C, such as a shell line in a string), never a JavaScript template.
                if text[end] == "\n" and c != "`":
                    break
                end += 2 if text[end] == "\\" else 1
            end = min(end + 1, n)
            out.append(text[i:end])
            i = end
        else:
            out.append(c)
            i += 1
    return "".join(out)


def word_before(text, i):
    start = i
    while start > 0 and (text[start - 1].isalnum() or text[start - 1] == "_"):
        start -= 1
    return text[start:i]


def raw_prefix(text, i):
    return re.fullmatch(r"(?:u8|u|U|L)?R", word_before(text, i)) is not None


def digit_separator(text, i):
    word = word_before(text, i)
    return word[:1].isdigit()


def code_of(path, text):
    if path.name in CMAKE_NAMES or path.suffix == ".cmake":
        return without_hash_comments(text)
    return without_c_comments(text)


def main():
    if len(sys.argv) != 2:
        print("usage: storage-door.py TREE", file=sys.stderr)
        return 2
    tree = pathlib.Path(sys.argv[1])
    storage = tree / "src" / "app" / "storage"
    problems = 0
    read = 0
    for path in sorted(p for p in (tree / "src").rglob("*") if p.is_file()):
        if storage in path.parents:
            continue
        data = path.read_bytes()
        # Pictures and other binary files hold no code.
        if b"\0" in data:
            continue
        read += 1
        code = code_of(path, data.decode("utf-8", errors="replace"))
        relative = path.relative_to(tree).as_posix()
        found = {}
        for match in USES.finditer(code):
            line = code.count("\n", 0, match.start()) + 1
            use = re.sub(r"\s+", "", match.group(0))
            found.setdefault(line, f"'{use}' outside src/app/storage: reach the file through DiskStorage")
        for match in CHAIN.finditer(code):
            text = "".join(piece.group(1) for piece in LITERAL.finditer(match.group(0)))
            if "storage.db" in text or DATABASE_FILE.search(text):
                line = code.count("\n", 0, match.start()) + 1
                found.setdefault(
                    line, f"'{text}' outside src/app/storage: a database file's name; reach the file through DiskStorage"
                )
        literals = list(LITERAL.finditer(code))
        stems = [match for match in literals if STEM.search(match.group(1))]
        suffixes = [match for match in literals if SUFFIX.search(match.group(1))]
        if stems and suffixes:
            stem, suffix = stems[0], suffixes[0]
            line = code.count("\n", 0, stem.start()) + 1
            found.setdefault(
                line,
                f"'{stem.group(1)}' and '{suffix.group(1)}' outside src/app/storage: the file's name in pieces; "
                "reach the file through DiskStorage",
            )
        for line, problem in sorted(found.items()):
            print(f"{relative}:{line}: {problem}")
            problems += 1
    if problems:
        print(f"storage door: {problems} use(s) of the file outside the storage layer")
        return 1
    print(f"storage door: only the storage layer reaches the settings file ({read} files read)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
