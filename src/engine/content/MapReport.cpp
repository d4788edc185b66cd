/*
 * Collects load problems as text lines and counts errors apart from the lines kept, so whether a
 * map passes does not depend on the cap.
 */
#include "engine/content/MapReport.h"

#include <fmt/format.h>

#include "engine/base/Log.h"

namespace engine {

void MapReport::Error(std::string message) {
    ++errorCount_;
    if (errors_.size() < maxErrors_) errors_.push_back(std::move(message));
}

void MapReport::Warning(std::string message) {
    // Warnings repeat per object at worst; keep them bounded like the errors.
    if (warnings_.size() < maxErrors_) warnings_.push_back(std::move(message));
}

std::vector<std::string> MapReport::ErrorLines() const {
    std::vector<std::string> lines = errors_;
    // With a cap of 50 and 53 errors, 50 lines are followed by "... and 3 more errors".
    if (errorCount_ > errors_.size())
        lines.push_back(fmt::format("... and {} more errors", errorCount_ - errors_.size()));
    return lines;
}

void MapReport::Log() const {
    for (const std::string& w : warnings_)
        engine::Log::Warning(w);
    for (const std::string& e : ErrorLines())
        engine::Log::Error(e);
}

}  // namespace engine
