#include "tweaks/WmiConnection.h"

#include "runtime/ClientBase.h"

#include <fmt/format.h>

#include <QString>

#include <stdexcept>

std::string resultCodeText(win::HResult code)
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
        throw std::runtime_error("IWbemLocator::ConnectServer() returned error " + resultCodeText(result));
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
        throw std::runtime_error("IWbemServices::ExecQuery() returned error " + resultCodeText(result));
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

std::wstring WmiConnection::queryString(const std::wstring& query, const std::wstring& property)
{
    std::vector<win::WmiObject> objects;
    const win::HResult result = wbem->execQuery(query, objects);
    if (result != win::WbemOk)
        throw std::runtime_error("IWbemServices::ExecQuery() returned error " + resultCodeText(result));
    for (const auto& object : objects) {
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
