#include "engine/ads/placeholder.h"

#include <string>

namespace engine::ads {
namespace {

constexpr float kViewWidth = 540, kViewHeight = 960;
constexpr Color kPanel{0.08f, 0.08f, 0.1f, 1};
constexpr Color kText{1, 1, 1, 1};

ui::DrawItem panel(Vec2 min, Vec2 max) {
    ui::DrawItem item;
    item.kind = ui::DrawItem::Kind::Image;
    item.min = min;
    item.max = max;
    item.color = kPanel;
    return item;
}

ui::DrawItem label(Vec2 min, Vec2 max, std::string text, float size) {
    ui::DrawItem item;
    item.kind = ui::DrawItem::Kind::Text;
    item.min = min;
    item.max = max;
    item.color = kText;
    item.text = std::move(text);
    item.fontSize = size;
    return item;
}

}  // namespace

void drawFullScreenPlaceholder(int secondsLeft, std::vector<ui::DrawItem>& out) {
    out.push_back(panel({0, 0}, {kViewWidth, kViewHeight}));
    out.push_back(label({0, 500}, {kViewWidth, 580}, "Advertisement", 40));
    out.push_back(label({0, 400}, {kViewWidth, 480}, std::to_string(secondsLeft), 56));
}

void drawBannerPlaceholder(const BannerSettings& banner, std::vector<ui::DrawItem>& out) {
    // A 480 by 75 banner starts at x = (540 - 480) / 2 = 30 and ends at 510. At the top its y runs
    // from 885 to 960, at the bottom from 0 to 75.
    float x = (kViewWidth - banner.size.x) / 2;
    float y = banner.position == BannerSettings::Position::Top ? kViewHeight - banner.size.y : 0;
    Vec2 min{x, y}, max{x + banner.size.x, y + banner.size.y};
    out.push_back(panel(min, max));
    out.push_back(label(min, max, "Advertisement", 24));
}

}  // namespace engine::ads
