#include <emscripten/emscripten.h>

#include "platform/engine/app_services.h"

namespace rf {

// The browser knows whether it is offline; a page cannot see the machine's interfaces.
Reachability probe_network_interfaces() {
    const int online = EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine !== false) ? 1 : 0; });
    return online ? Reachability::ViaLocalArea : Reachability::NotReachable;
}

}  // namespace rf
