#pragma once

#include "app/log/Log.h"
#include "proxy/rules/ProxyRulesParser.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace rulestest {

// The records are opaque to the rules: distinct addresses owned by `owner` stand in for them.
template <typename Record> std::shared_ptr<Record> standIn(const std::shared_ptr<int>& owner)
{
    return std::shared_ptr<Record>(owner, reinterpret_cast<Record*>(owner.get()));
}

// Tables with datacenters 1, 2 and IP groups 10, 11.
struct Tables {
    std::shared_ptr<int> dc1 = std::make_shared<int>(1), dc2 = std::make_shared<int>(2);
    std::shared_ptr<int> group10 = std::make_shared<int>(10), group11 = std::make_shared<int>(11);
    std::shared_ptr<DatacenterTable> datacenters = std::make_shared<DatacenterTable>(
        DatacenterTable { { 1, standIn<Datacenter>(dc1) }, { 2, standIn<Datacenter>(dc2) } });
    std::shared_ptr<IpGroupTable> ipGroups = std::make_shared<IpGroupTable>(
        IpGroupTable { { 10, standIn<libbrevano::IpGroup>(group10) }, { 11, standIn<libbrevano::IpGroup>(group11) } });
};

inline const Tables& tables()
{
    static const Tables t;
    return t;
}

inline std::shared_ptr<ProxyRuleList> parse(const std::string& text)
{
    return parse_proxy_rules(QString::fromStdString(text), tables().datacenters, tables().ipGroups);
}

// The one record of a text with one statement.
inline std::shared_ptr<ProxyRule> parseOne(const std::string& text)
{
    const auto rules = parse(text);
    if (rules->size() != 1)
        throw std::runtime_error("expected one record, got " + std::to_string(rules->size()));
    return rules->front();
}

// "invalid_argument: message", "logic_error: ...", "runtime_error: ...", or "no error".
inline std::string failureOf(
    const std::string& text, std::shared_ptr<const DatacenterTable> datacenters = tables().datacenters)
{
    try {
        parse_proxy_rules(QString::fromStdString(text), std::move(datacenters), tables().ipGroups);
    } catch (const std::exception& e) {
        const char* kind = typeid(e) == typeid(std::invalid_argument) ? "invalid_argument"
            : typeid(e) == typeid(std::logic_error)                   ? "logic_error"
            : typeid(e) == typeid(std::runtime_error)                 ? "runtime_error"
                                                                      : "other";
        return std::string(kind) + ": " + e.what();
    }
    return "no error";
}

// Collects what the process-wide log receives while a test runs.
class LogRecorder : public Log::Writer {
public:
    static LogRecorder& instance()
    {
        static const std::shared_ptr<LogRecorder> recorder = [] {
            auto writer = std::make_shared<LogRecorder>();
            (Log::exists() ? Log::instance() : Log::create())->addWriter(writer);
            return writer;
        }();
        return *recorder;
    }
    void write(int level, const std::string& message) override
    {
        std::lock_guard lock(mutex);
        lines.push_back(std::string(Log::levelName(level)) + " " + message);
    }
    std::vector<std::string> take()
    {
        std::lock_guard lock(mutex);
        return std::exchange(lines, {});
    }

private:
    std::mutex mutex;
    std::vector<std::string> lines;
};

} // namespace rulestest
