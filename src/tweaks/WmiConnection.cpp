#include "tweaks/WmiConnection.h"

#include "app/log/Log.h"
#include "runtime/ClientBase.h"

#include <win/StandInStore.h>

#include <fmt/format.h>

#include <QString>

#include <set>
#include <stdexcept>

std::string formatComError(win::HResult code)
{
    return fmt::format("0x{:08X}", std::uint32_t(code));
}

WmiConnection::WmiConnection(std::unique_ptr<win::WmiServices> services)
    : wbem(std::move(services))
{
}

WmiConnection connectWmi(const std::wstring& nameSpace)
{
    initComOnce();
    std::unique_ptr<win::WmiServices> services;
    const win::HResult result = win::WmiServices::connect(nameSpace, services);
    if (result != win::WbemOk)
        throw std::runtime_error("IWbemLocator::ConnectServer() returned error " + formatComError(result));
    return WmiConnection(std::move(services));
}

std::vector<std::vector<std::wstring>> WmiConnection::select(
    const std::wstring& classText, const std::vector<std::wstring>& names)
{
    std::wstring query = L"SELECT ";
    for (std::size_t i = 0; i < names.size(); ++i)
        query += (i ? L"," : L"") + names[i];
    query += L" FROM " + classText;
    std::vector<win::WmiObject> objects;
    const win::HResult result = wbem->execQuery(query, objects);
    if (result != win::WbemOk)
        throw std::runtime_error("IWbemServices::ExecQuery() returned error " + formatComError(result));
    std::vector<std::vector<std::wstring>> rows;
    for (const auto& object : objects) {
        std::vector<std::wstring> row;
        for (const auto& name : names) {
            const auto value = object.find(name);
            std::wstring text;
            if (value != object.end()) {
                if (const auto* s = std::get_if<std::wstring>(&value->second))
                    text = *s;
                else if (const auto* n = std::get_if<std::int32_t>(&value->second))
                    text = std::to_wstring(*n);
                else if (const auto* b = std::get_if<bool>(&value->second))
                    text = *b ? L"1" : L"0";
            }
            row.push_back(std::move(text));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<win::WmiObject> WmiConnection::run(const std::wstring& query)
{
    std::vector<win::WmiObject> objects;
    const win::HResult result = wbem->execQuery(query, objects);
    if (result != win::WbemOk)
        throw std::runtime_error("IWbemServices::ExecQuery() returned error " + formatComError(result));
    return objects;
}

std::wstring WmiConnection::queryString(const std::wstring& query, const std::wstring& property)
{
    for (const auto& object : run(query)) {
        const auto value = object.find(property);
        if (value != object.end())
            if (const auto* s = std::get_if<std::wstring>(&value->second))
                return *s;
    }
    return {};
}

std::wstring WmiConnection::queryString(const std::string& query, const std::wstring& property)
{
    return queryString(QString::fromStdString(query).toStdWString(), property);
}

std::int32_t WmiConnection::queryInt(const std::wstring& query, const std::wstring& property)
{
    for (const auto& object : run(query)) {
        const auto value = object.find(property);
        if (value != object.end())
            if (const auto* n = std::get_if<std::int32_t>(&value->second))
                return *n;
    }
    return 0;
}

std::int32_t WmiConnection::queryInt(const std::string& query, const std::wstring& property)
{
    return queryInt(QString::fromStdString(query).toStdWString(), property);
}

std::map<std::wstring, std::wstring> WmiConnection::allProperties(const std::wstring& className)
{
    if (const auto result = wbem->getObject(className); result != win::WbemOk)
        throw std::runtime_error("IWbemServices::GetObject() failed with error " + std::to_string(result));
    std::vector<std::wstring> listed;
    if (const auto result = wbem->propertyNames(className, listed); result != win::WbemOk)
        throw std::runtime_error("IWbemClassObject::GetNames() failed with error " + std::to_string(result));
    std::set<std::wstring> names;
    for (auto& name : listed) {
        if (!name.empty())
            names.insert(std::move(name));
    }
    std::map<std::wstring, std::wstring> properties;
    for (const auto& name : names) {
        std::wstring value = queryString(L"SELECT " + name + L" FROM " + className, name);
        if (!value.empty())
            properties.emplace(name, std::move(value));
    }
    return properties;
}

Wow64FsRedirectionGuard::~Wow64FsRedirectionGuard() = default;

std::wstring knownFolderPath(KnownFolder folder)
{
    switch (folder) {
    case KnownFolder::Windows:
        return QString::fromStdString(win::StandInStore::defaultFolder() + "/windows").toStdWString();
    }
    LOG(error, makeFormat("Cannot get known folder path (error 0x%08X)") % 0x80070002u);
    return {};
}
