#pragma once
// Opens web links in the system browser or store app. On the desktop only http:// and https://
// links are opened, with xdg-open started directly (never through a shell); any other scheme is
// refused with a log line. The test double records the links instead.
#include <string>
#include <string_view>

namespace engine {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // True when the link was handed to the browser.
    virtual bool Open(std::string_view url) = 0;

    // The bound opener (not owned), or nullptr: Open through no binding refuses with a warning.
    static LinkOpener* Use(LinkOpener* service);
    static LinkOpener* Bound();
    // Opens through the bound opener; false (with a warning) when none is bound.
    static bool OpenLink(std::string_view url);
};

}  // namespace engine
