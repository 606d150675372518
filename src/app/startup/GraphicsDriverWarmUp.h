#pragma once

#include <QFuture>

// The window's graphics driver, loaded and set up on a worker thread while the start goes on.
// Before its first window the scene graph probes OpenGL on the GUI thread with a context of its
// own, and the first context of the process loads the driver: with a software driver (Mesa's
// llvmpipe, which loads and initialises LLVM) that is some 70 ms, in which the GUI thread does
// nothing else. A context made and dropped on a worker beforehand leaves the driver loaded, and
// the probe then takes a few milliseconds. Only where Qt Quick draws with OpenGL on the X window
// system; elsewhere the future is finished at once. Called on the GUI thread once the application
// object exists; wait for the future before the first Qt Quick window, so that the probe never
// meets the driver half set up.
QFuture<void> warmUpGraphicsDriver();
