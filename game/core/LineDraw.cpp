/*
 * Finds the line once at the start, gives it two points, and moves them to the two objects on each
 * frame.
 */
#include "game/core/LineDraw.h"

#include "engine/core/describe.h"

namespace game {

void LineDraw::describe(engine::Describe<LineDraw>& d) {
    d.field("origine", &LineDraw::origine).field("meta", &LineDraw::meta);
}

void LineDraw::start() {
    lineRend = object().getComponent<engine::render::Line>();
    if (lineRend) lineRend->setPointCount(2);
}

void LineDraw::frameStep(float) {
    engine::render::Line* line = lineRend.get();
    if (!line) return;
    // An end whose object is gone keeps its last point.
    if (engine::Object* o = origine.get()) line->setPoint(0, o->transform().position());
    if (engine::Object* m = meta.get()) line->setPoint(1, m->transform().position());
}

}  // namespace game
