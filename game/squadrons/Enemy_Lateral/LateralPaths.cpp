/*
 * Holds the point tables of the built-in flight paths and pairs each with a cruise speed and an
 * order flag, so a path can be fetched by number or by name. A LateralPath only views its points:
 * the built-in ones are constants that live as long as the program, the fallback stays the
 * caller's. kPaths and kNames are matched by index alone, so an entry moved in one must move in
 * the other.
 */
#include "game/squadrons/Enemy_Lateral/LateralPaths.h"

#include <array>

namespace game {

namespace {

using V = engine::Vec2;

constexpr V kPath1[] = {{0.7f, 3.8f}, {2.6f, 3.8f}, {1.8f, 3.0f}, {1.8f, 4.5f}, {1.5f, 3.8f}, {1.5f, 2.0f}};
constexpr V kPath2[] = {{-0.7f, 2.8f}, {-2.6f, 2.8f}, {-1.8f, 2.0f},
                        {-1.8f, 3.5f}, {-1.5f, 2.8f}, {-1.5f, 2.0f}};
constexpr V kPath3[] = {{0, 3.8f}, {2.4f, 3.8f}, {-2.4f, 3.8f}, {0, 4.5f}, {0, 1.5f}};
// The first 13 points are path_5, the loop round the screen; the last six cut across its middle.
constexpr V kPath4[] = {{-1.9f, 2.5f}, {-1.9f, 2.6f}, {-1.6f, 3.0f}, {-0.9f, 3.5f}, {0, 3.8f},
                        {1.0f, 3.6f},  {1.7f, 2.9f},  {2.0f, 2.0f},  {1.5f, 0.8f},  {0.5f, 0.1f},
                        {-0.8f, 0.2f}, {-1.6f, 0.9f}, {-2.0f, 1.9f}, {-1.6f, 3.0f}, {0, 3.0f},
                        {0, 2.0f},     {0, 1.0f},     {-1.0f, 2.0f}, {1.0f, 2.0f}};
constexpr V kPath6[] = {{1.2f, 2.3f}, {2.6f, 2.3f}, {1.8f, 1.5f}, {1.8f, 3.0f}, {1.5f, 2.3f}};
constexpr V kPath7[] = {{-1.4f, 1.3f}, {-2.6f, 1.3f}, {-1.8f, 0.5f}, {-1.8f, 2.0f}, {-1.5f, 1.3f}};
constexpr V kPath8[] = {{0, 2.4f},     {-2.0f, 4.0f}, {1.0f, 5.0f}, {-1.0f, 3.0f}, {-1.5f, -1.0f},
                        {2.0f, -1.0f}, {2.0f, 2.9f},  {0, -0.5f},   {1.5f, 1.2f},  {0, 1.0f},
                        {-2.0f, 0.2f}, {0, -2.0f},    {-1.5f, 1.5f}};
constexpr V kPath9[] = {{0, 3.8f}, {1.6f, 3.8f}, {1.0f, 3.0f}, {1.0f, 4.5f}, {0.9f, 3.8f}, {0.9f, 2.0f}};
constexpr V kPath10[] = {{-0.2f, 2.8f}, {-1.6f, 2.8f}, {-1.0f, 2.0f},
                         {-1.0f, 3.5f}, {-0.9f, 2.8f}, {-0.9f, 2.0f}};
constexpr V kUnstarted[5] = {};

// The fifth row views the front of kPath4 instead of owning a table, so a point inserted or
// removed among those 13 changes two paths at once.
const std::array<LateralPath, kLateralPaths> kPaths{{
    {kPath1, 0.45f, true},
    {kPath2, 0.45f, true},
    {kPath3, 0.9f, true},
    {kPath4, 1.2f, false},
    {std::span<const V>(kPath4, 13), 1.2f, false},
    {kPath6, 0.45f, true},
    {kPath7, 0.45f, true},
    {kPath8, 1.2f, false},
    {kPath9, 0.55f, false},
    {kPath10, 0.55f, false},
}};
constexpr std::array<std::string_view, kLateralPaths> kNames{
    "path_1", "path_2", "path_3", "path_4", "path_5", "path_6", "path_7", "path_8", "path_9", "path_10"};

}  // namespace

// Callers count from 1, the table from 0: n = 4 reads index 3. With n = 0 the cast turns -1 into a
// huge index, which at() rejects with std::out_of_range, just as it does n = 11.
LateralPath builtInLateralPath(int n) {
    return kPaths.at(static_cast<std::size_t>(n - 1));
}

LateralPath chooseLateralPath(std::string_view typePath, std::span<const engine::Vec2> fallback) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (typePath == kNames[i]) return kPaths[i];
    // The points are not copied, so the storage behind fallback must outlive the returned path.
    return {fallback, kFallbackCruiseSpeed, true};
}

std::span<const engine::Vec2> unstartedLateralPath() {
    return kUnstarted;
}

}  // namespace game
