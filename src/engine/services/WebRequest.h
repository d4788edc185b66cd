#pragma once
// One GET of a web or local address, shared by the services that read from the network (the
// remote configuration, picture downloads).
//
// Addresses: http://, https:// (through libcurl) and file:///absolute/path (file://localhost/
// also; another host is refused; %XX escapes are decoded, an escaped NUL is refused). Check
// first, on the main thread: Refusal(url) says why an address must not be fetched now (another
// scheme, no "//" authority, a file URL naming another host, a web address while Reachability
// says offline), or "" when it may be. Then Get(url, ...) on a worker thread: it blocks until
// the transfer is over and touches neither the log nor the World, so the caller hands the
// outcome to the main thread itself.
//
// Web transfers have a connect and a total timeout, a size cap (a larger answer is an error,
// not a truncated one), and follow at most maxRedirects redirects, only to https, or to http or
// https from an http address (never to file:// or another scheme). Anything but HTTP 200 is an
// error. A cancel flag set by another thread stops a transfer within about 50 ms.
//
// Log lines name an address only through MaskedUrl: query, fragment and user information are
// masked, control characters replaced.
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct WebRequestSettings {
    double connectTimeoutSeconds = 5;
    double totalTimeoutSeconds = 10;
    std::size_t maxBytes = 1 << 20;
    long maxRedirects = 5;
};

struct WebResponse {
    bool ok = false;
    std::string body;   // when ok
    std::string error;  // why not, when !ok; never contains the address
};

class WebRequest {
public:
    WebRequest() = delete;

    // "" when url may be fetched now; otherwise why not, starting with "refused the URL" for a
    // URL that is never allowed, or "offline" for a web address while offline.
    static std::string Refusal(std::string_view url);
    // Reads url (already checked with Refusal). Blocking; any thread. cancel may be nullptr.
    static WebResponse Get(const std::string& url, const WebRequestSettings& settings,
                           const std::atomic<bool>* cancel = nullptr);

    // "http", "https", "file", ... in lower case; "" when the URL has no scheme.
    static std::string SchemeOf(std::string_view url);
    // The local path of a file URL ("file:///a/b%20c" -> "/a/b c"), or "" when the URL names
    // another host, no absolute path, or an escaped NUL.
    static std::string FilePath(std::string_view url);
    // The URL as it may be logged: query string and fragment replaced by "***", user
    // information (of any length) by "***@", control characters by '?'; what is left is cut
    // at 300 characters, then "...".
    static std::string MaskedUrl(std::string_view url);
};

}  // namespace engine
