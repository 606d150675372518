#include "Where.h"

const char* otherPlace()
{
    return headerPlace();
}
