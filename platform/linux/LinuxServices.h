// The Linux implementations of the platform services. A program creates one
// LinuxServices after its QApplication and keeps it for its whole run.
#pragma once

#include <memory>

#include "platform/Services.h"
#include "platform/linux/VersionNote.h"

namespace platform {

class LinuxServices {
public:
    LinuxServices();
    ~LinuxServices();
    LinuxServices(const LinuxServices&) = delete;
    LinuxServices& operator=(const LinuxServices&) = delete;

    Services all() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
