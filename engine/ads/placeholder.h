#pragma once
// What the local ad service puts on screen in desktop runs: plain panels, no real ad.

#include <vector>

#include "engine/ads/banner.h"
#include "engine/ui/draw_list.h"

namespace engine::ads {

// A full-screen panel with "Advertisement" and the whole seconds left before it closes.
void drawFullScreenPlaceholder(int secondsLeft, std::vector<ui::DrawItem>& out);
// A strip of the banner's size at the top or bottom centre of the view.
void drawBannerPlaceholder(const BannerSettings& banner, std::vector<ui::DrawItem>& out);

}  // namespace engine::ads
