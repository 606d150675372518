#include "Where.h"

#include <cstdio>

int main()
{
    std::printf("%s\n%s\n%s\n", sourcePlace(), otherPlace(), __FILE__);
}
