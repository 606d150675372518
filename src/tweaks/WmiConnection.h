#pragma once

#include <win/wmi.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A connection to one namespace of the system's management instrumentation, for the tweaks and
// the adapter functions: queries by class and property names, one text per property. Made by
// `connectWmi`; released when it goes. Used by the thread that made it.
//
// Query texts, class texts and property names are the program's own constants: nothing from
// outside (a device identifier, a name the system or the service gave) may be pasted into them,
// since the query language has no parameters to keep such text from changing the query.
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
    // The property of the first object whose property is a 32-bit number; 0 when none is (no
    // caller tells that apart). Throws as `select`.
    std::int32_t queryInt(const std::wstring& query, const std::wstring& property);
    std::int32_t queryInt(const std::string& query, const std::wstring& property);
    // Every non-empty text property of the class, one query per property name in name order.
    // Throws std::runtime_error "IWbemServices::GetObject() failed with error <decimal>" for an
    // unknown class, and as `select`.
    std::map<std::wstring, std::wstring> allProperties(const std::wstring& className);

    win::WmiServices& services() { return *wbem; }

private:
    std::vector<win::WmiObject> run(const std::wstring& query);

    std::unique_ptr<win::WmiServices> wbem;
};

// Connects to `nameSpace` ("ROOT\\CIMV2"). Throws std::runtime_error "IWbemLocator::ConnectServer()
// returned error 0x...." when the connection fails.
WmiConnection connectWmi(const std::wstring& nameSpace);

// A system result code as "0x" and eight upper-case hexadecimal digits.
std::string formatComError(win::HResult code);

// Switches the file-system redirection of 32-bit programs off for the calling thread while it
// lives. This build runs natively, so there is no redirection and nothing to switch: the guard
// finds no routine and does nothing, as it would on a system without one.
class Wow64FsRedirectionGuard {
public:
    Wow64FsRedirectionGuard() = default;
    // Would put the redirection back.
    ~Wow64FsRedirectionGuard();
    Wow64FsRedirectionGuard(const Wow64FsRedirectionGuard&) = delete;
    Wow64FsRedirectionGuard& operator=(const Wow64FsRedirectionGuard&) = delete;
};

// The system's known folders the program asks for.
enum class KnownFolder { Windows };
// The folder's path; empty (logged) when it cannot be had. The Windows folder here is the
// stand-in store's "windows" folder, so that whatever the program deletes or writes below it
// never touches the host.
std::wstring knownFolderPath(KnownFolder folder);
