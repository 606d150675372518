#pragma once

// Reaches up to a later library: the include check refuses it.
#include "high/High.h"
