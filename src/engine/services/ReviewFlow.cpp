/*
 * Keeps one process-wide pointer to the bound review service; Use returns the previous one so that
 * a caller can restore it.
 */
#include "engine/services/ReviewFlow.h"

namespace engine {
namespace {
ReviewFlow* gReviewFlow = nullptr;
}

ReviewFlow* ReviewFlow::Use(ReviewFlow* service) {
    ReviewFlow* before = gReviewFlow;
    gReviewFlow = service;
    return before;
}

ReviewFlow* ReviewFlow::Bound() {
    return gReviewFlow;
}

}  // namespace engine
