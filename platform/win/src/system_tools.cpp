#include <win/StandInStore.h>
#include <win/system_tools.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <map>

namespace win {
namespace {

constexpr const char* fsutilKind = "fsutil";
constexpr const char* servicesKind = "services";

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string baseName(const std::string& program)
{
    const auto slash = program.find_last_of("\\/");
    std::string name = lower(slash == std::string::npos ? program : program.substr(slash + 1));
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0)
        name.resize(name.size() - 4);
    return name;
}

ToolResult fail(int code, const std::string& text)
{
    return { code, text };
}

// --- fsutil ---

const char* lastAccessMeaning(const std::string& value)
{
    static const std::map<std::string, const char*> meanings { { "0", "User Managed, Enabled" },
        { "1", "User Managed, Disabled" }, { "2", "System Managed, Disabled" }, { "3", "System Managed, Enabled" } };
    const auto found = meanings.find(value);
    return found == meanings.end() ? "Unknown" : found->second;
}

ToolResult fsutil(const std::vector<std::string>& args, StandInStore& store)
{
    if (args.size() < 3 || lower(args[0]) != "behavior" || lower(args[2]) != "disablelastaccess")
        return fail(1, "Invalid parameter\n");
    const std::string verb = lower(args[1]);
    if (verb == "query" && args.size() == 3) {
        const auto record = store.get(fsutilKind, "behavior");
        const std::string value
            = record && record->count("disableLastAccess") ? record->at("disableLastAccess") : std::string("2");
        return { 0, "DisableLastAccess = " + value + "  (" + lastAccessMeaning(value) + ")\n" };
    }
    if (verb == "set" && args.size() == 4 && args[3].size() == 1 && args[3][0] >= '0' && args[3][0] <= '3') {
        auto record = store.get(fsutilKind, "behavior").value_or(StandInStore::Fields {});
        record["disableLastAccess"] = args[3];
        store.put(fsutilKind, "behavior", record);
        return { 0, "DisableLastAccess = " + args[3] + "  (" + lastAccessMeaning(args[3]) + ")\n" };
    }
    return fail(1, "Invalid parameter\n");
}

// --- sc ---

constexpr int serviceDoesNotExist = 1060;
constexpr int serviceNotActive = 1062;
constexpr int serviceAlreadyRunning = 1056;
constexpr int serviceDisabled = 1058;
constexpr int serviceCannotAcceptControl = 1061;

struct Service {
    std::string recordName;
    StandInStore::Fields fields;
};

std::optional<Service> findService(StandInStore& store, const std::string& name)
{
    const std::string wanted = lower(name);
    for (const auto& stored : store.names(servicesKind)) {
        if (lower(stored) == wanted)
            return Service { stored, *store.get(servicesKind, stored) };
    }
    if (wanted == "sysmain")
        return Service { "SysMain", { { "state", "RUNNING" }, { "start", "auto" } } };
    if (wanted == "wsearch")
        return Service { "WSearch", { { "state", "RUNNING" }, { "start", "delayed-auto" } } };
    if (wanted == "winmgmt")
        return Service { "winmgmt", { { "state", "RUNNING" }, { "start", "auto" } } };
    return std::nullopt;
}

std::string field(const Service& service, const char* name, const char* otherwise)
{
    const auto found = service.fields.find(name);
    return found == service.fields.end() ? otherwise : found->second;
}

std::string stateLine(const std::string& state)
{
    static const std::map<std::string, int> codes { { "STOPPED", 1 }, { "START_PENDING", 2 }, { "STOP_PENDING", 3 },
        { "RUNNING", 4 } };
    const auto code = codes.find(state);
    return "        STATE              : " + std::to_string(code == codes.end() ? 0 : code->second) + "  " + state
        + " \n";
}

ToolResult sc(const std::vector<std::string>& args, StandInStore& store)
{
    if (args.size() < 2)
        return fail(1639,
            "DESCRIPTION:\n        SC is a command line program used for communicating with the\n"
            "        Service Control Manager and services.\n");
    const std::string verb = lower(args[0]);
    auto service = findService(store, args[1]);
    const std::string failedPrefix
        = verb == "queryex" ? "[SC] EnumQueryServicesStatus:OpenService" : "[SC] OpenService";
    if (!service)
        return fail(serviceDoesNotExist,
            failedPrefix + " FAILED 1060:\n\nThe specified service does not exist as an installed service.\n\n");
    const std::string state = field(*service, "state", "STOPPED");
    const std::string header
        = "\nSERVICE_NAME: " + service->recordName + " \n" + "        TYPE               : 20  WIN32_SHARE_PROCESS  \n";

    if (verb == "queryex" && args.size() == 2) {
        return { 0,
            header + stateLine(state) + "        WIN32_EXIT_CODE    : 0  (0x0)\n        SERVICE_EXIT_CODE  : 0  (0x0)\n"
                + "        CHECKPOINT         : 0x0\n        WAIT_HINT          : 0x0\n" };
    }
    if (verb == "config" && args.size() >= 3) {
        std::string start;
        if (lower(args[2]) == "start=" && args.size() == 4)
            start = lower(args[3]);
        else if (lower(args[2]).rfind("start=", 0) == 0 && args.size() == 3)
            start = lower(args[2]).substr(6);
        if (start != "auto" && start != "delayed-auto" && start != "demand" && start != "disabled")
            return fail(87, "[SC] ChangeServiceConfig FAILED 87:\n\nThe parameter is incorrect.\n\n");
        service->fields["start"] = start;
        store.put(servicesKind, service->recordName, service->fields);
        return { 0, "[SC] ChangeServiceConfig SUCCESS\n" };
    }
    if (verb == "stop" && args.size() == 2) {
        if (state == "STOPPED")
            return fail(serviceNotActive, "[SC] ControlService FAILED 1062:\n\nThe service has not been started.\n\n");
        if (field(*service, "stop", "") == "refuse")
            return fail(serviceCannotAcceptControl,
                "[SC] ControlService FAILED 1061:\n\nThe service cannot accept control messages at this time.\n\n");
        service->fields["state"] = "STOPPED";
        store.put(servicesKind, service->recordName, service->fields);
        return { 0, header + stateLine("STOP_PENDING") };
    }
    if (verb == "start" && args.size() == 2) {
        if (field(*service, "start", "demand") == "disabled")
            return fail(serviceDisabled,
                "[SC] StartService FAILED 1058:\n\nThe service cannot be started, either because it is disabled or "
                "because it has no enabled devices associated with it.\n\n");
        if (state != "STOPPED")
            return fail(serviceAlreadyRunning,
                "[SC] StartService FAILED 1056:\n\nAn instance of the service is already running.\n\n");
        service->fields["state"] = "RUNNING";
        store.put(servicesKind, service->recordName, service->fields);
        return { 0, header + stateLine("START_PENDING") };
    }
    return fail(1639, "[SC] invalid command\n");
}

std::optional<ToolResult> run(const std::string& program, const std::vector<std::string>& args, StandInStore& store);

// --- The management service: "net stop|start winmgmt", "winmgmt /salvagerepository|/resetrepository" ---

constexpr const char* wmiKind = "wmi";

void setWmi(StandInStore& store, const char* field, const std::string& value)
{
    auto record = store.get(wmiKind, "service").value_or(StandInStore::Fields {});
    record[field] = value;
    store.put(wmiKind, "service", record);
}

std::string repositoryFolder(const StandInStore& store)
{
    return store.folder() + "/windows/system32/wbem/repository";
}

ToolResult net(const std::vector<std::string>& args, StandInStore& store)
{
    if (args.size() < 2 || lower(args[1]) != "winmgmt")
        return fail(2, "The service name is invalid.\n");
    auto service = *findService(store, "winmgmt");
    const std::string verb = lower(args[0]);
    if (verb == "stop") {
        if (field(service, "state", "RUNNING") == "STOPPED")
            return fail(2, "The Windows Management Instrumentation service is not started.\n");
        service.fields["state"] = "STOPPED";
        store.put(servicesKind, service.recordName, service.fields);
        setWmi(store, "running", "0");
        return { 0, "The Windows Management Instrumentation service was stopped successfully.\n" };
    }
    if (verb == "start") {
        if (field(service, "start", "auto") == "disabled")
            return fail(2,
                "The service cannot be started, either because it is disabled or because it has no "
                "enabled devices associated with it.\n");
        if (field(service, "state", "RUNNING") != "STOPPED")
            return fail(2, "The requested service has already been started.\n");
        // A missing repository is built afresh by the starting service.
        const std::string folder = repositoryFolder(store);
        if (!std::filesystem::exists(folder)) {
            std::filesystem::create_directories(folder);
            setWmi(store, "repository", "ok");
        }
        service.fields["state"] = "RUNNING";
        store.put(servicesKind, service.recordName, service.fields);
        setWmi(store, "running", "1");
        return { 0, "The Windows Management Instrumentation service was started successfully.\n" };
    }
    return fail(1, "The syntax of this command is:\n\nNET\n");
}

ToolResult winmgmt(const std::vector<std::string>& args, StandInStore& store)
{
    const std::string verb = args.empty() ? std::string() : lower(args[0]);
    const auto record = store.get(wmiKind, "service").value_or(StandInStore::Fields {});
    const std::string repository = record.count("repository") ? record.at("repository") : std::string("ok");
    if (verb == "/salvagerepository") {
        // The tool expands no variables: a "%windir%" left in the folder names no folder.
        if (args.size() > 1 && args[1].find('%') != std::string::npos)
            return fail(1, "The system cannot find the path specified.\n");
        if (repository == "inconsistent")
            setWmi(store, "repository", "ok");
        return { 0,
            repository == "corrupt" ? "WMI repository salvage failed\n" : "WMI repository has been salvaged\n" };
    }
    if (verb == "/resetrepository") {
        setWmi(store, "repository", "ok");
        return { 0, "WMI repository has been reset\n" };
    }
    return fail(1, "Invalid switch\n");
}

// "/C" and commands joined by "&&" (the next runs only when the one before succeeded) or "&" (the
// next runs whatever the one before returned); the result is the last one that ran. A program
// that cannot start makes the interpreter answer 9009.
ToolResult cmd(const std::vector<std::string>& args, StandInStore& store)
{
    if (args.empty() || lower(args[0]) != "/c")
        return { 0, {} };
    ToolResult last { 0, {} };
    std::vector<std::string> command;
    auto runCommand = [&]() {
        if (command.empty())
            return true;
        const std::vector<std::string> rest(command.begin() + 1, command.end());
        const auto result = run(command.front(), rest, store);
        last = result ? *result
                      : ToolResult { 9009,
                            "'" + command.front()
                                + "' is not recognized as an internal or external "
                                  "command,\noperable program or batch file.\n" };
        command.clear();
        return last.exitCode == 0;
    };
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "&&") {
            if (!runCommand())
                return last;
            continue;
        }
        if (args[i] == "&") {
            runCommand();
            continue;
        }
        command.push_back(args[i]);
    }
    runCommand();
    return last;
}

std::optional<ToolResult> run(const std::string& program, const std::vector<std::string>& args, StandInStore& store)
{
    const std::string name = baseName(program);
    try {
        if (name == "fsutil")
            return fsutil(args, store);
        if (name == "sc")
            return sc(args, store);
        if (name == "cmd")
            return cmd(args, store);
        if (name == "net")
            return net(args, store);
        if (name == "winmgmt")
            return winmgmt(args, store);
    } catch (const std::exception& e) {
        return ToolResult { 1, std::string(e.what()) + "\n" };
    }
    return std::nullopt;
}

} // namespace

std::optional<ToolResult> runSystemTool(
    const std::string& program, const std::vector<std::string>& arguments, std::shared_ptr<StandInStore> store)
{
    if (!store)
        store = std::make_shared<StandInStore>();
    return run(program, arguments, *store);
}

} // namespace win
