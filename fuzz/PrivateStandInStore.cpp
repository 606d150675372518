// Linked into the fuzz targets whose code writes the system stand-in store. Without it every
// input wrote into the user's own store (~/.config/Brevano/system), each write flushed to disk:
// the DNS target then spent two thirds of its time waiting on the disk. The store lives in a
// private folder for the process's life instead, in memory where the system has a tmpfs.
#include "win/StandInStore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct PrivateStandInStore {
    std::string folder;

    PrivateStandInStore()
    {
        std::error_code error;
        const bool shm = std::filesystem::is_directory("/dev/shm", error);
        std::string pattern = std::string(shm ? "/dev/shm" : std::filesystem::temp_directory_path(error).c_str())
            + "/brevano-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            // Fuzzing on in the user's own store would be worse than not fuzzing.
            std::perror(("fuzz: cannot make a private stand-in store " + pattern).c_str());
            std::exit(1);
        }
        folder = pattern;
        win::StandInStore::setDefaultFolder(folder + "/system");
    }

    ~PrivateStandInStore()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

} // namespace

// libFuzzer calls it once before the first input; the store goes when the process exits.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static const PrivateStandInStore store;
    return 0;
}
