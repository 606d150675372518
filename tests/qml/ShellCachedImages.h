#pragma once

// Remote pictures ("image://cache/<address>") as the program's cache serves them, for the shell
// tests: a plain picture for every address except those containing "missing", which cannot be
// had. Every request is recorded, from whichever thread the engine asks on, for the tests to read
// as the context object `cacheImages`.
#include <QMutex>
#include <QObject>
#include <QQuickImageProvider>
#include <QStringList>

class ShellCachedImages : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE QStringList requested() const;
    Q_INVOKABLE void clear();
    void add(const QString& id);

private:
    mutable QMutex m_mutex;
    QStringList m_requested;
};

class ShellCachedImageProvider : public QQuickImageProvider {
public:
    explicit ShellCachedImageProvider(ShellCachedImages* record);
    QImage requestImage(const QString& id, QSize* size, const QSize& requested) override;

private:
    ShellCachedImages* m_record;
};
