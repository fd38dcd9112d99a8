/*
 * Lists the shared libraries mapped into the process and pins those that appeared since an earlier
 * listing.
 */
#include "app/desktop/library_pins.h"

#include <dlfcn.h>
#include <link.h>

namespace rf {

std::set<std::string> loaded_libraries() {
    std::set<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name) static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
            return 0;
        },
        &names);
    return names;
}

void pin_libraries_loaded_since(const std::set<std::string>& before) {
    // RTLD_NOLOAD only reopens what is still mapped, and RTLD_NODELETE then keeps it there.
    for (const std::string& name : loaded_libraries())
        if (!before.count(name)) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace rf
