#include "engine/runner/trace.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/world.h"

namespace engine {

Trace::Trace(const std::string& path, World& world) : out_(path, std::ios::trunc), world_(world) {
    if (!out_) throw std::runtime_error("cannot write the trace file " + path);
    sink_ = log::addSink(
        [this](const log::Line& l) { write("log", "text", l.text, log::levelName(l.level).data()); });
    world.onSceneLoaded = [this](const std::string& name) { write("scene", "name", name); };
    world.traceLine = [this](const std::string& line) {
        std::lock_guard lock(mutex_);
        out_ << line << '\n';  // many a frame: flushed with the next log line or at the end
    };
    world.time().onTimeScaleChanged = [this](float s) {
        nlohmann::json j{{"frame", world_.time().frameCount()},
                         {"time", world_.time().time()},
                         {"type", "timeScale"},
                         {"value", s}};
        std::lock_guard lock(mutex_);
        out_ << j.dump() << '\n';
        out_.flush();
    };
}

Trace::~Trace() {
    log::removeSink(sink_);
    world_.onSceneLoaded = nullptr;
    world_.traceLine = nullptr;
    world_.time().onTimeScaleChanged = nullptr;
}

void Trace::write(const std::string& type, const std::string& key, const std::string& value,
                  const char* level) {
    nlohmann::json j{{"frame", world_.time().frameCount()}, {"time", world_.time().time()}, {"type", type}};
    if (level) j["level"] = level;
    j[key] = value;
    std::lock_guard lock(mutex_);
    // Replace what is not UTF-8 rather than fail: the trace must never stop the game.
    out_ << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

}  // namespace engine
