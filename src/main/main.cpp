#include "app/Startup.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(brevanoPlugin)

int main(int argc, char** argv)
{
    return Startup::main(argc, argv);
}
