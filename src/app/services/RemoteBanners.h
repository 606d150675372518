#pragma once

#include "app/services/SimpleWsClientBase.h"

#include <QString>

#include <string>

namespace services {

// The home page's remote banners of one login. Made by BrevanoApp::startNetworkMap, a child of
// the application object, deleted later by the logout. GUI thread.
class RemoteBanners : public SimpleWsClientBase {
    Q_OBJECT
public:
    using SimpleWsClientBase::SimpleWsClientBase;

    // The last banner configuration; empty when none.
    virtual QString bannerText() const = 0;

    // Whether a stored banner configuration (UTF-8 JSON) has the expected structure: an array
    // whose every element has a numeric "id", a text "slug", the objects "available_locales",
    // "default_locale", "metadata" and "primary_button_action", the last with a text "type".
    // An empty text is not valid.
    static bool isValidBannerConfig(const std::string& text);
};

} // namespace services
