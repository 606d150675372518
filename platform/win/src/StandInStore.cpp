#include "win/StandInStore.h"

#include "PrivateFolders.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {
namespace {

std::mutex defaultFolderMutex;
std::string namedDefaultFolder;
std::function<void(const std::string&)> warningHandler;

void warn(const std::string& text)
{
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard lock(defaultFolderMutex);
        handler = warningHandler;
    }
    if (handler)
        handler(text);
    else
        std::cerr << "[StandInStore] warning: " << text << '\n';
}

[[noreturn]] void throwErrno(const std::string& what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

[[noreturn]] void throwMalformed(const std::string& file, std::size_t line, const std::string& why)
{
    throw std::system_error(
        EBADMSG, std::generic_category(), "stand-in store file " + file + " line " + std::to_string(line) + ": " + why);
}

class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd(fd)
    {
    }
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

std::string escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

bool unescape(const std::string& text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return false;
        }
    }
    return true;
}

// One record as its line of the file: the name, then each field's key and value, tab-separated.
std::string recordLine(const std::string& name, const std::map<std::string, std::string>& fields)
{
    std::string line = escape(name);
    for (const auto& [key, value] : fields)
        line += '\t' + escape(key) + '\t' + escape(value);
    line += '\n';
    return line;
}

std::string readAll(int fd, const std::string& file)
{
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throwErrno("cannot read " + file);
        if (n == 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

void writeAll(int fd, const std::string& text, const std::string& file)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throwErrno("cannot write " + file);
        done += static_cast<std::size_t>(n);
    }
}

// Writes `text` to `file` (made private to the user when new), truncating or appending by `mode`,
// and waits until it is on the disk. An append that fails (a full disk may take half a line) is
// cut back to the file's old end, so the file holds whole lines only.
void writeSynced(const std::string& file, const std::string& text, int mode)
{
    const Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | mode, 0600));
    if (fd.get() < 0)
        throwErrno("cannot write " + file);
    const off_t end = (mode & O_APPEND) != 0 ? ::lseek(fd.get(), 0, SEEK_END) : 0;
    if (end < 0)
        throwErrno("cannot write " + file);
    try {
        writeAll(fd.get(), text, file);
        if (::fsync(fd.get()) != 0)
            throwErrno("cannot write " + file);
    } catch (const std::system_error&) {
        if ((mode & O_APPEND) != 0 && ::ftruncate(fd.get(), end) == 0)
            ::fsync(fd.get());
        throw;
    }
}

} // namespace

StandInStore::StandInStore(std::string folder)
    : path(std::move(folder))
{
}

std::string StandInStore::defaultFolder()
{
    {
        std::lock_guard lock(defaultFolderMutex);
        if (!namedDefaultFolder.empty())
            return namedDefaultFolder;
    }
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        config = std::string(home) + "/.config";
    else
        config = "/tmp";
    return config + "/Brevano/system";
}

void StandInStore::setDefaultFolder(std::string folder)
{
    std::lock_guard lock(defaultFolderMutex);
    namedDefaultFolder = std::move(folder);
}

void StandInStore::setWarningHandler(std::function<void(const std::string&)> handler)
{
    std::lock_guard lock(defaultFolderMutex);
    warningHandler = std::move(handler);
}

std::string StandInStore::fileOf(const std::string& kind) const
{
    if (kind.empty())
        throw std::invalid_argument("a stand-in store kind is not empty");
    for (char c : kind) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            throw std::invalid_argument("stand-in store kind \"" + kind + "\" is not a plain token");
    }
    return path + "/" + kind + ".records";
}

int StandInStore::lock(bool exclusive, bool create) const
{
    if (create)
        if (const std::string failed = makePrivateFolders(path); !failed.empty())
            throwErrno("cannot make " + failed);
    const std::string file = path + "/.lock";
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
    if (fd < 0) {
        if (!create && errno == ENOENT)
            return -1;
        throwErrno("cannot open " + file);
    }
    while (::flock(fd, exclusive ? LOCK_EX : LOCK_SH) != 0) {
        if (errno != EINTR) {
            const int error = errno;
            ::close(fd);
            errno = error;
            throwErrno("cannot lock " + file);
        }
    }
    return fd;
}

StandInStore::Records StandInStore::load(const std::string& file, bool* torn) const
{
    if (torn)
        *torn = false;
    Records records;
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0) {
        if (errno == ENOENT)
            return records;
        throwErrno("cannot open " + file);
    }
    const std::string text = readAll(fd.get(), file);
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        ++lineNumber;
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            // A write cut short (the machine stopped, say) leaves its record's line without an
            // end: that record was never stored, and the rest of the file is whole.
            warn(file + " line " + std::to_string(lineNumber) + " does not end; read as absent");
            if (torn)
                *torn = true;
            break;
        }
        const std::string line = text.substr(start, end - start);
        start = end + 1;

        std::vector<std::string> columns;
        std::size_t from = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', from);
            std::string column;
            if (!unescape(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from), column))
                throwMalformed(file, lineNumber, "a broken escape");
            columns.push_back(std::move(column));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
        if (columns.front().empty())
            throwMalformed(file, lineNumber, "a record without a name");
        if (columns.size() % 2 == 0)
            throwMalformed(file, lineNumber, "a field without a value");
        Fields fields;
        for (std::size_t i = 1; i < columns.size(); i += 2) {
            if (!fields.emplace(columns[i], columns[i + 1]).second)
                throwMalformed(file, lineNumber, "the field \"" + columns[i] + "\" twice");
        }
        if (!records.emplace(columns.front(), std::move(fields)).second)
            throwMalformed(file, lineNumber, "the record \"" + columns.front() + "\" twice");
    }
    return records;
}

void StandInStore::save(const std::string& file, const Records& records) const
{
    std::string text;
    for (const auto& [name, fields] : records)
        text += recordLine(name, fields);
    const std::string aside = file + ".new";
    writeSynced(aside, text, O_TRUNC);
    if (::rename(aside.c_str(), file.c_str()) != 0)
        throwErrno("cannot replace " + file);
}

std::optional<StandInStore::Fields> StandInStore::get(const std::string& kind, const std::string& name) const
{
    const std::string file = fileOf(kind);
    const Descriptor held(lock(false, false));
    if (held.get() < 0)
        return std::nullopt;
    Records records = load(file);
    const auto found = records.find(name);
    if (found == records.end())
        return std::nullopt;
    return std::move(found->second);
}

std::vector<std::string> StandInStore::names(const std::string& kind) const
{
    const std::string file = fileOf(kind);
    const Descriptor held(lock(false, false));
    std::vector<std::string> result;
    if (held.get() < 0)
        return result;
    for (const auto& record : load(file))
        result.push_back(record.first);
    return result;
}

void StandInStore::put(const std::string& kind, const std::string& name, const Fields& fields)
{
    if (name.empty())
        throw std::invalid_argument("a stand-in store record has a name");
    const std::string file = fileOf(kind);
    const Descriptor held(lock(true, true));
    Records records = load(file);
    records[name] = fields;
    save(file, records);
}

std::string StandInStore::appendInSequence(const std::string& kind, const Fields& fields, std::size_t keep)
{
    constexpr std::size_t sequenceDigits = 10;
    const auto isSequence = [](const std::string& name) {
        return name.size() == sequenceDigits
            && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string file = fileOf(kind);
    const Descriptor held(lock(true, true));
    bool torn = false;
    Records records = load(file, &torn);
    std::uint64_t next = 1;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (isSequence(it->first)) {
            next = std::stoull(it->first) + 1;
            break;
        }
    }
    std::string name = std::to_string(next);
    name.insert(0, sequenceDigits > name.size() ? sequenceDigits - name.size() : 0, '0');
    // A torn last line is dropped by writing the file whole: an append would join it to the next.
    if (torn || records.size() + 1 >= 2 * std::max<std::size_t>(keep, 1)) {
        records[name] = fields;
        while (records.size() > std::max<std::size_t>(keep, 1))
            records.erase(records.begin());
        save(file, records);
        return name;
    }
    writeSynced(file, recordLine(name, fields), O_APPEND);
    return name;
}

bool StandInStore::remove(const std::string& kind, const std::string& name)
{
    const std::string file = fileOf(kind);
    const Descriptor held(lock(true, false));
    if (held.get() < 0)
        return false;
    Records records = load(file);
    if (records.erase(name) == 0)
        return false;
    save(file, records);
    return true;
}

} // namespace win
