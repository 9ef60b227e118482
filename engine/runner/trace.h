#pragma once
// --trace FILE: one JSON object per line for every log line, scene load and time scale change, and the lines
// of the labs' TraceWatch components.

#include <fstream>
#include <mutex>
#include <string>

#include "engine/core/log.h"

namespace engine {

class World;

class Trace {
public:
    // Throws std::runtime_error if the file cannot be written.
    Trace(const std::string& path, World& world);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

private:
    void write(const std::string& type, const std::string& key, const std::string& value,
               const char* level = nullptr);
    std::mutex mutex_;  // log lines may come from any thread
    std::ofstream out_;
    World& world_;
    int sink_;
};

}  // namespace engine
