#pragma once

#include "app/services/RemoteSurveys.h"
#include "support/services/FakeFetcher.h"

namespace testsupport {

class FakeRemoteSurveys : public FakeFetcher<services::RemoteSurveys> {
public:
    FakeRemoteSurveys(QObject* parent, std::shared_ptr<ServiceJournal> j);
    QString responseText() const override { return response; }
    QString response;
};

inline FakeRemoteSurveys::FakeRemoteSurveys(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : FakeFetcher(parent, std::move(j), "RemoteSurveys")
{
}

} // namespace testsupport
