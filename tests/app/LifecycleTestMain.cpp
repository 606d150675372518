// The lifecycle tests make an application object per test (it is the QApplication), so this
// main makes none. The client runtime trusts the in-process local service's certificate.
#include "support/LocalService.h"
#include "support/LogKeeper.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::LogKeeper::install();
    testsupport::TempDir certificates;
    const QString file = certificates.file("service.crt");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    out.write(QByteArray::fromStdString(testsupport::LocalService::credentials().certificatePem));
    out.close();
    qputenv("BREVANO_WS_CA_FILE", file.toLocal8Bit());
    return RUN_ALL_TESTS();
}
