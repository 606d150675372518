// The product's shared headers plus GoogleTest, for every test program and test helper. QtTest
// stays out: its headers read a definition whose value differs from one test program to the next.
#pragma once

#include "ProductPch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
