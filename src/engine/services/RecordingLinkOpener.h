#pragma once
// Test double of the link opener: records every link the game asks to open and answers as the
// desktop opener would (http and https links with a host are opened, the rest refused with the
// same warning), without starting any program. `acceptAll` makes it accept every link.
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/LinkOpener.h"

namespace engine {

class RecordingLinkOpener : public LinkOpener {
public:
    bool Open(std::string_view url) override;

    bool acceptAll = false;
    std::vector<std::string> asked;   // every link, in order
    std::vector<std::string> opened;  // the links that were accepted
};

}  // namespace engine
