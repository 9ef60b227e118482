#include "engine/runner/trace.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/world.h"

namespace engine {

Trace::Trace(const std::string& path, World& world)
    : path_(path), out_(path, std::ios::trunc), world_(world) {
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
        put(j.dump());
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
    // Replace what is not UTF-8 rather than fail: a log line's text must never stop the game.
    put(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Trace::put(const std::string& line) {
    std::lock_guard lock(mutex_);
    // Flushed line by line, so that a write that fails is seen at once and the file is whole up to it.
    out_ << line << '\n';
    out_.flush();
}

void Trace::flush() {
    std::lock_guard lock(mutex_);
    out_.flush();
}

bool Trace::failed() const {
    std::lock_guard lock(mutex_);
    return !out_;
}

}  // namespace engine
