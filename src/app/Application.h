#pragma once
// The frostfire program: sets up the data directory, the log and the profile, then runs the
// game or one of the tool commands.
#include <string>
#include <vector>

namespace app {

// argv without the program name. Returns the process exit code.
int Main(const std::vector<std::string>& argv);

}  // namespace app
