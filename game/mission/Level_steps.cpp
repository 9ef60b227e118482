// Steps 0 to 14 of the mission script: the waves of each mission band. Every step 1 to 14 clears EndWave
// when it begins and sets it again when it ends; "start" goes on at once, "run" waits for the selector.
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/mission/Level.h"

namespace game {
namespace {

// Draws a whole number from a to b. The callers count on both ends being possible and nothing
// beyond them: a draw of 0 to 2 has its own case 2, and a draw of 0 to 3 indexes the four entries
// of kLateTiles directly, so a wider result would read past the array.
int R(int a, int b) {
    return engine::random().range(a, b);
}
void say(const char* line) {
    engine::log::info(line);
}

// The tiles of steps 12 and 13 by their draw of 0 to 3: the last is waited for, the others go on at once.
constexpr const char* kLateTiles[] = {"Tile_Multi_Functions", "Tile_Base_Foregrounds_Functions",
                                      "Tile_Single_Functions", "Tile_Base_Foregrounds_Functions"};

}  // namespace

// Picks where the mission enters the script. From there each step writes the number of its
// successor, which gives these routes: band 1 plays 1 to 7, then 15; band 2 plays 3 to 7, 10, 11,
// 12, then 15; band 3 plays 4 to 7, 9, 10, 13, 14, then 15; band 4 plays 4 to 8, 11 to 14, then
// 15. Changing one successor can therefore drop or add steps for a whole band.
engine::Routine Level::Step_0() {
    co_await engine::seconds(0.2f);
    static constexpr int kFirstStepAfter0[] = {0, 1, 3, 4, 4};  // by band; nothing above 50 cleared
    // The table is added, not assigned, so the entry step is right only while ripeat is still 0.
    // With 20 missions cleared the band is 2 and ripeat becomes 0 + 3 = 3; band 0 adds 0 and stays
    // on this step.
    ripeat += kFirstStepAfter0[bandOf(level_)];
    EndWave = true;
    // Has to be the last act of a step: it starts the next poll, which goes by the ripeat written
    // above. A step that returned without it would leave nothing to carry the script on.
    co_await rePoll();
}

// Only band 1 enters here. The opening asteroids play out alone, then the regular ones run beside
// the two vertical selectors, which follow one another because each is awaited.
engine::Routine Level::Step_1() {
    EndWave = false;
    say("INIZIO CASE 1");
    co_await run("Asteroid_Meteors_Init_Functions");
    startSelector("Asteroid_Meteors_Functions");
    co_await run("Vertical_Init_Functions");
    co_await run("Vertical_Functions");
    co_await engine::seconds(2.5f);
    EndWave = true;
    ripeat = 2;
    say("TERMINE CASE 1");
    co_await rePoll();
}

// Makes two independent draws: the first picks scenery that is started and left running, the
// second picks the enemy wave that the step waits for.
engine::Routine Level::Step_2() {
    EndWave = false;
    say("INIZIO CASE 2");
    startSelector("Asteroid_Meteors_Functions");
    switch (R(0, 2)) {
        case 2:
            startSelector("Tile_Multi_Functions");
            break;
        case 1:
            startSelector("Tile_Single_Functions");
            break;
        default:
            startSelector("Tile_Base_Foregrounds_Functions");
            break;
    }
    co_await run(R(0, 1) == 1 ? "Paths_Functions" : "Vertical_Functions");
    co_await engine::seconds(2.5f);
    ripeat = 3;
    EndWave = true;
    say("FINE CASE 2");
    co_await rePoll();
}

// Reached from step 2 in band 1 and straight from step 0 in band 2, so the cleared count here is
// normally 24 or less.
engine::Routine Level::Step_3() {
    say("INIZIO CASE 3");
    EndWave = false;
    startSelector("Spawn_Tile_BK_SP");
    startSelector("Asteroid_Meteors_Functions");
    co_await run("Vertical_Init_Functions");
    // Kept in a variable because the pause after the switch depends on the same draw.
    int e = R(0, 4);
    switch (e) {
        case 0:
            startSelector("Tile_Multi_Functions");
            // Of the two bands that come through this step, the test lets only band 2 have the
            // lateral wave on top of the vertical one.
            if (level_ >= 13) startSelector("Lateral_Functions");
            co_await run("Vertical_Functions");
            break;
        case 1:
            startSelector("Tile_Single_Functions");
            co_await run("Vertical_Functions");
            break;
        case 2:
            startSelector("Asteroid_Meteors_Functions");
            co_await run("ZigZag_Object_Functions");
            break;
        case 3:
            startSelector("Asteroid_Meteors_Functions");
            co_await run("Paths_Functions");
            break;
        default:
            startSelector("Asteroid_Meteors_Functions");
            co_await run("Tire_Objects_Functions");
            break;
    }
    // The three waits add up to 8 + 5 + 2.5 = 15.5 s after the tire wave and 5 + 5 + 2.5 = 12.5 s
    // after the others.
    co_await engine::seconds(e == 4 ? 8.0f : 5.0f);
    co_await engine::seconds(5);
    co_await engine::seconds(2.5f);
    ripeat = 4;
    EndWave = true;
    say("FINE CASE 3");
    co_await rePoll();
}

// The first step that all four bands share. It draws the scenery, then draws again within that
// choice, and the cleared count M and world count W swap some waves for others. Where a formation
// selector is started instead of run, the step goes on to its closing pause at once, and only the
// poll's gate can still hold step 5 back.
engine::Routine Level::Step_4() {
    say("INIZIO CASE 4");
    EndWave = false;
    startSelector("Asteroid_Meteors_Functions");
    co_await run("Vertical_Init_Functions");
    // Local copies live in the coroutine's frame, so all the choices after the waits below use the
    // same two numbers.
    const int M = level_, W = worlds_;
    switch (R(0, 2)) {
        case 2: {
            startSelector("Tile_Multi_Functions");
            int d = R(0, 2);
            if (d == 2)
                co_await run("Paths_Caotic_Functions");
            else if (d == 1)
                co_await run("Paths_Functions");
            else if (M < 31)
                co_await run("Vertical_Functions");
            else
                startSelector("Formations_Rect_Functions");
            break;
        }
        case 1: {
            startSelector("Tile_Single_Functions");
            // Draws 0 to 2 give the vertical wave and 3 to 5 the paths. For 6 to 8 the count
            // decides: from 26 cleared all three give the rectangular formations, below that 6 and
            // 7 give the chaotic paths and 8 the zigzag.
            int d = R(0, 8);
            if (d <= 2)
                co_await run("Vertical_Functions");
            else if (d <= 5)
                co_await run("Paths_Functions");
            else if (M >= 26)
                startSelector("Formations_Rect_Functions");
            else
                co_await run(d <= 7 ? "Paths_Caotic_Functions" : "ZigZag_Object_Functions");
            break;
        }
        default: {
            startSelector("Tile_Base_Foregrounds_Functions");
            int d = R(0, 5);
            if (d <= 1) {
                if (M < 21)
                    co_await run("Vertical_Functions");
                else
                    startSelector("Formations_Rect_Functions");
            } else if (d <= 3) {
                // Here the formations are only started; the wait is on the asteroid selector
                // beside them, so that one sets how long the step lasts.
                if (M > 30) {
                    startSelector("Formations_Functions");
                    co_await run("Asteroid_Meteors_Init_Functions");
                } else {
                    co_await run("Paths_Functions");
                }
            } else if (d == 4) {
                // The tire wave needs both W of at least 6 and M above 30: W 6 with M 31 gets it,
                // while W 6 with M 30 or W 5 with M 40 gets the chaotic paths.
                co_await run(W < 6 || M <= 30 ? "Paths_Caotic_Functions" : "Tire_Objects_Functions");
            } else {
                co_await run("ZigZag_Object_Functions");
            }
            break;
        }
    }
    co_await engine::seconds(2.5f);
    ripeat = 5;
    EndWave = true;
    say("FINE CASE 4");
    co_await rePoll();
}

// With fewer than 13 missions cleared neither test passes and the step is just a 2.5 s pause. From
// 13 the snakes are started without a wait; the tire wave, which is waited for, comes on top from
// world count 6 and 31 cleared.
engine::Routine Level::Step_5() {
    say("INIZIO CASE 5");
    EndWave = false;
    if (level_ >= 13) startSelector("Snake_Enemy_Functions");
    if (worlds_ >= 6 && level_ >= 31) co_await run("Tire_Objects_Functions");
    co_await engine::seconds(2.5f);
    EndWave = true;
    ripeat = 6;
    co_await rePoll();
}

// Up to 25 cleared the asteroids run beside the drawn wave. From 26 the special meteors are
// awaited first, so the drawn wave begins only after them.
engine::Routine Level::Step_6() {
    say("INIZIO CASE 6");
    EndWave = false;
    const int M = level_, W = worlds_;
    if (M < 26)
        startSelector("Asteroid_Meteors_Functions");
    else
        co_await run("Meteors_Special_Functions");
    // Nine draws shared out by ranges: 0 and 1 mini formations, 2 to 4 paths, 5 and 6 rectangular
    // formations, 7 chaotic paths or tires, 8 zigzag.
    int c = R(0, 8);
    if (c <= 1)
        co_await run("Vertical_Mini_Formation_Functions");
    else if (c <= 4)
        co_await run("Paths_Functions");
    else if (c <= 6)
        co_await run("Formations_Rect_Functions");
    else if (c == 7)
        co_await run(W < 6 || M < 31 ? "Paths_Caotic_Functions" : "Tire_Objects_Functions");
    else
        co_await run("ZigZag_Object_Functions");
    co_await engine::seconds(2.5f);
    EndWave = true;
    ripeat = 7;
    co_await rePoll();
}

// The fork where the bands part: it plays little itself and mainly chooses the next step. Writing
// ripeat before the closing pause is harmless to the order, since the next poll starts only from
// rePoll at the end.
engine::Routine Level::Step_7() {
    say("INIZIO CASE 7");
    EndWave = false;
    switch (bandOf(level_)) {
        case 1:
            // The three ways into step 15 (from here, step 12 and step 14) each call this first. A
            // new jump to 15 has to keep that pairing.
            drawMiniBossKind();
            ripeat = 15;
            break;
        case 2:
            startSelector("Asteroid_Meteors_Intensive_Functions");
            ripeat = 10;
            break;
        case 3:
            ripeat = 9;
            break;
        // Takes band 4, and also band 0, which has no case of its own.
        default:
            startSelector(R(0, 2) == 1 ? "Tire_Objects_Functions" : "Asteroid_Meteors_Intensive_Functions");
            ripeat = 8;
            break;
    }
    co_await engine::seconds(2.5f);
    EndWave = true;
    say("FINE CASE 7");
    co_await rePoll();
}

// Only band 4 is sent here, from step 7. It goes on to 11, so steps 9 and 10 are left out for that
// band.
engine::Routine Level::Step_8() {
    say("INIZIO CASE 8");
    EndWave = false;
    startSelector("Spawn_Tile_BK_SP");
    startSelector("Asteroid_Meteors_Functions");
    const int M = level_, W = worlds_;
    // Eleven draws: 0 sinusoid, 1 harras, 2 and 3 formations with special meteors, 4 and 5
    // rectangular formations, 6 chaotic paths or tires, 7 to 9 paths, 10 zigzag.
    int c = R(0, 10);
    if (c == 0) {
        co_await run("Sinusoid_Object_Functions");
    } else if (c == 1) {
        co_await run("Harras_Object_Functions");
    } else if (c <= 3) {
        startSelector("Meteors_Special_Functions");
        co_await run("Formations_Functions");
    } else if (c <= 5) {
        co_await run("Formations_Rect_Functions");
    } else if (c == 6) {
        co_await run(W < 6 || M < 31 ? "Paths_Caotic_Functions" : "Tire_Objects_Functions");
    } else if (c <= 9) {
        co_await run("Paths_Functions");
    } else {
        co_await run("ZigZag_Object_Functions");
    }
    co_await engine::seconds(5);
    ripeat = 11;
    co_await engine::seconds(2.5f);
    EndWave = true;
    co_await rePoll();
}

// Only band 3 is sent here, from step 7. Six of the nine wave draws add the lateral wave, started
// first so that it overlaps the wave being waited for.
engine::Routine Level::Step_9() {
    say("INIZIO CASE 9");
    EndWave = false;
    startSelector("Asteroid_Meteors_Functions");
    switch (R(0, 2)) {
        case 2:
            startSelector("Tile_Single_Functions");
            break;
        case 1:
            startSelector("Tile_Base_Foregrounds_Functions");
            break;
        default:
            startSelector("Tile_Multi_Functions");
            break;
    }
    switch (R(0, 8)) {
        case 0:
        case 1:
        case 8:
            startSelector("Lateral_Functions");
            co_await run("Paths_Functions");
            break;
        case 2:
        case 3:
        case 6:
            startSelector("Lateral_Functions");
            co_await run("Gosth_Functions");
            break;
        case 4:
            startSelector("Meteors_Special_Functions");
            co_await run("Formations_Functions");
            break;
        case 5:
            co_await run("Formations_Rect_Functions");
            break;
        // Only a draw of 7 is left for this branch.
        default:
            co_await run("ZigZag_Object_Functions");
            break;
    }
    co_await engine::seconds(10);
    co_await engine::seconds(2.5f);
    EndWave = true;
    ripeat = 10;
    co_await rePoll();
}

// Serves band 2 coming from step 7 and band 3 coming from step 9. The scenery draw also steers the
// wave draw below: a 3 mostly turns a wave into a lateral one paired with another.
engine::Routine Level::Step_10() {
    say("INIZIO CASE 10");
    EndWave = false;
    startSelector("Asteroid_Meteors_Functions");
    const int M = level_;
    // Draws 1 and 3 both play the base foregrounds and wait for them, but only 3 counts as the
    // lateral variant in the switch, so the two can't be merged.
    int s = selectOptions_10 = R(0, 3);
    if (s == 0)
        startSelector("Tile_Multi_Functions");
    else if (s == 2)
        startSelector("Tile_Single_Functions");
    else
        co_await run("Tile_Base_Foregrounds_Functions");
    switch (R(0, 8)) {
        case 0:
            if (M >= 24) startSelector("Lateral_Functions");
            co_await run("Paths_Functions");
            break;
        case 1:
            if (s == 3) {
                startSelector("Lateral_Functions");
                co_await run("Paths_Functions");
            } else {
                co_await run("Formations_Rect_Functions");
            }
            break;
        case 2:
        case 3:
        case 4:
            // With 24 cleared the lateral and gosth pair plays whatever the scenery. With 25 it
            // needs s to be 3; a 0, 1 or 2 gives the formations over the opening asteroids.
            if (M < 25 || s == 3) {
                startSelector("Lateral_Functions");
                co_await run("Gosth_Functions");
            } else {
                startSelector("Asteroid_Meteors_Init_Functions");
                co_await run("Formations_Functions");
            }
            break;
        case 5:
            if (s == 3) {
                startSelector("Lateral_Functions");
                co_await run("Paths_Functions");
            } else {
                co_await run("Sinusoid_Object_Functions");
            }
            break;
        case 6:
            if (M > 24) startSelector("Meteors_Special_Functions");
            co_await run("Harras_Object_Functions");
            break;
        case 7:
            if (s == 3) {
                startSelector("Lateral_Functions");
                co_await run("Vertical_Functions");
            } else {
                co_await run("Paths_Caotic_Functions");
            }
            break;
        default:
            if (s == 3) {
                startSelector("Lateral_Functions");
                co_await run("Paths_Functions");
            } else {
                co_await run("ZigZag_Object_Functions");
            }
            break;
    }
    co_await engine::seconds(2.5f);
    EndWave = true;
    // Band 3 skips steps 11 and 12; band 2 goes through both.
    ripeat = bandOf(level_) == 3 ? 13 : 11;
    co_await rePoll();
}

// Bands 2 and 4 come here. Band 4 has more than 36 cleared and gets the snakes; for band 2 the
// world count decides, and from 6 on the tires are started without a wait.
engine::Routine Level::Step_11() {
    say("INIZIO CASE 11");
    EndWave = false;
    const int M = level_, W = worlds_;
    if (M > 36)
        co_await run("Snake_Enemy_Functions");
    else if (W <= 5)
        co_await run("Gosth_Functions");
    else
        startSelector("Tire_Objects_Functions");
    co_await engine::seconds(2.5f);
    EndWave = true;
    ripeat = 12;
    co_await rePoll();
}

// Plays for bands 2 and 4. As in step 10, a scenery draw of 3 is waited for and then selects the
// lateral variant of many waves.
engine::Routine Level::Step_12() {
    say("INIZIO CASE 12");
    EndWave = false;
    startSelector("Asteroid_Meteors_Functions");
    const int M = level_;
    int s = R(0, 3);
    if (s == 3)
        co_await run(kLateTiles[s]);
    else
        startSelector(kLateTiles[s]);
    // Always true for band 2, whose count ends at 24. For band 4, with 37 or more, it comes down
    // to the scenery draw being 3.
    bool lateralWay = M < 25 || s == 3;
    int r = R(0, 11);
    switch (r) {
        case 0:
            co_await run(M < 26 ? "Paths_Functions" : "Gosth_Functions");
            break;
        case 1:
            co_await run(M < 26 ? "Paths_Functions" : "Vertical_Functions");
            break;
        case 2:
            if (s == 3) {
                startSelector("Lateral_Functions");
                co_await run("Paths_Functions");
            } else {
                co_await run("Formations_Rect_Functions");
            }
            break;
        case 3:
        case 4:
            if (lateralWay) {
                startSelector("Lateral_Functions");
                co_await run(r == 3 ? "Gosth_Functions" : "Paths_Functions");
            } else {
                startSelector("Asteroid_Meteors_Init_Functions");
                co_await run("Formations_Functions");
            }
            break;
        case 5:
            if (lateralWay) {
                startSelector("Lateral_Functions");
                co_await run("Vertical_Functions");
            } else {
                co_await run("Formations_Functions");
            }
            break;
        case 6:
            if (s == 3) {
                startSelector("Lateral_Functions");
                co_await run("Paths_Functions");
            } else {
                co_await run("Sinusoid_Object_Functions");
            }
            break;
        case 7:
            // Separates the two bands of this step: band 4 gets the special meteors as well, band
            // 2 the harras wave alone.
            if (M > 36) startSelector("Meteors_Special_Functions");
            co_await run("Harras_Object_Functions");
            break;
        case 8:
            if (s == 3) {
                startSelector("Lateral_Functions");
                co_await run("Vertical_Functions");
            } else {
                co_await run("Paths_Caotic_Functions");
            }
            break;
        case 9:
        // Both waves are awaited, so the lateral one follows the vertical one here instead of
        // overlapping it as in the other branches.
        case 10:
            co_await run("Vertical_Functions");
            co_await run("Lateral_Functions");
            break;
        default:
            if (s == 3) {
                co_await run("Paths_Functions");
                co_await engine::seconds(9);
                co_await run("Paths_Functions");
            } else {
                co_await run("ZigZag_Object_Functions");
            }
            break;
    }
    co_await engine::seconds(5);
    co_await engine::seconds(0.5f);
    EndWave = true;
    // Band 2 ends its waves here and goes to the mini-boss; band 4 still has steps 13 and 14 to
    // play.
    if (bandOf(level_) == 2) {
        drawMiniBossKind();
        ripeat = 15;
    } else {
        ripeat = 13;
    }
    co_await rePoll();
}

// Plays for bands 3 and 4, with the scenery draw used as in step 12. Some of its lateral variants
// chain two waves, with 6 or 8 s between the end of the first and the start of the second.
engine::Routine Level::Step_13() {
    say("INIZIO CASE 13");
    EndWave = false;
    startSelector("Asteroid_Meteors_Functions");
    const int M = level_;
    int s = R(0, 3);
    if (s == 3)
        co_await run(kLateTiles[s]);
    else
        startSelector(kLateTiles[s]);
    switch (R(0, 11)) {
        case 0:
        case 1:
            // The limit lies inside band 3: a count of 35 still gets meteors and paths, while 36
            // already gets the lateral wave with mini formations, as band 4 does.
            if (M <= 35) {
                startSelector("Meteors_Special_Functions");
                co_await run("Paths_Functions");
            } else {
                startSelector("Lateral_Functions");
                co_await run("Vertical_Mini_Formation_Functions");
            }
            break;
        case 2:
        case 3:
        case 4:
            if (s == 3) {
                startSelector("Lateral_Functions");
                co_await run("Paths_Functions");
            } else {
                co_await run("Formations_Rect_Functions");
            }
            break;
        case 5:
            // Up to 30 cleared the lateral and gosth pair plays for any scenery; from 31 only a
            // scenery draw of 3 still brings it.
            if (M < 31 || s == 3) {
                startSelector("Lateral_Functions");
                co_await run("Gosth_Functions");
            } else {
                startSelector("Asteroid_Meteors_Init_Functions");
                co_await run("Formations_Functions");
            }
            break;
        case 6:
            if (s == 3) {
                startSelector("Lateral_Functions");
                co_await run("Vertical_Functions");
                co_await engine::seconds(8);
                co_await run("Paths_Functions");
            } else {
                startSelector("Asteroid_Meteors_Init_Functions");
                co_await run("Formations_Functions");
            }
            break;
        case 7:
            if (s == 3) {
                startSelector("Lateral_Functions");
                co_await run("Paths_Functions");
                co_await engine::seconds(8);
                co_await run("Vertical_Mini_Formation_Functions");
            } else {
                co_await run("Sinusoid_Object_Functions");
            }
            break;
        case 8:
            if (M > 30) {
                startSelector("Meteors_Special_Functions");
                co_await run("Harras_Object_Functions");
            } else {
                co_await run("Gosth_Functions");
            }
            break;
        case 9:
            if (s == 3) {
                startSelector("Lateral_Functions");
                co_await run("Vertical_Mini_Formation_Functions");
            } else {
                co_await run("Paths_Caotic_Functions");
            }
            break;
        case 10:
            co_await run("Vertical_Mini_Formation_Functions");
            co_await run("Lateral_Functions");
            break;
        default:
            if (s == 3) {
                co_await run("Paths_Functions");
                co_await engine::seconds(6);
                co_await run("Gosth_Functions");
            } else {
                co_await run("ZigZag_Object_Functions");
            }
            break;
    }
    co_await engine::seconds(0.5f);
    EndWave = true;
    ripeat = 14;
    co_await rePoll();
}

// Last wave step of bands 3 and 4. Neither selector is awaited, so the fixed 8 s alone separates
// the two starts, and the first may still be running when the second begins.
engine::Routine Level::Step_14() {
    say("INIZIO CASE 14");
    EndWave = false;
    startSelector(R(0, 2) == 1 ? "Tire_Objects_Functions" : "Asteroid_Meteors_Intensive_Functions");
    co_await engine::seconds(8);
    startSelector("Asteroid_Meteors_Functions");
    co_await engine::seconds(0.5f);
    drawMiniBossKind();
    ripeat = 15;
    EndWave = true;
    co_await rePoll();
}

}  // namespace game
