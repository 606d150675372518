#include "support/PlainMain.h"

int main(int argc, char** argv)
{
    return testsupport::plainMain(argc, argv);
}
