#pragma once

#include "app/services/Diagnostics.h"
#include "support/services/ServiceJournal.h"

#include <utility>
#include <vector>

namespace testsupport {

class FakeDiagnostics : public services::Diagnostics, public JournalEntry {
public:
    explicit FakeDiagnostics(std::shared_ptr<ServiceJournal> j);
    bool isActive() const override { return true; }
    void report(const QString& type, const QString& payload) override;
    std::vector<std::pair<QString, QString>> reports;
};

inline FakeDiagnostics::FakeDiagnostics(std::shared_ptr<ServiceJournal> j)
    : JournalEntry(std::move(j), "Diagnostics")
{
}

inline void FakeDiagnostics::report(const QString& type, const QString& payload)
{
    reports.emplace_back(type, payload);
}

} // namespace testsupport
