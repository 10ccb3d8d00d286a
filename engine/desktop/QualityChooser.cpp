/*
 * Gathers frame times for the current level and judges it by their median, so a few slow frames do
 * not decide. With the default options, frames 1 to 8 are skipped, 9 to 32 are measured, and Fast
 * tries Smooth below 14 * 0.4 = 5.6 ms.
 */
#include "engine/desktop/QualityChooser.h"

#include <algorithm>

namespace engine {

QualityChooser::QualityChooser(QualityLevel start, QualityChooserOptions options)
    : options_(options), level_(start) {}

bool QualityChooser::addFrame(double ms) {
    if (settled_) return false;
    if (++seen_ <= options_.skipFrames) return false;
    samples_.push_back(ms);
    if (static_cast<int>(samples_.size()) < options_.sampleFrames) return false;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    samples_.clear();
    // A new level skips its own first frames too.
    seen_ = 0;
    if (median > options_.budgetMs) {
        settled_ = true;
        if (level_ == QualityLevel::Fast) return false;
        level_ = QualityLevel::Fast;
        return true;
    }
    if (level_ == QualityLevel::Fast && !triedUp_ && median < options_.budgetMs * options_.tryUpBelow) {
        triedUp_ = true;
        level_ = QualityLevel::Smooth;
        return true;
    }
    settled_ = true;
    return false;
}

} // namespace engine
