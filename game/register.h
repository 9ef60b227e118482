#pragma once
// Makes every game component class known to the data files by its name.

namespace game {

void registerClasses();

}  // namespace game
