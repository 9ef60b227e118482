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

    // True once a line could not be written (a full disk, say): the trace is no longer whole.
    bool failed() const;
    // Writes out what is still held back (the watchers' lines).
    void flush();
    const std::string& path() const { return path_; }

private:
    void write(const std::string& type, const std::string& key, const std::string& value,
               const char* level = nullptr);
    void put(const std::string& line);
    mutable std::mutex mutex_;  // log lines may come from any thread
    std::string path_;
    std::ofstream out_;
    World& world_;
    int sink_;
};

}  // namespace engine
