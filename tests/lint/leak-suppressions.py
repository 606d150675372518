#!/usr/bin/env python3
"""leak-suppressions.py FILE [PROGRAM...]: each entry of a LeakSanitizer suppressions file names one
function, the third-party frame that allocates and keeps the block, after a comment that says why.

LeakSanitizer takes an entry as a part of a frame's function (its whole demangled name, parameters
included), of its source file or of its module's path, and hides every leak with such a frame and
all a hidden block points to. So an entry's shape says little: `operator`, `QImage` or `create` are
single words that name hundreds of functions. What an entry matches is looked up instead, among the
functions of every installed shared object and of the PROGRAMs (this tree's program and libraries):
all it matches must be one function (its overloads and a template's instantiations are one), that
function must be a library's, not this program's own, and it must not be an allocator that every
caller passes through (OpenSSL's `CRYPTO_zalloc`, an image's `create`, a network manager's
`createRequest`), which would hide the program's own blocks allocated through it, nor the
constructor of a type the program makes or works with (`QObject::QObject`, `QString::QString`, a
private part's as its public class's), which every object of that type, the program's own too, is
allocated through: LeakSanitizer's stacks end at the first frame inside such a library, so the
program's own frames above it are never looked at. Nor may it be handed an object of the caller's to
keep a record of (a QObject, a runnable, an event, a slot object, a function): a connection, a posted
event or call, a timer, a runnable or a lookup's answer points back at its caller's object, and
LeakSanitizer spares what a hidden block points to, so such an entry hides every leaked object of the
program that made one. A part of a module's path or of a file of this tree (libcrypto, brevano) is
refused like the whole library or folder it names.

  leak-suppressions.py [--cache FILE] SUPPRESSIONS [PROGRAM...]

With --cache, the functions read from the libraries and the programs are kept in FILE, for as long as
none of them changes, and shared with another run that uses the same FILE at the same time (the
suppressions file's test and its gate's).
"""

import fcntl
import os
import pathlib
import pickle
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
# A name, qualified or not; a trailing '<' or '(' ends it, so that it leaves out longer names that
# begin the same way (lookupHost< is a template's instantiations, without lookupHostImpl).
SHAPE = re.compile(r"[A-Za-z_][A-Za-z0-9_]*(::~?[A-Za-z_][A-Za-z0-9_]*)*[<(]?")
# The last part of a function's name that says it hands out memory.
ALLOCATOR = re.compile(r"(?i)operator new(\[\])?|.*alloc.*|create.*|strn?dup|.*memdup")
TEXT_TYPES = set("TtWwi")
NM_LINE = re.compile(r"^[^:]*:(?:[0-9a-fA-F]+)? ([A-Za-z]) (.*)$")
VERSION = re.compile(r"@@?[A-Za-z0-9_.]+$")
ANY_NM_LINE = re.compile(r"^[^:]*:\s*(?:[0-9a-fA-F]+)?\s+([A-Za-z])\s+(.*)$")
# What a function that keeps a record pointing back at its caller's object is handed: the object
# (QObject, a runnable, an event), a slot object or a function of the caller's (a lambda, a
# std::function) that the record holds.
CALLERS_OBJECT = re.compile(
    r"\bQObject\b(?: const)?\s*[*&]|\bQRunnable\s*\*|\bQEvent\s*\*|\bQSlotObjectBase\s*\*|std::function<"
    r"|\{lambda\(|\$_\d+|\(lambda at ")


def installed_objects():
    """Every installed shared object, with the paths it is found at (/lib is /usr/lib on a merged
    system: read once)."""
    found = {}
    for top in ("/lib", "/usr/lib", "/usr/local/lib"):
        for folder, _, names in os.walk(top):
            for name in names:
                if ".so" in name:
                    path = os.path.join(folder, name)
                    if os.path.isfile(path) and not os.path.islink(path):
                        found.setdefault(os.path.realpath(path), []).append(path)
    return found


def functions(paths, dynamic):
    """The demangled names of the functions the objects define (their exported ones for installed
    libraries, which is what a stack of theirs can name)."""
    names = set()
    for start in range(0, len(paths), 200):
        command = ["nm", "-C", "--defined-only", "-A"] + (["-D"] if dynamic else []) + paths[start : start + 200]
        listing = subprocess.run(command, capture_output=True, text=True, errors="replace").stdout
        for line in listing.splitlines():
            match = NM_LINE.match(line)
            if match and match.group(1) in TEXT_TYPES:
                names.add(VERSION.sub("", match.group(2)))
    return names


def program_symbols(paths):
    """The functions the programs define, and every symbol they define or call (the latter name the
    types they make and work with, their own and the libraries'). One reading of each program."""
    defined, named = set(), set()
    listing = subprocess.run(["nm", "-C", "-A"] + paths, capture_output=True, text=True, errors="replace").stdout
    for line in listing.splitlines():
        match = ANY_NM_LINE.match(line)
        if match:
            symbol = VERSION.sub("", match.group(2))
            named.add(symbol)
            if match.group(1) in TEXT_TYPES:
                defined.add(symbol)
    return defined, named


def uses_type(named, made):
    """Whether the programs make or work with the class: a member of it among their symbols."""
    member = made + "::"
    return any(member in symbol for symbol in named)


def fingerprint(paths):
    """What the functions read from these files depend on: each file's size and time."""
    out = []
    for path in sorted(paths):
        status = os.stat(path)
        out.append((path, status.st_size, status.st_mtime_ns))
    return out


def read_functions(objects, programs, cache):
    """The installed libraries' functions, the programs' own and the types the programs use; from
    the cache file when it was written for the same files, else read and written there (one run
    reads while another that shares the file waits for it)."""
    key = fingerprint(list(objects) + programs)

    def read():
        theirs = functions(sorted(objects), dynamic=True)
        ours, used = program_symbols(programs) if programs else (set(), set())
        return theirs, ours, used

    if not cache:
        return read()
    with open(cache + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        try:
            with open(cache, "rb") as kept:
                stored = pickle.load(kept)
            if stored["key"] == key:
                return stored["theirs"], stored["ours"], stored["used"]
        except (OSError, EOFError, pickle.UnpicklingError, KeyError):
            pass
        theirs, ours, used = read()
        with open(cache + ".new", "wb") as out:
            pickle.dump({"key": key, "theirs": theirs, "ours": ours, "used": used}, out)
        os.replace(cache + ".new", cache)
        return theirs, ours, used


def constructed_type(function):
    """The class a constructor makes, a private part's public class for the private part's own
    (every QObject allocates its QObjectPrivate), or None for a function that is no constructor."""
    parts = function.split("::")
    if len(parts) < 2 or parts[-1] != parts[-2]:
        return None
    made = "::".join(parts[:-1])
    return made[: -len("Private")] if made.endswith("Private") and made != "Private" else made


def top_level_split(text, separator):
    parts, depth, start = [], 0, 0
    for i, c in enumerate(text):
        if c in "<([":
            depth += 1
        elif c in ">)]":
            depth -= 1
        elif depth == 0 and text.startswith(separator, i):
            parts.append(text[start:i])
            start = i + len(separator)
    parts.append(text[start:])
    return parts


OPERATOR = re.compile(r"operator(<<=|>>=|<=>|<<|>>|<=|>=|->\*|->|<|>|\(\)|\[\])")


def last_group(name):
    """Where the last top-level bracketed group of the name opens: '(' or -1."""
    depth = 0
    for i in range(len(name) - 1, -1, -1):
        c = name[i]
        if c in ")>]":
            depth += 1
        elif c in "(<[":
            depth -= 1
            if depth == 0:
                return i if c == "(" else -1
    return -1


def parameters(symbol):
    """A demangled function's parameter list, with what follows it (const, &)."""
    opening = last_group(symbol.rstrip())
    return symbol[opening:] if opening > 0 else ""


def without_parameters(name):
    opening = last_group(name.rstrip())
    return name[:opening] if opening > 0 else name


def function_of(symbol):
    """The function a demangled symbol is: its qualified name without return type, parameters,
    template arguments, ABI tags or clones, so that overloads and instantiations are one."""
    name = re.sub(r"^(non-virtual |virtual |covariant return )thunk to ", "", symbol)
    name = re.sub(r" \[clone [^]]*\]$", "", name)
    name = name.replace("[abi:cxx11]", "")
    # Operators whose symbols look like brackets, kept aside while the brackets are read.
    kept = []
    name = OPERATOR.sub(lambda m: kept.append(m.group(1)) or f"operator\x00{len(kept) - 1}\x00", name)
    # The parameter list: the last bracketed group at the top level, with what follows it
    # (const, &, &&). A function that returns a function pointer, "void (*f(int))(char)", has its
    # name and parameters inside the group before it.
    name = without_parameters(name)
    while name.endswith(")"):
        opening = last_group(name)
        name = without_parameters(name[opening + 1 : -1].lstrip("*& "))
    # A template's return type stands before its name.
    words = top_level_split(name, " ")
    last = len(words) - 1
    while last > 0 and (
        words[last].startswith("<") or words[last - 1].endswith("operator") or words[last - 1] in ("unsigned", "long")
    ):
        last -= 1
    name = " ".join(words[last:])
    # Template arguments of every part.
    out, depth = [], 0
    for c in name:
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif depth == 0:
            out.append(c)
    name = "".join(out)
    return re.sub(r"operator\x00(\d+)\x00", lambda m: "operator" + kept[int(m.group(1))], name).strip()


def tracked_paths():
    listing = subprocess.run(["git", "-C", str(ROOT), "ls-files"], capture_output=True, text=True).stdout
    return [str(ROOT / line) for line in listing.splitlines()]


def main():
    arguments = sys.argv[1:]
    cache = None
    if arguments[:1] == ["--cache"] and len(arguments) >= 2:
        cache, arguments = arguments[1], arguments[2:]
    if not arguments:
        print("usage: leak-suppressions.py [--cache FILE] SUPPRESSIONS [PROGRAM...]", file=sys.stderr)
        return 2
    file = arguments[0]
    # An empty argument stands for a library the build does not make (a static build's product).
    programs = [program for program in arguments[1:] if program]
    for program in programs:
        if not os.path.isfile(program):
            print(f"leak suppressions: {program} is not built: its functions are among those an entry may match")
            return 1
    objects = installed_objects()
    # The paths a frame's module or source file can have.
    paths = [path for found in objects.values() for path in found] + [line.split(" => ", 1)[1] for line in subprocess.run(
        ["ldconfig", "-p"], capture_output=True, text=True).stdout.splitlines() if " => " in line] + tracked_paths()
    theirs, ours, used = read_functions(objects, programs, cache)
    # One text of every symbol, a line each, searched for each entry at once.
    symbols = "\n" + "\n".join(theirs | ours) + "\n"

    def containing(pattern):
        found = set()
        for match in re.finditer(re.escape(pattern), symbols):
            start = symbols.rfind("\n", 0, match.start()) + 1
            found.add(symbols[start : symbols.index("\n", match.end())])
        return found

    def a_library_has(function):
        last = function.rsplit("::", 1)[-1]
        return any(function_of(symbol) == function for symbol in theirs if last in symbol)

    problems = 0
    said = False

    def problem(line, text):
        nonlocal problems
        print(f"{file}:{line}: {text}")
        problems += 1

    with open(file, encoding="utf-8") as entries:
        for line, text in enumerate(entries.read().splitlines(), start=1):
            if text.startswith("#"):
                said = True
                continue
            if not text.strip():
                said = False
                continue
            if not text.startswith("leak:"):
                problem(line, f"'{text}' is no leak entry")
                continue
            pattern = text[len("leak:") :]
            if not SHAPE.fullmatch(pattern):
                problem(line, f"'{pattern}' names no single function (a library, path or wildcard hides the program's own leaks)")
                continue
            module = next((path for path in paths if pattern in path), None)
            if module:
                problem(line, f"'{pattern}' is part of the path {module} (an entry matches modules and files too: it would hide all their leaks)")
                continue
            if not said:
                problem(line, f"'{pattern}' has no comment saying whose leak it is")
                continue
            matching = containing(pattern)
            matched = sorted({function_of(symbol) for symbol in matching})
            if not matched:
                problem(line, f"'{pattern}' is in no function of the installed libraries or the program")
            elif len(matched) > 1:
                shown = ", ".join(matched[:4]) + (", ..." if len(matched) > 4 else "")
                problem(line, f"'{pattern}' is part of {len(matched)} functions ({shown}): it hides the leaks of every one")
            elif not a_library_has(matched[0]):
                problem(line, f"'{pattern}' is {matched[0]}, a function of the program's own: its leaks are mended, not hidden")
            elif ALLOCATOR.fullmatch(matched[0].rsplit("::", 1)[-1]):
                problem(line, f"'{pattern}' is {matched[0]}, an allocator every caller passes through: it hides the program's own blocks too")
            elif constructed_type(matched[0]) and uses_type(used, constructed_type(matched[0])):
                made = constructed_type(matched[0])
                problem(line, f"'{pattern}' is {matched[0]}, a constructor every {made} is allocated through, and the program makes them: it hides the program's own objects too")
            elif not constructed_type(matched[0]) and any(CALLERS_OBJECT.search(parameters(symbol)) for symbol in matching):
                problem(line, f"'{pattern}' is {matched[0]}, which keeps a record pointing back at its caller's object (a connection, a posted event or call, a timer, a runnable): it hides every object of the program's that passes through it")
    if problems:
        print(f"leak suppressions: {problems} problem(s) in {file}")
        return 1
    print("leak suppressions: every entry names one function of a library")
    return 0


if __name__ == "__main__":
    sys.exit(main())
