// Static QML modules register with the engine only when the program imports their plugins.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(brevanoPlugin)
Q_IMPORT_QML_PLUGIN(BlurInterfacePlugin)
Q_IMPORT_QML_PLUGIN(BuildInfoPlugin)
Q_IMPORT_QML_PLUGIN(AppsModelPlugin)
Q_IMPORT_QML_PLUGIN(ConnectionDetailsModelPlugin)
Q_IMPORT_QML_PLUGIN(AppConnectionsModelPlugin)
Q_IMPORT_QML_PLUGIN(RttChartControllerPlugin)
Q_IMPORT_QML_PLUGIN(CommunityServersModelPlugin)
Q_IMPORT_QML_PLUGIN(Brevano_LayeringSystemPlugin)
