#include "sysmon/PerfCounterQuery.h"

#include "app/log/Log.h"

#include <QString>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

std::string hex(win::PDH_STATUS status)
{
    return (makeFormat("0x%1$x") % static_cast<std::uint32_t>(status)).str();
}

// The path as the log shows it: one byte per UTF-16 code unit.
std::string narrow(const wchar_t* path)
{
    std::string text;
    for (const char16_t unit : QString::fromWCharArray(path).toStdU16String())
        text += static_cast<char>(unit);
    return text;
}

} // namespace

PerfCounterQuery::Calls PerfCounterQuery::Calls::system()
{
    return {
        [](win::PDH_HQUERY* q) { return win::PdhOpenQueryW(nullptr, 0, q); },
        [](win::PDH_HQUERY q, const wchar_t* path, win::PDH_HCOUNTER* c) {
            return win::PdhAddEnglishCounterW(q, path, 0, c);
        },
        win::PdhCollectQueryData,
        win::PdhGetFormattedCounterArrayW,
        win::PdhRemoveCounter,
        win::PdhCloseQuery,
    };
}

PerfCounterQuery::PerfCounterQuery(Calls given)
    : calls(std::move(given))
{
}

PerfCounterQuery::~PerfCounterQuery()
{
    for (const auto& [path, counter] : counters)
        calls.removeCounter(counter);
    if (query)
        calls.closeQuery(query);
}

win::PDH_HCOUNTER PerfCounterQuery::addCounter(const wchar_t* path)
{
    try {
        if (!query) {
            if (const auto status = calls.openQuery(&query); status != win::pdhSuccess) {
                query = nullptr;
                throw std::runtime_error("PdhOpenQuery failed with " + std::to_string(status));
            }
        }
        if (const auto known = counters.find(path); known != counters.end())
            return known->second;
        win::PDH_HCOUNTER counter = nullptr;
        if (const auto status = calls.addEnglishCounter(query, path, &counter); status != win::pdhSuccess)
            throw std::runtime_error("PdhAddCounter failed with " + hex(status));
        // A counter whose first collection fails stays in the query unremembered: a later add
        // of the path adds it again.
        if (const auto status = calls.collectQueryData(query); status != win::pdhSuccess)
            throw std::runtime_error("PdhCollectQueryData failed with " + hex(status));
        counters.emplace(path, counter);
        return counter;
    } catch (const std::exception& e) {
        LOG(error, "Can't open Windows Performance counter " + narrow(path) + " with error: " + std::string(e.what()));
        return nullptr;
    }
}

bool PerfCounterQuery::removeCounter(win::PDH_HCOUNTER counter)
{
    if (!query || !counter)
        return false;
    for (auto it = counters.begin(); it != counters.end(); ++it) {
        if (it->second != counter)
            continue;
        calls.removeCounter(counter);
        counters.erase(it);
        if (counters.empty()) {
            calls.closeQuery(query);
            query = nullptr;
        }
        return true;
    }
    return false;
}

std::vector<PerfCounterQuery::NamedCounterValue> PerfCounterQuery::formattedCounterArray(
    win::PDH_HCOUNTER counter, std::uint32_t format)
{
    if (!counter)
        return {};
    const auto freeBuffer = [](void* p) { std::free(p); };
    std::unique_ptr<void, decltype(freeBuffer)> buffer(nullptr, freeBuffer);
    try {
        if (const auto status = calls.collectQueryData(query); status != win::pdhSuccess)
            throw std::runtime_error("PdhCollectQueryData failed with " + hex(status));
        std::uint32_t size = 0;
        std::uint32_t count = 0;
        if (const auto status = calls.formattedCounterArray(counter, format, &size, &count, nullptr);
            status != win::PDH_MORE_DATA)
            throw std::runtime_error("PdhGetFormattedCounterArray failed with " + hex(status));
        buffer.reset(std::malloc(size == 0 ? 1 : size));
        if (!buffer)
            throw std::runtime_error("malloc for PdhGetFormattedCounterArray failed");
        auto* items = static_cast<win::PDH_FMT_COUNTERVALUE_ITEM_W*>(buffer.get());
        if (const auto status = calls.formattedCounterArray(counter, format, &size, &count, items);
            status != win::pdhSuccess)
            throw std::runtime_error("Second PdhGetFormattedCounterArray call failed with " + hex(status));
        std::vector<NamedCounterValue> values;
        values.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            NamedCounterValue value;
            value.name = items[i].szName ? std::wstring(items[i].szName) : std::wstring();
            value.largeValue = items[i].FmtValue.largeValue;
            values.push_back(std::move(value));
        }
        return values;
    } catch (const std::exception& e) {
        LOG(error, "Can't get Windows Performance counter values with error: " + std::string(e.what()));
        return {};
    }
}

std::vector<double> PerfCounterQuery::formattedCounterValues(win::PDH_HCOUNTER counter, std::uint32_t format)
{
    std::vector<double> values;
    for (const auto& item : formattedCounterArray(counter, format))
        values.push_back(item.doubleValue);
    return values;
}
