#pragma once

#include "Middle.h"
