/*
 * Gates the start-up scene: the routine begun by Start reads the locale from the environment,
 * tests it against the restriction lists and either ends there or goes on to load the home scene.
 * Before loading it may wait for a web request made on a detached thread. That thread and the
 * component share one Lookup, whose two atomics carry the end of the request one way and the
 * cancel the other.
 */
#include "game/ads/APlayerFilter.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <thread>

#include "engine/base/Log.h"
#include "engine/services/Reachability.h"
#include "engine/services/WebRequest.h"
#include "game/core/SceneMgr.h"

namespace game {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

APlayerFilter::Locale APlayerFilter::ParseLocale(std::string_view text) {
    // language[_territory][.codeset][@modifier]
    text = text.substr(0, std::min(text.find('.'), text.find('@')));
    Locale out;
    // Either separator is accepted; with none the whole text is the language, so "en" gives {"en",
    // ""}.
    const std::size_t sep = text.find_first_of("_-");
    out.language = std::string(text.substr(0, sep));
    if (sep != std::string_view::npos) out.region = std::string(text.substr(sep + 1));
    return out;
}

APlayerFilter::Locale APlayerFilter::DeviceLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return ParseLocale(value);
    }
    return {};
}

// A language entry must equal the bare language or language_region, while a region entry only has
// to occur somewhere in the region. The device's parts are rejoined with an underscore, so "zh-TW"
// is compared as "zh_tw".
bool APlayerFilter::IsRestricted(const Locale& locale) const {
    const std::string language = Lower(locale.language);
    const std::string full =
        locale.region.empty() ? language : language + "_" + Lower(locale.region);
    for (const std::string& restricted : RestrictLanguages) {
        const std::string r = Lower(restricted);
        if (!r.empty() && (r == language || r == full)) return true;
    }
    const std::string region = Lower(locale.region);
    for (const std::string& restricted : RestrictRegions) {
        const std::string r = Lower(restricted);
        // An empty entry is skipped because find("") succeeds on every string and would restrict
        // everyone.
        if (!r.empty() && region.find(r) != std::string::npos) return true;
    }
    return false;
}

APlayerFilter::~APlayerFilter() {
    // Only signals the request; nothing joins the thread, which keeps the Lookup alive through its
    // own shared_ptr.
    if (lookup_) lookup_->cancel = true;
}

void APlayerFilter::Start() {
    StartRoutine(Run());
}

engine::Routine APlayerFilter::Run() {
    const Locale locale = DeviceLocale();
    if (IsRestricted(locale)) {
        engine::Log::Info("APlayerFilter: the device language or region (" + locale.language +
                          (locale.region.empty() ? "" : "_" + locale.region) +
                          ") is restricted; the game stays on the start-up scene");
        stopped_ = true;
        co_return;
    }
    if (!RestrictRegionsByIP.empty() && !IPSite.empty() && engine::Reachability::IsReachable()) {
        if (std::string refusal = engine::WebRequest::Refusal(IPSite); !refusal.empty()) {
            engine::Log::Warning("APlayerFilter: the IP lookup " +
                                 engine::WebRequest::MaskedUrl(IPSite) +
                                 " was not requested: " + refusal);
        } else {
            auto lookup = std::make_shared<Lookup>();
            lookup_ = lookup;
            std::thread([lookup, url = IPSite] {
                engine::WebRequestSettings settings;
                settings.maxBytes = 64 * 1024;
                // The answer decides nothing: only the wait for it matters.
                (void)engine::WebRequest::Get(url, settings, &lookup->cancel);
                lookup->done = true;
            }).detach();
            co_await engine::Wait::Until([&lookup] { return lookup->done.load(); });
            lookup_.reset();
        }
    }
    finished_ = true;
    SceneMgr::LoadScene(kHomeScene, "");
}

}  // namespace game
