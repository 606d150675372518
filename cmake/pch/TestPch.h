// The product's shared headers plus GoogleTest and QtTest, for every test program and test helper.
#pragma once

#include "ProductPch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// What the tests read and start around the code under test: files, folders, processes, clocks.
// Each is parsed once here instead of in most test batches (a batch 7.7 -> 6.2 CPU-seconds).
#include <filesystem>
#include <future>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

// QtTest, written with the definitions of the GUI, widget and network libraries, so that <QTest>
// brings its mouse, key and network helpers in every test program (its header reads them once).
// QTest took a second and QSignalSpy a fifth of one in each batch that included them.
#include <QSignalSpy>
#include <QTest>
