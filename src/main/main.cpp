#include "app/Startup.h"

#include <QtQml/qqmlextensionplugin.h>

#include <exception>
#include <iostream>

Q_IMPORT_QML_PLUGIN(brevanoPlugin)

int main(int argc, char** argv)
{
    try {
        Startup startup(argc, argv);
        return startup.run();
    } catch (const std::exception& e) {
        // Start-up errors end the process; say why on the way out.
        std::cerr << e.what() << std::endl;
        return 1;
    }
}
