/*
 * Measures and tunes the memory of this process, and reads that of other processes and the whole
 * machine. Sizes come from /proc text and the C library's malloc reports; the tuning calls go to
 * malloc itself. emptyWorkingSet and setSystemInformation release no memory themselves: after
 * checking their arguments they count the request in a store record through recordRequest.
 */
#include <win/memory.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fstream>
#include <sstream>
#include <string>

namespace win {
std::optional<ProcessMemoryCounters> currentProcessMemory()
{
    // /proc/self/status gives sizes in kB: the resident set stands for the working set and the
    // virtual size for the page-file usage.
    std::ifstream status("/proc/self/status");
    if (!status)
        return std::nullopt;
    ProcessMemoryCounters c;
    std::string key;
    std::uint64_t kb = 0;
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream in(line);
        // Lines whose value is not a number, such as Name, are skipped.
        if (!(in >> key >> kb))
            continue;
        if (key == "VmHWM:")
            c.peakWorkingSetSize = kb * 1024;
        else if (key == "VmRSS:")
            c.workingSetSize = kb * 1024;
        else if (key == "VmSize:")
            c.pagefileUsage = kb * 1024;
        else if (key == "VmPeak:")
            c.peakPagefileUsage = kb * 1024;
    }
    std::ifstream stat("/proc/self/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name may itself hold spaces and brackets, so the fields are counted from the
    // last closing bracket; + 2 steps over it and the space after it.
    const auto close = content.rfind(')');
    if (close != std::string::npos) {
        // Fields after the command name: state, ppid, pgrp, session, tty, tpgid, flags, minflt, cminflt, majflt.
        std::istringstream in(content.substr(close + 2));
        std::string field;
        std::uint64_t minflt = 0, majflt = 0;
        for (int i = 0; i < 10 && in >> field; ++i) {
            // Counting from 0 at the state, minflt is field 7 and majflt field 9. Field 8 holds
            // the faults of waited-for children and is left out.
            if (i == 7)
                minflt = std::stoull(field);
            if (i == 9)
                majflt = std::stoull(field);
        }
        c.pageFaultCount = minflt + majflt;
    }
    return c;
}

std::uint64_t freeHeapBytes()
{
    const struct mallinfo2 info = ::mallinfo2();
    // fordblks counts bytes that are free but that malloc still holds for reuse.
    return info.fordblks;
}

// Reports the fall of the resident set, not malloc's own count, so other threads that allocate in
// between can hide it. No fall or a failed reading gives 0, which also keeps the unsigned
// subtraction from wrapping.
std::uint64_t releaseFreeHeapMemory()
{
    const auto before = currentProcessMemory();
    ::malloc_trim(0);
    const auto after = currentProcessMemory();
    if (!before || !after || after->workingSetSize >= before->workingSetSize)
        return 0;
    return before->workingSetSize - after->workingSetSize;
}

// Caps arenas still to be created; those that exist stay, so it belongs early in the program,
// before threads start allocating.
void limitHeapArenas(int arenas)
{
    ::mallopt(M_ARENA_MAX, arenas);
}

void mapLargeBlocks(std::size_t bytes)
{
    // A bound of its own also stops the allocator from moving it.
    ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes));
}

int heapArenaCount()
{
    char* text = nullptr;
    std::size_t size = 0;
    FILE* report = ::open_memstream(&text, &size);
    if (!report)
        return 0;
    const bool written = ::malloc_info(0, report) == 0;
    // Closing the stream brings text and size up to date, so text must not be read before this.
    // The buffer then belongs to this function and is freed below, also when the report failed.
    std::fclose(report);
    // One <heap nr="..."> element per arena.
    int arenas = 0;
    if (written) {
        for (const char* at = std::strstr(text, "<heap nr="); at; at = std::strstr(at + 1, "<heap nr="))
            ++arenas;
    }
    std::free(text);
    return arenas;
}
} // namespace win

#include <win/StandInStore.h>
#include <win/process.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace win {
namespace {
std::shared_ptr<StandInStore> storeOr(std::shared_ptr<StandInStore> store)
{
    return store ? std::move(store) : std::make_shared<StandInStore>();
}

// Adds one to the record's "requests" and sets its other fields.
void recordRequest(
    StandInStore& store, const std::string& kind, const std::string& name, const StandInStore::Fields& fields)
{
    auto record = store.get(kind, name).value_or(StandInStore::Fields {});
    const auto requests = record.count("requests") ? std::stoull(record["requests"]) : 0;
    for (const auto& [key, value] : fields)
        record[key] = value;
    // Set after the caller's fields, so the counter wins over a field of the same name. A new
    // record gets 1, and one holding 4 gets 5.
    record["requests"] = std::to_string(requests + 1);
    store.put(kind, name, record);
}
} // namespace

int globalMemoryStatus(MemoryStatus& status, const std::string& meminfo)
{
    std::ifstream file(meminfo);
    // A zero errno is replaced, because returning 0 would tell the caller that status had been
    // filled.
    if (!file)
        return errno ? errno : ENOENT;
    std::optional<std::uint64_t> total, available;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        std::string key;
        std::uint64_t kb = 0;
        if (!(in >> key >> kb))
            continue;
        if (key == "MemTotal:")
            total = kb * 1024;
        else if (key == "MemAvailable:")
            available = kb * 1024;
    }
    // status is written only when both values were found, so the caller's structure is unchanged
    // on error.
    if (!total || !available)
        return EBADMSG;
    status = { *total, *available };
    return 0;
}

std::optional<std::uint64_t> processWorkingSetSize(std::uint32_t processId)
{
    // statm's second field is the resident set in pages, as status's VmRSS in kB, in one short
    // read: a measurement reads it for every process of the machine.
    const std::string path = "/proc/" + std::to_string(processId) + "/statm";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char text[128];
    const ssize_t length = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (length <= 0)
        return std::nullopt;
    text[length] = '\0';
    unsigned long long size = 0, resident = 0;
    // Kernel threads have no resident set of their own: their fields read 0.
    if (std::sscanf(text, "%llu %llu", &size, &resident) != 2)
        return std::nullopt;
    // With 4096-byte pages, a line starting "5000 300" gives 300 * 4096 = 1228800 bytes.
    return static_cast<std::uint64_t>(resident) * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

int emptyWorkingSet(std::uint32_t processId, std::shared_ptr<StandInStore> store)
{
    if (const int error = processAccess(processId, true))
        return error;
    std::string path;
    // The result is not checked: the request is counted even if the image path cannot be found.
    processImagePath(processId, path);
    try {
        recordRequest(*storeOr(std::move(store)), "working-sets", std::to_string(processId), { { "image", path } });
    } catch (const std::system_error& e) {
        return e.code().value() ? e.code().value() : EIO;
    }
    return 0;
}

// An unknown class or a bad argument returns before the store is touched, so refused requests are
// not counted.
std::int32_t setSystemInformation(
    std::uint32_t infoClass, const void* buffer, std::uint32_t length, std::shared_ptr<StandInStore> store)
{
    std::string name;
    StandInStore::Fields fields;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    switch (infoClass) {
    case 21: {
        if (length != 64 || !buffer)
            return StatusInfoLengthMismatch;
        std::uint64_t minimum = 0, maximum = 0;
        // Copied out with memcpy because the caller's buffer need not be aligned for 8-byte
        // values. Just bytes 24 to 39 of the 64 are used.
        std::memcpy(&minimum, bytes + 24, 8);
        std::memcpy(&maximum, bytes + 32, 8);
        name = "file-cache";
        fields = { { "minimum", std::to_string(minimum) }, { "maximum", std::to_string(maximum) } };
        break;
    }
    // Takes a list of 4-byte commands: 8 bytes holding 3 and 4 are recorded as "3,4". One other
    // value refuses the whole list.
    case 80: {
        if (length == 0 || length % 4 != 0 || !buffer)
            return StatusInfoLengthMismatch;
        std::string commands;
        for (std::uint32_t at = 0; at < length; at += 4) {
            std::uint32_t command = 0;
            std::memcpy(&command, bytes + at, 4);
            if (command != 3 && command != 4)
                return StatusInvalidParameter;
            commands += (commands.empty() ? "" : ",") + std::to_string(command);
        }
        name = "memory-list";
        fields = { { "commands", commands } };
        break;
    }
    // The 16 bytes are required but not read, and no fields are passed on, so just the counter
    // changes.
    case 130:
        if (length != 16 || !buffer)
            return StatusInfoLengthMismatch;
        name = "combine-pages";
        break;
    default: return StatusInvalidInfoClass;
    }
    try {
        recordRequest(*storeOr(std::move(store)), "memory-lists", name, fields);
    } catch (const std::system_error&) {
        return StatusUnsuccessful;
    }
    return 0;
}
} // namespace win
