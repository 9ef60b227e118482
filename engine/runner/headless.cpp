/*
 * Runs a game session from start to finish and reports the result as an exit status. The
 * constructor prepares the process-wide state, reads the input script, builds the world and loads
 * the first scene. After that each step() queues the script events that are due and runs one
 * frame, until the frame limit or a quit request. finish() then tears everything down in a fixed
 * order and reports a trace that could not be written.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text_source.h"
#include "engine/runner/session.h"

#ifndef ZENTHARO_CONTENT_DIR
#define ZENTHARO_CONTENT_DIR "data"
#endif

namespace engine {

std::filesystem::path defaultContentDir() {
    // The environment variable wins over the folder set at build time.
    if (const char* env = std::getenv("ZENTHARO_CONTENT")) return env;
    return ZENTHARO_CONTENT_DIR;
}

Session::Session(const RunOptions& options, const GameSetup& setup) : options_(options), setup_(setup) {
    // The quit flag outlives a session, so a request left from an earlier one would stop this one
    // after its first frame.
    application::resetQuit();
    if (!options.dataDir.empty()) application::setDataFolder(options.dataDir);
    // Seeded before the world and its first scene exist, so that what they draw from this
    // generator repeats with the seed.
    if (options.seed) random().reseed(*options.seed);
    if (!options.inputFile.empty()) {
        std::ifstream in(options.inputFile);
        if (!in) throw std::runtime_error("cannot read the input script " + options.inputFile.string());
        std::stringstream ss;
        ss << in.rdbuf();
        script_ = parseInputScript(ss.str());
    }
    std::vector<std::filesystem::path> content = options.contentDirs;
    if (content.empty()) content.push_back(defaultContentDir());
    world_ = std::make_unique<World>(std::move(content));
    if (!options.traceFile.empty()) trace_ = std::make_unique<Trace>(options.traceFile.string(), *world_);
    // Both hooks run before the first scene loads, install first, so the scene finds what they set
    // up.
    if (setup.install) setup.install(*world_, options_);
    if (setup.beforeFirstScene) setup.beforeFirstScene(*world_, options_);

    std::string scene = options.scene.empty() ? setup.firstScene : options.scene;
    if (!world_->loadScene(scene)) throw std::runtime_error("cannot load the scene \"" + scene + "\"");
    // A frame count wins over seconds, and seconds count as 60 frames each: 2.5 gives 150. A
    // headless run given neither stops at 600 frames, while a run with a window gets no limit
    // here.
    if (options.frames)
        frameLimit_ = *options.frames;
    else if (options.seconds)
        frameLimit_ = static_cast<std::uint64_t>(std::llround(*options.seconds * 60.0));
    else if (options.headless)
        frameLimit_ = 600;
}

Session::~Session() {
    try {
        finish();
    } catch (const std::exception&) {
        // The caller did not ask: the trace's failure was already seen, or nobody reads it.
    }
}

void Session::finish() {
    // The missing world marks a finished session, so the destructor's call after an explicit one
    // does nothing.
    if (!world_) return;
    if (setup_.shutdown) setup_.shutdown(*world_);
    if (trace_) trace_->flush();
    // The outcome and path are copied out before the trace goes. The trace is released before the
    // world it was built on, and the throw waits until both are gone.
    bool traceFailed = trace_ && trace_->failed();
    std::string tracePath = trace_ ? trace_->path() : std::string();
    trace_.reset();
    world_.reset();
    if (traceFailed) throw std::runtime_error("cannot write the trace file " + tracePath);
}

bool Session::step() {
    // A trace that lost lines is no record of the run: stop rather than go on without one.
    if (trace_ && trace_->failed()) throw std::runtime_error("cannot write the trace file " + trace_->path());
    if (frameLimit_ && world_->time().frameCount() >= frameLimit_) return false;
    std::uint64_t frame = world_->time().frameCount() + 1;
    // Takes events for the coming frame and any earlier ones still waiting. The single forward
    // index relies on the script being sorted by frame.
    while (nextEvent_ < script_.size() && script_[nextEvent_].frame <= frame)
        world_->input().queue(script_[nextEvent_++].event);
    world_->runFrame();
    // A quit asked for during a frame takes effect once that frame has run to its end.
    return !application::quitRequested();
}

std::string Session::dumpUi() const {
    nlohmann::json out = nlohmann::json::array();
    for (Object* o : world_->objects()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            auto* t = dynamic_cast<const TextSource*>(c.get());
            if (t && c->enabled()) out.push_back({{"path", o->path()}, {"text", t->displayedText()}});
        }
    }
    // Bytes that are not valid UTF-8 become replacement characters, where the default handler
    // would throw.
    return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

int runHeadless(const RunOptions& options, const GameSetup& setup) {
    try {
        Session session(options, setup);
        while (session.step()) {
        }
        // Must come before finish(), which destroys the world that the dump reads.
        if (options.dumpUi) std::cout << session.dumpUi() << std::endl;
        // Called here rather than left to the destructor, which swallows the trace error that
        // should make this run return 1.
        session.finish();
        return application::exitStatus();
    } catch (const std::exception& e) {
        log::error(e.what());
        return 1;
    }
}

}  // namespace engine
