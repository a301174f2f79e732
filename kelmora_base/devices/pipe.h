#pragma once

#include "kelmora_base/devices/file.h"

#include <string>

namespace kelmora {

// A named pipe (FIFO), made on open when create is set. Create and truncate never reach open(2).
class pipe_t : public file_t {
public:
    explicit pipe_t(const std::string& path);

    // Refuses a path that is not a FIFO, also one swapped in between the check and the open.
    void open() override;
};

} // namespace kelmora
