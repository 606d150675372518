#pragma once

// The background-ping filter lives with the network map.
#include <libbrevano/network_map.h>
