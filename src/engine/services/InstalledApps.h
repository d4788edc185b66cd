#pragma once
// Which other apps are installed on this device. On the desktop it is a settings list of
// package identifiers; the test double is the same list set from code.
#include <string>
#include <string_view>

namespace engine {

class InstalledApps {
public:
    virtual ~InstalledApps() = default;
    virtual bool IsInstalled(std::string_view packageId) const = 0;

    // The bound service (not owned), or nullptr: nothing counts as installed.
    static InstalledApps* Use(InstalledApps* service);
    static InstalledApps* Bound();
};

}  // namespace engine
