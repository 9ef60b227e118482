#include "engine/core/content.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Names come from data files and scripts; keep them to plain relative names so they cannot reach outside.
bool safeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

Content::Content(fs::path root) : root_(std::move(root)) {
    indexTemplates();
}

void Content::indexTemplates() {
    fs::path dir = root_ / "templates";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        std::string stem = it->path().stem().string();
        auto [pos, added] = templateFiles_.emplace(stem, it->path());
        if (!added)
            log::error("content: template \"" + stem + "\" is defined twice: " + pos->second.string() +
                       " and " + it->path().string());
    }
}

std::optional<Source> Content::read(const fs::path& path, std::string display) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return Source{ss.str(), std::move(display)};
}

std::optional<Source> Content::scene(std::string_view name) const {
    if (auto it = memScenes_.find(name); it != memScenes_.end())
        return Source{it->second, "scenes/" + std::string(name) + ".json"};
    if (!safeName(name)) return std::nullopt;
    std::string rel = "scenes/" + std::string(name) + ".json";
    return read(root_ / rel, rel);
}

std::optional<Source> Content::templateSource(std::string_view name) const {
    if (auto it = memTemplates_.find(name); it != memTemplates_.end())
        return Source{it->second, "templates/" + std::string(name) + ".json"};
    auto it = templateFiles_.find(name);
    if (it == templateFiles_.end()) return std::nullopt;
    return read(it->second, fs::relative(it->second, root_).string());
}

std::optional<Source> Content::record(std::string_view name) const {
    if (auto it = memRecords_.find(name); it != memRecords_.end())
        return Source{it->second, "records/" + std::string(name) + ".json"};
    if (!safeName(name)) return std::nullopt;
    std::string rel = "records/" + std::string(name) + ".json";
    return read(root_ / rel, rel);
}

std::optional<Source> Content::file(std::string_view relativePath) const {
    if (!safeName(relativePath)) return std::nullopt;
    return read(root_ / fs::path(relativePath), std::string(relativePath));
}

bool Content::hasScene(std::string_view name) const {
    if (memScenes_.count(name)) return true;
    std::error_code ec;
    return safeName(name) && fs::is_regular_file(root_ / "scenes" / (std::string(name) + ".json"), ec);
}

std::vector<std::string> Content::sceneNames() const {
    std::vector<std::string> out;
    for (const auto& [n, _] : memScenes_)
        out.push_back(n);
    std::error_code ec;
    for (auto it = fs::directory_iterator(root_ / "scenes", ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".json") out.push_back(it->path().stem().string());
    return out;
}

std::vector<std::string> Content::templateNames() const {
    std::vector<std::string> out;
    for (const auto& [n, _] : memTemplates_)
        out.push_back(n);
    for (const auto& [n, _] : templateFiles_)
        out.push_back(n);
    return out;
}

void Content::addScene(std::string name, std::string json) {
    memScenes_[std::move(name)] = std::move(json);
}
void Content::addTemplate(std::string name, std::string json) {
    memTemplates_[std::move(name)] = std::move(json);
}
void Content::addRecord(std::string name, std::string json) {
    memRecords_[std::move(name)] = std::move(json);
}

}  // namespace engine
