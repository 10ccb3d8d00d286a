// The banner visibility the game asked for last.
#pragma once

enum class BannerStatus { Show = 0, Hide = 1 };
