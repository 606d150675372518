// The service's refusal codes and what each becomes, and the login method a set of credentials
// gives.
#include "account/LoginController.h"

#include <gtest/gtest.h>

using LC = LoginController;

TEST(LoginFailure, ServiceCodesMapToReasons)
{
    struct Case {
        const char* authError;
        const char* errorMessage;
        LC::LoginFailureReason reason;
        const char* message;
        bool keep;
        bool recaptcha;
    };
    const Case cases[] = {
        { "{0421372F-9B40-4D30-B169-C62D30E34E46}", "", LC::TokenNotFound, "{0421372F-9B40-4D30-B169-C62D30E34E46}", false, false },
        { "{34C75CAC-9264-465F-AE51-531B95177E64}", "", LC::TokenNotFound, "{34C75CAC-9264-465F-AE51-531B95177E64}", false, false },
        { "{fd40e9ec-4626-43cd-a173-d1340f59f29b};R61", "", LC::RecaptchaRequired, "{fd40e9ec-4626-43cd-a173-d1340f59f29b};R61", true, true },
        { "{fd40e9ec-4626-43cd-a173-d1340f59f29b};R62", "", LC::RecaptchaRequiredClick, "{fd40e9ec-4626-43cd-a173-d1340f59f29b};R62", true, false },
        { "{fd40e9ec-4626-43cd-a173-d1340f59f29b};R63", "", LC::TokenNotFound, "{fd40e9ec-4626-43cd-a173-d1340f59f29b};R63", false, false },
        { "{e2383ac2-7e4e-486e-9ad8-a099dc2665be}", "", LC::RecaptchaInvalid, "{e2383ac2-7e4e-486e-9ad8-a099dc2665be}", true, false },
        { "{829961b2-e497-44c7-8c2f-870a48d44cb3}", "", LC::RecaptchaExpired, "{829961b2-e497-44c7-8c2f-870a48d44cb3}", true, true },
        { "{8c573b11-3a63-4acd-b961-e766f1dbc6e1};email", "", LC::TwoFactorAuthRequired, "{8c573b11-3a63-4acd-b961-e766f1dbc6e1};email", true, false },
        { "{07721a4f-69fb-4d24-b2ce-9e192d6f6dec}", "", LC::TwoFactorAuthRequired, "{07721a4f-69fb-4d24-b2ce-9e192d6f6dec}", true, false },
        { " {4C7E3A1A-25EB-40AA-9694-F03D2DA19795} ", "", LC::EmailNotApproved, "{4C7E3A1A-25EB-40AA-9694-F03D2DA19795}", false, false },
        { "{4c7e3a1a-25eb-40aa-9694-f03d2da19795}", "", LC::Other, "{4c7e3a1a-25eb-40aa-9694-f03d2da19795}", false, false },
        { "{3F0724D0-5062-4E98-A036-1F2008FDAA87}", "", LC::EmailConfirmationRequired, "{3F0724D0-5062-4E98-A036-1F2008FDAA87}", false, false },
        { "{7C4117B2-BFB6-4FE7-8F73-EE97816FEE72}", "", LC::SocialAccountEmailRequired, "{7C4117B2-BFB6-4FE7-8F73-EE97816FEE72}", false, false },
        { "{EB602EE5-68F8-4EB2-A6AD-E1DBC3A6D307}", "", LC::AuthServerChanged, "{EB602EE5-68F8-4EB2-A6AD-E1DBC3A6D307}", false, false },
        { "{2f2bc2cb-a80e-48a0-b56a-35dab33e968d};google_signin;a@b.c", "", LC::SocialAccountEmailAlreadyLinked, "google", false, false },
        { "{2f2bc2cb-a80e-48a0-b56a-35dab33e968d}", "", LC::SocialAccountEmailAlreadyLinked, "", false, false },
        { "{2f2bc2cb-a80e-48a0-b56a-35dab33e968d}:google_signin;", "", LC::SocialAccountEmailAlreadyLinked, "", false, false },
        { "{2f2bc2cb-a80e-48a0-b56a-35dab33e968d};google", "", LC::SocialAccountEmailAlreadyLinked, "", false, false },
        { "Expired: {1423f340-b495-4aa2-98af-30d8251a1335}", "", LC::PasswordExpired, "Expired: {1423f340-b495-4aa2-98af-30d8251a1335}", false, false },
        { "", "Web service answered HTTP 500", LC::InternalError, "Web service answered HTTP 500", false, false },
        { "  ", "", LC::InternalError, "", false, false },
        { "Invalid e-mail or password.", "Authentication failed", LC::Other, "Invalid e-mail or password.", false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.authError);
        const auto failure = LC::failureFor(QString::fromUtf8(c.authError), QString::fromUtf8(c.errorMessage));
        EXPECT_EQ(failure.reason, c.reason);
        EXPECT_EQ(failure.message, QString::fromUtf8(c.message));
        EXPECT_EQ(failure.keepPending, c.keep);
        EXPECT_EQ(failure.startRecaptchaFirst, c.recaptcha);
    }
}

TEST(LoginFailure, LoginMethodFirstMatchWins)
{
    struct Case {
        LC::UserPassword credentials;
        std::size_t index;
        std::string text;
    };
    const Case cases[] = {
        { { "pw", "stored", 1, "access", "session", "" }, 1, "pw" },
        { { "", "stored", 1, "access", "session", "" }, 2, "stored" },
        { { "", "", 1, "google", "session", "" }, 3, "google" },
        { { "", "", 0, "discord", "session", "" }, 6, "discord" },
        { { "", "", 2, "unknown", "session", "" }, 0, "" },
        { { "", "", 0, "", "session", "recaptcha" }, 5, "session" },
        { { "", "", 0, "", "", "recaptcha" }, 0, "" },
    };
    for (const auto& c : cases) {
        const auto method = LC::loginMethodFor(c.credentials);
        EXPECT_EQ(method.index(), c.index);
        std::string text;
        std::visit(
            [&](const auto& m) {
                if constexpr (requires { m.password; })
                    text = m.password;
                else if constexpr (requires { m.encryptedPassword; })
                    text = m.encryptedPassword;
                else if constexpr (requires { m.accessToken; })
                    text = m.accessToken;
                else if constexpr (requires { m.sessionToken; })
                    text = m.sessionToken;
            },
            method);
        EXPECT_EQ(text, c.text);
    }
}
