#pragma once
// A world, a temporary data folder and the online services on it; tasks are waited for by stepping frames.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "engine/services/online_services.h"
#include "tests/support/harness.h"

namespace test {

// A folder of its own, removed at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zentharo-services-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The leaderboard of the game, as the "services" record would set it up.
inline const char* kServicesRecord = R"({
    "accountPortal": "https://accounts.example.org/portal",
    "leaderboards": {
        "Leaderboard_Worlds_Zentharo": { "combine": "sum", "tiers": [
            {"tier": "Captain", "from": 0}, {"tier": "Major", "from": 5}, {"tier": "Colonel", "from": 10},
            {"tier": "Major_General", "from": 20}, {"tier": "General", "from": 40} ] },
        "Best": { "combine": "best" } } })";

class ServiceTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::services::setConsentPrompt({});
        stopServices();
    }

    engine::services::ServiceSettings settings() {
        engine::services::ServiceSettings s;
        s.folder = data.path();
        s.config = engine::services::ServiceConfig::fromJson(nlohmann::json::parse(kServicesRecord));
        return s;
    }

    // A new instance of the services on the same folder, as a later run of the game would have.
    engine::services::OnlineServices& startServices(engine::services::ServiceSettings s) {
        stopServices();
        services = std::make_unique<engine::services::OnlineServices>(h.world(), std::move(s));
        h.world().addSystem(*services);  // as installed: results are handed out in the frames
        return *services;
    }
    engine::services::OnlineServices& startServices() { return startServices(settings()); }
    // Started and initialised, signed in anonymously.
    engine::services::OnlineServices& signedIn() {
        auto& s = startServices();
        expectOk(s.initialize());
        expectOk(s.auth().signInAnonymously());
        return s;
    }
    void stopServices() {
        if (!services) return;
        services->stop();
        h.world().removeSystem(*services);
        services.reset();
    }

    // Steps frames until the task is done. The guard only stops a hung worker from hanging the test.
    template <class T>
    const engine::services::Task<T>& wait(const engine::services::Task<T>& task) {
        auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!task.done() && std::chrono::steady_clock::now() < give_up) {
            h.frames(1);
            if (!task.done()) std::this_thread::yield();
        }
        EXPECT_TRUE(task.done()) << "the service never answered";
        return task;
    }
    template <class T>
    const T& expectOk(const engine::services::Task<T>& task) {
        wait(task);
        if (task.failed()) ADD_FAILURE() << "failed: " << task.error().message;
        static const T none{};
        return task.ok() ? task.value() : none;
    }
    template <class T>
    engine::services::ServiceError expectError(const engine::services::Task<T>& task) {
        wait(task);
        if (!task.failed()) {
            ADD_FAILURE() << "succeeded, an error was expected";
            return {};
        }
        return task.error();
    }

    TempFolder data;
    Harness h;
    std::unique_ptr<engine::services::OnlineServices> services;
};

}  // namespace test
