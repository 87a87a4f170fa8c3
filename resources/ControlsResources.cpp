#include "resources/ControlsResources.h"

#include <QtCore/qglobal.h>
#include <mutex>

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterControlsResources() { Q_INIT_RESOURCE(controls); }

void InitControlsResources()
{
    static std::once_flag once;
    std::call_once(once, RegisterControlsResources);
}
