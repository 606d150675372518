#include "Layers.h"

#include <QJSEngine>

Layers::Layers()
    : priority(new LayerSnackbarPriority(this))
{
}

Layers* Layers::instance()
{
    static Layers* layers = new Layers;
    return layers;
}

Layers* Layers::create(QQmlEngine*, QJSEngine*)
{
    Layers* layers = instance();
    QJSEngine::setObjectOwnership(layers, QJSEngine::CppOwnership);
    return layers;
}
