// The size of a banner in screen points. The smart banner spans the full width of the screen and takes
// its height from the screen's height, as mobile banners do.
#pragma once

namespace kits::ads {

class AdSize {
public:
    constexpr AdSize(int width, int height) : width_(width), height_(height) {}

    static constexpr AdSize banner() { return {320, 50}; }
    static constexpr AdSize largeBanner() { return {320, 100}; }
    static constexpr AdSize mediumRectangle() { return {300, 250}; }
    static constexpr AdSize leaderboard() { return {728, 90}; }
    static constexpr AdSize smartBanner() { return AdSize(fullWidth, 0); }

    bool isFullWidth() const { return width_ == fullWidth; }
    // The width and height on a screen of the given size.
    int widthOn(int screenWidth) const { return isFullWidth() ? screenWidth : width_; }
    int heightOn(int screenHeight) const {
        if (!isFullWidth()) return height_;
        return screenHeight <= 400 ? 32 : (screenHeight <= 720 ? 50 : 90);
    }
    bool operator==(const AdSize&) const = default;

private:
    static constexpr int fullWidth = -1;
    int width_;
    int height_;
};

} // namespace kits::ads
