#pragma once

#include <win/wmi.h>

#include <memory>
#include <string>
#include <vector>

// A connection to one namespace of the system's management instrumentation, for the tweaks and
// the adapter functions: queries by class and property names, one text per property. Made by
// `connectWmi`; released when it goes. Used by the thread that made it.
class WmiConnection {
public:
    explicit WmiConnection(std::unique_ptr<win::WmiServices> services);

    // "SELECT <names joined by ','> FROM <classText>": one row per object, one text per name in
    // order: a text as it is, a number in decimal, a flag as "1" or "0", anything else (null
    // included) empty. Throws std::runtime_error "IWbemServices::ExecQuery() returned error
    // 0x...." when the query fails.
    std::vector<std::vector<std::wstring>> select(
        const std::wstring& classText, const std::vector<std::wstring>& names);
    // The property of the first object whose property is a text; empty when none is. Throws as
    // `select`.
    std::wstring queryString(const std::wstring& query, const std::wstring& property);
    std::wstring queryString(const std::string& query, const std::wstring& property);

    win::WmiServices& services() { return *wbem; }

private:
    std::unique_ptr<win::WmiServices> wbem;
};

// Connects to `nameSpace` ("ROOT\\CIMV2"). Throws std::runtime_error "IWbemLocator::ConnectServer()
// returned error 0x...." when the connection fails.
WmiConnection connectWmi(const std::wstring& nameSpace);

// A system result code as "0x" and eight upper-case hexadecimal digits.
std::string resultCodeText(win::HResult code);
