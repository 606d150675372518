#pragma once

// Where the test programs find the build and the checkout. Read when they run, not built in: a
// path compiled into a test made its object differ between checkouts, so a fresh clone compiled
// it again instead of taking it from the shared compiler cache.
#include <filesystem>
#include <string>

namespace testsupport {

// The build folder: every test program lives in its bin/.
const std::filesystem::path& buildDir();

// The checkout the build folder was configured from (recorded there by CMake).
const std::filesystem::path& sourceDir();

// A file of the build folder or of the checkout, by its path relative to it.
std::string buildPath(const std::string& relative);
std::string checkoutPath(const std::string& relative);

} // namespace testsupport
