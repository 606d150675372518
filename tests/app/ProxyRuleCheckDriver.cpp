// Runs the client's start-up exactly as main does. A start-up function accepts each modal message
// box as soon as it shows and prints what it showed, so the "verify-proxy-rule" path runs
// unattended and a test can read the box from the output.
#include "app/startup/Startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <iostream>

namespace {

std::string escaped(const QString& text)
{
    std::string out;
    for (const char c : text.toStdString())
        out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

void acceptMessageBoxes()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        std::cout << "title: " << box->windowTitle().toStdString() << "\n"
                  << "icon: " << (box->icon() == QMessageBox::Warning ? "warning" : "other") << "\n"
                  << "buttons: " << box->buttons().size() << "\n"
                  << "default: " << (box->defaultButton() == box->button(QMessageBox::Ok) ? "OK" : "other") << "\n"
                  << "text: " << escaped(box->text()) << std::endl;
        box->button(QMessageBox::Ok)->click();
    });
    timer->start(10);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(acceptMessageBoxes)

int main(int argc, char** argv)
{
    return Startup::main(argc, argv);
}
