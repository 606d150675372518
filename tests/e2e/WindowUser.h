#pragma once

// A person in front of the program's window: finds what the screen shows by objectName and acts
// on it only with the mouse and the keyboard, through the window's own input events (QTest), as
// a click or a key press reaches it. Nothing is written into the screens' properties and no
// signal is emitted on their behalf, so a control that is hidden, covered or disabled does not
// answer, as it would not for a person. Pictures of the window for a failed run go to the folder
// BREVANO_JOURNEY_PICTURES names. GUI thread.
#include "support/TestSupport.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

namespace lifecycletest {

class WindowUser {
public:
    explicit WindowUser(QQuickWindow* window)
        : window(window)
    {
    }

    // The visible item with this name, searched through the visual tree (the items of views and
    // repeaters have no QObject parent); among several the first visible one. Null when none shows.
    QQuickItem* find(const QString& name, QQuickItem* under = nullptr) const
    {
        return visibleNamed(under ? under : window->contentItem(), name);
    }

    // The window's object with this name, an item or not (a dialog, a loader, a page's part), shown
    // or not: for what a person sees of it (is it open?), never to act on it.
    QObject* object(const QString& name) const { return window->findChild<QObject*>(name); }

    // The visible item with this name that shows `text` (itself or a text of its own items).
    QQuickItem* findShowing(const QString& name, const QString& text, QQuickItem* under = nullptr) const
    {
        QQuickItem* found = nullptr;
        forEachVisible(under ? under : window->contentItem(), [&](QQuickItem* item) {
            if (!found && item->objectName() == name && showsText(item, text))
                found = item;
        });
        return found;
    }

    // Every visible item with this name, in the order of the visual tree.
    QList<QQuickItem*> findAll(const QString& name, QQuickItem* under = nullptr) const
    {
        QList<QQuickItem*> found;
        forEachVisible(under ? under : window->contentItem(), [&](QQuickItem* item) {
            if (item->objectName() == name)
                found << item;
        });
        return found;
    }

    // The texts the item and its visible items show, for a message when a step fails.
    static QStringList textsOf(QQuickItem* item)
    {
        QStringList texts;
        if (!item)
            return texts;
        forEachVisible(item, [&](QQuickItem* each) {
            const QVariant text = each->property("text");
            if (text.isValid() && !text.toString().isEmpty())
                texts << text.toString();
        });
        return texts;
    }

    // The named page once it has slid into place, as a person waits for it; null after 20 s.
    QQuickItem* pageShown(const QString& name) const
    {
        QQuickItem* page = nullptr;
        testsupport::waitUntil([&] {
            QQuickItem* pages = find(QStringLiteral("pagesLoader"));
            page = find(name);
            return page && pages && pages->x() == 0;
        });
        return page;
    }

    // Waits until the named item shows; null after `timeout`.
    QQuickItem* waitFor(const QString& name, std::chrono::milliseconds timeout = testsupport::walkStepBound) const
    {
        QQuickItem* item = nullptr;
        testsupport::waitUntil([&] { return (item = find(name)) != nullptr; }, timeout);
        return item;
    }

    // Whether the item can take a click at its centre: shown, enabled and within the window. (What
    // covers it is found by the click itself: the event goes to what is on top.)
    bool reachable(QQuickItem* item) const
    {
        if (!item || !item->isVisible() || !item->isEnabled())
            return false;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        if (centre.x() < 0 || centre.y() < 0 || centre.x() >= window->width() || centre.y() >= window->height())
            return false;
        return true;
    }

    // A left click at the item's centre; false when the item is not there to be clicked.
    bool click(QQuickItem* item) const
    {
        if (!reachable(item))
            return false;
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseMove(window, centre);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
        settle();
        return true;
    }
    bool click(const QString& name) const { return click(waitFor(name)); }

    // Clicks the named field and types `text` into it, after selecting what it held; true once
    // the field holds the text. As a person clicks again when no caret came (the first click on
    // a window just shown on an X display can go unanswered), until the field has the focus.
    bool type(const QString& name, const QString& text) const
    {
        QQuickItem* field = waitFor(name);
        if (!field)
            return false;
        testsupport::waitUntil([&] { return click(field) && field->hasActiveFocus(); });
        if (!field->hasActiveFocus())
            return false;
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        // Qt 6.4 types a text into a widget only; into a window key by key.
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        settle();
        return field->property("text").toString() == text;
    }

    // The wheel turned over the item until `done` holds (or the page ends); a person scrolls a
    // long page so to reach its lower part.
    bool scrollUntil(QQuickItem* over, const std::function<bool()>& done, int steps = 40) const
    {
        if (!over)
            return false;
        for (int i = 0; i < steps && !done(); ++i) {
            const QPoint at = over->mapToScene(QPointF(over->width() / 2, over->height() / 2)).toPoint();
            QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(0, -60), QPoint(0, -120), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(window, &wheel);
            settle();
        }
        return done();
    }

    // The window as the user sees it, saved under BREVANO_JOURNEY_PICTURES when that names a
    // folder (for looking at a failed run).
    void picture(const QString& name) const
    {
        const QString folder = qEnvironmentVariable("BREVANO_JOURNEY_PICTURES");
        if (!folder.isEmpty() && QDir().mkpath(folder))
            window->grabWindow().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    // A few turns of the event loop, so that the click's handlers, bindings and layouts have run.
    static void settle()
    {
        testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(60));
    }

private:
    static void forEachVisible(QQuickItem* root, const std::function<void(QQuickItem*)>& visit)
    {
        if (!root->isVisible())
            return;
        visit(root);
        for (auto* child : root->childItems())
            forEachVisible(child, visit);
    }

    static bool showsText(QQuickItem* item, const QString& text)
    {
        if (item->property("text").toString() == text)
            return true;
        const auto children = item->childItems();
        return std::any_of(children.begin(), children.end(),
            [&](QQuickItem* child) { return child->isVisible() && showsText(child, text); });
    }

    static QQuickItem* visibleNamed(QQuickItem* root, const QString& name)
    {
        for (auto* child : root->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->objectName() == name)
                return child;
            if (auto* found = visibleNamed(child, name))
                return found;
        }
        return nullptr;
    }

    QQuickWindow* window;
};

} // namespace lifecycletest
