#include "cli/commands.h"

#include <cstdio>

namespace statrix::cli {

int RunDist(const std::vector<std::string>&) {
    std::fputs("statrix-cli dist: not built yet\n", stderr);
    return 2;
}

} // namespace statrix::cli
