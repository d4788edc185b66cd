/*
 * Fetches the content of a file or web URL into memory, with a size limit, and reports failures as
 * text in the response. Refusal gives the reason a URL may not be fetched, or an empty string; Get
 * does not call it, so that check belongs to the caller. Get then picks GetFile or GetWeb by the
 * scheme. MaskedUrl prepares a URL for display by hiding its user information, query and fragment.
 */
#include "engine/services/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/services/Reachability.h"

namespace engine {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The scheme must be the one SchemeOf found in this url: substr throws if the offset lies past the
// end.
bool HasAuthority(std::string_view url, std::string_view scheme) {
    return url.substr(scheme.size()).starts_with("://");
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// libcurl needs its global set-up before other use; call_once makes concurrent first callers wait
// until it has finished.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Body {
    std::string text;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
};

// The limit is tested before appending, so text never grows past maxBytes: with a limit of 100 and
// 90 bytes held, a chunk of 16 is rejected whole. The flag lets GetWeb tell this stop from other
// write errors.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    size_t n = size * count;
    if (body->text.size() + n > body->maxBytes) {
        body->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    body->text.append(data, n);
    return n;
}

// At least 1, because libcurl does not read 0 as an immediate timeout: 0.0004 s would otherwise
// become 0 and lift the total limit.
long Milliseconds(double seconds) {
    return std::max(1L, static_cast<long>(seconds * 1000.0));
}

WebResponse GetFile(const std::string& url, const WebRequestSettings& settings) {
    WebResponse response;
    std::ifstream in(WebRequest::FilePath(url), std::ios::binary);
    if (!in) {
        response.error = "cannot open the file";
        return response;
    }
    char buffer[16384];
    // The last, short read fails but still delivers bytes, so gcount is tested too. A file of
    // 20000 bytes arrives as 16384 and then 3616, and the third read gets 0 and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        response.body.append(buffer, static_cast<size_t>(in.gcount()));
        if (response.body.size() > settings.maxBytes) {
            response.body.clear();
            response.error = fmt::format("the file is larger than {} bytes", settings.maxBytes);
            return response;
        }
    }
    if (in.bad()) {
        response.body.clear();
        response.error = "cannot read the file";
        return response;
    }
    response.ok = true;
    return response;
}

WebResponse GetWeb(const std::string& url, const WebRequestSettings& settings,
                   const std::atomic<bool>* cancel) {
    WebResponse response;
    InitCurlOnce();
    CURL* easy = curl_easy_init();
    // The multi handle drives this single transfer so that the loop regains control between steps
    // and can look at cancel, at most about 50 ms after each poll begins.
    CURLM* multi = curl_multi_init();
    if (!easy || !multi) {
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        response.error = "cannot start a web request";
        return response;
    }
    Body body;
    body.maxBytes = settings.maxBytes;
    bool https = WebRequest::SchemeOf(url) == "https";
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that began over https may not be redirected down to plain http.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, settings.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, std::max(0L, settings.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(settings.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(settings.totalTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Frostfire");
    curl_multi_add_handle(multi, easy);

    CURLcode result = CURLE_OK;
    bool cancelled = false;
    int running = 1;
    while (running) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (!running) break;
        if (cancel && *cancel) {
            cancelled = true;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, 50, nullptr);
    }
    if (!cancelled && result == CURLE_OK) {
        int left = 0;
        // curl_multi_perform reports only trouble with the multi handle itself. The transfer's own
        // result comes as a message, which must be read before the handles are cleaned up.
        while (CURLMsg* msg = curl_multi_info_read(multi, &left))
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) result = msg->data.result;
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);

    // The size test comes before the general one because a stop by WriteBody also sets a libcurl
    // error. Only status 200 hands over the body; a 204 or 404 counts as a failure.
    if (cancelled)
        response.error = "cancelled";
    else if (body.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        response.error = fmt::format("the answer is larger than {} bytes", settings.maxBytes);
    else if (result == CURLE_OPERATION_TIMEDOUT)
        response.error = fmt::format("no answer within {} s", settings.totalTimeoutSeconds);
    else if (result != CURLE_OK)
        response.error = curl_easy_strerror(result);  // names the failure, never the URL
    else if (status != 200)
        response.error = fmt::format("the server answered HTTP {}", status);
    else {
        response.ok = true;
        response.body = std::move(body.text);
    }
    return response;
}

}  // namespace

std::string WebRequest::SchemeOf(std::string_view url) {
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    return Lower(url.substr(0, colon));
}

std::string WebRequest::FilePath(std::string_view url) {
    if (SchemeOf(url) != "file" || !HasAuthority(url, "file")) return {};
    std::string_view rest = url.substr(std::string_view("file://").size());
    auto slash = rest.find('/');
    if (slash == std::string_view::npos) return {};
    std::string host = Lower(rest.substr(0, slash));
    if (!host.empty() && host != "localhost") return {};
    std::string_view encoded = rest.substr(slash);
    std::string path;
    for (size_t i = 0; i < encoded.size(); i++) {
        if (encoded[i] == '\0') return {};
        if (encoded[i] == '%' && i + 2 < encoded.size() && HexValue(encoded[i + 1]) >= 0 &&
            HexValue(encoded[i + 2]) >= 0) {
            char c = static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2]));
            if (c == '\0') return {};
            path += c;
            i += 2;
        } else {
            path += encoded[i];
        }
    }
    return path;
}

std::string WebRequest::Refusal(std::string_view url) {
    std::string scheme = SchemeOf(url);
    if (scheme != "file" && scheme != "http" && scheme != "https")
        return "refused the URL: only file://, http:// and https:// are allowed";
    if (!HasAuthority(url, scheme)) return "refused the URL: expected " + scheme + "://";
    if (url.find('\0') != std::string_view::npos)
        return "refused the URL: it contains a NUL character";
    if (scheme == "file" && FilePath(url).empty())
        return "refused the URL: a file URL needs a local absolute path (file:///path)";
    // Only web URLs depend on reachability, so files can still be read offline.
    if (scheme != "file" && !Reachability::IsReachable()) return "offline, not fetching";
    return {};
}

WebResponse WebRequest::Get(const std::string& url, const WebRequestSettings& settings,
                            const std::atomic<bool>* cancel) {
    if (SchemeOf(url) == "file") return GetFile(url, settings);
    return GetWeb(url, settings, cancel);
}

std::string WebRequest::MaskedUrl(std::string_view url) {
    constexpr std::size_t kMaxShown = 300;
    // Masks the whole URL first: the user information may be longer than what is shown.
    std::string out(url);
    auto start = out.find("://");
    start = start == std::string::npos ? out.find(':') : start + 3;
    if (start == std::string::npos) start = 0;
    auto authorityEnd = out.find_first_of("/?#", start);
    auto at = out.rfind('@', authorityEnd == std::string::npos ? out.size() : authorityEnd);
    if (at != std::string::npos && at >= start) out.replace(start, at - start, "***");
    if (auto q = out.find_first_of("?#", start); q != std::string::npos)
        out.replace(q + 1, std::string::npos, "***");
    if (out.size() > kMaxShown) {
        out.resize(kMaxShown);
        out += "...";
    }
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

}  // namespace engine
