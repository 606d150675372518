#include "app/ProxyRuleFileCheck.h"

#include "app/log/Log.h"
#include "proxy/rules/VerifyProxyRules.h"

#include <QCoreApplication>
#include <QMessageBox>

void checkProxyRuleFile(const std::string& path)
{
    const std::string report = verify_proxy_rules(path);
    LOG(info, report);
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("main", "Verify proxy rule file"),
        QString::fromStdString(report), QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}
