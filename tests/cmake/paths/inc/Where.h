#pragma once

inline const char* headerPlace()
{
    return __FILE__;
}
const char* sourcePlace();
const char* otherPlace();
