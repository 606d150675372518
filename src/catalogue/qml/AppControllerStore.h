#pragma once

class DiskStorage;

// The settings store the application controller's files read and write: the running
// application's, or none (tests without one, the last moments of a shutdown).
DiskStorage* appControllerStore();
