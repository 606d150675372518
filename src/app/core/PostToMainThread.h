#pragma once

#include <functional>

class QObject;

// Runs the work later on the GUI thread, only while the context object still lives then.
// Callable from any thread; a null context drops the work. The work must not be empty.
void postToMainThread(QObject* context, std::function<void()> work);
