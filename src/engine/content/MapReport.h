#pragma once
// The problems found while loading a map: errors (the map is refused) and warnings (something
// is ignored). Every message is one line that names the file and, where it applies, the layer,
// the object (id and name) and the property.
//
// Errors are kept up to a cap (50 by default) so that a badly broken map still gives a short,
// useful list; the ones past the cap are only counted.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class MapReport {
public:
    static constexpr std::size_t kDefaultMaxErrors = 50;
    explicit MapReport(std::size_t maxErrors = kDefaultMaxErrors) : maxErrors_(maxErrors) {}

    void Error(std::string message);
    void Warning(std::string message);

    bool ok() const { return errorCount_ == 0; }
    // Every error, counted past the cap too.
    std::size_t errorCount() const { return errorCount_; }
    // The kept errors (at most the cap).
    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<std::string>& warnings() const { return warnings_; }

    // The kept errors, then "... and N more errors" when some were past the cap.
    std::vector<std::string> ErrorLines() const;
    // Writes the warnings and the error lines to the log.
    void Log() const;

private:
    std::size_t maxErrors_;
    std::size_t errorCount_ = 0;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};

}  // namespace engine
