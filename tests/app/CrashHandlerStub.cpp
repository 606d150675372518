// A crash handler for tests: records how it was started in "<database>/handler-record" (its
// working folder, its process id, then one line per argument), then reports that it runs on the
// descriptor it was given. BREVANO_TEST_HANDLER=fail makes it end without reporting, =silent
// makes it wait, unreported, until it is killed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

int main(int argc, char** argv)
{
    std::string database;
    int readyFd = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--database=", 11) == 0)
            database = argv[i] + 11;
        else if (std::strncmp(argv[i], "--ready-fd=", 11) == 0)
            readyFd = std::atoi(argv[i] + 11);
    }
    if (database.empty())
        return 2;

    char cwd[4096] = {};
    if (!::getcwd(cwd, sizeof cwd))
        return 2;
    const std::string record = database + "/handler-record";
    const std::string aside = record + ".new";
    std::FILE* out = std::fopen(aside.c_str(), "w");
    if (!out)
        return 2;
    std::fprintf(out, "cwd=%s\npid=%d\n", cwd, static_cast<int>(::getpid()));
    for (int i = 1; i < argc; ++i)
        std::fprintf(out, "arg=%s\n", argv[i]);
    std::fclose(out);
    // Whole or not at all: the test reads the record as soon as it exists.
    if (std::rename(aside.c_str(), record.c_str()) != 0)
        return 2;

    const char* mode = std::getenv("BREVANO_TEST_HANDLER");
    if (mode && std::strcmp(mode, "fail") == 0)
        return 3;
    if (mode && std::strcmp(mode, "silent") == 0) {
        for (;;)
            ::pause();
    }
    const char byte = 1;
    return readyFd >= 0 && ::write(readyFd, &byte, 1) == 1 ? 0 : 2;
}
