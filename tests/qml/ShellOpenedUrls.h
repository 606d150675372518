#pragma once

// The desktop's handler of web addresses while the shell tests run: every address a screen hands
// to the browser (Qt.openUrlExternally) is recorded here instead of leaving the machine. Tests
// read `urls` and start afresh with `clear`.
#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

class ShellOpenedUrls : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList urls READ urls NOTIFY urlsChanged)
public:
    ShellOpenedUrls()
    {
        for (const char* scheme : { "http", "https", "mailto" })
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~ShellOpenedUrls() override
    {
        for (const char* scheme : { "http", "https", "mailto" })
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    QStringList urls() const { return opened; }
    Q_INVOKABLE void clear()
    {
        opened.clear();
        Q_EMIT urlsChanged();
    }

public Q_SLOTS:
    void open(const QUrl& url)
    {
        opened.append(url.toString());
        Q_EMIT urlsChanged();
    }

Q_SIGNALS:
    void urlsChanged();

private:
    QStringList opened;
};
