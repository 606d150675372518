#pragma once

namespace testsupport {

// The body of the plain test main: the tests with the user's own folders, in a QCoreApplication.
int plainMain(int argc, char** argv);

} // namespace testsupport
