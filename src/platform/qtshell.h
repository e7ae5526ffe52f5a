// Opening files and web addresses with the system's default handler (QDesktopServices).
#pragma once

#include "documents/services.h"

namespace statrix {

class QtShell : public ShellService {
public:
    bool Open(const std::string& target) override;
};

} // namespace statrix
