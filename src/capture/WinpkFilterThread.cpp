#include "capture/WinpkFilterThread.h"

#include "app/log/Log.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "routes/network/NetworkMap.h"

#include <QCoreApplication>

#include <unistd.h>

#include <algorithm>
#include <exception>

namespace {

// The registry keeps its apps by id in a hash; its order is the order of the ids.
std::vector<App*> registryOrder(const AppsRegistry& registry)
{
    std::vector<std::pair<std::int32_t, App*>> keyed;
    for (auto it = registry.apps.cbegin(); it != registry.apps.cend(); ++it)
        if (it.value())
            keyed.emplace_back(it.key(), it.value());
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<App*> apps;
    for (const auto& [key, app] : keyed)
        apps.push_back(app);
    return apps;
}

std::wstring wide(const std::u16string& text)
{
    std::wstring result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c >= 0xd800 && c < 0xdc00 && i + 1 < text.size() && text[i + 1] >= 0xdc00 && text[i + 1] < 0xe000) {
            result.push_back(wchar_t(0x10000 + ((c - 0xd800) << 10) + (text[i + 1] - 0xdc00)));
            ++i;
        } else {
            result.push_back(wchar_t(c));
        }
    }
    return result;
}

} // namespace

WinpkFilterThread::WinpkFilterThread(DivertDriver divertDriver, std::shared_ptr<ProtocolControlBlocks> controlBlocks)
    : own_process_id(static_cast<std::uint32_t>(::getpid()))
    , driver(divertDriver)
    , control_blocks(std::move(controlBlocks))
    , context(CaptureContext::current())
{
    // The packet sniffer, the client runtime, the traffic shaper and the UDP packet filters join
    // here with the back-ends.
    if (auto* registry = context.appsRegistry())
        for (App* app : registryOrder(*registry))
            game_redirectors.insert(
                game_redirectors.end(), app->m_cdn_redirectors.begin(), app->m_cdn_redirectors.end());

    recache_app_file_names();

    if (const auto map = context.networkMap()) {
        for (const auto& server : map->finalServers())
            if (server && server->supports_ipv6)
                ipv6_final_servers.push_back(server->id);
        std::sort(ipv6_final_servers.begin(), ipv6_final_servers.end());
    }

    const bool keep192168 = context.hasOption("dont-ignore-19216800");
    if (keep192168 && Log::exists())
        Log::debug("[Proxy] Do not ignore 192.168.0.0/16");
    special_purpose.add_special_purpose_ranges(!keep192168);
}

WinpkFilterThread::~WinpkFilterThread() = default;

void WinpkFilterThread::recache_app_file_names()
{
    auto* registry = context.appsRegistry();
    if (!registry) {
        if (Log::exists())
            Log::warning("[Proxy] Apps registry is unavailable");
        return;
    }
    if (Log::exists())
        Log::debug("[Proxy] Re-cache apps file names...");
    for (App* app : registryOrder(*registry)) {
        for (const auto& name : app->m_file_patterns)
            register_app_file_name(app, wide(name));
        if (!app->m_dns_redirections.empty())
            add_app_to_dns_redirector(app);
    }
    // Longest first: a more specific pattern is tried before a general one.
    std::stable_sort(patterns.begin(), patterns.end(),
        [](const PatternEntry& a, const PatternEntry& b) { return a.pattern.text().size() > b.pattern.text().size(); });
}

void WinpkFilterThread::register_app_file_name(App* app, const std::wstring& name)
{
    std::shared_ptr<std::vector<App*>> apps;
    if (name.find(L'*') != std::wstring::npos) {
        std::u16string text;
        for (const wchar_t c : name) {
            if (c >= 0x10000) {
                text.push_back(char16_t(0xd800 + ((c - 0x10000) >> 10)));
                text.push_back(char16_t(0xdc00 + ((c - 0x10000) & 0x3ff)));
            } else {
                text.push_back(char16_t(c));
            }
        }
        const auto it = std::find_if(
            patterns.begin(), patterns.end(), [&](const PatternEntry& entry) { return entry.pattern.text() == text; });
        if (it != patterns.end()) {
            apps = it->apps;
        } else {
            try {
                patterns.push_back({ FilePattern(text), std::make_shared<std::vector<App*>>() });
            } catch (const std::exception& e) {
                if (Log::exists())
                    Log::error(makeFormat("[WinpkFilterThread] error: %1%") % e.what());
                context.showError(QCoreApplication::translate("WinpkFilterThread", "Error"),
                    QStringLiteral("[WinpkFilterThread] error: %1").arg(QString::fromUtf8(e.what())));
                return;
            }
            apps = patterns.back().apps;
        }
    } else {
        auto& entry = exact_names[name];
        if (!entry)
            entry = std::make_shared<std::vector<App*>>();
        apps = entry;
    }
    apps->push_back(app);
}

void WinpkFilterThread::add_app_to_dns_redirector(App*)
{
}
