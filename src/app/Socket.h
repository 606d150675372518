#pragma once

// The socket record belongs to connection monitoring; the application layer keeps this name.
#include "monitoring/Socket.h"
