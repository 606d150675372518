// The product's shared headers plus GoogleTest, for every test program and test helper. QtTest
// stays out: its headers read a definition whose value differs from one test program to the next.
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
