#include "Where.h"

const char* sourcePlace()
{
    return __FILE__;
}
