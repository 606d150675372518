#pragma once

#include "app/services/RemoteBanners.h"
#include "support/services/FakeFetcher.h"

namespace testsupport {

class FakeRemoteBanners : public FakeFetcher<services::RemoteBanners> {
public:
    FakeRemoteBanners(QObject* parent, std::shared_ptr<ServiceJournal> j);
    QString bannersJson() const override { return text; }
    QString text;
};

inline FakeRemoteBanners::FakeRemoteBanners(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : FakeFetcher(parent, std::move(j), "RemoteBanners")
{
}

} // namespace testsupport
