#include "qt/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerIcons()
{
    Q_INIT_RESOURCE(tarvello);
}

namespace tarvello {

void registerResources()
{
    static const bool registered = (registerIcons(), true);
    (void)registered;
}

} // namespace tarvello
