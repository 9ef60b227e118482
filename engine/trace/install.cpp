/*
 * Registers TraceWatch under its data name; the world passed in stays untouched.
 */
#include "engine/trace/install.h"

#include "engine/core/describe.h"
#include "engine/trace/trace_watch.h"

namespace engine::trace {

void install(World&) {
    registerClass<TraceWatch>("TraceWatch");
}

}  // namespace engine::trace
