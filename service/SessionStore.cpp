#include "service/SessionStore.h"

#include <libbrevano/json_reader.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace service {

using libbrevano::wire::JsonReader;
using libbrevano::wire::MalformedJson;

namespace {

bool isHash(const std::string& text)
{
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::runtime_error systemError(const std::string& what, const std::string& path)
{
    return std::runtime_error("Cannot " + what + " " + path + ": " + std::strerror(errno));
}

QJsonObject toJson(const SessionStore::Entry& entry)
{
    QJsonArray bridges;
    for (const int id : entry.selection.restrictedBridges)
        bridges.append(id);
    QJsonArray branches;
    for (const auto& branch : entry.selection.branches)
        branches.append(QString::fromStdString(branch));
    QJsonObject object { { "tokenSha256", QString::fromStdString(entry.tokenHash) },
        { "email", QString::fromStdString(entry.email) }, { "restrictedBridges", bridges },
        { "serverBranches", branches } };
    if (entry.selection.branchMode)
        object["serverBranchMode"] = static_cast<qint64>(*entry.selection.branchMode);
    return object;
}

SessionStore::Entry fromJson(const JsonReader& item)
{
    item.expectObject();
    SessionStore::Entry entry;
    entry.tokenHash = item["tokenSha256"].text();
    if (!isHash(entry.tokenHash))
        item["tokenSha256"].fail("expected the SHA-256 of a token in lower-case hex");
    entry.email = item["email"].text();
    const auto bridges = item["restrictedBridges"];
    for (qsizetype i = 0, n = bridges.size(true); i < n; ++i)
        entry.selection.restrictedBridges.insert(bridges[i].number<int>());
    entry.selection.branchMode = item["serverBranchMode"].optionalNumber<std::uint32_t>();
    const auto branches = item["serverBranches"];
    for (qsizetype i = 0, n = branches.size(true); i < n; ++i)
        entry.selection.branches.insert(branches[i].text());
    return entry;
}

} // namespace

SessionStore::SessionStore(std::string path)
    : file(std::move(path))
{
}

std::string SessionStore::hashOf(const std::string& token)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(token), QCryptographicHash::Sha256).toHex().toStdString();
}

std::vector<SessionStore::Entry> SessionStore::load(std::string& problem) const
{
    problem.clear();
    QFile in(QString::fromStdString(file));
    if (!in.exists())
        return {};
    if (!in.open(QIODevice::ReadOnly)) {
        problem = "cannot read " + file + ": " + in.errorString().toStdString();
        return {};
    }
    std::vector<Entry> entries;
    try {
        const auto root = JsonReader::parse(in.readAll());
        root.expectObject();
        const auto list = root["sessions"];
        for (qsizetype i = 0, n = list.size(); i < n; ++i)
            entries.push_back(fromJson(list[i]));
        return entries;
    } catch (const MalformedJson& e) {
        problem = file + ": " + e.what();
    }
    // Kept as it was for whoever looks; the next save starts a whole new list.
    const std::string aside = file + ".unreadable";
    if (std::rename(file.c_str(), aside.c_str()) == 0)
        problem += "; kept as " + aside;
    return {};
}

void SessionStore::save(const std::vector<Entry>& entries) const
{
    QJsonArray list;
    for (const auto& entry : entries)
        list.append(toJson(entry));
    const QByteArray text = QJsonDocument(QJsonObject { { "sessions", list } }).toJson();

    // Made afresh with the owner's rights only, whatever a file left there had.
    const std::string fresh = file + ".new";
    ::unlink(fresh.c_str());
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw systemError("make", fresh);
    qsizetype written = 0;
    while (written < text.size()) {
        const auto n = ::write(fd, text.constData() + written, static_cast<std::size_t>(text.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const auto error = systemError("write", fresh);
            ::close(fd);
            ::unlink(fresh.c_str());
            throw error;
        }
        written += n;
    }
    // On the disk before it replaces the old list: a machine that stops then keeps one of them.
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    if (!(::close(fd) == 0 && synced)) {
        if (!synced)
            errno = syncError;
        const auto error = systemError("write", fresh);
        ::unlink(fresh.c_str());
        throw error;
    }
    if (std::rename(fresh.c_str(), file.c_str()) != 0) {
        const auto error = systemError("replace", file);
        ::unlink(fresh.c_str());
        throw error;
    }
}

} // namespace service
