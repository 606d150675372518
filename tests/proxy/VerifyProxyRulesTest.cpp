#include "proxy/rules/VerifyProxyRules.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

std::string verifyText(const testsupport::TempDir& dir, const QByteArray& content)
{
    const QString path = dir.file("rules.txt");
    if (!testsupport::writeFile(path, content))
        return "cannot write test file";
    return verify_proxy_rules(path.toStdString());
}

} // namespace

TEST(VerifyProxyRules, ReportsAsSpecified)
{
    const testsupport::TempDir dir;
    struct Case {
        QByteArray content;
        std::string report;
    };
    const std::vector<Case> cases = {
        { "", "Success" },
        { "default { tcp_bridges: 1; }\ndefault { tcp_bridges: 2; }", "Error:\r\nAllow only one default rule\r\n" },
        { "default { tcp_bridges: 1; semi_auto_fs: true; }\r\ndefault { tcp_bridges: 2; semi_auto_fs: false; }",
            "Error:\r\nAllow only one default rule\r\nMultiple definitions of value: semi automatic FS\r\n" },
        { "default { }\ndefault { udp_bridges: 2; }", "Success" },
        { "foo { }\npass { colour: red; }",
            "Error:\r\nRule was not parsed or parsed incompletely: Unknown rule: foo\r\n"
            "Rule was not parsed or parsed incompletely: Unknown key: colour\r\n" },
        { "pass { remote_dc: 7; ip_group: 8; }", "Success" },
        { "proxify { file: Caf\xc3\xa9.exe; }", "Success" },
        { "pass { file: a.exe;; }", "Error:\r\nCannot parse token: ;\r\n" },
        { "logconnection { }", "Error:\r\nRule logconnection must have duration\r\n" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(verifyText(dir, c.content), c.report) << c.content.toStdString();
}

TEST(VerifyProxyRules, UnreadableFiles)
{
    const testsupport::TempDir dir;
    EXPECT_EQ(verify_proxy_rules(dir.file("missing.txt").toStdString()), "Exception opening/reading file");
    EXPECT_EQ(verify_proxy_rules(dir.path().toStdString()), "Exception opening/reading file");
    EXPECT_EQ(verify_proxy_rules(""), "Exception opening/reading file");
}
