#pragma once
// Where the design data lives: data/scenes/NAME.json, data/templates/**/NAME.json (names unique across
// folders) and data/records/PATH.json. Tests may add sources in memory.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Source {
    std::string text;
    std::string displayPath;  // for messages: the file's path under the content root
};

class Content {
public:
    explicit Content(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    std::optional<Source> scene(std::string_view name) const;
    std::optional<Source> templateSource(std::string_view name) const;
    std::optional<Source> record(std::string_view name) const;
    std::optional<Source> file(std::string_view relativePath) const;
    bool hasScene(std::string_view name) const;
    std::vector<std::string> sceneNames() const;
    std::vector<std::string> templateNames() const;

    void addScene(std::string name, std::string json);
    void addTemplate(std::string name, std::string json);
    void addRecord(std::string name, std::string json);

private:
    void indexTemplates();
    static std::optional<Source> read(const std::filesystem::path& path, std::string display);

    std::filesystem::path root_;
    std::map<std::string, std::filesystem::path, std::less<>> templateFiles_;
    std::map<std::string, std::string, std::less<>> memScenes_, memTemplates_, memRecords_;
};

}  // namespace engine
