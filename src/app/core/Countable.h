#pragma once

#include "app/log/Log.h"

#include <boost/core/demangle.hpp>

#include <atomic>
#include <cstdint>
#include <string>
#include <typeinfo>

// Counts the live instances of a type and logs each construction and destruction, so leaks of
// connection records and capture objects show up in the log. One counter per derived type:
// `class Proxy : public QObject, public Countable<Proxy>`.
template <class T> class Countable {
public:
    Countable()
        : serialNumber(++serials())
    {
        const auto total = ++live();
        LOG(debug, makeFormat("Constructed %1% (total: %2%)") % instanceName() % total);
    }
    ~Countable()
    {
        const auto total = --live();
        LOG(debug, makeFormat("Destructed %1% (total: %2%)") % instanceName() % total);
    }
    Countable(const Countable&) = delete;
    Countable& operator=(const Countable&) = delete;

    // The type name, " #" and the serial number of this instance.
    std::string instanceName() const { return typeName() + " #" + std::to_string(serialNumber); }
    std::uint64_t serial() const { return serialNumber; }

    // Any thread.
    static std::int64_t liveCount() { return live().load(); }
    static std::string typeName() { return boost::core::demangle(typeid(T).name()); }

private:
    static std::atomic<std::uint64_t>& serials()
    {
        static std::atomic<std::uint64_t> value { 0 };
        return value;
    }
    static std::atomic<std::int64_t>& live()
    {
        static std::atomic<std::int64_t> value { 0 };
        return value;
    }

    const std::uint64_t serialNumber;
};
