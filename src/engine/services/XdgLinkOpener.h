#pragma once
// The desktop link opener: hands http:// and https:// links to the desktop's opener program
// (xdg-open unless told otherwise).
//
// The program is started directly with posix_spawnp and the link as its one argument, never
// through a shell, so nothing in a link (spaces, quotes, ';', '$(...)', '|') is ever
// interpreted. Refused with a warning naming the scheme: every other scheme (javascript:,
// file:, intent:, market:, ...), links without "scheme://host", and links holding control
// characters (which could forge log lines or smuggle arguments). The child is reaped by a
// small thread of its own, so the game never waits for the browser and leaves no zombie.
//
// The program is a constructor setting: tests point it at a harmless script in a temporary
// directory and never run xdg-open.
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/LinkOpener.h"

namespace engine {

class XdgLinkOpener : public LinkOpener {
public:
    explicit XdgLinkOpener(std::string program = "xdg-open");
    ~XdgLinkOpener() override;
    XdgLinkOpener(const XdgLinkOpener&) = delete;
    XdgLinkOpener& operator=(const XdgLinkOpener&) = delete;

    // True when the program was started with the link.
    bool Open(std::string_view url) override;

    const std::string& program() const { return program_; }
    // Waits (for tests) until every started program has ended; false on timeout.
    bool WaitForChildren(double timeoutSeconds);
    // Programs started that have not been reaped yet.
    int running() const;

    // Why a link is not opened, or "" when it may be (http or https, a host, no control
    // characters). The text names the scheme, never the rest of the link.
    static std::string Refusal(std::string_view url);

private:
    struct Children;
    std::string program_;
    std::shared_ptr<Children> children_;
};

}  // namespace engine
