// Where nf_init listens for real programs, nf_init refusing to start when it cannot listen, and a
// program ending with the driver still running.

#include "support/capture/TestBroker.h"
#include "support/nfapi/RecordingHandler.h"

#include <nfapi/capture.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace nfapitest {
namespace {

using nfapi::preload::kSocketEnvironment;

// Sets the variables the socket path comes from for one test and restores them after.
class Environment {
public:
    Environment()
    {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    ~Environment()
    {
        for (const auto& [name, value] : saved) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }
    void set(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

private:
    static constexpr const char* names[] = { kSocketEnvironment, "XDG_RUNTIME_DIR", "TMPDIR" };
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

// What the driver logs, for one test.
class CaptureLog {
public:
    CaptureLog()
    {
        nfapi::setCaptureLogHandler([this](nfapi::CaptureLogLevel level, std::string_view text) {
            std::lock_guard lock(mutex);
            if (level == nfapi::CaptureLogLevel::Error)
                errors += std::string(text) + "\n";
        });
    }
    ~CaptureLog() { nfapi::setCaptureLogHandler(nullptr); }
    std::string errorLines()
    {
        std::lock_guard lock(mutex);
        return errors;
    }

private:
    std::mutex mutex;
    std::string errors;
};

const std::string uid = std::to_string(::geteuid());

TEST(CaptureSocketTest, TheVariableThenTheRuntimeFolderThenAPrivateTemporaryFolder)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::string>> variables;
        std::string expected;
    } const cases[] = {
        { "the variable wins", { { kSocketEnvironment, "/srv/x.sock" }, { "XDG_RUNTIME_DIR", "/run/user/7" } },
            "/srv/x.sock" },
        { "runtime folder", { { "XDG_RUNTIME_DIR", "/run/user/7" }, { "TMPDIR", "/var/tmp" } },
            "/run/user/7/brevano-capture.sock" },
        { "a relative runtime folder is not trusted", { { "XDG_RUNTIME_DIR", "run" }, { "TMPDIR", "/var/tmp" } },
            "/var/tmp/brevano-" + uid + "/capture.sock" },
        { "empty values count as unset", { { kSocketEnvironment, "" }, { "XDG_RUNTIME_DIR", "" } },
            "/tmp/brevano-" + uid + "/capture.sock" },
        { "nothing set", {}, "/tmp/brevano-" + uid + "/capture.sock" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Environment environment;
        for (const auto& [name, value] : c.variables)
            environment.set(name, value);
        EXPECT_EQ(nfapi::captureSocketPath(), c.expected);
    }
}

TEST(CaptureSocketTest, TheLibraryPathIsTheBuiltLibrary)
{
    const auto path = nfapi::captureLibraryPath();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(std::filesystem::equivalent(path, capturetest::preloadLibrary()));
}

TEST(CaptureSocketTest, InitMakesThePrivateFolderListensWhileRunningAndFreeRemovesTheSocket)
{
    Environment environment;
    capturetest::SocketFolder temporary;
    const auto folder = std::filesystem::path(temporary.path("")).parent_path();
    environment.set("TMPDIR", folder.string());
    const auto socket = nfapi::captureSocketPath();
    ASSERT_EQ(socket, folder.string() + "/brevano-" + uid + "/capture.sock");

    RecordingHandler handler;
    ASSERT_EQ(nfapi::nf_init("davizevi", &handler), nfapi::NF_STATUS_SUCCESS);
    struct stat status { };
    ASSERT_EQ(::stat(socket.c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    ASSERT_EQ(::stat((folder / ("brevano-" + uid)).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    nfapi::nf_free();
    EXPECT_FALSE(std::filesystem::exists(socket));
}

// A driver that cannot hear from real programs cannot do its job: the availability check says so
// beforehand, nf_init fails, says why, leaves what is at the path alone, and a later nf_init with
// a usable path works.
TEST(CaptureSocketTest, InitFailsWhenItCannotListenForPrograms)
{
    capturetest::SocketFolder scratch;
    struct Case {
        const char* name;
        std::function<void(Environment&)> arrange;
        const char* logged;
    } const cases[] = {
        { "the path is a file",
            [&](Environment& environment) {
                std::ofstream(scratch.path("file.sock")) << "kept";
                environment.set(kSocketEnvironment, scratch.path("file.sock"));
            },
            "taken by something else" },
        { "the folder does not exist",
            [&](Environment& environment) { environment.set(kSocketEnvironment, scratch.path("none/capture.sock")); },
            "cannot listen" },
        { "another broker listens there",
            [&](Environment& environment) { environment.set(kSocketEnvironment, scratch.path("live.sock")); },
            "another capture broker" },
        { "the temporary folder's brevano folder is open to others",
            [&](Environment& environment) {
                const auto open = scratch.path("brevano-" + uid);
                std::filesystem::create_directory(open);
                ::chmod(open.c_str(), 0755);
                environment.set("TMPDIR", std::filesystem::path(scratch.path("")).parent_path().string());
            },
            "is not a private folder of this user" },
    };
    capturetest::TestBroker other(scratch.path("live.sock"));
    ASSERT_TRUE(other.start());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Environment environment;
        CaptureLog log;
        c.arrange(environment);
        std::string reason;
        EXPECT_FALSE(nfapi::captureSocketAvailable(reason));
        EXPECT_FALSE(reason.empty());
        RecordingHandler handler;
        EXPECT_EQ(nfapi::nf_init("davizevi", &handler), nfapi::NF_STATUS_FAIL);
        EXPECT_NE(log.errorLines().find(c.logged), std::string::npos) << log.errorLines();
        const auto any = rule(0, 0, 0);
        EXPECT_EQ(nfapi::nf_setRulesEx(&any, 1), nfapi::NF_STATUS_NOT_INITIALIZED);
    }
    std::ifstream kept(scratch.path("file.sock"));
    std::string content;
    kept >> content;
    EXPECT_EQ(content, "kept");

    Environment environment;
    environment.set(kSocketEnvironment, scratch.path("good.sock"));
    std::string reason;
    EXPECT_TRUE(nfapi::captureSocketAvailable(reason)) << reason;
    EXPECT_FALSE(std::filesystem::exists(scratch.path("good.sock"))) << "the check leaves nothing behind";
    RecordingHandler handler;
    EXPECT_EQ(nfapi::nf_init("davizevi", &handler), nfapi::NF_STATUS_SUCCESS);
    EXPECT_FALSE(nfapi::captureSocketAvailable(reason)) << "the driver itself listens there now";
    nfapi::nf_free();
}

// The client bounds its wait for the capture's stop and quits past it, so a program may end with
// the driver still running, or still stopping on another thread. It ends cleanly, as with the real
// driver, whose end is not the program's.
TEST(CaptureSocketTest, AProgramEndingWithTheDriverRunningEndsCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Environment environment;
    capturetest::SocketFolder scratch;
    environment.set(kSocketEnvironment, scratch.path("ending.sock"));
    EXPECT_EXIT(
        {
            // Kept for the driver's threads, which may still run while the program ends.
            auto* handler = new RecordingHandler;
            std::exit(nfapi::nf_init("davizevi", handler) == nfapi::NF_STATUS_SUCCESS ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace nfapitest
